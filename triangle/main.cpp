#include "RunGame.h"
#include "TriangleTable.h"

int main(int argc, char* argv[]) {
  return RunGame(argc, argv, TriangleSettings());
}
