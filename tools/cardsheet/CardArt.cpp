// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "CardArt.h"

#include <QPainter>
#include <QPainterPath>
#include <vector>

#include "CourtFigure.h"
#include "Inks.h"
#include "Shapes.h"

namespace {

constexpr double CentreX = 35.5;  // the middle of the middle column of 71
constexpr double CentreY = 48;

// Turns the painter half round about the card's centre; on whole pixels, so the lower
// half is the upper one's exact image.
void TurnHalfRound(QPainter& p) {
  p.translate(2 * CentreX, 2 * CentreY);
  p.rotate(180);
}

QColor SuitInk(Suit suit) {
  return suit == Suit::Diamonds || suit == Suit::Hearts ? Ink::Red : Ink::Black;
}

void DrawSuit(QPainter& p, Suit suit, QPointF centre, double size, bool turned) {
  p.save();
  p.translate(centre);
  if (turned)
    p.rotate(180);
  p.scale(size, size);
  p.fillPath(SuitShape(suit), SuitInk(suit));
  p.restore();
}

void DrawIndex(QPainter& p, int rank, Suit suit) {
  constexpr double IndexX = 8.5, RankTop = 4, SuitSize = 9;
  p.save();
  p.translate(IndexX - RankWidth(rank) / 2, RankTop);
  p.fillPath(RankShape(rank), SuitInk(suit));
  p.restore();
  DrawSuit(p, suit, {IndexX, RankTop + RankHeight + 1.5 + SuitSize / 2}, SuitSize, false);
}

// Pip places of the upper half and the middle row; the lower half repeats the upper
// one turned round, as on a printed card.
constexpr double Left = CentreX - 13, Right = CentreX + 13;
constexpr double Row1 = 15, Row2 = 37;  // four rows: 15, 37, 59, 81
constexpr double PipSize = 12;

struct PipPlan {
  std::vector<QPointF> mirrored;  // each also drawn turned round in the lower half
  std::vector<QPointF> upright;   // drawn once, as they are
};

PipPlan PlanFor(int rank) {
  const QPointF top(CentreX, Row1), centre(CentreX, CentreY);
  const QPointF tl(Left, Row1), tr(Right, Row1), l2(Left, Row2), r2(Right, Row2);
  const QPointF ml(Left, CentreY), mr(Right, CentreY);
  const QPointF high(CentreX, (Row1 + CentreY) / 2);  // the seven's and eight's
  switch (rank) {
    case 2:
      return {{top}, {}};
    case 3:
      return {{top}, {centre}};
    case 4:
      return {{tl, tr}, {}};
    case 5:
      return {{tl, tr}, {centre}};
    case 6:
      return {{tl, tr}, {ml, mr}};
    case 7:
      return {{tl, tr}, {ml, mr, high}};
    case 8:
      return {{tl, tr, high}, {ml, mr}};
    case 9:
      return {{tl, tr, l2, r2}, {centre}};
    case 10:
      return {{tl, tr, l2, r2, QPointF(CentreX, (Row1 + Row2) / 2)}, {}};
  }
  return {};
}

void DrawPips(QPainter& p, int rank, Suit suit) {
  const PipPlan plan = PlanFor(rank);
  for (const QPointF& at : plan.mirrored) {
    DrawSuit(p, suit, at, PipSize, false);
    DrawSuit(p, suit, {2 * CentreX - at.x(), 2 * CentreY - at.y()}, PipSize, true);
  }
  for (const QPointF& at : plan.upright)
    DrawSuit(p, suit, at, PipSize, false);
}

void DrawAce(QPainter& p, Suit suit) {
  if (suit != Suit::Spades) {
    DrawSuit(p, suit, {CentreX, CentreY}, 26, false);
    return;
  }
  // The ace of spades is the deck's show piece: a larger spade with an inlaid line.
  DrawSuit(p, suit, {CentreX, CentreY}, 36, false);
  p.save();
  // The inlay follows the lobes only; the stem stays solid.
  p.setClipRect(QRectF(0, 0, 71, CentreY + 6));
  p.translate(CentreX, CentreY + 1);
  p.scale(26, 26);
  QPen pen(Ink::White, 1.0 / 26);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(SuitShape(Suit::Spades));
  p.restore();
}

}  // namespace

void PaintFace(QPainter& p, int value) {
  const Suit suit = Suit((value - 1) / 13);
  const int rank = (value - 1) % 13 + 1;
  if (rank == 1)
    DrawAce(p, suit);
  else if (rank <= 10)
    DrawPips(p, rank, suit);
  else
    PaintCourtFigure(p, rank, suit);
  DrawIndex(p, rank, suit);
  p.save();
  TurnHalfRound(p);
  DrawIndex(p, rank, suit);
  p.restore();
}

void PaintBack(QPainter& p) {
  const QRectF field(4, 4, 63, 88);
  p.fillRect(field, Ink::Blue);
  // A lattice of light diagonals on a 6-pixel grid, clipped to the field.
  p.save();
  p.setClipRect(field.adjusted(3, 3, -3, -3));
  p.setPen(QPen(Ink::LightBlue, 1));
  for (double d = -100; d < 100; d += 6) {
    p.drawLine(QPointF(CentreX + d - 60, CentreY - 60), QPointF(CentreX + d + 60, CentreY + 60));
    p.drawLine(QPointF(CentreX + d + 60, CentreY - 60), QPointF(CentreX + d - 60, CentreY + 60));
  }
  p.restore();
  p.setPen(QPen(Ink::White, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(field.adjusted(2.5, 2.5, -2.5, -2.5));
  // A medallion with the four suits, upright, round its centre.
  p.setBrush(Ink::Blue);
  p.drawEllipse(QPointF(CentreX, CentreY), 14, 18);
  p.setPen(Qt::NoPen);
  const QPointF places[] = {{0, -7.5}, {6.5, 0}, {0, 7.5}, {-6.5, 0}};
  for (int k = 0; k < 4; ++k) {
    p.save();
    p.translate(QPointF(CentreX, CentreY) + places[k]);
    p.scale(8, 8);
    p.fillPath(SuitShape(Suit(k)), Ink::White);
    p.restore();
  }
}

void PaintSpare(QPainter& p) {
  QPainterPath star;
  for (int k = 0; k < 10; ++k) {
    const double radius = k % 2 ? 9.5 : 24;
    const double angle = M_PI * (k / 5.0 - 0.5);
    const QPointF at(CentreX + radius * std::cos(angle), CentreY + 2 + radius * std::sin(angle));
    k == 0 ? star.moveTo(at) : star.lineTo(at);
  }
  star.closeSubpath();
  p.setPen(QPen(Ink::Black, 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.setBrush(Ink::Gold);
  p.drawPath(star);
}
