// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "CardSheet.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QResource>
#include <QSysInfo>
#include <QtEndian>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

// Outside any namespace: Q_INIT_RESOURCE declares the resource's initialiser, which the
// static library would otherwise leave out of the program.
//
// The picture is carried as its plain pixels, which the resource compiler stores
// zstd-compressed (common/CMakeLists.txt), not as the PNG it is made from: 32 and 71 kB
// instead of 91 and 226 kB, and unpacked in 0.3 and 0.8 ms instead of the PNG decoder's
// 3.2 and 13 ms on an idle 2-core machine (at start-up, with the window being built
// beside it, the 1x PNG took 16-24 ms).
static QImage LoadSheet(const char* path, int scale) {
  Q_INIT_RESOURCE(cardsheet);
  const int width = SheetColumns * CardWidth * scale, height = SheetRows * CardHeight * scale;
  auto* pixels = new QByteArray(QResource(QString::fromLatin1(path)).uncompressedData());
  if (pixels->size() != qsizetype{width} * height * 4)
    qFatal("The card picture %s is missing from the resources", path);
  // Stored little-endian, as DrawCard reads the rows: as QRgb.
  if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
    auto* words = reinterpret_cast<quint32*>(pixels->data());
    for (qsizetype k = 0; k < pixels->size() / 4; ++k)
      words[k] = qFromLittleEndian(words[k]);
  }
  // The image reads the bytes where they are and lets them go with itself.
  QImage image(
      reinterpret_cast<const uchar*>(pixels->constData()), width, height, width * 4,
      QImage::Format_RGB32, [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, pixels);
  image.setDevicePixelRatio(scale);
  return image;
}

namespace {

// A sheet and, per row of its mask, the run of columns where the mask is pure white:
// there (old OR white) AND cell is the cell's pixel, so those columns are plain copies
// and only the pixels outside the run need the raster rule. The result is the same for
// any mask; with ours a card is 96 row copies and 12 corner pixels.
struct Sheet {
  QImage image;
  QPoint maskOrigin;
  std::vector<std::pair<int, int>> whiteRuns;  // [begin, end) per row
};

Sheet MakeSheet(const char* path, int scale) {
  Sheet sheet{LoadSheet(path, scale), CellOrigin(MaskCell) * scale, {}};
  const int width = CardWidth * scale, height = CardHeight * scale;
  for (int row = 0; row < height; ++row) {
    const auto* m =
        reinterpret_cast<const QRgb*>(sheet.image.constScanLine(sheet.maskOrigin.y() + row)) +
        sheet.maskOrigin.x();
    int begin = 0;
    while (begin < width && m[begin] != 0xffffffffu)
      ++begin;
    int end = begin;
    while (end < width && m[end] == 0xffffffffu)
      ++end;
    sheet.whiteRuns.emplace_back(begin, end);
  }
  return sheet;
}

const char* SheetPath(int scale) {
  return scale == 1 ? ":/cards/cardsheet.rgb32" : ":/cards/cardsheet@2x.rgb32";
}

// Each sheet is made once: on a thread of its own from PrepareCardSheet on, or else on
// the first thread that draws a card.
struct SheetMaking {
  std::once_flag started;
  std::shared_future<Sheet> sheet;
};

const std::shared_future<Sheet>& StartSheet(int scale, std::launch how) {
  static SheetMaking one, two;
  SheetMaking& making = scale == 1 ? one : two;
  std::call_once(making.started, [&] {
    making.sheet = std::async(how, [scale] { return MakeSheet(SheetPath(scale), scale); }).share();
  });
  return making.sheet;
}

const Sheet& SheetFor(int scale) {
  // Every card drawn asks; after the first, an atomic load instead of the future's wait.
  static std::atomic<const Sheet*> ready[2]{};
  std::atomic<const Sheet*>& known = ready[scale - 1];
  const Sheet* sheet = known.load(std::memory_order_acquire);
  if (sheet == nullptr) {
    sheet = &StartSheet(scale, std::launch::deferred).get();
    known.store(sheet, std::memory_order_release);
  }
  return *sheet;
}

}  // namespace

void PrepareCardSheet() {
  // The scale a table asks for on the program's sharpest screen.
  StartSheet(qApp->devicePixelRatio() > 1 ? 2 : 1, std::launch::async);
}

const QImage& CardSheet() {
  return SheetFor(1).image;
}

const QImage& CardSheet2x() {
  return SheetFor(2).image;
}

void DrawCard(QImage& target, int X, int Y, int cell) {
  DrawCard(target, X, Y, cell, 1);
}

void DrawCard(QImage& target, int X, int Y, int cell, int scale) {
  Q_ASSERT(scale == 1 || scale == 2);
  Q_ASSERT(target.depth() == 32);
  const Sheet& sheet = SheetFor(scale);
  const int width = CardWidth * scale, height = CardHeight * scale;
  const QPoint from = CellOrigin(cell) * scale;
  const int left = X * scale, top = Y * scale;
  const int firstCol = std::max(0, -left), endCol = std::min(width, target.width() - left);
  const int firstRow = std::max(0, -top), endRow = std::min(height, target.height() - top);
  if (firstCol >= endCol)
    return;
  uchar* const bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  for (int row = firstRow; row < endRow; ++row) {
    auto* dst = reinterpret_cast<QRgb*>(bits + (top + row) * stride) + left;
    const auto* m =
        reinterpret_cast<const QRgb*>(sheet.image.constScanLine(sheet.maskOrigin.y() + row)) +
        sheet.maskOrigin.x();
    const auto* src =
        reinterpret_cast<const QRgb*>(sheet.image.constScanLine(from.y() + row)) + from.x();
    const int runBegin = std::clamp(sheet.whiteRuns[row].first, firstCol, endCol);
    const int runEnd = std::clamp(sheet.whiteRuns[row].second, runBegin, endCol);
    for (int col = firstCol; col < runBegin; ++col)
      dst[col] = (dst[col] | m[col]) & src[col];
    std::memcpy(dst + runBegin, src + runBegin,
                sizeof(QRgb) * static_cast<size_t>(runEnd - runBegin));
    for (int col = runEnd; col < endCol; ++col)
      dst[col] = (dst[col] | m[col]) & src[col];
  }
}
