// The preview dock: the screen at the caret's line of the sample, following
// typing, the route and variables under it, a notice for a guess, zoom, and a
// click that starts the play test at the line.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include "core/document/scenario.h"
#include "support/play_fixture.h"
#include "support/window_fixture.h"
#include "ui/aids/preview_dock.h"
#include "ui/app/qt_text.h"
#include "ui/editor/document_mirror.h"
#include "ui/play/play_commands.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

struct PreviewFixture {
    PlayGame game;
    WindowFixture f;
    PreviewDock* dock = f.window->findChild<PreviewDock*>(QStringLiteral("previewDock"));
    PlayCommands* commands = f.window->findChild<PlayCommands*>();

    PreviewFixture()
    {
        commands->setOptions(PlayWindowOptions{.silent = true, .virtualClock = true});
        if (!f.window->openFile(game.scenarioPath()))
            qFatal("the sample did not open");
        f.item("toolsPreview")->trigger();
    }
    // Puts the caret at the start of line (from 1) of page.
    void caretTo(int page, int line)
    {
        f.window->mirror().run([&] { f.window->document().showPageLine(page, line); });
        QTextCursor c = f.editor()->textCursor();
        c.setPosition(c.selectionStart());
        f.editor()->setTextCursor(c);
    }
    bool waitShown(int page, int line, int timeoutMs = 10000) const
    {
        return QTest::qWaitFor([&] { return dock->shown().page == page && dock->shown().line == line; }, timeoutMs);
    }
    QRgb pixel(int x, int y) const { return dock->shown().screen.pixel(x, y); }
};

} // namespace

class TestPreviewDock : public QObject {
    Q_OBJECT

private slots:
    void itemOpensTheDockAtHalfSize()
    {
        PreviewFixture p;
        QAction* item = p.f.item("toolsPreview");
        QCOMPARE(item->text(), QStringLiteral("プレビュー(&E)"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F6));
        QVERIFY(p.dock->isVisible());
        QVERIFY(item->isChecked());
        p.caretTo(1, 9);
        QVERIFY(p.waitShown(1, 9));
        // The place is the dock's title; the menu item keeps its caption.
        QCOMPARE(p.dock->windowTitle(), QStringLiteral("プレビュー - 1ページ 9行目"));
        QCOMPARE(item->text(), QStringLiteral("プレビュー(&E)"));
        QCOMPARE(p.f.window->findChild<QMenu*>(QStringLiteral("mnutools"))->actions().count(item), 1);
        for (QAction* other : p.f.window->findChild<QMenu*>(QStringLiteral("mnutools"))->actions())
            QVERIFY2(!other->text().startsWith(QStringLiteral("プレビュー -")), qPrintable(other->text()));
        QVERIFY(p.dock->shown().ok);
        QCOMPARE(p.dock->screenLabel()->size(), QSize(320, 240));
        // After the background with effect 1B: the room's blue quarter, and
        // the character's black left out.
        QCOMPARE(p.pixel(600, 400), RoomBlue);
        auto* zoom = p.dock->findChild<QComboBox*>(QStringLiteral("previewZoom"));
        zoom->setCurrentIndex(zoom->findData(1));
        QCOMPARE(p.dock->screenLabel()->size(), QSize(640, 480));
        QCOMPARE(p.dock->findChild<QLabel*>(QStringLiteral("previewRoute"))->text(),
                 QStringLiteral("ページまでのキー: （キーは要りません）"));
    }

    void showsTheRouteAndTheVariables()
    {
        PreviewFixture p;
        p.caretTo(2, 6);   // page 2 after D.0=D.0+1, reached by SPACE SPACE 1
        QVERIFY(p.waitShown(2, 6));
        QCOMPARE(p.dock->shown().route, QStringLiteral("SPACE SPACE 1"));
        QVERIFY(p.dock->shown().values.contains(QStringLiteral("D.0 = 1")));
        QCOMPARE(p.pixel(600, 400), ForestGreen);
        QVERIFY(p.dock->shown().notices.isEmpty());
    }

    void typingABackgroundLineUpdatesTheDockInTime()
    {
        PreviewFixture p;
        p.caretTo(3, 3);
        QVERIFY(p.waitShown(3, 3));
        QVERIFY(p.pixel(600, 400) != ForestGreen);
        // A new line before line 3 with the forest as background.
        WindowFixture::type(p.f.editor(), QStringLiteral("***背景画像：forest.bmp；640X480***"));
        QTest::keyClick(p.f.editor(), Qt::Key_Return);
        QElapsedTimer sinceLastKey;
        sinceLastKey.start();
        QVERIFY(p.waitShown(3, 4));
        const qint64 took = sinceLastKey.elapsed();
        QCOMPARE(p.pixel(600, 400), ForestGreen);
        qInfo("the dock showed the new background %lld ms after the last key", static_cast<long long>(took));
        QVERIFY2(took <= 300, qPrintable(QStringLiteral("%1 ms").arg(took)));
    }

    void aPageNoRouteReachesIsAGuess()
    {
        PreviewFixture p;
        p.f.window->mirror().run([&] {
            // A fifth page nobody jumps to.
            ScenarioData data;
            for (int k = 1; k <= 5; ++k) {
                data.entries.push_back(toU16(QString::number(k)) + u":");
                data.texts.push_back(k == 5 ? std::u16string(u"ひとり。") : p.f.window->document().scenario().pageTexts[static_cast<std::size_t>(k)]);
            }
            p.f.window->document().loadScenario(std::move(data), toU16(p.game.scenarioPath()));
        });
        p.caretTo(5, 1);
        QVERIFY(p.waitShown(5, 1));
        QVERIFY(!p.dock->shown().notices.isEmpty());
        QVERIFY(p.dock->shown().notices.first().contains(QStringLiteral("推測")));
        QVERIFY(p.dock->findChild<QLabel*>(QStringLiteral("previewNotices"))->isVisible());
    }

    void aClickPlaysFromTheLine()
    {
        PreviewFixture p;
        p.caretTo(3, 3);
        QVERIFY(p.waitShown(3, 3));
        QTest::mouseClick(p.dock->screenLabel(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(p.commands->playWindow());
        PlayRunner& runner = p.commands->playWindow()->runner();
        QVERIFY(QTest::qWaitFor([&] { return !runner.replaying(); }, 20000));
        QCOMPARE(runner.origin().page, 3);
        QCOMPARE(runner.origin().line, 3);
        // Just before the line: its text is not shown yet.
        QVERIFY(!runner.printed().contains(QStringLiteral("町はにぎやかで、市場には人があふれている。")));
    }
};

QTEST_MAIN(TestPreviewDock)
#include "test_preview_dock.moc"
