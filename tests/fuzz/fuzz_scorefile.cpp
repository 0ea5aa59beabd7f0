// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// libFuzzer target: any bytes as a score file. Besides crashes and sanitizer reports it
// checks the promises the best-list dialog relies on, and aborts when one is broken.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "IniFile.h"
#include "IniText.h"
#include "ScoreFile.h"

namespace {

void Check(bool condition, const char* what) {
  if (condition)
    return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

#define CHECK(condition) Check(condition, #condition)

// What a text becomes on its way through the writer.
QString OneLine(QString text) {
  for (QChar& c : text) {
    if (c == u'\r' || c == u'\n' || c == u'\0')
      c = u' ';
  }
  return text;
}

QList<BestEntry> OneLine(QList<BestEntry> entries) {
  for (BestEntry& entry : entries) {
    entry.Date = OneLine(entry.Date);
    if (entry.Name)
      entry.Name = OneLine(*entry.Name);
  }
  return entries;
}

QStringList Rows(const QList<BestEntry>& entries) {
  QStringList rows;
  for (const BestEntry& entry : entries)
    rows.append(FormatBestRow(entry));
  return rows;
}

const QString kSection = QStringLiteral("Merovan");

// Names a save of the game's list must leave alone.
const std::pair<const char*, const char*> kOthers[] = {
    {"Merovan", "0"},   {"Merovan", "21"}, {"Merovan", "x"}, {"Halvorin", "1"},
    {"Halvorin", "20"}, {"Other", "1"},    {"", "1"},        {"Merovan ", "1x"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const IniFile original(bytes);

  // A load gives all 20 ranks, some read and the rest kept, and an error exactly when
  // something is kept.
  const BestList loaded = ReadBestList(original, kSection);
  CHECK(loaded.Entries.size() + loaded.KeptRows.size() == kBestListSize);
  CHECK(loaded.ok() == loaded.KeptRows.isEmpty());

  // Saving what was loaded loses no entry and touches nothing else.
  IniFile saved = original;
  WriteBestList(saved, kSection, loaded.Entries, loaded.KeptRows);
  const QStringList written = Rows(loaded.Entries) + loaded.KeptRows;
  for (int k = 1; k <= kBestListSize; ++k) {
    CHECK(saved.value(kSection, QString::number(k)) == OneLine(written[k - 1]));
  }
  // The ranks read before are read again. A kept row may now read where it did not (a
  // NUL in its score became a blank), never the other way round.
  const BestList reloaded = ReadBestList(saved, kSection);
  CHECK(reloaded.Entries.size() >= loaded.Entries.size());
  CHECK(reloaded.Entries.first(loaded.Entries.size()) == OneLine(loaded.Entries));
  for (const auto& [section, key] : kOthers) {
    CHECK(saved.value(section, key) == original.value(section, key));
  }

  // A second save of the same rows changes nothing.
  IniFile again = saved;
  WriteBestList(again, kSection, loaded.Entries, loaded.KeptRows);
  CHECK(again.bytes() == saved.bytes());

  // Any value, the input's own text included, reads back as written (on one line).
  IniFile edited = saved;
  const QString value = DecodeIniText(bytes.left(300));
  edited.setValue(kSection, QStringLiteral("7"), value);
  edited.setValue(QStringLiteral("Neu"), QStringLiteral("k"), value);
  CHECK(edited.value(kSection, QStringLiteral("7")) == OneLine(value));
  CHECK(edited.value(QStringLiteral("Neu"), QStringLiteral("k")) == OneLine(value));
  CHECK(edited.value(kSection, QStringLiteral("1")) == saved.value(kSection, QStringLiteral("1")));
  return 0;
}
