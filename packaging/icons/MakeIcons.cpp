// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// Draws a game's menu icon from our own card picture:
//   makeicons SHEET@2x.png OUTDIR APPID DESIGN SIZE...
// writes OUTDIR/hicolor/<N>x<N>/apps/<APPID>.png for every size N. DESIGN, the file icon.txt
// in the game's folder, lists the cards back to front, one a line: the card in deal-line
// notation ("Qh") or "back", its centre's x and y in card pixels, and its turn in degrees;
// lines starting with # are comments.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <cstdio>
#include <optional>

#include "CardSheetGrid.h"
#include "DealNotation.h"

namespace {

struct PlacedCard {
  int cell;
  QPointF centre;  // in one-scale card pixels
  qreal degrees;
};

using Design = QList<PlacedCard>;  // back to front

// The design file's cards, or nothing when a line is not a card, a place and a turn.
std::optional<Design> ReadDesign(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return std::nullopt;
  Design design;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    if (line.trimmed().isEmpty() || line.startsWith(u'#'))
      continue;
    const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
    if (fields.size() != 4)
      return std::nullopt;
    bool xOk = false, yOk = false, turnOk = false;
    const qreal x = fields[1].toDouble(&xOk), y = fields[2].toDouble(&yOk);
    const qreal degrees = fields[3].toDouble(&turnOk);
    const std::optional<CardValue> card = ParseCard(fields[0].toStdString());
    if (!xOk || !yOk || !turnOk || (!card && fields[0] != u"back"))
      return std::nullopt;
    design.append({card ? FaceCell(*card) : BackCell, {x, y}, degrees});
  }
  if (design.isEmpty())
    return std::nullopt;
  return design;
}

// One card out of the twice-size sheet, with its cut corners transparent.
QImage CardImage(const QImage& sheet, int cell) {
  const QSize size(CardWidth * 2, CardHeight * 2);
  const QImage face = sheet.copy(QRect(CellOrigin(cell) * 2, size));
  const QImage mask = sheet.copy(QRect(CellOrigin(MaskCell) * 2, size));
  QImage card(size, QImage::Format_ARGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const QRgb c = face.pixel(x, y);
      card.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), qGray(mask.pixel(x, y))));
    }
  return card;
}

QTransform Placement(const PlacedCard& card) {
  QTransform t;
  t.translate(card.centre.x(), card.centre.y());
  t.rotate(card.degrees);
  return t;
}

QRectF Bounds(const Design& design) {
  const QRectF card(-CardWidth / 2.0, -CardHeight / 2.0, CardWidth, CardHeight);
  QRectF bounds;
  for (const PlacedCard& c : design)
    bounds |= Placement(c).map(QPolygonF(card)).boundingRect();
  return bounds;
}

QImage Render(const Design& design, const QImage& sheet, int size) {
  // A little air around the cards, none at the smallest size where every pixel counts.
  const qreal margin = size <= 16 ? 0.0 : size / 32.0;
  const QRectF bounds = Bounds(design);
  const qreal scale = (size - 2 * margin) / std::max(bounds.width(), bounds.height());
  const QPointF offset = QPointF(size, size) / 2.0 - bounds.center() * scale;

  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  for (const PlacedCard& c : design) {
    // Shrink first with area averaging; the painter's own filter only blends neighbours
    // and would lose the thin outlines.
    const QSizeF target = QSizeF(CardWidth, CardHeight) * scale;
    const QImage card = CardImage(sheet, c.cell)
                            .scaled(target.toSize().expandedTo({1, 1}), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
    painter.save();
    painter.translate(offset + c.centre * scale);
    painter.rotate(c.degrees);
    const QRectF where(-target.width() / 2, -target.height() / 2, target.width(), target.height());
    // A soft edge below each card keeps the white cards apart from a white menu.
    if (size >= 32) {
      painter.save();
      painter.setOpacity(0.25);
      painter.translate(0, std::max(1.0, size / 96.0));
      QImage shadow = card;
      QPainter tint(&shadow);
      tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
      tint.fillRect(shadow.rect(), Qt::black);
      tint.end();
      painter.drawImage(where, shadow);
      painter.restore();
    }
    painter.drawImage(where, card);
    painter.restore();
  }
  painter.end();
  return icon.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: makeicons SHEET@2x.png OUTDIR APPID DESIGN SIZE...\n");
    return 2;
  }
  const QImage sheet =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  if (sheet.size() != QSize(CardWidth * SheetColumns * 2, CardHeight * SheetRows * 2)) {
    std::fprintf(stderr, "%s: missing or not the twice-size card picture\n", argv[1]);
    return 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[2]));
  const QString appId = QString::fromLocal8Bit(argv[3]);
  const std::optional<Design> design = ReadDesign(QString::fromLocal8Bit(argv[4]));
  if (!design) {
    std::fprintf(stderr, "%s: missing or not a list of cards\n", argv[4]);
    return 1;
  }
  for (int k = 5; k < argc; ++k) {
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[k]).toInt(&ok);
    if (!ok || size < 16 || size > 1024) {
      std::fprintf(stderr, "not an icon size: %s\n", argv[k]);
      return 2;
    }
    const QString dir = QStringLiteral("hicolor/%1x%1/apps").arg(size);
    if (!out.mkpath(dir)) {
      std::fprintf(stderr, "cannot create %s\n", qPrintable(out.filePath(dir)));
      return 1;
    }
    const QString file = out.filePath(dir + u'/' + appId + ".png");
    if (!Render(*design, sheet, size).save(file)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
