#include "PeaksTable.h"
#include "RunGame.h"

int main(int argc, char* argv[]) {
  return RunGame(argc, argv, PeaksSettings());
}
