// The search and replace dialog over a document of several pages: results
// and jumping, replace one, replace all in one step and taking it back.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "core/document/scenario.h"
#include "ui/app/qt_text.h"
#include "ui/aids/search_dialog.h"

using namespace velmora;

namespace {

// Fills the document with one page per text and names the entries "1:", "2:" and so on. The number
// is a single character counted up from '1', so this works for at most nine texts; a tenth would
// be named "::".
void load(Document& document, std::vector<std::u16string> texts)
{
    ScenarioData data;
    for (std::size_t k = 0; k < texts.size(); ++k)
        data.entries.push_back(std::u16string(1, static_cast<char16_t>(u'1' + k)) + u":");
    data.texts = std::move(texts);
    document.loadScenario(std::move(data), u"");
}

// 雨 occurs three times: on page 1 at offsets 0 and 7, and on page 3 at offset 2. Page 2 has none,
// so searches have to step over it. The vector counts from 0 but pageTexts counts from 1, so
// Pages[2] is compared with pageTexts[3].
const std::vector<std::u16string> Pages = {u"雨が降る。\r\n雨の音", u"晴れ", u"また雨"};

} // namespace

class TestSearchDialog : public QObject {
    Q_OBJECT
private slots:
    void findsOnEveryPageAndGoesToAResult();
    void replaceChangesTheChosenResultOnly();
    void replaceAllIsOneStepThatCanBeTakenBack();
    void regularExpressionWithGroupsAndABrokenOne();
    void replaceSaysWhatWasReplaced();
    void findNextAndPreviousGoRoundFromTheCaret();
    void replaceKeyStartsInAnEmptySearchBox();
    void opensBesideTheWindowNotOverIt();
};

void TestSearchDialog::findsOnEveryPageAndGoesToAResult()
{
    Document document;
    load(document, Pages);
    SearchDialog dialog(document);
    int runs = 0;
    // The dialog hands its document changes to this runner as a function. The runner must call it,
    // or nothing would change; counting the calls shows how many separate changes the document
    // went through.
    dialog.setRunner([&](const std::function<void()>& change) {
        ++runs;
        change();
    });
    dialog.findBox()->setText(QStringLiteral(u"雨"));
    QTest::keyClick(dialog.findBox(), Qt::Key_Return);
    auto* results = dialog.results();
    // Results stand in page order: items 0 and 1 are the two matches of page 1, item 2 is the one
    // on page 3. Column 0 is the page number and column 3 the text of the matching line alone,
    // without its CR LF.
    QCOMPARE(results->topLevelItemCount(), 3);
    QCOMPARE(results->topLevelItem(2)->text(0), QStringLiteral("3"));
    QCOMPARE(results->topLevelItem(2)->text(2), QStringLiteral("3"));
    QCOMPARE(results->topLevelItem(1)->text(3), QStringLiteral(u"雨の音"));
    results->setCurrentItem(results->topLevelItem(2));
    QTest::keyClick(results, Qt::Key_Return);
    // Only the jump went through the runner. The search started by Return in the find box changed
    // nothing in the document, so it adds no run.
    QCOMPARE(runs, 1);
    QCOMPARE(document.scenario().currentPage, 3);
    QCOMPARE(document.selectionStart(), 2u);
    QCOMPARE(document.selectedText(), std::u16string(u"雨"));
}

void TestSearchDialog::replaceChangesTheChosenResultOnly()
{
    Document document;
    load(document, Pages);
    SearchDialog dialog(document);
    QSignalSpy changed(&dialog, &SearchDialog::pagesChanged);
    dialog.findBox()->setText(QStringLiteral(u"雨"));
    dialog.replaceBox()->setText(QStringLiteral(u"雪"));
    dialog.findAll();
    // Item 1 is the second match of page 1. Choosing it rather than the first shows that the
    // replacement follows the list and not simply the first match in the text.
    dialog.results()->setCurrentItem(dialog.results()->topLevelItem(1));
    // No runner is set in this test, and the replacement still reaches the document, so a runner
    // is optional.
    QVERIFY(dialog.replaceCurrent());
    QCOMPARE(document.scenario().pageTexts[1], std::u16string(u"雨が降る。\r\n雪の音"));
    QCOMPARE(document.scenario().pageTexts[3], Pages[2]);
    QCOMPARE(changed.count(), 1);
    QVERIFY(document.isModified());
    // The list is searched again and the next match is chosen.
    QCOMPARE(dialog.results()->topLevelItemCount(), 2);
    // The matches left are page 1 offset 0 and page 3 offset 2. The next one after the replaced
    // offset 7 is on page 3, so the choice moves forward instead of going back to the top of the
    // list.
    QCOMPARE(dialog.results()->currentItem()->text(0), QStringLiteral("3"));
}

void TestSearchDialog::replaceAllIsOneStepThatCanBeTakenBack()
{
    Document document;
    load(document, Pages);
    // Page 2 holds no match, so if the replacement visited the other pages and did not come back,
    // the checks of currentPage and editorText below would fail.
    document.showPageLine(2, 1);
    SearchDialog dialog(document);
    int runs = 0;
    dialog.setRunner([&](const std::function<void()>& change) {
        ++runs;
        change();
    });
    dialog.findBox()->setText(QStringLiteral(u"雨"));
    dialog.replaceBox()->setText(QStringLiteral(u"雪"));
    QVERIFY(!dialog.canUndoReplaceAll());
    // The return value is the number of matches replaced over the whole document, two on page 1
    // and one on page 3, not the number of pages changed.
    QCOMPARE(dialog.replaceEverywhere(), 3);
    QCOMPARE(runs, 1);   // one change of the document for the whole replacement
    QCOMPARE(document.scenario().pageTexts[1], std::u16string(u"雪が降る。\r\n雪の音"));
    QCOMPARE(document.scenario().pageTexts[3], std::u16string(u"また雪"));
    QCOMPARE(document.scenario().currentPage, 2);   // the author stays where they were
    QCOMPARE(document.editorText(), std::u16string(u"晴れ"));
    QCOMPARE(dialog.results()->topLevelItemCount(), 0);

    QVERIFY(dialog.canUndoReplaceAll());
    QVERIFY(dialog.undoReplaceAll());
    // Taking it back is also a single run for all pages, which makes two with the replacement
    // itself.
    QCOMPARE(runs, 2);
    for (std::size_t p = 1; p <= 3; ++p)
        QCOMPARE(document.scenario().pageTexts[p], Pages[p - 1]);
    // The undo can be used once. After it there is nothing to take back, so the second call
    // returns false.
    QVERIFY(!dialog.canUndoReplaceAll());
    QVERIFY(!dialog.undoReplaceAll());
}

void TestSearchDialog::regularExpressionWithGroupsAndABrokenOne()
{
    Document document;
    load(document, {u"価格は100円、送料は20円"});
    SearchDialog dialog(document);
    dialog.expressionBox()->setChecked(true);
    // The group catches the digits only. For 100円 the match is the whole of 100円 and $1 is 100, so
    // the result is 100ゴールド, and 円 goes because it was matched outside the group.
    dialog.findBox()->setText(QStringLiteral(u"(\\d+)円"));
    dialog.replaceBox()->setText(QStringLiteral(u"$1ゴールド"));
    QCOMPARE(dialog.replaceEverywhere(), 2);
    QCOMPARE(document.scenario().pageTexts[1], std::u16string(u"価格は100ゴールド、送料は20ゴールド"));

    // The bracket is never closed, so this is not a valid expression. It has to behave like a
    // search without matches: an empty list, 0 replaced and the text as it was.
    dialog.findBox()->setText(QStringLiteral(u"(円"));
    dialog.findAll();
    QCOMPARE(dialog.results()->topLevelItemCount(), 0);
    QCOMPARE(dialog.replaceEverywhere(), 0);
    QCOMPARE(document.scenario().pageTexts[1], std::u16string(u"価格は100ゴールド、送料は20ゴールド"));
}

// The generated code needs only the class declaration above, so the slots defined after this point
// are still found and run.
QTEST_MAIN(TestSearchDialog)
#include "test_search_dialog.moc"

void TestSearchDialog::replaceSaysWhatWasReplaced()
{
    Document document;
    load(document, Pages);
    SearchDialog dialog(document);
    dialog.findBox()->setText(QStringLiteral(u"晴れ"));
    dialog.replaceBox()->setText(QStringLiteral(u"曇り"));
    // There was no findAll before this, so replaceCurrent has to find the match itself.
    QVERIFY(dialog.replaceCurrent());
    QString shown;
    // The label is picked out by its accessible name. If none carries that name, shown stays empty
    // and the next check fails.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->accessibleName() == QStringLiteral(u"検索の結果"))
            shown = label->text();
    QVERIFY2(shown.contains(QStringLiteral(u"「晴れ」を「曇り」に置換しました")), qPrintable(shown));
    // After the replacement 晴れ is nowhere in the document, so the search that follows finds
    // nothing. Its "not found" text must not take the place of the report.
    QVERIFY2(!shown.contains(QStringLiteral(u"見つかりませんでした")), qPrintable(shown));
}

void TestSearchDialog::findNextAndPreviousGoRoundFromTheCaret()
{
    Document document;
    load(document, Pages);
    SearchDialog dialog(document);
    QVERIFY(!dialog.findNext());   // nothing to search for: the dialog opens in the search box
    QVERIFY(dialog.isVisible());
    dialog.findBox()->setText(QStringLiteral(u"雨"));
    // Page and offset are compared together, since an offset alone does not say which page the
    // match is on.
    const auto at = [&] { return std::pair<int, std::size_t>(document.scenario().currentPage, document.selectionStart()); };
    // The match at the very start of page 1 is taken first and not passed over. The next call has
    // to leave that selected match behind, or it would find it for ever.
    QVERIFY(dialog.findNext());
    QCOMPARE(at(), std::pair(1, std::size_t(0)));
    QVERIFY(dialog.findNext());
    QCOMPARE(at(), std::pair(1, std::size_t(7)));   // 雨の音, after the CR LF
    QVERIFY(dialog.findNext());
    QCOMPARE(at(), std::pair(3, std::size_t(2)));
    QVERIFY(dialog.findNext());   // round to the first again
    QCOMPARE(at(), std::pair(1, std::size_t(0)));
    QVERIFY(dialog.findNext(true));   // back from the first: the last
    QCOMPARE(at(), std::pair(3, std::size_t(2)));
    QVERIFY(dialog.findNext(true));
    QCOMPARE(at(), std::pair(1, std::size_t(7)));
    // The buttons that name the keys do the same.
    auto* next = dialog.findChild<QPushButton*>(QStringLiteral("searchNext"));
    auto* previous = dialog.findChild<QPushButton*>(QStringLiteral("searchPrevious"));
    QVERIFY(next && previous);
    QVERIFY(next->text().contains(QStringLiteral("F3")));
    QVERIFY(previous->text().contains(QStringLiteral("Shift+F3")));
    // The last step back left the caret at page 1, offset 7, so next leads to page 3 and previous
    // returns from there.
    next->click();
    QCOMPARE(at(), std::pair(3, std::size_t(2)));
    previous->click();
    QCOMPARE(at(), std::pair(1, std::size_t(7)));
}

void TestSearchDialog::replaceKeyStartsInAnEmptySearchBox()
{
    Document document;
    load(document, Pages);
    SearchDialog dialog(document);
    dialog.showReplace();
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // focus checks have to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.findBox()));
    dialog.findBox()->setText(QStringLiteral(u"雨"));
    // With something to search for, the same call on the open dialog goes straight to the
    // replacement box.
    dialog.showReplace();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.replaceBox()));
}

void TestSearchDialog::opensBesideTheWindowNotOverIt()
{
    QWidget window;
    window.resize(420, 300);
    window.move(20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Document document;
    load(document, Pages);
    SearchDialog dialog(document, &window);
    dialog.showFind();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Frame geometry counts the title bar and borders, so the dialog must clear the whole window
    // and not just its contents.
    QVERIFY2(!dialog.frameGeometry().intersects(window.frameGeometry()), "the dialog covers the window");
}
