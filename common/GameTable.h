#pragma once

#include <QImage>
#include <QWidget>

// A game's paint box: composes the whole table into an off-screen picture whenever
// the rules ask for a repaint, and shows that picture in its paint event.
class GameTable : public QWidget {
  Q_OBJECT

 public:
  explicit GameTable(QWidget* parent) : QWidget(parent) {}

  // The game's deal (before the window's own steps of a deal).
  virtual void Deal() = 0;
  // Extra reset when the player asks for a new game.
  virtual void NewGameReset() {}
  // Extra step after the round message has been closed.
  virtual void AfterRoundMessage() {}
  // A control of the game's own on the window's inner panel (tab order follows it).
  virtual QWidget* ExtraControl() { return nullptr; }

  // The repaint the rules ask for: compose now, show at the next paint event, and run
  // CheckRoundEnd before returning, so the operation that asked sees its outcome.
  void Repaint();

  const QImage& Composed() const { return composed_; }

 protected:
  virtual QImage Compose() = 0;
  virtual void CheckRoundEnd() = 0;
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage composed_;
};
