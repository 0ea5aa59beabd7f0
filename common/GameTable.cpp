#include "GameTable.h"

#include <QPainter>

void GameTable::Repaint() {
  composed_ = Compose();
  update();
  CheckRoundEnd();
}

void GameTable::paintEvent(QPaintEvent*) {
  // A platform paint request finds the table unchanged since the last repaint, so it
  // only shows the picture; the round's end was decided when the rules last changed
  // the table. Deciding here could open a modal dialog inside a paint event.
  if (composed_.isNull() || composed_.size() != size())
    composed_ = Compose();
  QPainter painter(this);
  painter.drawImage(0, 0, composed_);
}
