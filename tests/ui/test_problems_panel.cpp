// The problems dock: it lists the checker's findings after a pause, re-checks
// what changed, and goes to a finding's page and span.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidget>

#include "core/document/scenario.h"
#include "support/dialog_test_support.h"
#include "support/window_fixture.h"
#include "ui/editor/command_highlighter.h"
#include "ui/editor/document_mirror.h"
#include "ui/aids/prefix_counts.h"
#include "ui/aids/problems_panel.h"
#include "ui/app/qt_text.h"
#include "ui/aids/tools_menu.h"

using namespace velmora;

namespace {

// Builds one page per text, where texts[0] is page 1. The entry name is a single character counted
// up from '1', so the names are digits only for up to nine pages; loadChain below formats real
// numbers for longer scenarios. The loop reads texts.size() and therefore has to run before texts
// is moved away.
void load(Document& document, std::vector<std::u16string> texts)
{
    ScenarioData data;
    for (std::size_t k = 0; k < texts.size(); ++k)
        data.entries.push_back(std::u16string(1, static_cast<char16_t>(u'1' + k)) + u":");
    data.texts = std::move(texts);
    document.loadScenario(std::move(data), u"");
}

// Answers the OK/Cancel question as told, and records it.
class AnsweringServices : public test::DialogScriptedServices {
public:
    // What the next question returns. The default false stands for Cancel.
    bool answer = false;
    bool askOkCancel(QWidget* owner, const QString& text, const QString& title, bool okIsDefault) override
    {
        // The base class is called for its record in messages, which the tests read. Its own
        // result is dropped, so answer alone decides.
        DialogScriptedServices::askOkCancel(owner, text, title, okIsDefault);
        return answer;
    }
};

} // namespace

// Qt Test runs the private slots one by one in the order declared here. Each test builds its own
// document or window, so no test depends on what an earlier one left behind.
class TestProblemsPanel : public QObject {
    Q_OBJECT
private slots:
    void listsFindingsWithTheirPlace();
    void enterGoesToThePageAndSelectsTheSpan();
    void checksAgainAfterThePause();
    void generationStopsForErrorsUnlessTheAuthorGoesOn();
    void toolsMenuComesBeforeHelpAndShowsTheDock();
    void typingInTheWindowIsCheckedAfterAPauseAndUnderlined();
    void scriptGenerationFirstOffersTheMissingPage();
    void f8GivesTheListTheKeysAndEnterGivesThemBack();
    void rowsFollowAPageInsertWhileTheEditorHasTheKeys();
    void isADockAndShowsTheWholeMessage();
    void rowCountsFindTheirPagesAsAWalkWould();
    void typingAndPageSwitchesDoNoWorkOverTheWholeScenario();
    void rowsHiddenWhileTypingCatchUpWhenShown();
};

void TestProblemsPanel::listsFindingsWithTheirPlace()
{
    Document document;
    load(document, {u"***一時停止***\r\n***ページ移動：3***", u"二\r\n***メモ***"});
    ProblemsPanel panel(document);
    panel.checkNow();
    auto* list = panel.list();
    QCOMPARE(list->topLevelItemCount(), 3);   // missing page 3, unknown head, page 2 not reached
    const auto* first = list->topLevelItem(0);
    QCOMPARE(first->text(0), QStringLiteral(u"エラー"));
    QCOMPARE(first->text(1), QStringLiteral("1"));
    QCOMPARE(first->text(2), QStringLiteral("2"));
    QCOMPARE(first->text(3), QStringLiteral("10"));
    QVERIFY(first->text(4).contains(QStringLiteral(u"ページ3はありません")));
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral(u"情報"));   // the page as a whole comes first
    // A finding about a page as a whole has no line, and its cell is left empty instead of showing
    // 0.
    QCOMPARE(list->topLevelItem(1)->text(2), QString());
    QCOMPARE(list->topLevelItem(2)->text(0), QStringLiteral(u"警告"));
}

void TestProblemsPanel::enterGoesToThePageAndSelectsTheSpan()
{
    Document document;
    // The jump on page 1 makes page 2 reachable, so the "?" as a choice's target is the only
    // finding and row 0 is surely the one meant.
    load(document, {u"***一時停止***\r\n***ページ移動：2***", u"二行目の前\r\n***選択肢X1***\r\n***選択肢：1->?***"});
    ProblemsPanel panel(document);
    int runs = 0;
    // The panel hands its change of the document to the runner instead of making it directly. The
    // runner must call change(), or the jump never happens; counting the calls shows that one
    // Enter makes exactly one change.
    panel.setRunner([&](const std::function<void()>& change) {
        ++runs;
        change();
    });
    panel.checkNow();
    QCOMPARE(panel.list()->topLevelItemCount(), 1);
    panel.list()->setCurrentItem(panel.list()->topLevelItem(0));
    QTest::keyClick(panel.list(), Qt::Key_Return);
    QCOMPARE(runs, 1);
    QCOMPARE(document.scenario().currentPage, 2);
    QCOMPARE(document.selectedText(), std::u16string(u"?"));
}

void TestProblemsPanel::checksAgainAfterThePause()
{
    Document document;
    load(document, {u"一"});
    ProblemsPanel panel(document);
    // A short pause lets the check come well within the time QTRY_COMPARE waits.
    panel.setPause(20);
    panel.checkNow();
    QCOMPARE(panel.list()->topLevelItemCount(), 0);
    // The spy is made after the first check, so that only signals caused by the edit below are
    // counted.
    QSignalSpy checked(&panel, &ProblemsPanel::findingsChanged);
    document.setEditorText(u"***計算：A");
    panel.scheduleCheck();
    panel.scheduleCheck();   // typing on restarts the pause
    // No event loop has run since the edit, so a timer cannot have fired yet. A row here would
    // mean that scheduleCheck checks at once instead of waiting.
    QCOMPARE(panel.list()->topLevelItemCount(), 0);
    // Two calls of scheduleCheck end in one signal, because the second restarts the pause and does
    // not add another check.
    QTRY_COMPARE(checked.count(), 1);
    QCOMPARE(panel.list()->topLevelItemCount(), 1);
    QCOMPARE(panel.findings()[0].rule, std::string_view("too-short"));
    panel.checkNow();
    QCOMPARE(checked.count(), 1);   // nothing changed, nothing sent
}

void TestProblemsPanel::generationStopsForErrorsUnlessTheAuthorGoesOn()
{
    Document document;
    load(document, {u"***一時停止***\r\n***ページ移動：?***"});
    ProblemsPanel panel(document);
    AnsweringServices services;
    services.answer = true;   // OK: generate anyway
    // The result true means that generation must stop. The test never calls checkNow, so
    // stopForScriptErrors has to bring the findings up to date itself, here and again after the
    // second load below.
    QVERIFY(!stopForScriptErrors(nullptr, services, panel));
    QCOMPARE(services.messages.size(), 1);
    QVERIFY(services.messages[0].text.contains(QStringLiteral(u"エラーが1件")));

    services.answer = false;  // Cancel: go to the first error
    QVERIFY(stopForScriptErrors(nullptr, services, panel));
    QCOMPARE(document.scenario().currentPage, 1);
    QCOMPARE(document.selectedText(), std::u16string(u"?"));

    // Errors that the generation itself stops at or asks about are left to it.
    load(document, {u"問題なし\r\n***計算：A"});
    // The two questions asked above are still recorded and would make the isEmpty check fail. The
    // answer is still Cancel, so a result of false below can only come from not asking at all.
    services.messages.clear();
    QVERIFY(!stopForScriptErrors(nullptr, services, panel));
    QVERIFY(services.messages.isEmpty());
}

void TestProblemsPanel::toolsMenuComesBeforeHelpAndShowsTheDock()
{
    QMainWindow window;
    auto* editor = new QPlainTextEdit(&window);
    window.setCentralWidget(editor);
    auto* help = window.menuBar()->addMenu(QStringLiteral(u"ヘルプ(&H)"));
    Document document;
    // Declared after the window and the document, so it is destroyed before either of them.
    ToolsMenu tools(window, document, *editor, nullptr);
    window.menuBar()->insertMenu(help->menuAction(), tools.menu());

    const auto actions = window.menuBar()->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral(u"ツール(&T)"));
    QStringList captions;
    // Separators have no caption of interest. The comparison below fixes the order of the
    // remaining items as well as their texts.
    for (auto* action : tools.menu()->actions())
        if (!action->isSeparator())
            captions << action->text();
    QCOMPARE(captions, (QStringList{QStringLiteral(u"問題の一覧(&P)"), QStringLiteral(u"検索(&F)..."),
                                    QStringLiteral(u"置換(&R)..."), QStringLiteral(u"すべて置換を元に戻す(&U)"),
                                    QStringLiteral(u"統計(&S)...")}));
    window.show();
    // isHidden tells whether the dock itself was hidden, whereas isVisible would also depend on
    // the state of its parents.
    QVERIFY(tools.panel()->isHidden());
    tools.menu()->findChild<QAction*>(QStringLiteral("toolsProblems"))->trigger();
    QVERIFY(!tools.panel()->isHidden());
}

void TestProblemsPanel::typingInTheWindowIsCheckedAfterAPauseAndUnderlined()
{
    testing::WindowFixture f;
    f.window->show();
    auto* panel = f.window->findChild<ProblemsPanel*>();
    QVERIFY(panel);
    panel->setPause(30);
    f.item("toolsProblems")->trigger();
    QCOMPARE(panel->list()->topLevelItemCount(), 0);
    f.editor()->setFocus();
    testing::WindowFixture::type(f.editor(), QStringLiteral(u"***計算:A=1***"));
    QTRY_COMPARE(panel->list()->topLevelItemCount(), 1);
    QCOMPARE(panel->findings()[0].rule, std::string_view("ascii-colon"));
    // The colouring of the page shows the finding as a wavy line under the ":".
    const auto block = f.editor()->document()->firstBlock();
    // The colon is at offset 5 of the line: three stars at 0 to 2, then two characters at 3 and 4.
    // A format range covers start up to but not including start + length, so the range wanted has
    // start <= 5 and an end above 5. Other ranges on the line may carry colours only, so one match
    // is enough.
    bool underlined = false;
    for (const auto& range : block.layout()->formats())
        underlined = underlined || (range.start <= 5 && 5 < range.start + range.length &&
                                    range.format.underlineStyle() == QTextCharFormat::WaveUnderline);
    QVERIFY(underlined);

    // Going to the finding selects the colon in the editor.
    f.editor()->selectAll();
    // The argument is an index into findings(). Everything was selected just before, so a
    // selection of only the colon must come from this call.
    panel->goTo(0);
    QCOMPARE(f.editor()->textCursor().selectedText(), QStringLiteral(":"));
}

void TestProblemsPanel::scriptGenerationFirstOffersTheMissingPage()
{
    testing::WindowFixture f;
    f.window->show();
    std::vector<std::u16string> texts = {u"***一時停止***\r\n***ページ移動：7***", u"二"};
    f.window->mirror().run([&] { load(f.window->document(), texts); });
    // The question is answered while the menu item is being triggered, so the answer has to be
    // queued first.
    f.services.okCancelAnswers.enqueue(false);   // go to the error
    f.item("mnuhsp")->trigger();
    QCOMPARE(f.services.of(testing::ShownBox::OkCancel).size(), 1);
    // No file was asked for, which shows that generation stopped before its first step towards
    // saving.
    QVERIFY(f.services.of(testing::ShownBox::SavePicker).isEmpty());
    QCOMPARE(f.pageNumber()->text(), QStringLiteral("1"));
    QCOMPARE(f.editor()->textCursor().selectedText(), QStringLiteral("7"));
}


void TestProblemsPanel::f8GivesTheListTheKeysAndEnterGivesThemBack()
{
    // The panel floats in a window of its own, which Tab never reaches: F8
    // must take the keys there, or a keyboard user cannot go to a finding.
    testing::WindowFixture f;
    f.window->show();
    // Keyboard focus is given only in an active window, so the focus checks below would be
    // unreliable without this wait.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    std::vector<std::u16string> texts = {u"***一時停止***\r\n***ページ移動：2***", u"二\r\n***選択肢X1***\r\n***選択肢：1->?***"};
    f.window->mirror().run([&] { load(f.window->document(), texts); });
    auto* panel = f.window->findChild<ProblemsPanel*>();
    f.editor()->setFocus();
    QTest::keyClick(f.editor(), Qt::Key_F8);
    QVERIFY(!panel->isHidden());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(panel->list()));
    // F8 also makes the first row current. Without a current row, the Enter below would have no
    // finding to go to.
    QCOMPARE(panel->list()->currentItem(), panel->list()->topLevelItem(0));

    QTest::keyClick(panel->list(), Qt::Key_Return);
    QCOMPARE(f.pageNumber()->text(), QStringLiteral("2"));
    QCOMPARE(f.editor()->textCursor().selectedText(), QStringLiteral("?"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.editor()));

    // Esc, too, goes back without moving.
    panel->focusList();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(panel->list()));
    QTest::keyClick(panel->list(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.editor()));
    QVERIFY(!panel->isHidden());
}

void TestProblemsPanel::rowsFollowAPageInsertWhileTheEditorHasTheKeys()
{
    testing::WindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    std::vector<std::u16string> texts = {u"***一時停止***\r\n***ページ移動：2***", u"***メモ***\r\n***一時停止***"};
    f.window->mirror().run([&] { load(f.window->document(), texts); });
    auto* panel = f.window->findChild<ProblemsPanel*>();
    panel->setPause(30);
    f.item("toolsProblems")->trigger();
    f.editor()->setFocus();
    // The last check of this test is that refreshing the rows does not take the focus, so the
    // editor must really have it before the page is inserted.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.editor()));
    QTRY_COMPARE(panel->list()->topLevelItemCount(), 1);
    QCOMPARE(panel->list()->topLevelItem(0)->text(1), QStringLiteral("2"));

    f.item("toolsInsertPageBefore")->trigger();   // before page 1: every page moves up by one
    // True when each row shows the page and message of the finding with the same index. The sizes
    // are compared first, which also keeps the index into findings within range.
    const auto rowsMatch = [&] {
        const auto& findings = panel->findings();
        if (panel->list()->topLevelItemCount() != static_cast<int>(findings.size()))
            return false;
        for (int i = 0; i < panel->list()->topLevelItemCount(); ++i) {
            const auto& d = findings[static_cast<std::size_t>(i)].diagnostic;
            const auto* row = panel->list()->topLevelItem(i);
            if (row->text(1) != QString::number(d.page) || row->text(4) != toQString(d.message))
                return false;
        }
        return true;
    };
    // This can hold at once, since the old rows still agree with the old findings. The next line
    // therefore waits until the unknown head has moved from page 2 to page 3, and the rows are
    // then compared again with the new findings. The last finding is used because the inserted
    // page may add findings before it.
    QTRY_VERIFY(rowsMatch());
    QTRY_VERIFY(!panel->findings().empty() && panel->findings().back().diagnostic.page == 3);
    QVERIFY(rowsMatch());
    QVERIFY(!panel->isAncestorOf(QApplication::focusWidget()));
}

void TestProblemsPanel::isADockAndShowsTheWholeMessage()
{
    testing::WindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    std::vector<std::u16string> texts = {u"***メモ***"};
    f.window->mirror().run([&] { load(f.window->document(), texts); });
    auto* panel = f.window->findChild<ProblemsPanel*>();
    f.item("toolsProblems")->trigger();
    QVERIFY(!panel->isFloating());
    QCOMPARE(f.window->dockWidgetArea(panel), Qt::BottomDockWidgetArea);
    QVERIFY(panel->features() & QDockWidget::DockWidgetFloatable);
    QTRY_COMPARE(panel->list()->topLevelItemCount(), 1);
    // Making a row current is what fills the label below the list with its message.
    panel->list()->setCurrentItem(panel->list()->topLevelItem(0));
    auto* whole = panel->findChild<QLabel*>(QStringLiteral("problemMessage"));
    QVERIFY(whole);
    QCOMPARE(whole->text(), toQString(panel->findings()[0].diagnostic.message));
    QVERIFY(whole->wordWrap());
}

void TestProblemsPanel::rowCountsFindTheirPagesAsAWalkWould()
{
    // Counts with empty slots at the start, inside and at the end, changed,
    // grown and cut.
    PrefixCounts counts;
    std::vector<int> plain = {0, 2, 0, 0, 3, 1, 0, 5, 0};
    // One slot stands for a page and its count for the rows of that page. Here before(4) is 2, so
    // row 3 belongs to slot 4 at offset 1, and row 2 to slot 4 at offset 0, past the empty slots 2
    // and 3.
    counts.resize(plain.size());
    for (std::size_t slot = 0; slot < plain.size(); ++slot)
        counts.set(slot, plain[slot]);
    // Compares each answer with a plain walk that adds up the counts. A row number outside the
    // list, either -1 or the total itself, must give the number of slots, meaning no slot.
    const auto agrees = [&] {
        int sum = 0;
        for (std::size_t slot = 0; slot < plain.size(); ++slot) {
            if (counts.before(slot) != sum || counts.count(slot) != plain[slot])
                return false;
            for (int k = 0; k < plain[slot]; ++k) {
                // Starts at -1, which is no valid offset, so a slotOf that does not write it is
                // noticed.
                int offset = -1;
                if (counts.slotOf(sum + k, &offset) != slot || offset != k)
                    return false;
            }
            sum += plain[slot];
        }
        int offset = 0;
        return counts.total() == sum && counts.slotOf(sum, &offset) == plain.size() &&
               counts.slotOf(-1, &offset) == plain.size();
    };
    QVERIFY(agrees());
    plain[4] = 0;
    counts.set(4, 0);
    plain[0] = 4;
    counts.set(0, 4);
    QVERIFY(agrees());
    // Slots gained by growing must count 0 until they are set. The total goes from 12 to 14 only
    // through the 2 put into slot 19.
    plain.resize(20, 0);
    counts.resize(20);
    plain[19] = 2;
    counts.set(19, 2);
    QVERIFY(agrees());
    plain.resize(6);
    // Cutting must also take the counts of the lost slots out of the total: 14 less the 5 of slot
    // 7 and the 2 of slot 19 leaves 7.
    counts.resize(6);
    QVERIFY(agrees());
}

namespace {

// Pages whose first line is a head the checker does not know, each a row of
// the list; page k jumps to page k + 1, so every page is reached.
void loadChain(MainWindow& window, int count)
{
    ScenarioData data;
    for (int k = 1; k <= count; ++k) {
        data.entries.push_back(toU16(QString::number(k)) + u":");
        // The last page ends the story instead of jumping, since a jump to page count + 1 would
        // add a finding and break the rule of one row per page.
        data.texts.push_back(u"***メモ***\r\n" +
                             (k < count ? u"***ページ移動：" + toU16(QString::number(k + 1)) + u"***" : u"***終了***"));
    }
    window.mirror().run([&] { window.document().loadScenario(std::move(data), u""); });
}

// Differences of two running counters over one action: groups from the panel's groupsMade and
// copies from Document::scenarioCopies.
struct Work {
    std::size_t groups = 0;
    std::size_t copies = 0;
};

// What typing on page 2 and a page switch cost the panel, the colouring and
// the document, with the given number of pages open and the panel shown.
std::pair<Work, Work> workOfTypingAndSwitching(int pages)
{
    testing::WindowFixture f;
    f.window->show();
    loadChain(*f.window, pages);
    auto* panel = f.window->findChild<ProblemsPanel*>();
    f.item("toolsProblems")->trigger();
    panel->checkNow();
    const int rows = panel->list()->topLevelItemCount();
    // QCOMPARE returns without a value when it fails, which does not compile in a function that
    // returns a pair. The lambda gives it a void function to leave; the measuring goes on after a
    // failure.
    [&] { QCOMPARE(rows, pages); }();
    // Entries count from 0, so this opens page 2. The check and the events that follow finish the
    // work of opening it, which would otherwise be counted as the cost of typing.
    f.clickEntry(1);
    panel->checkNow();
    QApplication::processEvents();

    // Calling checkNow makes the check happen without waiting for the pause, and processEvents
    // lets queued work run before the counters are read again. Both belong to the cost of the
    // action.
    const auto measure = [&](const std::function<void()>& action) {
        const std::size_t groups = panel->groupsMade();
        const std::size_t copies = Document::scenarioCopies();
        action();
        panel->checkNow();
        QApplication::processEvents();
        return Work{panel->groupsMade() - groups, Document::scenarioCopies() - copies};
    };
    // "a" before the unknown head makes the line text that shows stars:
    // page 2's row tells of that instead.
    f.editor()->setFocus();
    f.editor()->moveCursor(QTextCursor::Start);
    const QString before = panel->list()->topLevelItem(1)->text(4);
    // The page list is neither changed nor laid out again by typing.
    QAbstractItemModel* entries = f.pageList()->model();
    QSignalSpy changed(entries, &QAbstractItemModel::dataChanged);
    QSignalSpy laidOut(entries, &QAbstractItemModel::layoutChanged);
    QSignalSpy inserted(entries, &QAbstractItemModel::rowsInserted);
    // The spies are connected by now, so they also see changes made while the key is handled and
    // during the check after it.
    const Work typing = measure([&] { QTest::keyClick(f.editor(), Qt::Key_A); });
    [&] {
        QCOMPARE(changed.count() + laidOut.count() + inserted.count(), 0);
        QCOMPARE(panel->list()->topLevelItemCount(), rows);
        QCOMPARE(panel->list()->topLevelItem(1)->text(1), QStringLiteral("2"));
        QVERIFY(panel->list()->topLevelItem(1)->text(4) != before);
        QCOMPARE(panel->list()->topLevelItem(1)->text(4), toQString(panel->findings()[1].diagnostic.message));
    }();
    // With 20 pages this opens page 11, with 2000 pages page 1001, so the switch is to the middle
    // of the scenario in both cases.
    const Work switching = measure([&] { f.clickEntry(pages / 2); });
    return {typing, switching};
}

} // namespace

void TestProblemsPanel::typingAndPageSwitchesDoNoWorkOverTheWholeScenario()
{
    // The second scenario has a hundred times the pages of the first. Work that grew with the
    // scenario would show as different group counts, without measuring any time.
    const auto small = workOfTypingAndSwitching(20);
    const auto large = workOfTypingAndSwitching(2000);
    QCOMPARE(large.first.copies, std::size_t{0});
    QCOMPARE(large.second.copies, std::size_t{0});
    // If the counter stood still, the equalities below would hold for 0 and 0 and prove nothing.
    QVERIFY(small.first.groups > 0);
    QCOMPARE(large.first.groups, small.first.groups);
    QCOMPARE(large.second.groups, small.second.groups);
}

void TestProblemsPanel::rowsHiddenWhileTypingCatchUpWhenShown()
{
    testing::WindowFixture f;
    f.window->show();
    loadChain(*f.window, 30);
    auto* panel = f.window->findChild<ProblemsPanel*>();
    f.item("toolsProblems")->trigger();
    panel->checkNow();
    QCOMPARE(panel->list()->topLevelItemCount(), 30);
    // The item is a toggle, so a second trigger closes the dock.
    f.item("toolsProblems")->trigger();
    QVERIFY(panel->isHidden());
    // Hidden: the unknown heads of pages 5 and 20 are deleted, a row is
    // added on page 12 (before its own), and the page count shrinks to 25.
    for (int page : {5, 20}) {
        f.clickEntry(page - 1);
        f.editor()->moveCursor(QTextCursor::Start);
        f.editor()->moveCursor(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        QTest::keyClick(f.editor(), Qt::Key_Delete);
    }
    f.clickEntry(11);
    f.editor()->moveCursor(QTextCursor::Start);
    testing::WindowFixture::type(f.editor(), QStringLiteral(u"***計算:A=1***"));
    QTest::keyClick(f.editor(), Qt::Key_Return);
    // Queued beforehand as the OK to the question that cutting the page count brings up.
    f.services.okCancelAnswers.enqueue(true);
    f.window->mirror().run([&] { f.window->document().setPageCountBox(u"25"); });
    // The findings are brought up to date even while the dock is hidden, but its rows are not. The
    // row count below is still the old 30, so the comparison after showing the dock really tests
    // the catching up.
    panel->checkNow();
    QCOMPARE(panel->list()->topLevelItemCount(), 30);   // as it was shown
    f.item("toolsProblems")->trigger();
    QVERIFY(!panel->isHidden());
    const auto& findings = panel->findings();
    QCOMPARE(panel->list()->topLevelItemCount(), static_cast<int>(findings.size()));
    for (int i = 0; i < panel->list()->topLevelItemCount(); ++i) {
        const auto* row = panel->list()->topLevelItem(i);
        const auto& d = findings[static_cast<std::size_t>(i)].diagnostic;
        QCOMPARE(row->text(1), QString::number(d.page));
        QCOMPARE(row->text(2), d.line > 0 ? QString::number(d.line) : QString());
        QCOMPARE(row->text(4), toQString(d.message));
    }
    // 23 unknown heads (pages 1-25 but 5 and 20), the colon on page 12, the
    // jump of page 25 to the page that went.
    QCOMPARE(findings.size(), std::size_t{25});
    // The counts follow the findings through the changes made while hidden.
    int bySeverity[3] = {0, 0, 0};
    // The severity is used as an index, so its values must stay 0 to 2, in the order errors,
    // warnings, information that the summary text uses.
    for (const auto& finding : findings)
        ++bySeverity[static_cast<int>(finding.diagnostic.severity)];
    // The one error is the jump of page 25 to page 26, which was cut. The unknown heads and the
    // colon are of lower severity.
    QCOMPARE(bySeverity[0], 1);
    // No name is given, so this takes the first label found in the panel. The summary must stay
    // ahead of the label that shows the whole message.
    QCOMPARE(panel->findChild<QLabel*>()->text(), QStringLiteral(u"エラー %1件、警告 %2件、情報 %3件")
                                                      .arg(bySeverity[0]).arg(bySeverity[1]).arg(bySeverity[2]));
}

QTEST_MAIN(TestProblemsPanel)
#include "test_problems_panel.moc"
