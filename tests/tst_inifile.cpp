// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QtTest>

#include "IniFile.h"
#include "IniText.h"
#include "Utf16Text.h"

namespace {

// Byte literals that may hold NUL.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N]) {
  // N counts the literal's closing NUL, so N - 1 is the length to keep: "a\0b" has N = 4 and gives
  // three bytes. Passing the length matters, since a conversion from a bare char pointer would
  // stop at the first NUL.
  return QByteArray(text, N - 1);
}

// The same for UTF-16 literals. The length is in code units, so a character beyond the BMP counts
// as two.
template <std::size_t N>
QString Text(const char16_t (&text)[N]) {
  return QString::fromUtf16(text, N - 1);
}

// A lone surrogate, as a UTF-16 file may hold one.
const QString kLoneSurrogate = QString(QChar(char16_t(0xD800)));

#ifdef _WIN32
// The line end expected in a file made from nothing, where there is no earlier line to take one
// from.
const QByteArray kNativeLineEnd = "\r\n";
#else
const QByteArray kNativeLineEnd = "\n";
#endif

}  // namespace

// Pins down how IniFile finds, replaces and adds keys, working mostly on byte arrays in memory;
// load() alone touches the disk. Qt Test finds the tests as private slots and runs each one once
// per row of the slot with the same name plus _data. QFETCH looks a column up by name and type, so
// both must match the addColumn call.
class IniFileTest : public QObject {
  Q_OBJECT

 private slots:
  // value() answers with a plain string, so a missing section, a missing key and an empty value
  // all give the empty text.
  void value_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty file") << QByteArray() << "Merovan"
                                << "1"
                                << "";
    QTest::newRow("missing section") << Bytes("[Other]\n1=a\n") << "Merovan"
                                     << "1"
                                     << "";
    QTest::newRow("missing key") << Bytes("[Merovan]\n2=a\n") << "Merovan"
                                 << "1"
                                 << "";
    // Blanks are dropped around the section name and the key but not after the '=', so the
    // expected value is " a" and not "a".
    QTest::newRow("names without case, blanks around them")
        << Bytes("[ MEROVAN ]\n  1\t= a\n") << "merovan"
        << "1"
        << " a";
    QTest::newRow("value kept with its blank and TAB")
        << Bytes("[Merovan]\n1= 000250\t\n") << "Merovan"
        << "1"
        << " 000250\t";
    // The line is split at its first '='; later ones belong to the value.
    QTest::newRow("'=' inside the value") << Bytes("[M]\n1=a=b\n") << "M"
                                          << "1"
                                          << "a=b";
    // The second key shows that an empty value ends at its own line end and does not run on into
    // "2=b".
    QTest::newRow("empty value") << Bytes("[M]\n1=\n2=b\n") << "M"
                                 << "1"
                                 << "";
    QTest::newRow("CR LF lines") << Bytes("[M]\r\n1=a\r\n2=b\r\n") << "M"
                                 << "2"
                                 << "b";
    QTest::newRow("no line end at the end") << Bytes("[M]\n1=a") << "M"
                                            << "1"
                                            << "a";
    QTest::newRow("CR lines") << Bytes("[M]\r1=a\r2=b\r") << "M"
                              << "2"
                              << "b";
    QTest::newRow("CR, LF and CR LF mixed") << Bytes("[X]\n1=x\r[M]\r\n1=a\r2=b\n") << "M"
                                            << "2"
                                            << "b";
    QTest::newRow("CR before CR LF: an empty line between") << Bytes("[M]\r\r\n1=a\r\n") << "M"
                                                            << "1"
                                                            << "a";
    QTest::newRow("UTF-16 little-endian")
        << Utf16File(QStringLiteral("[M]\r\n1=J\u00FCrgen \u20AC\r\n"), true) << "M"
        << "1" << QStringLiteral("Jürgen €");
    // U+1D11E is two code units, D834 DD1E. Big-endian reading swaps the bytes within each unit
    // but must leave the order of the two units alone.
    QTest::newRow("UTF-16 big-endian, beyond the BMP")
        << Utf16File(QStringLiteral("[M]\r\n1=\U0001D11E\r\n"), false) << "M"
        << "1" << QStringLiteral("\U0001D11E");
    QTest::newRow("UTF-16: a lone surrogate is read as it is")
        << Utf16File("[M]\n1=a" + kLoneSurrogate + "b\n", true) << "M"
        << "1"
        << "a" + kLoneSurrogate + "b";
    QTest::newRow("UTF-16 bytes without a byte order mark are not UTF-16")
        << Bytes("[\0M\0]\0\n\0") << "M"
        << "1"
        << "";
    // Unless the mark is skipped, the first line does not begin with '[' and the section is not
    // found.
    QTest::newRow("UTF-8 byte order mark") << Bytes("\xEF\xBB\xBF[M]\n1=a\n") << "M"
                                           << "1"
                                           << "a";
    QTest::newRow("section twice: first wins")
        << Bytes("[M]\n1=first\n[X]\n[m]\n1=second\n2=only\n") << "M"
        << "1"
        << "first";
    // The search ends with the first matching section, even when the key stands in a later one of
    // the same name.
    QTest::newRow("section twice: second is not read")
        << Bytes("[M]\n1=first\n[m]\n2=only\n") << "M"
        << "2"
        << "";
    QTest::newRow("key twice: first wins") << Bytes("[M]\n1=first\n1=second\n") << "M"
                                           << "1"
                                           << "first";
    QTest::newRow("comment") << Bytes("[M]\n;1=c\n") << "M"
                             << "1"
                             << "";
    QTest::newRow("key before any section") << Bytes("1=a\n[M]\n") << "M"
                                            << "1"
                                            << "";
    QTest::newRow("key 10 is not key 1") << Bytes("[M]\n10=a\n") << "M"
                                         << "1"
                                         << "";
    QTest::newRow("UTF-8 value") << Bytes("[M]\n1=J\xC3\xBCrgen\n") << "M"
                                 << "1" << QStringLiteral("Jürgen");
    // FC cannot occur in UTF-8, so the value is read as Windows-1252, where FC is ü and 80 is €.
    QTest::newRow("Windows-1252 value") << Bytes("[M]\n1=J\xFCrgen \x80\n") << "M"
                                        << "1" << QStringLiteral("Jürgen €");
    // Text() carries the length, so the expected string has three characters; one built from a
    // bare pointer would end after "a".
    QTest::newRow("NUL inside the value") << Bytes("[M]\n1=a\0b\n") << "M"
                                          << "1" << Text(u"a\0b");
  }
  void value() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(IniFile(file).value(section, key), expected);
  }

  // Every row writes to section M. The whole file is compared afterwards, so a row also proves
  // that the lines around the change keep their bytes.
  void setValue_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    const QByteArray nl = kNativeLineEnd;

    QTest::newRow("replace, nothing else changes")
        << Bytes("; scores\n[M]\n1=old\n2=two\n[Other]\n1=x\n") << "1"
        << "new" << Bytes("; scores\n[M]\n1=new\n2=two\n[Other]\n1=x\n");
    // The key's line is written anew as key, '=' and value, which drops the old blanks; the header
    // keeps its spelling "[m]".
    QTest::newRow("replace a key spelt differently") << Bytes("[m]\n  1 = old\n") << "1"
                                                     << "new" << Bytes("[m]\n1=new\n");
    // The new line follows the last key instead of going right before the next header, so the
    // blank line and the comment stay with [Other].
    QTest::newRow("new key after the last key, before blank line and comment")
        << Bytes("[M]\n1=a\n\n; next\n[Other]\n") << "2"
        << "b" << Bytes("[M]\n1=a\n2=b\n\n; next\n[Other]\n");
    QTest::newRow("new key in an empty section") << Bytes("[M]\n[Other]\nk=v\n") << "1"
                                                 << "a" << Bytes("[M]\n1=a\n[Other]\nk=v\n");
    // The last line must be ended first, or the header would be glued on as "k=v[M]" and become
    // part of that value.
    QTest::newRow("new section after a last line without line end")
        << Bytes("[Other]\nk=v") << "1"
        << "a" << Bytes("[Other]\nk=v\n[M]\n1=a\n");
    QTest::newRow("new file") << QByteArray() << "1"
                              << "a"
                              << "[M]" + nl + "1=a" + nl;
    QTest::newRow("CR LF file: new key") << Bytes("[M]\r\n1=a\r\n") << "2"
                                         << "b" << Bytes("[M]\r\n1=a\r\n2=b\r\n");
    QTest::newRow("CR LF file: new section") << Bytes("[Other]\r\nk=v\r\n") << "1"
                                             << "a" << Bytes("[Other]\r\nk=v\r\n[M]\r\n1=a\r\n");
    QTest::newRow("CR LF file: replace") << Bytes("[M]\r\n1=a\r\n2=b\r\n") << "1"
                                         << "z" << Bytes("[M]\r\n1=z\r\n2=b\r\n");
    QTest::newRow("no line end at the end: replace") << Bytes("[M]\n1=a") << "1"
                                                     << "z" << Bytes("[M]\n1=z");
    // The line end goes before the new key, and the file still has none at its end. A new section,
    // as in the row for a last line without line end, does end with one.
    QTest::newRow("no line end at the end: new key") << Bytes("[M]\n1=a") << "2"
                                                     << "b" << Bytes("[M]\n1=a\n2=b");
    // In a CR LF file a lone CR at the very end is completed to CR LF. Adding a full CR LF after
    // it would leave an empty line in between.
    QTest::newRow("lone CR at the end: new key") << Bytes("[M]\r\n1=a\r") << "2"
                                                 << "b" << Bytes("[M]\r\n1=a\r\n2=b\r\n");
    QTest::newRow("lone CR at the end: new section")
        << Bytes("[O]\r\nk=v\r") << "1"
        << "a" << Bytes("[O]\r\nk=v\r\n[M]\r\n1=a\r\n");
    QTest::newRow("CR file: new key") << Bytes("[M]\r1=a\r") << "2"
                                      << "b" << Bytes("[M]\r1=a\r2=b\r");
    QTest::newRow("CR file: new section") << Bytes("[O]\rk=v\r") << "1"
                                          << "a" << Bytes("[O]\rk=v\r[M]\r1=a\r");
    QTest::newRow("CR file: replace") << Bytes("[M]\r1=a\r2=b\r") << "1"
                                      << "z" << Bytes("[M]\r1=z\r2=b\r");
    QTest::newRow("CR file without line end at the end: new key") << Bytes("[M]\r1=a") << "2"
                                                                  << "b" << Bytes("[M]\r1=a\r2=b");
    // Here the first line end is LF, so the new line gets LF, while the CR already in the file
    // stays and serves as the end of "1=a".
    QTest::newRow("the first line end decides") << Bytes("[M]\n1=a\r") << "2"
                                                << "b" << Bytes("[M]\n1=a\r2=b\n");
    for (const bool little : {true, false}) {
      const QString order = little ? QStringLiteral("little") : QStringLiteral("big");
      QTest::addRow("UTF-16 %s-endian: replace", qPrintable(order))
          << Utf16File(QStringLiteral("[M]\r\n1=a\r\n2=b\r\n"), little) << "1"
          << QStringLiteral("J\u00FCrgen \U0001D11E")
          << Utf16File(QStringLiteral("[M]\r\n1=J\u00FCrgen \U0001D11E\r\n2=b\r\n"), little);
      QTest::addRow("UTF-16 %s-endian: new key", qPrintable(order))
          << Utf16File(QStringLiteral("[M]\r\n1=a\r\n"), little) << "2"
          << "b" << Utf16File(QStringLiteral("[M]\r\n1=a\r\n2=b\r\n"), little);
      // Without a final line end, the CR after the header decides: it ends "k=v" and both new
      // lines.
      QTest::addRow("UTF-16 %s-endian: new section", qPrintable(order))
          << Utf16File(QStringLiteral("[O]\rk=v"), little) << "1"
          << "a" << Utf16File(QStringLiteral("[O]\rk=v\r[M]\r1=a\r"), little);
    }
    // The 'x' makes the length odd, so it is half a code unit. It has to stay the last byte
    // although the text before it grows.
    QTest::newRow("UTF-16: lone surrogates and an odd last byte kept")
        << Utf16File(";" + kLoneSurrogate + "\n[M]\n1=a\n", true) + 'x' << "1"
        << "b" + kLoneSurrogate
        << Utf16File(";" + kLoneSurrogate + "\n[M]\n1=b" + kLoneSurrogate + "\n", true) + 'x';
    // Writing must choose the same section as reading; a key put into the second [M] would not be
    // found by value().
    QTest::newRow("section twice: the first is written")
        << Bytes("[M]\n1=a\n[M]\n1=b\n") << "2"
        << "y" << Bytes("[M]\n1=a\n2=y\n[M]\n1=b\n");
    // An empty value does not remove the line. value() could not show the difference, but the
    // bytes do.
    QTest::newRow("empty value stays as a key") << Bytes("[M]\n1=a\n") << "1"
                                                << "" << Bytes("[M]\n1=\n");
    // Each CR, LF or NUL turns into one blank, so CR LF leaves two. Written raw, this value would
    // add a key 2 and a section X to the file.
    QTest::newRow("line breaks and NUL become blanks")
        << Bytes("[M]\n1=a\n") << "1" << Text(u"x\r\n2=forged\n[X]\0y")
        << Bytes("[M]\n1=x  2=forged [X] y\n");
    QTest::newRow("byte order mark kept") << Bytes("\xEF\xBB\xBF[M]\n1=a\n") << "1"
                                          << "b" << Bytes("\xEF\xBB\xBF[M]\n1=b\n");
    // The file ends up with FC in one line and C3 BC in another. As setValue() also reads the new
    // value back as "Jürgen", the encoding cannot be decided for the file as a whole.
    QTest::newRow("written as UTF-8, other lines' bytes kept")
        << Bytes("[Other]\nn=J\xFCrgen\n[M]\n1=a\n") << "1" << QStringLiteral("Jürgen")
        << Bytes("[Other]\nn=J\xFCrgen\n[M]\n1=J\xC3\xBCrgen\n");
    QTest::newRow("value written unchanged")
        << Bytes("[M]\n") << "1"
        << " 000250\t05.03.2006\tAnna " << Bytes("[M]\n1= 000250\t05.03.2006\tAnna \n");
  }
  void setValue() {
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    IniFile file(before);
    file.setValue(QStringLiteral("M"), key, value);
    QCOMPARE(file.bytes(), after);
    // The text as it should read back: the same one-for-one blanks that setValue() puts in place
    // of line breaks and NUL.
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ').replace(QChar(u'\0'), u' ');
    QCOMPARE(file.value(QStringLiteral("M"), key), oneLine);
  }

  void decode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ASCII") << Bytes("Anna") << "Anna";
    QTest::newRow("UTF-8") << Bytes("J\xC3\xBCrgen \xE2\x82\xAC") << QStringLiteral("Jürgen €");
    QTest::newRow("Latin-1 range") << Bytes("J\xFCrgen") << QStringLiteral("Jürgen");
    // Latin-1 would give control characters for these three bytes; Windows-1252 has €, Š and Ÿ
    // there.
    QTest::newRow("1252 specials") << Bytes("\x80\x8A\x9F") << QStringLiteral("€ŠŸ");
    // Windows-1252 has no character for these five bytes. Each becomes the code point of the same
    // number, 81 giving U+0081, so no byte is lost.
    QTest::newRow("1252 unassigned bytes keep their number")
        << Bytes("\x81\x8D\x8F\x90\x9D") << QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
    // C3 starts a two-byte sequence that never ends, so the text is not valid UTF-8 and C3 is read
    // as Ã.
    QTest::newRow("UTF-8 cut short at the end") << Bytes("ab\xC3") << QStringLiteral("abÃ");
    // C0 AF would be '/' spelt in two bytes, which UTF-8 forbids; the bytes are read as
    // Windows-1252 instead.
    QTest::newRow("overlong UTF-8") << Bytes("\xC0\xAF") << QStringLiteral("À¯");
    // DecodeIniText leaves the mark in the text, so skipping it at the start of a file is up to
    // IniFile.
    QTest::newRow("leading byte order mark is kept")
        << Bytes("\xEF\xBB\xBFx") << QStringLiteral("\uFEFFx");
  }
  void decode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(DecodeIniText(bytes), expected);
  }

  // A UTF-16 file written back unchanged keeps every byte.
  void unchangedBytes_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("UTF-16 little-endian")
        << Utf16File(QStringLiteral("[M]\r\n1=J\u00FCrgen\r\n"), true);
    QTest::newRow("UTF-16 big-endian") << Utf16File(QStringLiteral("[M]\n1=\U0001D11E\n"), false);
    QTest::newRow("UTF-16, byte order mark only") << Bytes("\xFE\xFF");
    // Nine bytes: the mark, three whole code units and a single 0A left over at the end.
    QTest::newRow("UTF-16, odd length") << Bytes("\xFF\xFE[\0M\0]\0\n");
    // Low, high, high: no two neighbours form a pair, so a conversion that repairs such text would
    // change the bytes.
    QTest::newRow("UTF-16, surrogates out of order") << Utf16File(
        QString(QChar(char16_t(0xDC00))) + kLoneSurrogate + QChar(char16_t(0xDBFF)), false);
  }
  void unchangedBytes() {
    QFETCH(QByteArray, file);
    IniFile ini(file);
    QCOMPARE(ini.bytes(), file);
    // Writing a value that is there already changes nothing either.
    ini.setValue(QStringLiteral("M"), QStringLiteral("1"), ini.value("M", "1"));
    // Rows without key 1 are left out here: value() gives the empty text for them, and writing
    // that adds a line "1=", which rightly changes the file.
    if (!ini.value("M", "1").isEmpty())
      QCOMPARE(ini.bytes(), file);
  }

  void load() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A file that does not exist counts as an empty one, not as a failure, so a first start needs
    // no special case. The empty optional is for a name that exists but cannot be read.
    const std::optional<IniFile> missing = IniFile::load(dir.filePath("none.ini"));
    QVERIFY(missing.has_value());
    QVERIFY(missing->bytes().isEmpty());

    QFile file(dir.filePath("a.ini"));
    // Opened without QIODevice::Text, so the CR LF below reaches the disk unchanged on every
    // platform.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[M]\r\n1=a\r\n");
    // Closing writes out what QFile still buffers; load() opens the file anew and could otherwise
    // find it empty.
    file.close();
    const std::optional<IniFile> present = IniFile::load(file.fileName());
    QVERIFY(present.has_value());
    QCOMPARE(present->value("M", "1"), QStringLiteral("a"));

    // A name that exists but cannot be read as a file.
    QVERIFY(!IniFile::load(dir.path()).has_value());
  }
};

// Makes a main() without an application object, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(IniFileTest)
#include "tst_inifile.moc"
