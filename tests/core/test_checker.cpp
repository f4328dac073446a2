// The checker as a whole: a sound scenario gives nothing, the order of the
// findings, and the incremental checker agrees with a full check.
#include "core/checking/checker.h"

#include <gtest/gtest.h>

#include "core/text/text.h"

namespace velmora {
namespace {

// Runs the checker on small scenarios held in memory and compares two ways of getting the same
// findings. checkScenarioFindings goes over everything at once, while a ScenarioChecker keeps
// state and is told of edits through reset(), updatePage(), updateEntry(), setPageCount() or
// sync(). After an edit the tests reduce both results with keys() and expect them to match.
// soundScenario() is a starting point without findings, so what turns up after an edit comes from
// that edit.
std::vector<std::u16string> soundScenario()
{
    // Index 0 is a placeholder, so element k is page k. Page 1 offers jumps to 2 and 3, page 2
    // jumps to 3 and page 3 ends the game, so no page is left unreached and no jump goes astray.
    return {
        u"",
        u"こんにちは、世界。全角　スペースも①も使える。\r\n"
        u"***一時停止***\r\n"   // read before the background colour covers it
        u"***タイトル：はじめての旅***\r\n"
        u"***文章表示速度：20***\r\n"
        u"***フォント：ＭＳ Ｐゴシック；16；ノーマル***\r\n"
        u"***文字色：赤***\r\n"
        u"***背景色：自作色(10；200；35)***\r\n"
        u"***背景画像：bg1.bmp；640X480***\r\n"
        u"***背景画像：bg2.bmp；320X240；効果2B***\r\n"
        u"***キャラクター：chara.bmp；100X50；120X200***\r\n"
        u"***効果音：door.wav***\r\n"
        u"***BGM：town.mid***\r\n"
        u"***演奏中止***\r\n"
        u"***条件開始：(A>1) And (B=2)***\r\n"
        u"条件付きの文\r\n"
        u"***条件終了***\r\n"
        u"***計算：A=A+1***\r\n"
        u"***セーブ：save1***\r\n"
        u"***ロード：save1***\r\n"
        u"***クイックセーブON3：quick3***\r\n"
        u"***クイックセーブOFF3***\r\n"
        u"***一時停止***\r\n"
        u"***擬似改ページ***\r\n"
        u"\r\n"
        u"***選択肢X2***\r\n"
        u"***選択肢：1->2***\r\n"
        u"***選択肢：2->3***\r\n",
        u"二ページ目\r\n***一時停止***\r\n***ページ移動：3***\r\n",
        u"終わり\r\n***終了***\r\n",
    };
}

// Entries have no placeholder: the one for page k sits at index k - 1, so entriesFor(3) gives
// "1:", "2:" and "3:".
std::vector<std::u16string> entriesFor(std::size_t pages)
{
    std::vector<std::u16string> entries;
    for (std::size_t k = 1; k <= pages; ++k)
        entries.push_back(decimal(static_cast<long long>(k)) + u":");
    return entries;
}

TEST(Checker, SoundScenarioWithEveryKindReportsNothing)
{
    auto entries = entriesFor(3);
    entries[0] = u"1:序章";
    const auto findings = checkScenarioFindings(soundScenario(), entries);
    for (const auto& f : findings)
        ADD_FAILURE() << f.rule << " on page " << f.diagnostic.page << " line " << f.diagnostic.line;
}

TEST(Checker, FindingsAreOrderedByPageLineAndColumn)
{
    std::vector<std::u16string> pages = {u"", u"一\r\n***メモ***\r\n\"a\"", u"***ページ移動：9***"};
    const auto diagnostics = checkScenario(pages, entriesFor(2));
    // With fewer findings the loop below could pass while comparing next to nothing.
    ASSERT_GE(diagnostics.size(), 4u);
    for (std::size_t i = 1; i < diagnostics.size(); ++i) {
        const auto& a = diagnostics[i - 1];
        const auto& b = diagnostics[i];
        EXPECT_LE(std::tie(a.page, a.line, a.column), std::tie(b.page, b.line, b.column)) << i;
    }
}

// Reduces findings to rule and start position, so severity, message and end column take no part in
// the comparisons. The order stays, so two lists match only in the same sequence.
std::vector<std::tuple<std::string_view, int, int, int>> keys(const Findings& findings)
{
    std::vector<std::tuple<std::string_view, int, int, int>> out;
    for (const auto& f : findings)
        out.emplace_back(f.rule, f.diagnostic.page, f.diagnostic.line, f.diagnostic.column);
    return out;
}

TEST(ScenarioChecker, EditedPageGivesTheSameAsAFullCheck)
{
    auto pages = soundScenario();
    auto entries = entriesFor(3);
    ScenarioChecker checker;
    checker.reset(pages, entries);
    EXPECT_TRUE(checker.findings().empty());

    // Page 2 no longer leads to page 3, and gets a mistyped command.
    pages[2] = u"二ページ目\r\n***一時停止***ここまで\r\n";
    checker.updatePage(2, pages[2]);
    EXPECT_EQ(keys(checker.findings()), keys(checkScenarioFindings(pages, entries)));
    // Two empty lists would also agree, so this makes sure the edit did cause a finding.
    EXPECT_FALSE(checker.findings().empty());

    pages[2] = u"二ページ目\r\n***一時停止***\r\n***ページ移動：3***";
    checker.updatePage(2, pages[2]);
    EXPECT_TRUE(checker.findings().empty());

    entries[1] = u"2:\"引用\"";
    checker.updateEntry(2, entries[1]);
    EXPECT_EQ(keys(checker.findings()), keys(checkScenarioFindings(pages, entries)));
}

TEST(ScenarioChecker, PageCountDecidesWhichTargetsExist)
{
    std::vector<std::u16string> pages = {u"", u"***ページ移動：2***"};
    ScenarioChecker checker;
    checker.reset(pages, entriesFor(1));
    // Page 1 jumps to page 2, but the count is 1, so the target is missing.
    ASSERT_EQ(checker.findings().size(), 1u);
    EXPECT_EQ(checker.findings()[0].rule, "missing-page");

    checker.setPageCount(2);   // the new page is empty
    EXPECT_TRUE(checker.findings().empty());

    checker.updatePage(2, u"二");
    EXPECT_TRUE(checker.findings().empty()) << "page 2 is reached from page 1";

    // Shrinking drops page 2 again, and the finding on page 1 must return although the text of
    // page 1 never changed.
    checker.setPageCount(1);
    ASSERT_EQ(checker.findings().size(), 1u);
    EXPECT_EQ(checker.findings()[0].rule, "missing-page");
}

TEST(ScenarioChecker, SyncRechecksWhatChangedWhereverItChanged)
{
    auto pages = soundScenario();
    auto entries = entriesFor(3);
    ScenarioChecker checker;
    EXPECT_TRUE(checker.sync(pages, entries));
    EXPECT_TRUE(checker.findings().empty());
    EXPECT_FALSE(checker.sync(pages, entries)) << "nothing changed";

    pages[3] = u"***メモ***";                 // a page that is not the one being typed in
    entries[0] = u"1:\"序\"";
    pages.push_back(u"四");                   // and a new, unreached page
    entries.push_back(u"4:");
    EXPECT_TRUE(checker.sync(pages, entries));
    EXPECT_EQ(keys(checker.findings()), keys(checkScenarioFindings(pages, entries)));
    // The vector now holds five strings, and without the placeholder at index 0 that makes four
    // pages.
    EXPECT_EQ(checker.pageCount(), 4);
}

// The findings across pages kept as a change agree with a full run after
// every kind of change they depend on, and name exactly the pages whose part
// changed.
TEST(ScenarioChecker, AcrossFindingsKeptAsAChangeAgreeWithAFullRun)
{
    std::vector<std::u16string> pages = {u"",
                                         u"***ページ移動：2***",
                                         u"***ロード：save1***\r\n***ページ移動：3***",
                                         u"三",
                                         u"四\r\n***ページ移動：9***",
                                         u"五"};
    ScenarioChecker checker;
    checker.reset(pages, entriesFor(5));
    const auto agrees = [&] {
        Findings kept;
        // The begin and end iterators come from two calls, so acrossOf() must hand out the same
        // stored list both times.
        for (int page = 1; page <= checker.pageCount(); ++page)
            kept.insert(kept.end(), checker.acrossOf(page).begin(), checker.acrossOf(page).end());
        return keys(kept) == keys(checker.acrossFindings());
    };
    // Everything is new: every page with a finding across pages is named.
    EXPECT_EQ(checker.refreshAcross(), (std::vector<int>{2, 4, 5}));
    EXPECT_TRUE(agrees());
    EXPECT_EQ(checker.refreshAcross(), std::vector<int>()) << "nothing changed";

    struct Change {
        const char* what;
        int page;
        std::u16string text;
        std::vector<int> changed;   // the pages whose part changes
    };
    // The changes build on one another. In the first, page 4 becomes reached but keeps its jump to
    // 9, so its part changes while that of page 5 stays. In the second, SAVE1 settles the load of
    // save1, so save names match whatever their case.
    const std::vector<Change> changes = {
        {"page 1 reaches page 4 through a new jump (page 5 stays unreached)", 1,
         u"***ページ移動：2***\r\n***ページ移動：4***", {4}},
        {"a save of the name page 2 loads comes on page 5", 5, u"五\r\n***セーブ：SAVE1***", {2}},
        {"the text of page 3 only", 3, u"三の二", {}},
        {"page 4 jumps to page 5 instead of a missing one", 4, u"四\r\n***ページ移動：5***", {4, 5}},
        {"page 4 no longer leads on, page 5 is left unreached", 4, u"四", {5}},
        {"the save goes (page 5 was unreached already)", 5, u"五", {2}},
    };
    for (const auto& change : changes) {
        pages[static_cast<std::size_t>(change.page)] = change.text;
        checker.updatePage(change.page, change.text);
        EXPECT_EQ(checker.refreshAcross(), change.changed) << change.what;
        EXPECT_TRUE(agrees()) << change.what;
    }
    // A new page count changes the message of every missing page.
    checker.updatePage(3, u"***ページ移動：7***");
    checker.setPageCount(6);
    checker.refreshAcross();
    EXPECT_TRUE(agrees());
    checker.setPageCount(4);
    checker.refreshAcross();
    EXPECT_TRUE(agrees());
    // Page 5 lies beyond the new count of 4, and asking for it gives an empty list.
    EXPECT_EQ(checker.acrossOf(5).size(), 0u);
}

TEST(Checker, EveryRuleIdIsDistinct)
{
    auto ids = checkRuleIds();
    std::sort(ids.begin(), ids.end());
    // Sorting puts equal ids side by side, where adjacent_find would stop before the end.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

} // namespace
} // namespace velmora
