// Wrong and odd inputs typed into the page boxes through the real widgets:
// whatever is typed, the editor shows the current page, the list holds one
// entry per page and the page being edited is a real page.
#include <QTest>

#include "support/window_fixture.h"
#include "ui/editor/document_mirror.h"
#include "ui/app/qt_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The QtTest macros return only from this helper when they fail, so a calling test records the
// failure and still runs its remaining steps.
void expectConsistent(const WindowFixture& f)
{
    const Scenario& s = f.window->document().scenario();
    // The range is checked first because the page number indexes pageTexts directly below, with no
    // minus one: page 2 is read at index 2.
    QVERIFY2(s.currentPage >= 1 && s.currentPage <= s.pageCount, qPrintable(QString::number(s.currentPage)));
    QCOMPARE(f.pageList()->count(), int(s.pageCount));
    // The editor separates lines with a bare LF and the scenario with CRLF, so the editor text is
    // converted before the two are compared.
    QCOMPARE(f.editorText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")),
             toQString(s.pageTexts.at(std::size_t(s.currentPage))));
}

} // namespace

// Each _data slot supplies the rows for the slot of the same name, and every row builds its own
// window, so no row sees another's pages.
class WrongInputTest : public QObject {
    Q_OBJECT
private slots:
    void pageNumberBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("page");   // current page afterwards
        QTest::newRow("letters") << QStringLiteral("abc") << 2;
        QTest::newRow("zero") << QStringLiteral("0") << 2;
        QTest::newRow("minus one") << QStringLiteral("-1") << 2;
        QTest::newRow("sign alone") << QStringLiteral("-") << 2;
        QTest::newRow("leading zero") << QStringLiteral("03") << 3;
        QTest::newRow("blanks") << QStringLiteral(" 3 ") << 3;
    }

    void pageNumberBox()
    {
        QFETCH(QString, typed);
        QFETCH(int, page);
        WindowFixture f;
        f.retype(f.pageCount(), QStringLiteral("3"));
        // List rows count from 0, so entry 1 is page 2, the page that rejected input has to leave
        // current.
        f.clickEntry(1);
        WindowFixture::type(f.editor(), QStringLiteral("二"));
        f.retype(f.pageNumber(), typed);
        expectConsistent(f);
        // Typing once more shows that the editor still writes to the current page: a key that
        // landed in another page's text would fail the second check.
        WindowFixture::type(f.editor(), QStringLiteral("x"));
        expectConsistent(f);
        QCOMPARE(int(f.window->document().scenario().currentPage), page);
        QVERIFY(f.services.shown.isEmpty());
    }

    void pageCountBox_data()
    {
        // The ok column is the answer given to each question, and pages is the count expected
        // afterwards.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("pages");
        QTest::newRow("empty") << QString() << true << 3;
        QTest::newRow("letters") << QStringLiteral("abc") << true << 3;
        // "1" shrinks after the question; "1.5" is no whole number and is left alone.
        QTest::newRow("fraction") << QStringLiteral("1.5") << true << 1;
        QTest::newRow("zero") << QStringLiteral("0") << true << 3;
        QTest::newRow("minus ok") << QStringLiteral("-1") << true << 3;
        QTest::newRow("minus cancel") << QStringLiteral("-1") << false << 3;
    }

    void pageCountBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(int, pages);
        WindowFixture f;
        f.retype(f.pageCount(), QStringLiteral("3"));
        // Page 3 is current here, so the row that shrinks to one page also removes the page being
        // edited, and the current page must become 1.
        f.clickEntry(2);
        WindowFixture::type(f.editor(), QStringLiteral("三"));
        // Typing can raise a question after a single key, so several equal answers are queued; how
        // many get used is not checked.
        for (int i = 0; i < 4; ++i)
            f.services.okCancelAnswers.enqueue(ok);
        // An empty string has no keys to send, so the box is emptied by selecting its text and
        // pressing Backspace.
        if (typed.isEmpty()) {
            f.pageCount()->setFocus();
            f.pageCount()->selectAll();
            QTest::keyClick(f.pageCount(), Qt::Key_Backspace);
        } else {
            f.retype(f.pageCount(), typed);
        }
        expectConsistent(f);
        QCOMPARE(int(f.window->document().scenario().pageCount), pages);
        WindowFixture::type(f.editor(), QStringLiteral("x"));
        expectConsistent(f);
    }

    void nextPageAtTheLargestPageNumber()
    {
        WindowFixture f;
        // Setting the number directly avoids passing through 3, 32, 327 and 3276 as typed keys
        // would.
        f.window->document().setPageNumberBox(u"32767");
        QCOMPARE(int(f.window->document().scenario().pageCount), 32767);
        // There is no following page, so the command must leave the number at 32767.
        f.item("mnunext")->trigger();
        expectConsistent(f);
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("32767"));
    }
};

QTEST_MAIN(WrongInputTest)
#include "test_wrong_inputs.moc"
