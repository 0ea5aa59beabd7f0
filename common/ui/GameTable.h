// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "RoundFlow.h"
#include "RoundState.h"
#include "TableSpots.h"

// A game's paint box: turns a press into a place for the game's rules and reports what
// the rules did; composes the whole table into an off-screen picture when asked, and
// shows that picture in its paint event. The keyboard and a screen reader reach its
// places through TableSpotSource, and press them by place: only the mouse's point goes
// through the hit test.
class GameTable : public QWidget, public TableSpotSource {
  Q_OBJECT

 public:
  explicit GameTable(QWidget* parent) : QWidget(parent) {}

  virtual GameRules& rules() = 0;
  // A control of the game's own on the window's inner panel (tab order follows it).
  virtual QWidget* extraControl() { return nullptr; }

  // Draws the table with these counters in its status line, now; the paint event shows
  // it later.
  void compose(const RoundState& counters);

  // The places as the last composition left them (made at the first asking before it):
  // the keyboard, the screen reader and the help window share one list, names and all.
  // Each composition updates it from what changed: after a player's move only the places
  // the move touched, after anything else (a deal, a position set up by a test) every
  // place. A shared copy, so that a press made while going through it leaves the list
  // gone through as it was.
  QList<TableSpot> spots() const override;
  // The keyboard's, a screen reader's press: what a mouse press on the place does, with
  // the same rules, points and composition.
  void pressSpot(int id) override { act(pressPlace(id)); }

  // The last composed table: the paint box's size in pixels, at cardScale() device
  // pixels to a pixel.
  const QImage& composed() const { return composed_; }

  // How a round ended, in a few German words for a screen reader ("keine Karte passt
  // mehr"); the bonus is that of a cleared layout. Empty: the end is told without it.
  virtual QString roundEndText(RoundStanding, std::int32_t) const { return {}; }

 signals:
  // An action of the player on this table (a press, the game's own control), decided by
  // the rules; the window's round flow takes it from here.
  void acted(ActionResult result);
  // Within a composition, when places change: `changes` are those that differ, in reading
  // order. While spotsChanging runs, spots() still lists them as they were; when
  // spotsChanged runs, as they are now.
  void spotsChanging(const QList<SpotChange>& changes);
  void spotsChanged(const QList<SpotChange>& changes);
  // After each composition.
  void composedAnew();
  // What the last action did, in a few German words for a screen reader: the cards that
  // went or opened, the new top of a pile, a press that changed nothing.
  void actionDescribed(const QString& text);

 protected:
  // What a player's action did: for the round flow, and the places whose cards it may
  // have changed (a place named that did not change costs a look, no more).
  struct Move {
    ActionResult Result;
    QList<int> Touched;
  };
  // A press with any mouse button at a point of the paint box; modifiers do not count.
  virtual Move pressAt(QPoint point) = 0;
  // A press on the place with this TableSpot::Id, as the mouse's press on it.
  virtual Move pressPlace(int id) = 0;
  // Every place of the layout, each card's and each pile's, in reading order: made once.
  virtual QList<int> placeOrder() const = 0;
  // A place as the rules have it now, name and all; none while no card lies there.
  virtual std::optional<TableSpot> spotNow(int id) const = 0;
  // Hands a player's action to the round flow, which composes the table within it.
  void act(const Move& move);
  // Draws the table onto `picture`, which is white and the paint box's size. Places,
  // rectangles and text are in pixels; cards go through DrawCard at cardScale().
  virtual void paintTable(QImage& picture, const RoundState& counters) = 0;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

  // 2 on a screen with more than one device pixel to a pixel, where the cards come from
  // the sheet drawn at twice the size; 1 otherwise.
  // The counters the last composition showed in its status line.
  const RoundState& shownCounters() const { return shown_; }
  int cardScale() const { return composed_.isNull() ? 1 : int(composed_.devicePixelRatio()); }

  // The status line in its navy bold italic, its top-left corner at (left, top), where
  // left centres it on `centreX`.
  static void drawStatusLine(QImage& picture, const QString& text, int centreX, int top);

 private:
  void draw(const RoundState& counters);
  void updateSpots();

  QImage composed_;
  mutable QList<TableSpot> spots_;
  mutable bool spotsMade_ = false;
  // The places the move being handed on touched; none outside a move.
  std::optional<QList<int>> moveTouched_;
  // What the last composition showed, for a paint event that has to compose again.
  RoundState shown_;
};
