// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "Shapes.h"

#include <QPainterPathStroker>
#include <QTransform>

namespace {

// A symmetric outline from its right half, which runs from a point on the axis at the
// top to one at the bottom. One contour, so no seam shows along the axis.
QPainterPath Symmetric(const QPainterPath& rightHalf) {
  QPainterPath whole = rightHalf;
  // Mirrored and reversed, the left half starts at the bottom point where the right one ends and
  // climbs back to the top. Both ends of the half must have x = 0, or a horizontal step appears at
  // the join.
  whole.connectPath(QTransform::fromScale(-1, 1).map(rightHalf).toReversed());
  whole.closeSubpath();
  whole.setFillRule(Qt::WindingFill);
  return whole;
}

// The suit shapes are centred on the origin and at most 1 high and wide, so a caller's scale is
// the size in card pixels: at 12 this one is 9.6 by 12. The control points lie inside the straight
// edges, which makes the sides hollow.
QPainterPath Diamond() {
  QPainterPath p;
  p.moveTo(0, -0.5);
  p.quadTo(0.14, -0.2, 0.4, 0);
  p.quadTo(0.14, 0.2, 0, 0.5);
  p.quadTo(-0.14, 0.2, -0.4, 0);
  p.quadTo(-0.14, -0.2, 0, -0.5);
  return p;
}

// Neighbouring curves share a horizontal tangent at the top of the lobe and a vertical one at its
// widest point, so moving one control point alone puts a kink there.
QPainterPath Heart() {
  QPainterPath right;
  right.moveTo(0, -0.29);
  right.cubicTo(0.06, -0.44, 0.16, -0.5, 0.27, -0.5);
  right.cubicTo(0.41, -0.5, 0.5, -0.39, 0.5, -0.22);
  right.cubicTo(0.5, 0.03, 0.24, 0.2, 0, 0.5);
  return Symmetric(right);
}

QPainterPath Spade() {
  QPainterPath right;
  right.moveTo(0, -0.5);
  right.cubicTo(0.2, -0.22, 0.47, -0.12, 0.47, 0.1);
  right.cubicTo(0.47, 0.25, 0.37, 0.33, 0.25, 0.33);
  right.cubicTo(0.16, 0.33, 0.1, 0.29, 0.07, 0.23);
  // The stem flares into a foot.
  right.cubicTo(0.08, 0.36, 0.13, 0.45, 0.23, 0.5);
  // Back to the axis, as Symmetric needs; this line is half of the flat foot.
  right.lineTo(0, 0.5);
  return Symmetric(right);
}

QPainterPath Club() {
  QPainterPath p;
  // The circles overlap, and the default odd-even rule would leave holes there.
  p.setFillRule(Qt::WindingFill);
  const double r = 0.225;
  p.addEllipse(QPointF(0, -0.27), r, r);
  p.addEllipse(QPointF(-0.25, 0.1), r, r);
  p.addEllipse(QPointF(0.25, 0.1), r, r);
  // The side lobes are 0.5 apart but only 0.45 across both radii, so this small circle fills the
  // gap between the three.
  p.addEllipse(QPointF(0, 0.02), 0.12, 0.12);
  QPainterPath stem;
  stem.moveTo(0, 0);
  stem.lineTo(0.06, 0);
  stem.cubicTo(0.07, 0.3, 0.12, 0.44, 0.23, 0.5);
  stem.lineTo(0, 0.5);
  // Merged into one outline, so that no inner edges remain if the path is stroked.
  return p.united(Symmetric(stem)).simplified();
}

// Index glyphs are drawn as centre lines in a box RankHeight high and then stroked;
// with a stroke of 2 and the box on whole pixels, straight stems cover whole pixels.
constexpr double Stroke = 2;
constexpr double H = RankHeight;
constexpr double DigitWidth = 7;
constexpr double OneWidth = 4;
constexpr double TenGap = 1;

// The stroke of a centre line, cut to the glyph's box so that no miter pokes out.
QPainterPath Stroked(const QPainterPath& centreLine, double w = DigitWidth, double x = 0) {
  // Flat caps end exactly at the last point, so glyphs run a line Stroke / 2 past the Box bounds
  // where it should reach the edge of the glyph's box.
  QPainterPathStroker stroker;
  stroker.setWidth(Stroke);
  stroker.setCapStyle(Qt::FlatCap);
  stroker.setJoinStyle(Qt::MiterJoin);
  stroker.setMiterLimit(2);
  QPainterPath box;
  box.addRect(x, 0, w, H);
  return stroker.createStroke(centreLine).intersected(box);
}

// Centre-line bounds of a glyph box w wide.
struct Box {
  double l, r, t, b;
  // Inset by half a stroke, so the ink's outer edge falls on the box's edge: for w = 7, l = 1 and
  // r = 6, and a stem at l covers 0 to 2.
  explicit Box(double w) : l(Stroke / 2), r(w - Stroke / 2), t(Stroke / 2), b(H - Stroke / 2) {}
  double cx() const { return (l + r) / 2; }
  double mid() const { return (t + b) / 2; }
};

QPainterPath Ace() {
  const Box k(DigitWidth);
  QPainterPath c;
  c.moveTo(k.l - 0.3, k.b + 1);
  c.lineTo(k.cx() - 0.5, k.t);
  c.lineTo(k.cx() + 0.5, k.t);
  c.lineTo(k.r + 0.3, k.b + 1);
  const double y = k.t + 0.66 * (k.b - k.t);
  c.moveTo(k.l + 0.6, y);
  c.lineTo(k.r - 0.6, y);
  return Stroked(c);
}

QPainterPath Two() {
  const Box k(DigitWidth);
  QPainterPath c;
  c.moveTo(k.l, k.t + 1.6);
  c.cubicTo(k.l, k.t - 0.3, k.r, k.t - 0.3, k.r, k.t + 1.8);
  c.cubicTo(k.r, k.t + 3.2, k.l, k.b - 1.6, k.l, k.b);
  // The curve arrives here vertically, so the miter join makes a square corner with the base.
  c.lineTo(k.r + Stroke / 2, k.b);
  return Stroked(c);
}

QPainterPath Three() {
  const Box k(DigitWidth);
  QPainterPath c;
  c.moveTo(k.l, k.t);
  c.lineTo(k.r, k.t);
  c.lineTo(k.cx() - 0.5, k.mid() - 0.5);
  // The control points may pass k.r because the curve stays short of them: halfway, x = (3 + 3 *
  // 6.2 + 3 * 6.2 + 3.5) / 8, about 5.5.
  c.cubicTo(k.r + 0.2, k.mid() - 0.7, k.r + 0.2, k.b, k.cx(), k.b);
  c.cubicTo(k.cx() - 1.5, k.b, k.l, k.b - 0.5, k.l - 0.2, k.b - 1.5);
  return Stroked(c);
}

QPainterPath Four() {
  const Box k(DigitWidth);
  const double stem = k.r - 1;
  const double bar = k.b - 2.2;
  QPainterPath c;
  // One stroke: up the stem, down the diagonal, then right across the stem to the box's edge.
  c.moveTo(stem, k.b + Stroke / 2);
  c.lineTo(stem, k.t);
  c.lineTo(k.l, bar);
  c.lineTo(k.r + Stroke / 2, bar);
  return Stroked(c);
}

QPainterPath Five() {
  const Box k(DigitWidth);
  QPainterPath c;
  c.moveTo(k.r + 0.2, k.t);
  c.lineTo(k.l + 0.4, k.t);
  c.lineTo(k.l, k.mid() - 0.2);
  c.cubicTo(k.r + 0.4, k.mid() - 1.8, k.r + 0.4, k.b, k.cx() - 0.4, k.b);
  c.cubicTo(k.cx() - 1.5, k.b, k.l, k.b - 0.5, k.l - 0.2, k.b - 1.4);
  return Stroked(c);
}

QPainterPath Six() {
  const Box k(DigitWidth);
  QPainterPath c;
  c.moveTo(k.r - 0.2, k.t - 0.6);
  c.cubicTo(k.cx() - 1, k.t, k.l, k.mid() - 2, k.l, k.b - 2.2);
  // The loop's left side is at k.l, where the tail comes down vertically and merges with it.
  const QRectF loop(k.l, k.mid() - 0.5, k.r - k.l, k.b - k.mid() + 0.5);
  c.addEllipse(loop);
  return Stroked(c);
}

QPainterPath Seven() {
  const Box k(DigitWidth);
  QPainterPath c;
  c.moveTo(k.l - Stroke / 2, k.t);
  c.lineTo(k.r, k.t);
  c.cubicTo(k.cx(), k.mid() - 0.5, k.cx() - 1, k.mid() + 1, k.cx() - 1, k.b + Stroke / 2);
  return Stroked(c);
}

QPainterPath Eight() {
  const Box k(DigitWidth);
  QPainterPath c;
  c.addEllipse(QRectF(k.l + 0.4, k.t, k.r - k.l - 0.8, k.mid() - k.t));
  // The two centre lines touch at mid(), so the waist is one stroke thick, not two. The upper loop
  // is 0.8 narrower.
  c.addEllipse(QRectF(k.l, k.mid(), k.r - k.l, k.b - k.mid()));
  return Stroked(c);
}

QPainterPath Nine() {
  // A six turned half round.
  QTransform turn;
  // The rotation applies first, then the shift, so (x, y) goes to (7 - x, H - y) and the glyph's
  // box lands on itself.
  turn.translate(DigitWidth, H);
  turn.rotate(180);
  return turn.map(Six());
}

QPainterPath Zero(double x) {
  const Box k(DigitWidth - 1);
  QPainterPath c;
  const double w = k.r - k.l, h = k.b - k.t;
  // A radius of half the width gives round ends with straight sides between them.
  c.addRoundedRect(QRectF(x + k.l, k.t, w, h), w / 2, w / 2);
  return Stroked(c, DigitWidth - 1, x);
}

QPainterPath One(double x) {
  const Box k(OneWidth);
  const double stem = x + k.r;
  QPainterPath c;
  c.moveTo(x + k.l - 0.6, k.t + 1.4);
  c.lineTo(stem - 0.3, k.t);
  // The stem is a separate subpath, so it keeps its square top and forms no miter with the flag.
  c.moveTo(stem, k.t - Stroke / 2);
  c.lineTo(stem, k.b + Stroke / 2);
  return Stroked(c, OneWidth, x);
}

QPainterPath Ten() {
  // The one covers 0 to 4 and the zero 5 to 11; RankWidth must give the same total.
  return One(0).united(Zero(OneWidth + TenGap));
}

// Bube, Dame and Koenig: the jack, queen and king.
QPainterPath Bube() {
  const Box k(DigitWidth);
  const double top = k.r - 2.2, low = k.r - 1.8;
  QPainterPath c;
  c.moveTo(k.l, k.mid());
  c.lineTo(top, k.mid());
  c.cubicTo(k.r + 0.2, k.mid(), k.r + 0.2, k.t, top, k.t);
  c.lineTo(k.l, k.t);
  c.lineTo(k.l, k.b);
  c.lineTo(low, k.b);
  // The lower bowl reaches further right than the upper one and ends on the middle bar.
  c.cubicTo(k.r + 0.7, k.b, k.r + 0.7, k.mid(), low, k.mid());
  return Stroked(c);
}

QPainterPath Dame() {
  const Box k(DigitWidth);
  const double bend = k.r - 2.6;
  QPainterPath c;
  c.moveTo(k.l, k.t);
  c.lineTo(bend, k.t);
  c.cubicTo(k.r + 0.4, k.t, k.r + 0.4, k.b, bend, k.b);
  c.lineTo(k.l, k.b);
  // Closing joins the top left corner with a miter; two flat caps would leave a notch.
  c.closeSubpath();
  return Stroked(c);
}

QPainterPath Koenig() {
  const Box k(DigitWidth);
  QPainterPath c;
  c.moveTo(k.l, k.t - Stroke / 2);
  c.lineTo(k.l, k.b + Stroke / 2);
  c.moveTo(k.r + 0.3, k.t - Stroke / 2);
  c.lineTo(k.l + 0.6, k.mid() + 0.6);
  c.moveTo(k.l + 1.6, k.mid() - 0.4);
  c.lineTo(k.r + 0.5, k.b + Stroke / 2);
  return Stroked(c);
}

}  // namespace

QPainterPath SuitShape(Suit suit) {
  switch (suit) {
    case Suit::Diamonds:
      return Diamond();
    case Suit::Hearts:
      return Heart();
    case Suit::Spades:
      return Spade();
    case Suit::Clubs:
      return Club();
  }
  return {};
}

double RankWidth(int rank) {
  // DrawIndex centres the index by this width: at 8.5, a ten starts at 3 and other ranks at 5,
  // both whole pixels.
  return rank == 10 ? OneWidth + TenGap + DigitWidth - 1 : DigitWidth;
}

// The path's origin is the top left corner of the glyph's box, unlike the centred suit shapes. A
// rank outside 1 to 13 gives an empty path, which paints nothing.
QPainterPath RankShape(int rank) {
  switch (rank) {
    case 1:
      return Ace();
    case 2:
      return Two();
    case 3:
      return Three();
    case 4:
      return Four();
    case 5:
      return Five();
    case 6:
      return Six();
    case 7:
      return Seven();
    case 8:
      return Eight();
    case 9:
      return Nine();
    case 10:
      return Ten();
    case 11:
      return Bube();
    case 12:
      return Dame();
    case 13:
      return Koenig();
  }
  return {};
}
