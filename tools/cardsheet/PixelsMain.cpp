// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// cardsheet_pixels PNG OUT: writes the picture's pixels as they lie in an RGB32 image,
// row after row, each pixel a 32-bit little-endian 0xffRRGGBB, with no header. The games
// embed this form, compressed by the resource compiler, instead of the PNG: it is smaller
// and loads in a tenth of the time (see CardSheet.cpp).
#include <QImage>
#include <QSaveFile>
#include <QtEndian>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cardsheet_pixels PNG OUT\n");
    return 2;
  }
  const QImage image =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) {
    std::fprintf(stderr, "cardsheet_pixels: cannot read %s\n", argv[1]);
    return 1;
  }
  // Written whole or not at all, so a failed run leaves no half picture for the build.
  QSaveFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "cardsheet_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  std::vector<quint32> row(static_cast<size_t>(image.width()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      row[static_cast<size_t>(x)] = qToLittleEndian(static_cast<quint32>(pixels[x]));
    const qint64 bytes = static_cast<qint64>(row.size()) * qint64{sizeof(quint32)};
    if (out.write(reinterpret_cast<const char*>(row.data()), bytes) != bytes) {
      std::fprintf(stderr, "cardsheet_pixels: cannot write %s\n", argv[2]);
      return 1;
    }
  }
  if (!out.commit()) {
    std::fprintf(stderr, "cardsheet_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
