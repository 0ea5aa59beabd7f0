// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// startup_floor triangle|peaks: the game's own start-up, window, panel, buttons, rules
// text, fonts and status line, with a table that draws no card, so the card picture is
// never decoded. What a game's start-up costs beyond this is the card picture and its
// table; bench/startup.sh compares the two.
#include <cstring>

#include "GameTable.h"
#include "PeaksTable.h"
#include "RunGame.h"
#include "TriangleTable.h"

namespace {

class NoCards final : public GameRules {
 public:
  void dealRound(DealKind) override {}
  RoundStanding standing() const override { return RoundStanding::Playing; }
  void layCards(const SlotCards&) override {}
};

class CardlessTable final : public GameTable {
 public:
  explicit CardlessTable(QWidget* parent) : GameTable(parent) {}
  GameRules& rules() override { return rules_; }
  QList<TableSpot> spots() const override { return {}; }
  QString statusText() const override { return QStringLiteral("0 Punkte / Runde 1"); }

 protected:
  ActionResult pressAt(QPoint) override { return {}; }
  void paintTable(QImage& picture, const RoundState&) override {
    drawStatusLine(picture, statusText(), picture.width() / 2, 20);
  }

 private:
  NoCards rules_;
};

}  // namespace

int main(int argc, char* argv[]) {
  const bool peaks = argc > 1 && std::strcmp(argv[1], "peaks") == 0;
  GameInfo game = peaks ? PeaksGame() : TriangleGame();
  game.MakeTable = [](RandomGenerator&, QWidget* innerPanel) -> GameTable* {
    return new CardlessTable(innerPanel);
  };
  return RunGame(argc, argv, game);
}
