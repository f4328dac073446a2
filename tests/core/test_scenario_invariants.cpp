// Random sequences of user actions; after each one the scenario, the four
// controls and a view that mirrors them only from notifications must agree.
#include "core/document/scenario.h"

#include <gtest/gtest.h>

#include <random>

#include "core/text/text.h"

namespace velmora {
namespace {

// Drives a Document with seeded random actions and checks its consistency after each one. One
// generator feeds both the user who picks the actions and the question that accepts or declines a
// shrink, so a seed fixes the whole run. The mirror copies the document's state once when built
// and afterwards only when notified; comparing the two therefore reveals a change made without its
// notification.
class CoinQuestion : public ShrinkQuestion {
public:
    explicit CoinQuestion(std::mt19937& random) : random_(random) {}
    bool confirmShrink() override { return random_() % 2 == 0; }

private:
    std::mt19937& random_;
};

// Copies a control only when told that it changed, as the Qt window does.
class MirrorView : public DocumentView {
public:
    explicit MirrorView(const Document& doc) : doc_(doc) { copyAll(); }
    // Text and selection share one notification, so a change of the selection alone must raise it
    // too.
    void editorChanged() override
    {
        editor = doc_.editorText();
        selStart = doc_.selectionStart();
        selLength = doc_.selectionLength();
    }
    void pageNumberBoxChanged() override { pageNumber = doc_.pageNumberBox(); }
    void pageCountBoxChanged() override { pageCount = doc_.pageCountBox(); }
    void pageListChanged() override { list = doc_.pageList(); }
    void pageListSelectionChanged() override { selected = doc_.selectedEntry(); }
    void pageListVisibilityChanged(bool v) override { visible = v; }
    void copyAll()
    {
        editorChanged();
        pageNumberBoxChanged();
        pageCountBoxChanged();
        pageListChanged();
        pageListSelectionChanged();
        visible = doc_.pageListVisible();
    }

    std::u16string editor, pageNumber, pageCount;
    std::size_t selStart = 0, selLength = 0;
    std::vector<std::u16string> list;
    int selected = -1;
    bool visible = true;

private:
    const Document& doc_;
};

void expectInvariants(const Document& doc, const MirrorView& mirror)
{
    const Scenario& s = doc.scenario();
    // These checks are fatal because the lines below index by page. pageTexts has one slot more
    // than there are pages: slot 0 stays empty and page k is slot k, while pageList is zero-based,
    // with page k at k - 1.
    ASSERT_GE(s.pageCount, 1);
    ASSERT_GE(s.currentPage, 1);
    ASSERT_LE(s.currentPage, s.pageCount);
    ASSERT_EQ(s.pageTexts.size(), static_cast<std::size_t>(s.pageCount) + 1);
    EXPECT_TRUE(s.pageTexts[0].empty());
    EXPECT_EQ(doc.editorText(), s.pageTexts[s.currentPage]);
    ASSERT_EQ(doc.pageList().size(), static_cast<std::size_t>(s.pageCount));
    for (int k = 1; k <= s.pageCount; ++k)
        ASSERT_TRUE(doc.pageList()[k - 1].starts_with(decimal(k) + u":")) << k;
    EXPECT_GE(doc.selectedEntry(), -1);
    EXPECT_LT(doc.selectedEntry(), s.pageCount);
    EXPECT_LE(doc.selectionStart() + doc.selectionLength(), doc.editorText().size());
    EXPECT_TRUE(doc.pageListVisible());

    // A box that holds a number the rules accept shows the current state.
    double page = 0;
    // A text such as "abc" or "0" may stay in the box and is skipped here. An accepted page number
    // must appear as the plain decimal of the current page, whereas the count below is compared as
    // a number, so "03" may stand for 3.
    if (readBoxNumber(doc.pageNumberBox(), page) && page >= 1 && page <= 32767) {
        EXPECT_EQ(doc.pageNumberBox(), decimal(s.currentPage));
    }
    long long count = 0;
    if (readBoxWholeNumber(doc.pageCountBox(), count) && count >= 1 && count <= 32767) {
        EXPECT_EQ(count, s.pageCount);
    }

    EXPECT_EQ(mirror.editor, doc.editorText());
    EXPECT_EQ(mirror.selStart, doc.selectionStart());
    EXPECT_EQ(mirror.selLength, doc.selectionLength());
    EXPECT_EQ(mirror.pageNumber, doc.pageNumberBox());
    EXPECT_EQ(mirror.pageCount, doc.pageCountBox());
    EXPECT_EQ(mirror.list, doc.pageList());
    EXPECT_EQ(mirror.selected, doc.selectedEntry());
    EXPECT_EQ(mirror.visible, doc.pageListVisible());
}

class RandomUser {
public:
    RandomUser(Document& doc, std::mt19937& random) : doc_(doc), random_(random) {}

    void act()
    {
        switch (pick(13)) {
        case 0: doc_.setEditorText(someText()); break;
        case 1: doc_.setSelection(pick(12), pick(6)); doc_.replaceSelection(someText()); break;
        case 2: doc_.setPageNumberBox(someBoxText()); break;
        case 3: doc_.setPageCountBox(someBoxText()); break;
        case 4: doc_.selectEntry(static_cast<int>(pick(doc_.scenario().pageCount + 1))); break;
        case 5: doc_.beginHeadingEdit(); doc_.acceptHeading(pick(3) ? someText() : u"a:b"); break;
        case 6: doc_.previousPage(); break;
        case 7: doc_.nextPage(); break;
        // The second draw makes a reset rare, about 1 action in 104, and a load 1 in 52, so pages
        // and edits can build up in between.
        case 8: if (pick(8) == 0) doc_.newScenario(); break;
        case 9: if (pick(4) == 0) doc_.loadScenario(someData(), u"r.ssf"); break;
        case 10: doc_.showPageLine(static_cast<int>(pick(25)), static_cast<int>(pick(5))); break;
        case 11: doc_.applyUserEdit(doc_.editorText() + someText(), pick(30), pick(3)); break;
        default: doc_.setSelection(pick(20), pick(20)); break;
        }
    }

private:
    std::size_t pick(std::size_t n) { return random_() % n; }

    std::u16string someText()
    {
        static const char16_t* const pieces[] = {u"a", u"頁", u"\r\n", u"***一時停止***", u" ", u":"};
        std::u16string text;
        // The number of pieces is drawn once, in the initializer, and lies between 0 and 4, so the
        // text may be empty.
        for (std::size_t n = pick(5); n > 0; --n)
            text += pieces[pick(6)];
        return text;
    }

    std::u16string someBoxText()
    {
        static const char16_t* const odd[] = {u"", u"-", u"abc", u"0", u"-2", u"2.5", u"03", u" 4 ", u"32768", u"1.0"};
        if (pick(3) == 0)
            return odd[pick(10)];
        return decimal(1 + static_cast<long long>(pick(20)));
    }

    ScenarioData someData()
    {
        ScenarioData data;
        for (std::size_t k = 1, n = 1 + pick(6); k <= n; ++k) {
            data.entries.push_back(decimal(static_cast<long long>(k)) + u":" + someText());
            data.texts.push_back(someText());
        }
        return data;
    }

    Document& doc_;
    std::mt19937& random_;
};

TEST(ScenarioInvariants, HoldAfterEveryRandomAction)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // The question and the user hold references to this generator, so it is declared before
        // them and outlives them.
        std::mt19937 random(seed);
        CoinQuestion question(random);
        Document doc;
        MirrorView mirror(doc);
        doc.setShrinkQuestion(&question);
        doc.setView(&mirror);
        RandomUser user(doc, random);
        for (int step = 0; step < 400; ++step) {
            user.act();
            // The macro stops on fatal failures only; the HasFailure check below also catches
            // failed EXPECTs, so the run ends at the first bad step.
            ASSERT_NO_FATAL_FAILURE(expectInvariants(doc, mirror)) << "step " << step;
            if (testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
} // namespace velmora
