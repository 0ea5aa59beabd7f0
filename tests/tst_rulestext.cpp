// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// What a paste or a drop puts into the window's rules text: plain text only, and nothing
// at all from data that offers none. (An empty X clipboard, which offers no format, is
// pasted into the real program on Xvfb by paste_x11.sh.)
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>

#include "FakeRandom.h"
#include "MainWindow.h"
#include "RulesTextEdit.h"
#include "TriangleTable.h"

namespace {

using MakeMimeData = std::function<QMimeData*()>;

// The caller owns the returned object. The bytes go in raw under the named format, so decoding
// them is left to whoever reads the data.
QMimeData* WithData(const QString& format, const QByteArray& bytes) {
  auto* data = new QMimeData;
  data->setData(format, bytes);
  return data;
}

// Takes over `data` and deletes it at the end, which is sound because `sendEvent` returns only
// after the event is handled. The events go to the viewport, the widget of a scroll area that
// receives drags, and the enter event comes first, as in a real drag.
void DropOn(QPlainTextEdit* edit, QMimeData* data) {
  QWidget* target = edit->viewport();
  const QPointF point(20, 20);
  QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  delete data;
}

}  // namespace

class RulesTextTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row carries a function rather than the data itself, because one run inserts four times
  // and every insertion uses up a fresh object.
  void pasteAndDrop_data() {
    QTest::addColumn<MakeMimeData>("make");
    QTest::addColumn<QString>("inserted");
    const QString atLimit(RulesTextEdit::MaxInsertedLength, u'x');
    // Qt's own insertion read the first format of data that has none, and crashed.
    QTest::newRow("no format at all") << MakeMimeData([] { return new QMimeData; }) << "";
    QTest::newRow("an image only") << MakeMimeData([] {
      auto* data = new QMimeData;
      data->setImageData(QImage(8, 8, QImage::Format_RGB32));
      return data;
    }) << "";
    QTest::newRow("rich text keeps its words only") << MakeMimeData([] {
      auto* data = new QMimeData;
      data->setHtml(QStringLiteral("<b>fett</b><img src=x>"));
      data->setText(QStringLiteral("fett"));
      return data;
    }) << "fett";
    QTest::newRow("rich text without plain text")
        << MakeMimeData([] { return WithData(QStringLiteral("text/html"), "<b>fett</b>"); }) << "";
    // None of the three middle bytes can stand in UTF-8 here, so each becomes one U+FFFD: five
    // bytes in, five characters out.
    QTest::newRow("bytes that are no UTF-8")
        << MakeMimeData([] { return WithData(QStringLiteral("text/plain"), "a\xff\xc0\x80z"); })
        << QStringLiteral("a\uFFFD\uFFFD\uFFFDz");
    QTest::newRow("longer than the limit is cut") << MakeMimeData([atLimit] {
      auto* data = new QMimeData;
      data->setText(atLimit + QStringLiteral("yyy"));
      return data;
    }) << atLimit;
    // The card is a surrogate pair, so the text is one code unit over the limit. A cut exactly at
    // the limit would leave half the pair; the expected text drops the whole character and ends
    // one unit short.
    QTest::newRow("no cut inside a character") << MakeMimeData([atLimit] {
      auto* data = new QMimeData;
      data->setText(atLimit.left(atLimit.size() - 1) + QStringLiteral("\U0001F0A1"));
      return data;
    }) << atLimit.left(atLimit.size() - 1);
  }
  void pasteAndDrop() {
    QFETCH(MakeMimeData, make);
    QFETCH(QString, inserted);
    ScriptedRandom random;
    // `random` is declared before the window that is given its address, so it outlives it.
    MainWindow window(TriangleGame(), &random);
    window.setRoundMessageHandler([](const QString&) {});
    window.setBestListHandler([](std::int32_t) { return false; });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* rules = window.findChild<QPlainTextEdit*>("rulesText");
    QVERIFY(rules);
    rules->setFocus();
    // With the cursor at the end each paste appends, so `expected` can grow by plain
    // concatenation.
    rules->moveCursor(QTextCursor::End);
    QString expected = rules->toPlainText();

    struct Way {
      const char* name;
      std::function<void()> insert;
    };
    const Way ways[] = {
        {"Ctrl+V", [&] { QTest::keyClick(rules, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [&] { QTest::keyClick(rules, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the context menu's paste", [&] { rules->paste(); }},
    };
    for (const Way& way : ways) {
      // The clipboard takes ownership of the data, hence a new object for each way.
      QGuiApplication::clipboard()->setMimeData(make());
      way.insert();
      expected += inserted;
      QVERIFY2(rules->toPlainText() == expected, way.name);
    }
    DropOn(rules, make());
    // A drop inserts where it lands, at the start of the text here.
    QCOMPARE(rules->toPlainText().size(), expected.size() + inserted.size());
    QVERIFY(rules->toPlainText().contains(inserted));

    // Still editable.
    rules->moveCursor(QTextCursor::End);
    QTest::keyClicks(rules, QStringLiteral("ok"));
    QVERIFY(rules->toPlainText().endsWith(QStringLiteral("ok")));
  }
};

// Widgets and the clipboard need a full QApplication, which this macro creates.
QTEST_MAIN(RulesTextTest)
#include "tst_rulestext.moc"
