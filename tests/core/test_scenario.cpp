// The page rules driven through the model's controls, as the window's user
// would drive them.
#include "core/document/scenario.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/text/text.h"

namespace velmora {
namespace {

// Answers the shrink question from a queue, in order, and counts the calls. With the queue empty
// it answers false, so a question a test did not prepare for cancels the shrinking.
class ScriptedQuestion : public ShrinkQuestion {
public:
    bool confirmShrink() override
    {
        ++asked;
        bool answer = answers.empty() ? false : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
    std::deque<bool> answers;
    int asked = 0;
};

// Keeps the order of the show and hide calls, so a test can tell hiding and showing again from no
// change at all.
class VisibilityLog : public DocumentView {
public:
    void pageListVisibilityChanged(bool visible) override { events.push_back(visible); }
    std::vector<bool> events;
};

class ScenarioRules : public testing::Test {
protected:
    ScenarioRules() { doc.setShrinkQuestion(&question); }

    // Pages 1..n, each holding "page k", with page `current` shown.
    void makePages(int n, int current)
    {
        // The count is set first so that each page exists before it is visited. Call this with no
        // more than n pages present: a lower count would raise the shrink question. Loops
        // therefore call newScenario() between rounds.
        doc.setPageCountBox(decimal(n));
        for (int k = 1; k <= n; ++k) {
            doc.setPageNumberBox(decimal(k));
            doc.setEditorText(u"page " + decimal(k));
        }
        doc.setPageNumberBox(decimal(current));
    }

    // The list as it looks with no headings: for n = 3, "1:", "2:", "3:".
    std::vector<std::u16string> bareEntries(int n)
    {
        std::vector<std::u16string> entries;
        for (int k = 1; k <= n; ++k)
            entries.push_back(decimal(k) + u":");
        return entries;
    }

    Document doc;
    ScriptedQuestion question;
};

TEST_F(ScenarioRules, StartUpHasOneEmptyPageAndNoSelection)
{
    const Scenario& s = doc.scenario();
    EXPECT_EQ(s.pageCount, 1);
    EXPECT_EQ(s.currentPage, 1);
    // Page k is stored at index k and slot 0 stays empty, so one page takes two strings.
    EXPECT_EQ(s.pageTexts, std::vector<std::u16string>(2));
    EXPECT_TRUE(s.currentFilePath.empty());
    EXPECT_EQ(doc.pageNumberBox(), u"1");
    EXPECT_EQ(doc.pageCountBox(), u"1");
    EXPECT_EQ(doc.pageList(), bareEntries(1));
    // Entries count from 0, and -1 means that none is selected.
    EXPECT_EQ(doc.selectedEntry(), -1);
    EXPECT_TRUE(doc.editorText().empty());
    EXPECT_FALSE(doc.isModified());
}

// The page does not change, yet the call still selects its entry: the selection goes from -1 to 0.
TEST_F(ScenarioRules, PreviousPageOnPageOneStaysAndSelectsItsEntry)
{
    doc.previousPage();
    EXPECT_EQ(doc.scenario().currentPage, 1);
    EXPECT_EQ(doc.pageNumberBox(), u"1");
    EXPECT_EQ(doc.selectedEntry(), 0);
}

TEST_F(ScenarioRules, PreviousPageShowsThePageBefore)
{
    makePages(3, 3);
    doc.previousPage();
    EXPECT_EQ(doc.scenario().currentPage, 2);
    EXPECT_EQ(doc.pageNumberBox(), u"2");
    EXPECT_EQ(doc.editorText(), u"page 2");
    EXPECT_EQ(doc.selectedEntry(), 1);
}

TEST_F(ScenarioRules, NextPageOnTheLastPageAppendsAnEmptyPage)
{
    makePages(3, 3);
    doc.nextPage();
    EXPECT_EQ(doc.scenario().pageCount, 4);
    EXPECT_EQ(doc.scenario().currentPage, 4);
    EXPECT_EQ(doc.pageList(), bareEntries(4));
    EXPECT_EQ(doc.pageCountBox(), u"4");
    EXPECT_EQ(doc.pageNumberBox(), u"4");
    EXPECT_TRUE(doc.editorText().empty());
    EXPECT_EQ(doc.selectedEntry(), 3);
    // Growing loses no text, so it asks nothing.
    EXPECT_EQ(question.asked, 0);
}

TEST_F(ScenarioRules, NextPageInsideTheScenarioOnlyMoves)
{
    makePages(3, 1);
    doc.nextPage();
    EXPECT_EQ(doc.scenario().pageCount, 3);
    EXPECT_EQ(doc.editorText(), u"page 2");
    EXPECT_EQ(doc.selectedEntry(), 1);
}

// The rule runs on each value the box passes through. "1" shows an existing page; "12" lies beyond
// the count of 3, so pages 4 to 12 are created empty and the last is shown.
TEST_F(ScenarioRules, TypingOneThenTwoShowsPageOneThenCreatesPagesUpToTwelve)
{
    makePages(3, 3);
    doc.setPageNumberBox(u"1");   // the box's text selected and "1" typed over it
    EXPECT_EQ(doc.scenario().currentPage, 1);
    EXPECT_EQ(doc.editorText(), u"page 1");
    EXPECT_EQ(doc.scenario().pageCount, 3);
    EXPECT_EQ(doc.selectedEntry(), 0);

    doc.setPageNumberBox(u"12");
    EXPECT_EQ(doc.scenario().currentPage, 12);
    EXPECT_EQ(doc.scenario().pageCount, 12);
    EXPECT_EQ(doc.pageCountBox(), u"12");
    EXPECT_EQ(doc.pageNumberBox(), u"12");
    EXPECT_TRUE(doc.editorText().empty());
    EXPECT_EQ(doc.selectedEntry(), 11);
    EXPECT_EQ(doc.pageList(), bareEntries(12));
    // Twelve pages and the unused slot 0.
    EXPECT_EQ(doc.scenario().pageTexts.size(), 13u);
    EXPECT_EQ(doc.scenario().pageTexts[3], u"page 3");
    EXPECT_TRUE(doc.scenario().pageTexts[4].empty());
    EXPECT_EQ(question.asked, 0);
}

// The box takes any text that rounds to a page number and rewrites it in plain form. A half goes
// to the even neighbour, so "2.5" is page 2; the count box refuses the same text.
TEST_F(ScenarioRules, PageNumberWithLeadingZeroOrBlanksIsShownCanonically)
{
    makePages(9, 1);
    doc.setPageNumberBox(u"07");   // an existing page: the entry's click rewrites the box
    EXPECT_EQ(doc.pageNumberBox(), u"7");
    EXPECT_EQ(doc.editorText(), u"page 7");
    doc.setPageNumberBox(u" 012 ");   // a new page: the count box's rule rewrites it
    EXPECT_EQ(doc.pageNumberBox(), u"12");
    EXPECT_EQ(doc.scenario().pageCount, 12);
    doc.setPageNumberBox(u"2.5");   // halves to even
    EXPECT_EQ(doc.pageNumberBox(), u"2");
    EXPECT_EQ(doc.editorText(), u"page 2");
}

TEST_F(ScenarioRules, ShrinkQuestionAnsweredOkErasesThePagesAbove)
{
    makePages(5, 5);
    // The heading lets the test see that an erased page loses its entry as well: page 5 later
    // comes back as a bare "5:".
    doc.acceptHeading(u"Five");   // entry 5 is selected
    VisibilityLog log;
    doc.setView(&log);
    question.answers = {true};
    doc.setPageCountBox(u"3");
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(doc.scenario().pageCount, 3);
    // Page 5 was shown and is erased, so the new last page is shown instead.
    EXPECT_EQ(doc.scenario().currentPage, 3);
    EXPECT_EQ(doc.pageList(), bareEntries(3));
    EXPECT_EQ(doc.pageNumberBox(), u"3");
    EXPECT_EQ(doc.pageCountBox(), u"3");
    EXPECT_EQ(doc.editorText(), u"page 3");
    EXPECT_EQ(doc.selectedEntry(), 2);
    EXPECT_EQ(doc.scenario().pageTexts, (std::vector<std::u16string>{u"", u"page 1", u"page 2", u"page 3"}));
    // The list is hidden once and shown once while the pages go.
    EXPECT_EQ(log.events, (std::vector<bool>{false, true}));
    EXPECT_TRUE(doc.pageListVisible());

    // The erased pages come back empty.
    doc.setPageCountBox(u"5");
    EXPECT_EQ(doc.pageList(), bareEntries(5));
    EXPECT_TRUE(doc.scenario().pageTexts[4].empty());
    EXPECT_TRUE(doc.scenario().pageTexts[5].empty());
    // `log` ends with this body while the document lives on in the fixture, so the pointer must be
    // dropped first.
    doc.setView(nullptr);
}

TEST_F(ScenarioRules, ShrinkQuestionAnsweredCancelRestoresTheBox)
{
    makePages(5, 5);
    // A copy, because `auto` drops the reference; a reference would compare the texts with
    // themselves.
    auto textsBefore = doc.scenario().pageTexts;
    question.answers = {false};
    doc.setPageCountBox(u"3");
    EXPECT_EQ(question.asked, 1);   // the restoring rule asks nothing more
    EXPECT_EQ(doc.pageCountBox(), u"5");
    EXPECT_EQ(doc.scenario().pageCount, 5);
    EXPECT_EQ(doc.scenario().currentPage, 5);
    EXPECT_EQ(doc.scenario().pageTexts, textsBefore);
    EXPECT_EQ(doc.pageList(), bareEntries(5));
    EXPECT_EQ(doc.editorText(), u"page 5");
}

// With nobody to ask, the answer counts as cancel and the old count goes back into the box.
TEST_F(ScenarioRules, WithoutAQuestionInstalledShrinkingIsCancelled)
{
    makePages(5, 2);
    doc.setShrinkQuestion(nullptr);
    doc.setPageCountBox(u"1");
    EXPECT_EQ(doc.pageCountBox(), u"5");
    EXPECT_EQ(doc.scenario().pageCount, 5);
}

// The new count, 4, still includes current page 2, so the page stays. Compare the shrink from 5 to
// 3, where the shown page itself is erased.
TEST_F(ScenarioRules, ShrinkingBelowTheCurrentPageKeepsTheCurrentPage)
{
    makePages(5, 2);
    question.answers = {true};
    doc.setPageCountBox(u"4");
    EXPECT_EQ(doc.scenario().currentPage, 2);
    EXPECT_EQ(doc.editorText(), u"page 2");
    EXPECT_EQ(doc.pageList(), bareEntries(4));
    EXPECT_EQ(doc.selectedEntry(), 1);
}

TEST_F(ScenarioRules, RaisingTheCountKeepsTheCurrentPage)
{
    makePages(3, 2);
    // A selection that reloading the editor would lose, so finding it unchanged below proves the
    // text was left alone.
    doc.setSelection(1, 2);
    doc.setPageCountBox(u"6");
    EXPECT_EQ(doc.pageList(), bareEntries(6));
    EXPECT_EQ(doc.scenario().pageCount, 6);
    EXPECT_EQ(doc.scenario().currentPage, 2);
    EXPECT_EQ(doc.pageNumberBox(), u"2");
    EXPECT_EQ(doc.editorText(), u"page 2");
    EXPECT_EQ(doc.selectionStart(), 1u);   // the editor was not reloaded
    EXPECT_EQ(doc.selectionLength(), 2u);
    EXPECT_EQ(question.asked, 0);
}

TEST_F(ScenarioRules, PageNumberTextsThatNameNoPageChangeNothing)
{
    // These are empty or not plain numbers, or fall outside 1 to 32767; "0.5" rounds to the even 0
    // and so names no page. The box keeps what was typed, since the user may be halfway through a
    // number.
    for (const char16_t* text : {u"", u"abc", u"-", u"0", u"-1", u"0.5", u"32768", u"99999", u"1e2"}) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(text)));
        makePages(3, 2);
        doc.setPageNumberBox(text);
        EXPECT_EQ(doc.pageNumberBox(), text);
        EXPECT_EQ(doc.scenario().currentPage, 2);
        EXPECT_EQ(doc.scenario().pageCount, 3);
        EXPECT_EQ(doc.editorText(), u"page 2");
        EXPECT_EQ(doc.pageList(), bareEntries(3));
        // Typing goes on into the page that stays current.
        doc.setEditorText(u"edited");
        EXPECT_EQ(doc.scenario().pageTexts[2], u"edited");
        // Back to one page, so that the next makePages() grows the scenario and asks nothing.
        doc.newScenario();
    }
}

TEST_F(ScenarioRules, PageCountTextsThatAreNoWholeCountChangeNothingAndAskNothing)
{
    // Unlike page numbers, counts are not rounded: "2.5" and "3.1" are refused. Both are lower
    // than 5, so a count of zero questions shows that the text is checked before anyone is asked.
    for (const char16_t* text : {u"", u"-", u"+", u"abc", u"2.5", u"3.1", u"0", u"-3", u"32768", u"99999"}) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(text)));
        makePages(5, 4);
        auto textsBefore = doc.scenario().pageTexts;
        doc.setPageCountBox(text);
        EXPECT_EQ(doc.pageCountBox(), text);
        EXPECT_EQ(doc.scenario().pageCount, 5);
        EXPECT_EQ(doc.scenario().currentPage, 4);
        EXPECT_EQ(doc.scenario().pageTexts, textsBefore);
        EXPECT_EQ(doc.pageList(), bareEntries(5));
        EXPECT_EQ(doc.editorText(), u"page 4");
        EXPECT_EQ(question.asked, 0);
        doc.newScenario();
    }
}

// Blanks around the number and a fraction of zero leave it whole, so " 4.0 " counts as 4.
TEST_F(ScenarioRules, WholeCountWrittenWithBlanksOrZeroFractionCounts)
{
    makePages(2, 1);
    doc.setPageCountBox(u" 4.0 ");
    EXPECT_EQ(doc.scenario().pageCount, 4);
    EXPECT_EQ(doc.pageList(), bareEntries(4));
}

TEST_F(ScenarioRules, RetypingTheCountDigitByDigitAsksAtTheFirstLowerValue)
{
    makePages(5, 1);
    // One answer is enough: the empty text asks nothing, and "12" raises the count.
    question.answers = {false};
    doc.setPageCountBox(u"");     // deleted: nothing
    doc.setPageCountBox(u"1");    // lower than 5: asked, cancelled, box back to "5"
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(doc.pageCountBox(), u"5");
    doc.setPageCountBox(u"12");
    EXPECT_EQ(doc.scenario().pageCount, 12);
}

// The step from four digits to five must show alike in both boxes and in the new entry.
TEST_F(ScenarioRules, NextPageFromPage9999CreatesPage10000)
{
    doc.setPageNumberBox(u"9999");
    ASSERT_EQ(doc.scenario().pageCount, 9999);
    doc.nextPage();
    EXPECT_EQ(doc.scenario().pageCount, 10000);
    EXPECT_EQ(doc.scenario().currentPage, 10000);
    EXPECT_EQ(doc.pageNumberBox(), u"10000");
    EXPECT_EQ(doc.pageCountBox(), u"10000");
    EXPECT_EQ(doc.pageList().size(), 10000u);
    EXPECT_EQ(doc.pageList().back(), u"10000:");
    EXPECT_EQ(doc.selectedEntry(), 9999);
}

// 32767 is the largest page number. The marker text shows that the page was neither replaced by a
// new one nor cleared.
TEST_F(ScenarioRules, NextPageOnThelargestPageDoesNothing)
{
    doc.setPageNumberBox(u"32767");
    doc.setEditorText(u"last");
    ASSERT_EQ(doc.scenario().pageCount, 32767);
    doc.nextPage();
    EXPECT_EQ(doc.scenario().pageCount, 32767);
    EXPECT_EQ(doc.scenario().currentPage, 32767);
    EXPECT_EQ(doc.pageNumberBox(), u"32767");
    EXPECT_EQ(doc.pageCountBox(), u"32767");
    EXPECT_EQ(doc.pageList().size(), 32767u);
    EXPECT_EQ(doc.editorText(), u"last");
}

// The number in an entry may have five digits: clicking "10000:x" must give page 10000 and not a
// shortened number, and the heading must come back as "x" alone.
TEST_F(ScenarioRules, FiveDigitEntryYieldsItsNumberAndHeading)
{
    doc.setPageNumberBox(u"10000");
    ASSERT_EQ(doc.selectedEntry(), 9999);
    ASSERT_TRUE(doc.acceptHeading(u"x"));
    EXPECT_EQ(doc.pageList()[9999], u"10000:x");
    doc.selectEntry(0);
    EXPECT_EQ(doc.pageNumberBox(), u"1");
    doc.selectEntry(9999);
    EXPECT_EQ(doc.pageNumberBox(), u"10000");
    EXPECT_EQ(doc.scenario().currentPage, 10000);
    EXPECT_EQ(doc.beginHeadingEdit(), u"x");
}

TEST_F(ScenarioRules, ClickingAnEntryShowsItsPage)
{
    makePages(4, 1);
    doc.selectEntry(2);
    EXPECT_EQ(doc.scenario().currentPage, 3);
    EXPECT_EQ(doc.pageNumberBox(), u"3");
    EXPECT_EQ(doc.editorText(), u"page 3");
    // Four entries have the indexes 0 to 3, so 7 is ignored and the selection stays.
    doc.selectEntry(7);   // no such entry
    EXPECT_EQ(doc.selectedEntry(), 2);
    EXPECT_EQ(doc.scenario().currentPage, 3);
}

// Clearing the box leaves page 3 shown and its entry selected. Choosing that entry again must
// still run the rule, as nothing else would refill the box; a shortcut for an unchanged selection
// would break this.
TEST_F(ScenarioRules, SelectingTheSelectedEntryAgainRunsItsRule)
{
    makePages(4, 3);
    ASSERT_EQ(doc.selectedEntry(), 2);
    doc.setPageNumberBox(u"");   // the user cleared the box
    doc.selectEntry(2);
    EXPECT_EQ(doc.pageNumberBox(), u"3");
}

TEST_F(ScenarioRules, HeadingDialogSetsAndChangesTheHeading)
{
    makePages(3, 3);
    EXPECT_EQ(doc.beginHeadingEdit(), u"");
    EXPECT_TRUE(doc.acceptHeading(u"Opening"));
    EXPECT_EQ(doc.pageList()[2], u"3:Opening");
    EXPECT_EQ(doc.beginHeadingEdit(), u"Opening");
    EXPECT_FALSE(doc.acceptHeading(u""));   // refused: a heading cannot be removed
    EXPECT_EQ(doc.pageList()[2], u"3:Opening");
    EXPECT_TRUE(doc.acceptHeading(u"Act 1: the road"));
    EXPECT_EQ(doc.pageList()[2], u"3:Act 1: the road");
    // A colon inside the heading never ends the page number.
    EXPECT_EQ(doc.beginHeadingEdit(), u"Act 1: the road");
    // Leaves the page and returns, to check that the number is still read correctly from an entry
    // whose heading holds a colon.
    doc.selectEntry(0);
    doc.selectEntry(2);
    EXPECT_EQ(doc.pageNumberBox(), u"3");
}

// At start-up no entry is selected, so there is none to take the heading: it is refused and the
// list stays bare.
TEST_F(ScenarioRules, HeadingNeedsASelectedEntry)
{
    EXPECT_EQ(doc.beginHeadingEdit(), u"");
    EXPECT_FALSE(doc.acceptHeading(u"x"));
    EXPECT_EQ(doc.pageList(), bareEntries(1));
}

// The count is 1 before and after, so clearing the text must not depend on a change of count. Slot
// 1 must also remain for the typing that follows.
TEST_F(ScenarioRules, NewScenarioOnOnePageLeavesAnEditablePage)
{
    doc.setEditorText(u"draft");
    doc.newScenario();
    EXPECT_TRUE(doc.editorText().empty());
    EXPECT_EQ(doc.scenario().pageTexts, std::vector<std::u16string>(2));
    doc.setEditorText(u"again");
    EXPECT_EQ(doc.scenario().pageTexts[1], u"again");
}

TEST_F(ScenarioRules, NewScenarioOnManyPagesLeavesTheStartUpState)
{
    makePages(6, 4);
    doc.acceptHeading(u"Four");
    doc.setCurrentFilePath(u"/tmp/story.ssf");
    doc.newScenario();
    const Scenario& s = doc.scenario();
    EXPECT_EQ(s.pageCount, 1);
    EXPECT_EQ(s.currentPage, 1);
    EXPECT_EQ(s.pageTexts, std::vector<std::u16string>(2));
    EXPECT_TRUE(s.currentFilePath.empty());
    EXPECT_EQ(doc.pageNumberBox(), u"1");
    EXPECT_EQ(doc.pageCountBox(), u"1");
    EXPECT_EQ(doc.pageList(), bareEntries(1));
    EXPECT_EQ(doc.selectedEntry(), -1);
    EXPECT_TRUE(doc.editorText().empty());
    // Starting anew drops five pages without the shrink question, which belongs to the count box.
    EXPECT_EQ(question.asked, 0);
}

// The text goes into the page on each change, not when the page is left, and its \r\n comes back
// unchanged.
TEST_F(ScenarioRules, TypedTextIsStoredAtOnceAndComesBack)
{
    makePages(2, 1);
    doc.setEditorText(u"first line\r\nsecond");
    EXPECT_EQ(doc.scenario().pageTexts[1], u"first line\r\nsecond");
    doc.nextPage();
    EXPECT_EQ(doc.editorText(), u"page 2");
    doc.previousPage();
    EXPECT_EQ(doc.editorText(), u"first line\r\nsecond");
}

TEST_F(ScenarioRules, ReplaceSelectionInsertsAndLeavesTheCaretAfter)
{
    doc.setEditorText(u"ab\r\ncd");
    // Position 4 is just after "ab\r\n", as \r and \n count as one unit each. The inserted text
    // has 12 units, so the caret ends at 16.
    doc.setSelection(4, 0);
    doc.replaceSelection(u"***一時停止***\r\n");
    EXPECT_EQ(doc.editorText(), u"ab\r\n***一時停止***\r\ncd");
    EXPECT_EQ(doc.selectionStart(), 4u + 12u);
    EXPECT_EQ(doc.selectionLength(), 0u);
    EXPECT_EQ(doc.caretPosition(), 16u);
    EXPECT_EQ(doc.scenario().pageTexts[1], doc.editorText());

    // With a selection the text replaces it: "ab" gives way to "X" and the caret stands at 1,
    // after the new text.
    doc.setSelection(0, 2);
    EXPECT_EQ(doc.selectedText(), u"ab");
    doc.replaceSelection(u"X");
    EXPECT_EQ(doc.editorText(), u"X\r\n***一時停止***\r\ncd");
    EXPECT_EQ(doc.caretPosition(), 1u);
    EXPECT_EQ(doc.scenario().pageTexts[1], doc.editorText());
}

TEST_F(ScenarioRules, UserEditKeepsTheWidgetsCaretAndStoresThePage)
{
    makePages(2, 2);
    doc.applyUserEdit(u"page 2!", 7, 0);
    EXPECT_EQ(doc.scenario().pageTexts[2], u"page 2!");
    EXPECT_EQ(doc.caretPosition(), 7u);
    // Positions past the end are pulled back to it: 5 becomes 2 in a text of two units, leaving a
    // bare caret.
    doc.applyUserEdit(u"ab", 5, 5);
    EXPECT_EQ(doc.selectionStart(), 2u);
    EXPECT_EQ(doc.selectionLength(), 0u);
}

TEST_F(ScenarioRules, SelectionIsClampedToTheText)
{
    doc.setEditorText(u"abc");
    // From 2 only one unit is left, so a length of 10 becomes 1. A start of 10 becomes 3, the end,
    // with nothing left to select.
    doc.setSelection(2, 10);
    EXPECT_EQ(doc.selectionStart(), 2u);
    EXPECT_EQ(doc.selectionLength(), 1u);
    doc.setSelection(10, 1);
    EXPECT_EQ(doc.selectionStart(), 3u);
    EXPECT_EQ(doc.selectionLength(), 0u);
}

TEST_F(ScenarioRules, SettingTheSameTextRunsNothing)
{
    // Counts the callbacks that a change of text, box or selection could cause; one running in
    // vain would show up as a number above zero.
    struct Counter : DocumentView {
        void editorChanged() override { ++changes; }
        void pageNumberBoxChanged() override { ++changes; }
        void pageCountBoxChanged() override { ++changes; }
        void pageListSelectionChanged() override { ++changes; }
        int changes = 0;
    } counter;
    makePages(3, 2);
    doc.setSelection(1, 1);
    // Attached only after the setup, so just the three calls that repeat present values are
    // counted.
    doc.setView(&counter);
    doc.setEditorText(u"page 2");
    doc.setPageNumberBox(u"2");
    doc.setPageCountBox(u"3");
    EXPECT_EQ(counter.changes, 0);
    EXPECT_EQ(doc.selectionStart(), 1u);   // the editor kept its selection
    // The counter is local to this body, so the document must let go of it before it ends.
    doc.setView(nullptr);
}

} // namespace
} // namespace velmora
