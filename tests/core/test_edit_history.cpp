// The document's one history, driven as the window drives it: scripted
// sequences of typing, insertion, page switches, replace-all, page deletion,
// a new scenario, and undo and redo, with the page texts, the entries and the
// page shown after every action.
#include "core/document/scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/text.h"

namespace velmora {
namespace {

// Drives a Document through scripted edits and compares what it shows after every one. A Sequence
// lists Steps, each an Action that perform turns into document calls and the After state it must
// lead to; the steps share one document, so each starts from what the earlier ones left. Further
// tests cover the modified flag, loading, restructure undo, scenario copies and the change stamps.
// The last test works on EditHistory alone.
enum class Act {
    Type,          // arg typed one character at a time at the caret, as a widget reports it
    Backspace,     // n characters deleted before the caret
    Caret,         // the caret put at n
    Insert,        // arg inserted as a command is (replaceSelection)
    Page,          // page n chosen in the list
    Next,          // 次のページ
    Count,         // arg typed into the page-count box (shrinking is confirmed)
    Heading,       // page's heading set to arg from the list
    ReplaceAll,    // every "X" replaced by arg on every page
    DeletePage,    // the current page deleted
    MoveUp,        // the current page moved up
    NewScenario,
    Undo,          // n times
    Redo,          // n times
};

struct Action {
    Act act;
    std::u16string arg;
    // A count, a caret position or a page number, depending on the act. The default of 1 makes a
    // plain Undo or Redo a single one.
    int n = 1;
};

struct After {
    std::vector<std::u16string> texts;   // pages 1..n
    int page;                            // the page shown
    // Empty means not checked, so a row cannot use it to demand an empty list.
    std::vector<std::u16string> entries = {};   // checked when given
    // Position 0 is a real caret place, hence -1 for not checked.
    int caret = -1;                      // checked when given
};

struct Step {
    Action action;
    After after;
};

struct Sequence {
    // Says what the steps show. It is not used as the test name, because GoogleTest refuses spaces
    // and punctuation there.
    const char* name;
    std::vector<Step> steps;
};

// Agrees to every shrink, so that setting the page count from 3 to 1 goes through without a window
// to ask in.
class YesToShrink : public ShrinkQuestion {
public:
    bool confirmShrink() override { return true; }
};

// Three pages: "aX" / "b" / "***ページ移動：2***", page 1 shown.
void start(Document& doc)
{
    // The vectors given here begin with page 1 at index 0, unlike scenario().pageTexts, where page
    // 1 is at index 1.
    doc.loadScenario({{u"1:", u"2:", u"3:"}, {u"aX", u"b", u"***ページ移動：2***"}}, u"");
}

// Hands over the whole new text for each character, reading text and caret afresh from the
// document. Typing "xyz" at 0 is thus three separate edits ending in "xyzaX" with the caret at 3;
// joining them into one step is left to the document, and that is what the sequences test.
void type(Document& doc, std::u16string_view text)
{
    for (char16_t c : text) {
        std::u16string now = doc.editorText();
        const std::size_t at = doc.caretPosition();
        now.insert(at, 1, c);
        doc.applyUserEdit(std::move(now), at + 1, 0);
    }
}

void backspace(Document& doc, int n)
{
    for (int k = 0; k < n; ++k) {
        std::u16string now = doc.editorText();
        const std::size_t at = doc.caretPosition();
        // At the start of the text there is nothing to delete, and at - 1 would wrap round to a
        // huge index.
        if (at == 0)
            return;
        now.erase(at - 1, 1);
        doc.applyUserEdit(std::move(now), at - 1, 0);
    }
}

void replaceEveryX(Document& doc, const std::u16string& by)
{
    std::vector<std::pair<int, std::u16string>> texts;
    for (int page = 1; page <= doc.scenario().pageCount; ++page) {
        std::u16string text = doc.scenario().pageTexts[static_cast<std::size_t>(page)];
        // The search goes on behind the inserted text. Replacing in "aX" by "yy" finds X at 1,
        // gives "ayy" and continues at 3; starting again at the same place would never end if the
        // replacement held an X itself.
        for (std::size_t at = text.find(u'X'); at != std::u16string::npos; at = text.find(u'X', at + by.size()))
            text.replace(at, 1, by);
        texts.emplace_back(page, text);
    }
    // All pages go in with one call, changed or not, so that the replacement is one step. A call
    // for each page would need several undos.
    doc.replacePageTexts(texts);
}

void perform(Document& doc, const Action& a)
{
    switch (a.act) {
    case Act::Type: type(doc, a.arg); break;
    case Act::Backspace: backspace(doc, a.n); break;
    case Act::Caret: doc.setSelection(static_cast<std::size_t>(a.n), 0); break;
    case Act::Insert: doc.replaceSelection(a.arg); break;
    // Scripts name pages from 1, while the list's entries count from 0.
    case Act::Page: doc.selectEntry(a.n - 1); break;
    case Act::Next: doc.nextPage(); break;
    case Act::Count: doc.setPageCountBox(a.arg); break;
    // Affects the page shown, so a script chooses its page first.
    case Act::Heading:
        doc.beginHeadingEdit();
        doc.acceptHeading(a.arg);
        break;
    case Act::ReplaceAll: replaceEveryX(doc, a.arg); break;
    case Act::DeletePage: doc.restructurePages(Restructure::Delete); break;
    case Act::MoveUp: doc.restructurePages(Restructure::MoveUp); break;
    case Act::NewScenario: doc.newScenario(); break;
    // The results are ignored on purpose: scripts also undo when nothing is left and expect the
    // state to stay as it was.
    case Act::Undo:
        for (int k = 0; k < a.n; ++k)
            doc.undo();
        break;
    case Act::Redo:
        for (int k = 0; k < a.n; ++k)
            doc.redo();
        break;
    }
}

std::vector<std::u16string> pages(const Document& doc)
{
    const auto& texts = doc.scenario().pageTexts;
    // Leaves out index 0, which belongs to no page.
    return {texts.begin() + 1, texts.end()};
}

// These constants and Jump must stay above Sequences. Objects in one file are initialized in the
// order they are written, and the table copies them.
const Action Undo{Act::Undo, u""};
const Action Redo{Act::Redo, u""};
// Only the state after the last of the n undos is compared, not those in between.
Action undo(int n) { return {Act::Undo, u"", n}; }
Action redo(int n) { return {Act::Redo, u"", n}; }

// Page 3 refers to page 2, so page operations show up in its text: moving page 2 up turns the
// target into 1.
const std::u16string Jump = u"***ページ移動：2***";

// Every sequence starts from the three pages of start. To follow one, take the page count: 次のページ
// shows page 2, the count 1 leaves only "aX", and undo brings back both lost pages and page 2 as
// the page shown. The count 5 then adds two empty pages, undo removes them and redo adds them
// again. In the sequence on a new edit after undo, typing "1" is undone and "2" inserted; redo
// then changes nothing, because the step with "1" was dropped.
const Sequence Sequences[] = {
    {"consecutive typing is one step; the caret goes back where it was",
     {{{Act::Type, u"xyz"}, {{u"xyzaX", u"b", Jump}, 1, {}, 3}},
      {Undo, {{u"aX", u"b", Jump}, 1, {}, 0}},
      {Redo, {{u"xyzaX", u"b", Jump}, 1, {}, 3}}}},
    {"moving the caret ends a typing step",
     {{{Act::Type, u"p"}, {{u"paX", u"b", Jump}, 1}},
      {{Act::Caret, u"", 3}, {{u"paX", u"b", Jump}, 1}},
      {{Act::Type, u"q"}, {{u"paXq", u"b", Jump}, 1}},
      {Undo, {{u"paX", u"b", Jump}, 1, {}, 3}},
      {Undo, {{u"aX", u"b", Jump}, 1, {}, 0}}}},
    {"backspacing is one step and comes back whole",
     {{{Act::Caret, u"", 2}, {{u"aX", u"b", Jump}, 1}},
      {{Act::Backspace, u"", 2}, {{u"", u"b", Jump}, 1}},
      {Undo, {{u"aX", u"b", Jump}, 1, {}, 2}}}},
    {"an inserted command is its own step after typing",
     {{{Act::Type, u"t"}, {{u"taX", u"b", Jump}, 1}},
      {{Act::Insert, u"***一時停止***\r\n"}, {{u"t***一時停止***\r\naX", u"b", Jump}, 1}},
      {Undo, {{u"taX", u"b", Jump}, 1, {}, 1}},
      {Undo, {{u"aX", u"b", Jump}, 1}},
      {redo(2), {{u"t***一時停止***\r\naX", u"b", Jump}, 1}}}},
    {"undoing a step made on another page shows that page",
     {{{Act::Page, u"", 2}, {{u"aX", u"b", Jump}, 2}},
      {{Act::Type, u"B"}, {{u"aX", u"Bb", Jump}, 2}},
      {{Act::Page, u"", 1}, {{u"aX", u"Bb", Jump}, 1}},
      {Undo, {{u"aX", u"b", Jump}, 2, {}, 0}},
      {{Act::Page, u"", 3}, {{u"aX", u"b", Jump}, 3}},
      {Redo, {{u"aX", u"Bb", Jump}, 2, {}, 1}}}},
    {"replace-all is one step over every page, undone without moving",
     {{{Act::Page, u"", 2}, {{u"aX", u"b", Jump}, 2}},
      {{Act::Type, u"X"}, {{u"aX", u"Xb", Jump}, 2}},
      {{Act::ReplaceAll, u"yy"}, {{u"ayy", u"yyb", Jump}, 2, {}, 2}},
      {Undo, {{u"aX", u"Xb", Jump}, 2}},
      {Undo, {{u"aX", u"b", Jump}, 2}},
      {redo(2), {{u"ayy", u"yyb", Jump}, 2}}}},
    {"a deleted page comes back with its jumps; the jump to it became ?",
     {{{Act::Page, u"", 3}, {{u"aX", u"b", Jump}, 3}},
      {{Act::DeletePage, u""}, {{u"aX", u"b"}, 2, {u"1:", u"2:"}}},
      {{Act::Page, u"", 1}, {{u"aX", u"b"}, 1}},
      {Undo, {{u"aX", u"b", Jump}, 3, {u"1:", u"2:", u"3:"}}},
      {Redo, {{u"aX", u"b"}, 2, {u"1:", u"2:"}}}}},
    {"a page that jumps to the deleted one gets ? and gets its target back",
     {{{Act::Page, u"", 2}, {{u"aX", u"b", Jump}, 2}},
      {{Act::DeletePage, u""}, {{u"aX", u"***ページ移動：?***"}, 2}},
      {Undo, {{u"aX", u"b", Jump}, 2}}}},
    {"growing and shrinking the page count are steps; the shrink gives the pages back",
     {{{Act::Next, u""}, {{u"aX", u"b", Jump}, 2}},
      {{Act::Count, u"1"}, {{u"aX"}, 1, {u"1:"}}},
      {Undo, {{u"aX", u"b", Jump}, 2, {u"1:", u"2:", u"3:"}}},
      {{Act::Count, u"5"}, {{u"aX", u"b", Jump, u"", u""}, 2}},
      {Undo, {{u"aX", u"b", Jump}, 2}},
      {Redo, {{u"aX", u"b", Jump, u"", u""}, 2, {u"1:", u"2:", u"3:", u"4:", u"5:"}}}}},
    {"next page beyond the last adds a page; undo takes it away",
     {{{Act::Page, u"", 3}, {{u"aX", u"b", Jump}, 3}},
      {{Act::Next, u""}, {{u"aX", u"b", Jump, u""}, 4, {u"1:", u"2:", u"3:", u"4:"}}},
      {{Act::Type, u"d"}, {{u"aX", u"b", Jump, u"d"}, 4}},
      {undo(2), {{u"aX", u"b", Jump}, 3, {u"1:", u"2:", u"3:"}}},
      {redo(2), {{u"aX", u"b", Jump, u"d"}, 4}}}},
    {"a heading and a move are steps",
     {{{Act::Page, u"", 2}, {{u"aX", u"b", Jump}, 2}},
      {{Act::Heading, u"山"}, {{u"aX", u"b", Jump}, 2, {u"1:", u"2:山", u"3:"}}},
      {{Act::MoveUp, u""}, {{u"b", u"aX", u"***ページ移動：1***"}, 1, {u"1:山", u"2:", u"3:"}}},
      {Undo, {{u"aX", u"b", Jump}, 2, {u"1:", u"2:山", u"3:"}}},
      {Undo, {{u"aX", u"b", Jump}, 2, {u"1:", u"2:", u"3:"}}}}},
    {"a new edit after undo drops what redo would have brought back",
     {{{Act::Type, u"1"}, {{u"1aX", u"b", Jump}, 1}},
      {Undo, {{u"aX", u"b", Jump}, 1}},
      {{Act::Insert, u"2"}, {{u"2aX", u"b", Jump}, 1}},
      {Redo, {{u"2aX", u"b", Jump}, 1}},
      {Undo, {{u"aX", u"b", Jump}, 1}},
      {undo(3), {{u"aX", u"b", Jump}, 1}}}},
    {"a new scenario starts an empty history",
     {{{Act::Type, u"z"}, {{u"zaX", u"b", Jump}, 1}},
      {{Act::NewScenario, u""}, {{u""}, 1}},
      {Undo, {{u""}, 1}},
      {Redo, {{u""}, 1}}}},
};

class HistorySequence : public testing::TestWithParam<Sequence> {};

TEST_P(HistorySequence, ShowsTheScenarioAndPageAfterEachAction)
{
    const Sequence& sequence = GetParam();
    Document doc;
    YesToShrink yes;
    // Has to be in place before the steps run, since some of them shrink the page count.
    doc.setShrinkQuestion(&yes);
    start(doc);
    int number = 0;
    for (const Step& step : sequence.steps) {
        ++number;
        perform(doc, step.action);
        // The checks are the same for each action, so a failure needs the action's number, counted
        // from 1, to be found in the script.
        SCOPED_TRACE(testing::Message() << "action " << number);
        EXPECT_EQ(pages(doc), step.after.texts);
        EXPECT_EQ(doc.scenario().currentPage, step.after.page);
        // The boxes, the list and the editor are checked beside the scenario itself, so an undo
        // that restores the data but leaves a stale display fails as well.
        EXPECT_EQ(doc.pageNumberBox(), decimal(step.after.page));
        EXPECT_EQ(doc.pageCountBox(), decimal(static_cast<long long>(step.after.texts.size())));
        // An opened scenario selects no entry until the author goes to a page.
        EXPECT_TRUE(doc.selectedEntry() == -1 || doc.selectedEntry() == step.after.page - 1);
        // After.texts starts with page 1 at index 0, hence the - 1.
        EXPECT_EQ(doc.editorText(), step.after.texts[static_cast<std::size_t>(step.after.page) - 1]);
        EXPECT_EQ(doc.pageList().size(), step.after.texts.size());
        if (!step.after.entries.empty())
            EXPECT_EQ(doc.pageList(), step.after.entries);
        if (step.after.caret >= 0)
            EXPECT_EQ(doc.caretPosition(), static_cast<std::size_t>(step.after.caret));
    }
}

INSTANTIATE_TEST_SUITE_P(Scripted, HistorySequence, testing::ValuesIn(Sequences),
                         [](const testing::TestParamInfo<Sequence>& info) {
                             // The index follows the order of the table, so inserting a sequence
                             // renumbers the later tests.
                             return "Sequence" + std::to_string(info.index);
                         });

// The text runs from "aX" to "aaX", which is marked as saved, then to "abaX" and "cabaX". The
// first undo gives "abaX" and the second "aX", because both typed letters form one step; the saved
// "aaX" is never passed on the way. After the redo "abaX" is marked as saved instead, and undoing
// the "d" leads back to exactly that state, so the flag clears.
TEST(History, UndoingBackToTheSavedStateIsUnmodified)
{
    Document doc;
    start(doc);
    type(doc, u"a");
    doc.setModified(false);
    type(doc, u"b");   // continues the saved step: a new state
    EXPECT_TRUE(doc.isModified());
    // Ends the typing step, so that "c" is undone by itself.
    doc.setSelection(0, 0);
    doc.replaceSelection(u"c");
    doc.undo();
    EXPECT_TRUE(doc.isModified());
    doc.undo();
    EXPECT_TRUE(doc.isModified());   // "a" alone was saved, "ab" merged into one step
    doc.redo();
    doc.setModified(false);
    doc.replaceSelection(u"d");
    EXPECT_TRUE(doc.isModified());
    doc.undo();
    EXPECT_FALSE(doc.isModified());
    doc.redo();
    EXPECT_TRUE(doc.isModified());
}

// A replacement that changed only pages other than the one shown is undone
// and redone on the first page it changed, its change selected; one that
// changed the page shown stays there.
TEST(History, AReplacementElsewhereIsShownWhereItChanged)
{
    Document doc;
    doc.loadScenario({{u"1:", u"2:", u"3:", u"4:"}, {u"a", u"b", u"c", u"x晴れx"}}, u"");
    doc.selectEntry(1);
    ASSERT_TRUE(doc.replacePageTexts({{4, u"x曇りのちx"}}));
    EXPECT_EQ(doc.scenario().currentPage, 2);   // the replacement itself moves nowhere
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.scenario().currentPage, 4);
    EXPECT_EQ(doc.editorText(), u"x晴れx");
    EXPECT_EQ(doc.selectionStart(), 1u);
    EXPECT_EQ(doc.selectionLength(), 2u);
    doc.selectEntry(0);
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(doc.scenario().currentPage, 4);
    EXPECT_EQ(doc.selectionStart(), 1u);
    EXPECT_EQ(doc.selectionLength(), 4u);

    doc.selectEntry(1);
    ASSERT_TRUE(doc.replacePageTexts({{2, u"B"}, {3, u"C"}}));
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.scenario().currentPage, 2);
}

TEST(History, OpeningAFileStartsAnEmptyHistory)
{
    Document doc;
    start(doc);
    type(doc, u"old");
    ASSERT_TRUE(doc.canUndo());
    doc.loadScenario({{u"1:"}, {u"new"}}, u"/tmp/b.ssf");
    EXPECT_FALSE(doc.canUndo());
    // With nothing to undo the call reports false and leaves the new file's text alone.
    EXPECT_FALSE(doc.undo());
    EXPECT_EQ(doc.editorText(), u"new");
}

// Restructure undo works only while the page operation is the newest step. Typing "e" puts a step
// on top, so it is refused; once ordinary undo has taken the typing back, it is available again
// and removes the inserted page.
TEST(History, RestructureUndoIsAViewOfTheNewestStep)
{
    Document doc;
    start(doc);
    ASSERT_TRUE(doc.restructurePages(Restructure::InsertAfter));
    EXPECT_TRUE(doc.canUndoRestructure());
    type(doc, u"e");
    EXPECT_FALSE(doc.canUndoRestructure());
    EXPECT_FALSE(doc.undoRestructure());
    doc.undo();
    EXPECT_TRUE(doc.undoRestructure());
    EXPECT_EQ(pages(doc), (std::vector<std::u16string>{u"aX", u"b", Jump}));
}

TEST(History, APageSwitchCopiesNoWholeScenario)
{
    Document doc;
    std::vector<std::u16string> entries, texts;
    for (int k = 1; k <= 500; ++k) {
        entries.push_back(decimal(k) + u":");
        texts.push_back(u"page " + decimal(k));
    }
    doc.loadScenario({entries, texts}, u"");
    // The counter belongs to the class, not to this document, so only its growth from here on says
    // anything.
    const std::size_t before = Document::scenarioCopies();
    for (int k = 0; k < 50; ++k) {
        // Visits fifty different pages, entries 0, 7, 14 up to 343, so every round is a real
        // switch followed by an edit on another page.
        doc.selectEntry(k * 7 % 500);
        type(doc, u"x");
        // The queries are part of the measurement: asking whether something can be undone must not
        // copy the scenario either.
        doc.canUndoRestructure();
        doc.canUndo();
    }
    EXPECT_EQ(Document::scenarioCopies(), before);
}

TEST(History, StampsNameTheChangedPagesOnly)
{
    Document doc;
    start(doc);
    // Both stamps are taken after loading, so only the edits below can exceed them.
    const std::uint64_t seen = doc.changeStamp();
    const std::uint64_t structure = doc.structureStamp();
    // Entry 1 is page 2, whose stamp is at index 2.
    doc.selectEntry(1);
    type(doc, u"q");
    EXPECT_EQ(doc.structureStamp(), structure);
    EXPECT_GT(doc.pageStamps()[2], seen);
    EXPECT_LE(doc.pageStamps()[1], seen);
    EXPECT_LE(doc.pageStamps()[3], seen);
    // Entry 2 is the last page, so the next page has to be added. That changes the structure, and
    // the stamps then number five: the slot at index 0 and four pages.
    doc.selectEntry(2);
    doc.nextPage();
    EXPECT_GT(doc.structureStamp(), structure);
    EXPECT_EQ(doc.pageStamps().size(), 5u);
}

// What pagesChangedSince answers must be what a walk over the stamps finds,
// for stamps inside its short record and older than it, across a change of
// the page count, undo and replace-all.
TEST(History, ChangedPagesSinceAStampMatchTheStamps)
{
    Document doc;
    std::vector<std::u16string> entries, texts;
    for (int k = 1; k <= 600; ++k) {
        entries.push_back(decimal(k) + u":");
        texts.push_back(u"page " + decimal(k));
    }
    doc.loadScenario({entries, texts}, u"");
    // The slow reference answer: every page whose stamp is newer than the given one, in ascending
    // order. pagesChangedSince must give the same pages in the same order.
    const auto walk = [&](std::uint64_t stamp) {
        std::vector<int> pages;
        for (std::size_t page = 1; page < doc.pageStamps().size(); ++page)
            if (doc.pageStamps()[page] > stamp)
                pages.push_back(static_cast<int>(page));
        return pages;
    };
    std::vector<std::uint64_t> seen = {0, doc.changeStamp()};
    // Asks again for every stamp collected so far, so old stamps are tested against later changes
    // too. A failed ASSERT leaves only this lambda, not the test.
    const auto expectAll = [&] {
        for (std::uint64_t stamp : seen)
            ASSERT_EQ(doc.pagesChangedSince(stamp), walk(stamp)) << "since " << stamp;
    };
    // Typing on one page many times over, then on many pages (more than the
    // record keeps), coming back to earlier ones.
    for (int k = 0; k < 5; ++k)
        type(doc, u"a");
    seen.push_back(doc.changeStamp());
    for (int k = 0; k < 400; ++k) {
        // 37 and 600 share no factor, so the 400 rounds reach 400 different pages in scattered
        // order. Page 1, typed on before, is the first of them.
        doc.selectEntry(k * 37 % 600);
        type(doc, u"x");
        // Collects eight stamps, at k = 0, 50 and so on up to 350, spread from old to recent.
        if (k % 50 == 0)
            seen.push_back(doc.changeStamp());
    }
    expectAll();
    doc.undo();
    seen.push_back(doc.changeStamp());
    doc.selectEntry(3);
    type(doc, u"y");
    expectAll();
    ASSERT_TRUE(doc.replacePageTexts({{2, u"two"}, {590, u"last but ten"}}));
    expectAll();
    // The newest stamp has nothing after it, so the answer is empty; the comparison is strict.
    EXPECT_EQ(doc.pagesChangedSince(doc.changeStamp()), std::vector<int>());
    // Changes the page count, so the pages behind the new one move to other numbers while older
    // stamps are still asked about.
    ASSERT_TRUE(doc.restructurePages(Restructure::InsertAfter));
    seen.push_back(doc.changeStamp());
    doc.selectEntry(10);
    type(doc, u"z");
    expectAll();
    // The last stamp was taken after the insertion, so only the typing on entry 10, which is page
    // 11, counts.
    EXPECT_EQ(doc.pagesChangedSince(seen.back()), std::vector<int>{11});
}

} // namespace
} // namespace velmora

namespace velmora {
namespace {

// Builds a step of one operation that only adds text; fields not set here keep their defaults.
EditStep typedAt(std::size_t position, std::u16string text, StepKind kind = StepKind::Typing)
{
    EditStep step;
    step.kind = kind;
    PageOp op;
    op.position = position;
    op.after = std::move(text);
    step.ops.push_back(std::move(op));
    return step;
}

// Characters folded into one step weigh what they hold, so that a long day of
// typing does not push older steps out before the history is full.
TEST(History, TypingFoldedIntoOneStepWeighsWhatItHolds)
{
    EditHistory history;
    history.push(typedAt(0, u"a"));
    // Each character alone weighs its overhead too; folded in, only itself.
    const std::size_t typed = EditHistory::WeightLimit / 9 + 1;
    for (std::size_t k = 1; k < typed; ++k)
        ASSERT_TRUE(history.mergeTyping(typedAt(k, u"a")));
    // A step of another kind, pushed rather than merged, gives the history a reason to drop the
    // typing step if it weighs too much.
    history.push(typedAt(typed, u"b", StepKind::Edit));
    EXPECT_EQ(history.size(), 2u);
    // Two steps back lead to before the typing, which makes the typing step the next to redo. Its
    // text must still hold every character.
    ASSERT_NE(history.stepBack(), nullptr);
    ASSERT_NE(history.stepBack(), nullptr);
    EXPECT_EQ(history.nextRedo()->ops.front().after.size(), typed);
}

} // namespace
} // namespace velmora
