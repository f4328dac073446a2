// Replacing the scenario by a file's contents, the data a save writes, jumping
// to a page line, and the record of changes.
#include "core/document/scenario.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/text/text.h"

namespace velmora {
namespace {

// Exercises Document through its public calls: the tests load small scenarios or edit a new one,
// act, and read back the pages, boxes, list selection and modified mark. A question that says yes
// and counts its calls shows whether the user was consulted, and a view that counts focus requests
// shows whether the editor was asked to take the focus.
class AlwaysOk : public ShrinkQuestion {
public:
    bool confirmShrink() override
    {
        ++asked;
        return true;
    }
    int asked = 0;
};

class FocusLog : public DocumentView {
public:
    void editorFocusRequested() override { ++focus; }
    int focus = 0;
};

ScenarioData twoPages()
{
    return {{u"1:序章", u"2:"}, {u"こんにちは\r\n***一時停止***\r\n", u""}};
}

// Goes through the page number box, as typing there does. A number past the last page changes the
// scenario, as the Modified table shows, so this can do more than move.
void goToPage(Document& doc, int page)
{
    doc.setPageNumberBox(decimal(page));
}

TEST(LoadScenario, ShowsPageOneWithTheFilesEntriesAndTexts)
{
    Document doc;
    doc.loadScenario(twoPages(), u"/tmp/story.ssf");
    const Scenario& s = doc.scenario();
    EXPECT_EQ(s.pageCount, 2);
    EXPECT_EQ(s.currentPage, 1);
    EXPECT_EQ(s.currentFilePath, u"/tmp/story.ssf");
    EXPECT_EQ(s.pageTexts, (std::vector<std::u16string>{u"", u"こんにちは\r\n***一時停止***\r\n", u""}));
    EXPECT_EQ(doc.pageList(), (std::vector<std::u16string>{u"1:序章", u"2:"}));
    EXPECT_EQ(doc.editorText(), s.pageTexts[1]);
    EXPECT_EQ(doc.pageNumberBox(), u"1");
    EXPECT_EQ(doc.pageCountBox(), u"2");
    EXPECT_FALSE(doc.isModified());
}

TEST(LoadScenario, FromPageOneLeavesNoEntrySelected)
{
    Document doc;
    doc.selectEntry(0);
    // Entry 0 was selected before, so the load clears it. The next test starts from page 3 instead
    // and ends with entry 0 selected: the outcome depends on the page shown before the load.
    doc.loadScenario(twoPages(), u"a.ssf");
    EXPECT_EQ(doc.selectedEntry(), -1);
}

TEST(LoadScenario, FromAnotherPageSelectsTheFirstEntry)
{
    Document doc;
    goToPage(doc, 3);
    doc.loadScenario(twoPages(), u"a.ssf");
    EXPECT_EQ(doc.selectedEntry(), 0);
    EXPECT_EQ(doc.scenario().currentPage, 1);
    EXPECT_EQ(doc.editorText(), u"こんにちは\r\n***一時停止***\r\n");
}

TEST(LoadScenario, FewerPagesThanLoadedAsksNoQuestion)
{
    Document doc;
    AlwaysOk question;
    doc.setShrinkQuestion(&question);
    goToPage(doc, 10);
    doc.setEditorText(u"ten");
    doc.loadScenario(twoPages(), u"a.ssf");
    // The question is installed and would say yes, so 0 shows that this load dropped page 10
    // without consulting it.
    EXPECT_EQ(question.asked, 0);
    EXPECT_EQ(doc.pageCountBox(), u"2");
    EXPECT_EQ(doc.scenario().pageTexts.size(), 3u);
    EXPECT_EQ(doc.pageList().size(), 2u);
}

TEST(LoadScenario, MorePagesThanLoaded)
{
    Document doc;
    ScenarioData data;
    for (int k = 1; k <= 5; ++k) {
        data.entries.push_back(decimal(k) + u":h" + decimal(k));
        data.texts.push_back(u"t" + decimal(k));
    }
    doc.loadScenario(data, u"a.ssf");
    EXPECT_EQ(doc.pageCountBox(), u"5");
    EXPECT_EQ(doc.pageList(), data.entries);
    goToPage(doc, 4);
    EXPECT_EQ(doc.editorText(), u"t4");
}

TEST(LoadScenario, EntriesWithoutTheirNumberGetIt)
{
    Document doc;
    // Entry k must begin with its own number and colon. "abc" has none and becomes "1:abc"; "5:x"
    // has the wrong one and is kept whole behind "2:"; "3:ok" already fits and stays.
    doc.loadScenario({{u"abc", u"5:x", u"3:ok"}, {u"", u"", u""}}, u"a.ssf");
    EXPECT_EQ(doc.pageList(), (std::vector<std::u16string>{u"1:abc", u"2:5:x", u"3:ok"}));
    doc.selectEntry(1);
    EXPECT_EQ(doc.scenario().currentPage, 2);
}

TEST(LoadScenario, UnevenOrEmptyDataStillGivesAWholeScenario)
{
    Document doc;
    // Two headings and one text give two pages, the second with an empty text. Data without pages
    // gives a single page with the entry "1:", since a scenario has at least one page.
    doc.loadScenario({{u"1:a", u"2:b"}, {u"one"}}, u"a.ssf");
    EXPECT_EQ(doc.scenario().pageCount, 2);
    EXPECT_EQ(doc.scenario().pageTexts, (std::vector<std::u16string>{u"", u"one", u""}));
    doc.loadScenario({}, u"b.ssf");
    EXPECT_EQ(doc.scenario().pageCount, 1);
    EXPECT_EQ(doc.pageList(), std::vector<std::u16string>{u"1:"});
}

TEST(ScenarioData, IsWhatWasLoadedAndFollowsEdits)
{
    Document doc;
    doc.loadScenario(twoPages(), u"a.ssf");
    ScenarioData data = doc.scenarioData();
    EXPECT_EQ(data.entries, twoPages().entries);
    EXPECT_EQ(data.texts, twoPages().texts);

    goToPage(doc, 2);
    doc.setEditorText(u"second");
    // acceptHeading takes the heading without its number; the document puts "2:" in front for the
    // current page.
    doc.acceptHeading(u"終章");
    data = doc.scenarioData();
    EXPECT_EQ(data.entries, (std::vector<std::u16string>{u"1:序章", u"2:終章"}));
    EXPECT_EQ(data.texts, (std::vector<std::u16string>{u"こんにちは\r\n***一時停止***\r\n", u"second"}));
}

TEST(ScenarioData, CurrentFilePathIsSetWithoutTouchingTheRest)
{
    Document doc;
    doc.setEditorText(u"x");
    doc.setCurrentFilePath(u"/tmp/b.ssf");
    EXPECT_EQ(doc.scenario().currentFilePath, u"/tmp/b.ssf");
    // Setting the path doesn't count as a save, so the mark left by the edit stays.
    EXPECT_TRUE(doc.isModified());
}

TEST(ShowPageLine, SelectsTheLineWithoutItsLineBreakAndAsksForFocus)
{
    struct Case {
        int line;
        const char16_t* selected;
    };
    const Case cases[] = {{1, u"abc"}, {2, u""}, {3, u"***一時停止***"}, {4, u"end"}, {9, u"end"}, {0, u"abc"}};
    Document doc;
    doc.loadScenario({{u"1:", u"2:"}, {u"", u"abc\r\n\r\n***一時停止***\r\nend"}}, u"a.ssf");
    FocusLog log;
    doc.setView(&log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        doc.showPageLine(2, c.line);
        EXPECT_EQ(doc.scenario().currentPage, 2);
        EXPECT_EQ(doc.pageNumberBox(), u"2");
        EXPECT_EQ(doc.selectedEntry(), 1);
        EXPECT_EQ(doc.selectedText(), c.selected);
    }
    // Six cases give six requests: focus is asked for even when the page is already showing.
    EXPECT_EQ(log.focus, 6);
    // log is destroyed before doc, so the document gives up its pointer first.
    doc.setView(nullptr);
}

TEST(ShowPageLine, OnTheCurrentPageStillSelectsItsEntry)
{
    Document doc;
    doc.setEditorText(u"only");
    doc.showPageLine(1, 1);
    EXPECT_EQ(doc.selectedEntry(), 0);
    EXPECT_EQ(doc.selectedText(), u"only");
}

TEST(ShowPageLine, APageOutsideTheScenarioCreatesNothing)
{
    Document doc;
    doc.loadScenario(twoPages(), u"a.ssf");
    // Page 50 is brought back to the last page, 2, and page 0 to page 1. Unlike the page number
    // box, this call adds no pages and leaves the scenario unmodified.
    doc.showPageLine(50, 1);
    EXPECT_EQ(doc.scenario().pageCount, 2);
    EXPECT_EQ(doc.scenario().currentPage, 2);
    doc.showPageLine(0, 2);
    EXPECT_EQ(doc.scenario().currentPage, 1);
    EXPECT_EQ(doc.selectedText(), u"***一時停止***");
    EXPECT_FALSE(doc.isModified());
}

TEST(Modified, FollowsChangesOfTextsEntriesAndCount)
{
    struct Case {
        const char* name;
        std::function<void(Document&)> action;
        bool modified;
    };
    // The actions start from the loaded two-page scenario, on page 1 and unmodified. Moving and
    // selecting within it leave the mark alone, going past page 2 sets it, and newScenario and
    // loadScenario clear a mark set just before.
    const Case cases[] = {
        {"typing", [](Document& d) { d.setEditorText(u"x"); }, true},
        {"inserting", [](Document& d) { d.replaceSelection(u"***一時停止***\r\n"); }, true},
        {"inserting nothing", [](Document& d) { d.replaceSelection(u""); }, false},
        {"selecting", [](Document& d) { d.setSelection(0, 2); }, false},
        {"moving", [](Document& d) { goToPage(d, 2); d.previousPage(); d.nextPage(); d.selectEntry(0); }, false},
        {"a page box text naming no page", [](Document& d) { d.setPageNumberBox(u"abc"); }, false},
        {"a count box text that is no count", [](Document& d) { d.setPageCountBox(u""); }, false},
        {"a heading", [](Document& d) { d.selectEntry(0); d.acceptHeading(u"h"); }, true},
        {"a refused heading", [](Document& d) { d.selectEntry(0); d.acceptHeading(u""); }, false},
        {"raising the count", [](Document& d) { d.setPageCountBox(u"3"); }, true},
        {"lowering the count", [](Document& d) { d.setPageCountBox(u"1"); }, true},
        {"next page past the last", [](Document& d) { goToPage(d, 2); d.nextPage(); }, true},
        {"a page number past the last", [](Document& d) { goToPage(d, 5); }, true},
        {"new scenario", [](Document& d) { d.setEditorText(u"x"); d.newScenario(); }, false},
        {"loading", [](Document& d) { d.setEditorText(u"x"); d.loadScenario(twoPages(), u"b.ssf"); }, false},
        {"showing a line", [](Document& d) { d.showPageLine(2, 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        AlwaysOk question;
        doc.setShrinkQuestion(&question);
        doc.loadScenario(twoPages(), u"a.ssf");
        c.action(doc);
        EXPECT_EQ(doc.isModified(), c.modified);
    }
}

TEST(Modified, IsClearedBySavingAndSetAgainByTheNextChange)
{
    Document doc;
    EXPECT_FALSE(doc.isModified());
    doc.setEditorText(u"x");
    doc.setModified(false);
    EXPECT_FALSE(doc.isModified());
    // The text differs from the "x" already there, so the page really changes.
    doc.setEditorText(u"xy");
    EXPECT_TRUE(doc.isModified());
}

} // namespace
} // namespace velmora
