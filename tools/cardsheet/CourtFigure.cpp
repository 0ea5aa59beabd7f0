// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "CourtFigure.h"

#include <QPainter>
#include <QPainterPath>

#include "Inks.h"

namespace {

// The frame's lines lie on pixel centres, symmetric about the card's centre.
const QRectF FrameLine(15.5, 8.5, 40, 79);
// The upper half of the inside of the frame; the lower half is its image turned round.
const QRectF UpperHalf(16, 9, 39, 39);
constexpr double Mid = 35.5;

struct Dress {
  QColor robe, trim, accent;
};

// Red suits dress in red with blue, black suits in blue with red, both trimmed in gold.
Dress DressFor(Suit suit) {
  if (suit == Suit::Diamonds || suit == Suit::Hearts)
    return {Ink::Red, Ink::Gold, Ink::Blue};
  return {Ink::Blue, Ink::Gold, Ink::Red};
}

QPen Line(double width = 0.7) {
  return QPen(Ink::Black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Shape(QPainter& p, const QPainterPath& path, const QColor& fill, double line = 0.7) {
  p.setPen(line > 0 ? Line(line) : QPen(Qt::NoPen));
  p.setBrush(fill);
  p.drawPath(path);
}

QPainterPath Body() {
  QPainterPath body;
  body.moveTo(31, 30.5);
  body.lineTo(40, 30.5);
  body.cubicTo(47, 31.5, 51, 33, 51.5, 38);
  body.lineTo(52, 49);
  body.lineTo(19, 49);
  body.lineTo(19.5, 38);
  body.cubicTo(20, 33, 24, 31.5, 31, 30.5);
  body.closeSubpath();
  return body;
}

// Sleeves: the left arm lies across the chest, the right one holds something upright
// at x = 49.5.
void Arms(QPainter& p, const Dress& d) {
  QPainterPath left;
  left.moveTo(20, 35);
  left.cubicTo(21, 43, 24, 45, 31, 44.5);
  left.lineTo(31, 40.5);
  left.cubicTo(27, 40.5, 25.5, 39, 25, 34);
  left.closeSubpath();
  QPainterPath right;
  right.moveTo(51, 35);
  right.cubicTo(51.5, 39, 50.5, 41.5, 48, 42.5);
  right.lineTo(45, 41);
  right.cubicTo(46, 39, 46, 37, 46, 34);
  right.closeSubpath();
  Shape(p, left, d.accent, 0.6);
  Shape(p, right, d.accent, 0.6);
}

void Hands(QPainter& p) {
  p.setPen(Line(0.5));
  p.setBrush(Ink::Skin);
  p.drawEllipse(QPointF(32.5, 42.5), 2, 2);
  p.drawEllipse(QPointF(48.5, 41), 2, 2);
}

void Face(QPainter& p) {
  QPainterPath face;
  face.addEllipse(QPointF(Mid, 23.5), 5, 6.4);
  Shape(p, face, Ink::Skin, 0.6);
  p.setPen(Qt::NoPen);
  p.setBrush(Ink::Black);
  p.drawEllipse(QPointF(Mid - 2.1, 22.4), 0.7, 0.7);
  p.drawEllipse(QPointF(Mid + 2.1, 22.4), 0.7, 0.7);
  p.setPen(QPen(Ink::Red, 0.9, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(Mid - 1.3, 27), QPointF(Mid + 1.3, 27));
}

void King(QPainter& p, const Dress& d) {
  Shape(p, Body(), d.robe);
  p.fillRect(QRectF(Mid - 1.5, 34, 3, 15), d.trim);
  // An ermine cape: white fur with black tails along the shoulders.
  QPainterPath cape;
  cape.moveTo(22, 41);
  cape.cubicTo(22.5, 34.5, 28, 33, Mid, 33);
  cape.cubicTo(43, 33, 48.5, 34.5, 49, 41);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Ink::Black, 4.6, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(cape);
  p.setPen(QPen(Ink::White, 3.2, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(cape);
  p.setPen(Qt::NoPen);
  p.setBrush(Ink::Black);
  for (qreal t : {0.1, 0.3, 0.7, 0.9})
    p.drawEllipse(cape.pointAtPercent(t), 0.6, 0.8);
  Arms(p, d);
  // Sceptre with an orb and cross, held in the right hand.
  p.fillRect(QRectF(48.6, 16, 1.8, 33), d.trim);
  p.setPen(Line(0.5));
  p.setBrush(d.trim);
  p.drawEllipse(QPointF(49.5, 15.5), 2.4, 2.4);
  p.setPen(QPen(Ink::Black, 0.9));
  p.drawLine(QPointF(49.5, 10), QPointF(49.5, 13));
  p.drawLine(QPointF(48.2, 11.2), QPointF(50.8, 11.2));
  Hands(p);
  Face(p);
  // Full beard and moustache.
  QPainterPath beard;
  beard.moveTo(30.6, 23.5);
  beard.cubicTo(30.8, 31, 32.5, 35.5, Mid, 36);
  beard.cubicTo(38.5, 35.5, 40.2, 31, 40.4, 23.5);
  beard.cubicTo(39.5, 27.5, 37.5, 25.8, Mid, 26);
  beard.cubicTo(33.5, 25.8, 31.5, 27.5, 30.6, 23.5);
  beard.closeSubpath();
  Shape(p, beard, Ink::Brown, 0.5);
  // Crown: a band with three points, each tipped with a ball.
  QPainterPath crown;
  crown.moveTo(30, 18.5);
  crown.lineTo(29.2, 11.5);
  crown.lineTo(32.5, 14.5);
  crown.lineTo(Mid, 10);
  crown.lineTo(38.5, 14.5);
  crown.lineTo(41.8, 11.5);
  crown.lineTo(41, 18.5);
  crown.closeSubpath();
  Shape(p, crown, d.trim);
  p.setPen(Line(0.5));
  p.setBrush(d.trim);
  for (const QPointF& tip : {QPointF(29.2, 11), QPointF(Mid, 9.6), QPointF(41.8, 11)})
    p.drawEllipse(tip, 1.1, 1.1);
  p.setPen(Qt::NoPen);
  p.setBrush(d.accent);
  p.drawEllipse(QPointF(Mid, 16.3), 1.3, 1.3);
}

void Queen(QPainter& p, const Dress& d) {
  // Long hair falls behind the face onto the shoulders.
  QPainterPath hair;
  hair.moveTo(Mid, 15.5);
  hair.cubicTo(26.5, 15.5, 28, 27, 25.5, 36);
  hair.lineTo(45.5, 36);
  hair.cubicTo(43, 27, 44.5, 15.5, Mid, 15.5);
  hair.closeSubpath();
  Shape(p, hair, Ink::Brown, 0.5);
  Shape(p, Body(), d.robe);
  // A low neckline edged in gold, with a gem.
  QPainterPath neck;
  // From just above the gown's edge, so that its line does not cross the neck.
  neck.moveTo(29.5, 29.8);
  neck.lineTo(29.6, 31);
  neck.cubicTo(30, 38.5, 41, 38.5, 41.4, 31);
  neck.lineTo(41.5, 29.8);
  neck.closeSubpath();
  Shape(p, neck, Ink::Skin, 0);
  p.setPen(QPen(d.trim, 1.6));
  p.setBrush(Qt::NoBrush);
  QPainterPath edge;
  edge.moveTo(28.6, 31);
  edge.cubicTo(29.3, 39.5, 41.7, 39.5, 42.4, 31);
  p.drawPath(edge);
  p.setPen(Qt::NoPen);
  p.setBrush(d.accent);
  p.drawEllipse(QPointF(Mid, 37.8), 1.3, 1.3);
  // A gold girdle.
  p.fillRect(QRectF(20, 45, 31, 1.6), d.trim);
  Arms(p, d);
  // A rose, held in the right hand.
  p.setPen(QPen(Ink::Black, 1));
  p.drawLine(QPointF(48.5, 44), QPointF(49.5, 28));
  p.setPen(Line(0.5));
  p.setBrush(Ink::Red);
  for (int k = 0; k < 5; ++k) {
    const double a = M_PI * 2 * k / 5 - M_PI / 2;
    p.drawEllipse(QPointF(49.5 + 2.2 * std::cos(a), 24.5 + 2.2 * std::sin(a)), 1.8, 1.8);
  }
  p.setBrush(Ink::Gold);
  p.drawEllipse(QPointF(49.5, 24.5), 1.2, 1.2);
  Hands(p);
  Face(p);
  // A tiara of pearls.
  QPainterPath tiara;
  tiara.moveTo(30.2, 19);
  tiara.cubicTo(31.5, 14.8, 39.5, 14.8, 40.8, 19);
  tiara.lineTo(40, 19.8);
  tiara.cubicTo(38.5, 17, 32.5, 17, 31, 19.8);
  tiara.closeSubpath();
  Shape(p, tiara, d.trim, 0.5);
  p.setPen(Line(0.45));
  p.setBrush(Ink::White);
  const QPointF pearls[] = {{31.6, 15.9}, {33.5, 14.6}, {Mid, 13.8}, {37.5, 14.6}, {39.4, 15.9}};
  for (const QPointF& at : pearls)
    p.drawEllipse(at, 1.05, 1.05);
}

void Jack(QPainter& p, const Dress& d) {
  // A doublet banded across the chest.
  Shape(p, Body(), d.robe);
  p.save();
  p.setClipPath(Body());
  for (double y : {37.0, 41.0, 45.0})
    p.fillRect(QRectF(16, y, 40, 1.6), d.trim);
  p.restore();
  p.setPen(Line());
  p.setBrush(Qt::NoBrush);
  p.drawPath(Body());
  // A white collar.
  QPainterPath collar;
  collar.moveTo(29.5, 30.5);
  collar.lineTo(41.5, 30.5);
  collar.lineTo(Mid, 36);
  collar.closeSubpath();
  Shape(p, collar, Ink::White, 0.5);
  Arms(p, d);
  // A halberd, held in the right hand.
  p.fillRect(QRectF(48.7, 14, 1.6, 35), Ink::Brown);
  QPainterPath blade;
  blade.moveTo(50.3, 16);
  blade.cubicTo(53.8, 16.5, 54.5, 20, 54.5, 22.5);
  blade.lineTo(50.3, 21);
  blade.closeSubpath();
  blade.moveTo(49.5, 9.5);
  blade.lineTo(51, 14.5);
  blade.lineTo(48, 14.5);
  blade.closeSubpath();
  Shape(p, blade, Ink::Grey, 0.5);
  Hands(p);
  // Short curly hair around the face.
  QPainterPath hair;
  hair.addEllipse(QPointF(Mid, 22.5), 6.6, 6.8);
  Shape(p, hair, Ink::Gold, 0.5);
  Face(p);
  // A flat cap worn at a slant, with a feather.
  QPainterPath feather;
  feather.moveTo(40, 15.5);
  feather.cubicTo(43, 10.5, 46, 9.5, 47.5, 10);
  feather.cubicTo(46, 12, 44, 15, 40.5, 17);
  feather.closeSubpath();
  Shape(p, feather, Ink::White, 0.5);
  QPainterPath cap;
  cap.moveTo(27.5, 19);
  cap.cubicTo(27, 12, 44, 11.5, 43.8, 17.5);
  cap.cubicTo(38, 16, 32, 17, 27.5, 19);
  cap.closeSubpath();
  Shape(p, cap, d.accent);
  p.setPen(Qt::NoPen);
  p.setBrush(d.trim);
  p.drawEllipse(QPointF(40.5, 15.8), 1.1, 1.1);
}

void UpperHalfFigure(QPainter& p, int rank, Suit suit) {
  p.save();
  p.setClipRect(UpperHalf);
  const Dress dress = DressFor(suit);
  if (rank == 13)
    King(p, dress);
  else if (rank == 12)
    Queen(p, dress);
  else
    Jack(p, dress);
  // The suit in the frame's corner.
  p.translate(20.5, 14);
  p.scale(7, 7);
  p.fillPath(SuitShape(suit),
             suit == Suit::Diamonds || suit == Suit::Hearts ? Ink::Red : Ink::Black);
  p.restore();
}

}  // namespace

void PaintCourtFigure(QPainter& p, int rank, Suit suit) {
  UpperHalfFigure(p, rank, suit);
  p.save();
  p.translate(71, 96);
  p.rotate(180);
  UpperHalfFigure(p, rank, suit);
  p.restore();
  // One dividing line, on the upper half's last row.
  p.fillRect(QRectF(16, 47, 39, 1), Ink::Black);
  p.setPen(QPen(Ink::Black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(FrameLine);
}
