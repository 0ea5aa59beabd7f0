// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// startup_floor PROGRAM: the start-up of the game of games.txt installed as PROGRAM, its
// window, panel, buttons, rules text, fonts and status line, with a table that draws no
// card, so the card picture is never decoded. What a game's start-up costs beyond this
// is the card picture and its table; bench/startup.sh compares the two.
#include <cstdio>

#include "GameList.h"
#include "GameTable.h"
#include "RunGame.h"

namespace {

class NoCards final : public GameRules {
 public:
  void dealRound(DealKind) override {}
  RoundStanding standing() const override { return RoundStanding::Playing; }
  void layCards(const DealSlots&) override {}
};

class CardlessTable final : public GameTable {
 public:
  explicit CardlessTable(QWidget* parent) : GameTable(parent) {}
  GameRules& rules() override { return rules_; }
  QString statusText() const override { return QStringLiteral("0 Punkte / Runde 1"); }

 protected:
  Move pressAt(QPoint) override { return {}; }
  Move pressPlace(int) override { return {}; }
  QList<int> placeOrder() const override { return {}; }
  std::optional<TableSpot> spotNow(int) const override { return std::nullopt; }
  void paintTable(QImage& picture, const RoundState&) override {
    drawStatusLine(picture, statusText(), picture.width() / 2, 20);
  }

 private:
  NoCards rules_;
};

}  // namespace

int main(int argc, char* argv[]) {
  const GameInfo* listed = argc > 1 ? GameOfProgram(argv[1]) : nullptr;
  if (!listed) {
    std::fprintf(stderr, "usage: startup_floor PROGRAM (one of games.txt)\n");
    return 2;
  }
  GameInfo game = *listed;
  game.MakeTable = [](RandomGenerator&, QWidget* innerPanel) -> GameTable* {
    return new CardlessTable(innerPanel);
  };
  return RunGame(argc, argv, game);
}
