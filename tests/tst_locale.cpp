// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// The clock label and the best list's date under the locales players really use. The
// tests otherwise run under C.UTF-8; a locale that is not installed is made with
// localedef into the build folder, so no root is needed.
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QtTest>
#include <clocale>

#include "TimeFormat.h"

namespace {

// Switches the C library to `name` ("de_DE.UTF-8"): the installed locale if there is one,
// otherwise one made from the system's locale sources. Returns why that failed, or the
// empty text.
QString UseLocale(const QByteArray& name) {
  qunsetenv("LOCPATH");
  if (std::setlocale(LC_ALL, name.constData()))
    return {};
  const QString folder = QStringLiteral(LOCALE_FOLDER);
  const QString target = folder + u'/' + QString::fromLatin1(name);
  if (!QFileInfo::exists(target + QStringLiteral("/LC_TIME"))) {
    if (!QDir().mkpath(folder))
      return QStringLiteral("cannot create ") + folder;
    // Made aside and moved into place whole, so a second run at the same time never
    // meets half a locale.
    QTemporaryDir scratch(folder + QStringLiteral("/making-XXXXXX"));
    const QString made = scratch.filePath(QString::fromLatin1(name));
    const qsizetype dot = name.indexOf('.');
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QString::fromLatin1(name.left(dot)),
                     QStringLiteral("-f"), QString::fromLatin1(name.mid(dot + 1)), made});
    if (!localedef.waitForFinished(60000))
      return QStringLiteral("localedef did not run: ") + localedef.errorString();
    // localedef ends with status 1 after mere warnings, having made the locale all the same.
    if (!QFileInfo::exists(made + QStringLiteral("/LC_TIME")))
      return QStringLiteral(
                 "localedef could not make it (are Debian's locale sources, "
                 "package locales, installed?): ") +
             QString::fromLocal8Bit(localedef.readAllStandardError()).trimmed();
    QDir().rename(made, target);  // fails only when another run was quicker
  }
  qputenv("LOCPATH", QFile::encodeName(folder));
  if (std::setlocale(LC_ALL, name.constData()))
    return {};
  return QStringLiteral("the C library does not take the locale made in ") + folder;
}

}  // namespace

class LocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { std::setlocale(LC_ALL, "C.UTF-8"); }

  // Hours, minutes and seconds, two digits each, whatever the locale's time of day
  // looks like; no AM or PM.
  void elapsedTime_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("C, an hour and a bit") << QByteArray("C.UTF-8") << 3723 << "01:02:03";
    QTest::newRow("German, three seconds") << QByteArray("de_DE.UTF-8") << 3 << "00:00:03";
    QTest::newRow("German, last second of the day")
        << QByteArray("de_DE.UTF-8") << 86399 << "23:59:59";
    QTest::newRow("12-hour, three seconds") << QByteArray("en_US.UTF-8") << 3 << "00:00:03";
    QTest::newRow("12-hour, an hour and a bit") << QByteArray("en_US.UTF-8") << 3723 << "01:02:03";
    QTest::newRow("12-hour, afternoon") << QByteArray("en_US.UTF-8") << 46800 << "13:00:00";
    QTest::newRow("12-hour, wraps after a day") << QByteArray("en_US.UTF-8") << 86403 << "00:00:03";
    QTest::newRow("Arabic, blank-padded hours in its own format")
        << QByteArray("ar_SA.UTF-8") << 3723 << "01:02:03";
  }
  void elapsedTime() {
    QFETCH(QByteArray, locale);
    QFETCH(int, seconds);
    QFETCH(QString, text);
    if (const QString why = UseLocale(locale); !why.isEmpty())
      QSKIP(qPrintable(why));
    QCOMPARE(FormatElapsed(seconds), text);
  }

  // The list's date in the locale's short format, read in the locale's own character set
  // and with the right weekday where the format names one.
  void listDate_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("German") << QByteArray("de_DE.UTF-8") << QDate(2006, 3, 5) << "05.03.2006";
    QTest::newRow("12-hour US") << QByteArray("en_US.UTF-8") << QDate(2006, 3, 5) << "03/05/2006";
    QTest::newRow("Japanese in EUC-JP")
        << QByteArray("ja_JP.EUC-JP") << QDate(2006, 3, 6)
        << QStringLiteral("2006\u5e7403\u670806\u65e5");  // 2006年03月06日
    // "%A %e %B %Y": Monday, 6 March 2006.
    QTest::newRow("Arabic names the weekday")
        << QByteArray("ar_SA.UTF-8") << QDate(2006, 3, 6)
        << QStringLiteral(
               "\u0627\u0644\u0625\u062b\u0646\u064a\u0646  6 "
               "\u0645\u0627\u0631\u0633 2006");
    QTest::newRow("Arabic, a Saturday") << QByteArray("ar_SA.UTF-8") << QDate(2026, 2, 7)
                                        << QStringLiteral(
                                               "\u0627\u0644\u0633\u0628\u062a  7 "
                                               "\u0641\u0628\u0631\u0627\u064a\u0631 2026");
  }
  void listDate() {
    QFETCH(QByteArray, locale);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    if (const QString why = UseLocale(locale); !why.isEmpty())
      QSKIP(qPrintable(why));
    QCOMPARE(FormatListDate(date), text);
  }
};

QTEST_GUILESS_MAIN(LocaleTest)
#include "tst_locale.moc"
