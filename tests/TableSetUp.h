// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

// Sets up a position from outside the play: `edit` changes a copy of everything the rules
// hold, which then takes the place of their table. The rules check nothing here, so a
// test can lay out what play would never reach.
template <class Rules, class Edit>
void EditTable(Rules& rules, Edit edit) {
  auto table = rules.state();
  edit(table);
  rules.setState(table);
}
