// ツール → スクリプトの行から探す: an HSP error line leads to its page and line.
#include <QAction>
#include <QTest>

#include "core/document/scenario.h"
#include "support/window_fixture.h"
#include "ui/aids/script_line_lookup.h"

using namespace velmora;
using namespace velmora::testing;

// Both tests build their own WindowFixture, so no loaded scenario or shown message carries over
// from one to the other.
class ScriptLineLookupTest : public QObject {
    Q_OBJECT
private slots:
    void scriptLineShowsItsPageAndLine()
    {
        WindowFixture f;
        f.window->document().loadScenario({{u"1:", u"2:"}, {u"abc", u"***一時停止***\r\nここ"}}, u"");
        QCoreApplication::processEvents();
        QVERIFY(f.window->findChild<QAction*>(QStringLiteral("toolsScriptLine")));
        auto* lookup = f.window->findChild<ScriptLineLookup*>();
        QVERIFY(lookup);

        // The prelude is 236 lines: *Page1 is line 237, END 239, *Page2 240.
        QVERIFY(lookup->goToScriptLine(242));
        // Page 2 starts with its label at 240, so 241 is the pause command and 242 is ここ, the
        // second line of that page.
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("2"));
        QCOMPARE(f.editor()->textCursor().selectedText(), QStringLiteral(u"ここ"));
        QVERIFY(f.services.shown.isEmpty());
    }

    void preludeLineIsExplained()
    {
        WindowFixture f;
        auto* lookup = f.window->findChild<ScriptLineLookup*>();
        QVERIFY(!lookup->goToScriptLine(10));
        QCOMPARE(f.services.shown.size(), 1);
        QVERIFY(f.services.shown.first().text.contains(QStringLiteral(u"10 行目")));
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(ScriptLineLookupTest)
#include "test_script_line_lookup.moc"
