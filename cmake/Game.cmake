# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers

# add_game(NAME CLASS PROGRAM), called from a game's folder: one game from top to bottom.
#   NAME_rules   rules/CLASSGeometry.h and CLASSRules, without widgets (for the view, the
#                tests and the solver)
#   NAME_solver  solver/CLASSSolver, CLASSPosition and CLASSSolving: its search, the
#                position it starts from, and its SolverGame
#   NAME_game    view/CLASSTable, CLASSAdvisor and CLASSGame.cpp: its table, what the
#                help window asks of it, and its GameInfo
#   PROGRAM      main.cpp, installed into games/
function(add_game name class program)
  set(here ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${name}_rules STATIC
    ${here}/rules/${class}Geometry.h ${here}/rules/${class}Rules.cpp ${here}/rules/${class}Rules.h)
  target_include_directories(${name}_rules PUBLIC ${here}/rules)
  target_link_libraries(${name}_rules PUBLIC cardcore PRIVATE project_options)

  add_library(${name}_solver STATIC
    ${here}/solver/${class}Position.cpp ${here}/solver/${class}Position.h
    ${here}/solver/${class}Solver.cpp ${here}/solver/${class}Solver.h
    ${here}/solver/${class}Solving.cpp ${here}/solver/${class}Solving.h)
  target_include_directories(${name}_solver PUBLIC ${here}/solver)
  target_link_libraries(${name}_solver PUBLIC ${name}_rules cardsolve PRIVATE project_options)

  add_library(${name}_game STATIC
    ${here}/view/${class}Advisor.cpp ${here}/view/${class}Advisor.h
    ${here}/view/${class}Game.cpp ${here}/view/${class}Table.cpp ${here}/view/${class}Table.h)
  target_include_directories(${name}_game PUBLIC ${here}/view)
  target_link_libraries(${name}_game PUBLIC ${name}_rules ${name}_solver cardhelp cardui PRIVATE project_options)

  add_executable(${program} ${here}/main.cpp)
  target_link_libraries(${program} PRIVATE ${name}_game project_options)
  install(TARGETS ${program} RUNTIME DESTINATION games)
endfunction()
