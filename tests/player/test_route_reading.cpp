// The reading figures of the route search: exact characters and minutes per
// ending on small stories, and the shortest and longest characters against a
// brute-force enumeration of every key sequence on random ones.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "game_support.h"
#include "player/key_names.h"
#include "core/text/script_lexer.h"
#include "player/route_explorer.h"

namespace velmora::player {
namespace {

using testing::generate;

RouteReport readRoutes(const std::vector<std::u16string>& pages, RouteBudget budget = {})
{
    std::vector<std::u16string> slots = {u""};
    slots.insert(slots.end(), pages.begin(), pages.end());
    ScriptLineTable lines;
    auto program = compileScript(generate(pages, &lines));
    budget.reading = true;
    return exploreRoutes(program, &lines, budget, &slots);
}

// Per ending page: shortest and longest characters (-1 for unbounded), the
// slow-text milliseconds of each, and the keys of the shortest way.
struct Figures {
    int page;
    std::int64_t shortest, shortestMs;
    std::int64_t longest, longestMs;
    KeySequence shortestKeys;
};

struct ReadingCase {
    const char* name;
    std::vector<std::u16string> pages;
    std::vector<Figures> endings;   // by page
    std::int64_t story;
};

class ReadingTable : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingTable, GivesExactFiguresPerEnding)
{
    const ReadingCase& c = GetParam();
    const RouteReport r = readRoutes(c.pages);
    ASSERT_TRUE(r.complete);
    EXPECT_TRUE(r.reading.exact);
    EXPECT_EQ(r.reading.storyCharacters, c.story);
    std::map<int, const EndingReading*> byPage;
    for (const EndingReading& e : r.reading.endings)
        byPage[e.page] = &e;
    ASSERT_EQ(byPage.size(), c.endings.size());
    for (const Figures& f : c.endings) {
        ASSERT_TRUE(byPage.count(f.page)) << "page " << f.page;
        const EndingReading& e = *byPage[f.page];
        EXPECT_EQ(e.shortest.characters, f.shortest) << "page " << f.page;
        EXPECT_EQ(e.shortest.slowMs, f.shortestMs) << "page " << f.page;
        EXPECT_EQ(e.shortest.keys, f.shortestKeys) << "page " << f.page;
        if (f.longest < 0) {
            EXPECT_TRUE(e.unbounded) << "page " << f.page;
            EXPECT_FALSE(e.longest.has_value());
        } else {
            EXPECT_FALSE(e.unbounded);
            ASSERT_TRUE(e.longest.has_value()) << "page " << f.page;
            EXPECT_EQ(e.longest->characters, f.longest) << "page " << f.page;
            EXPECT_EQ(e.longest->slowMs, f.longestMs) << "page " << f.page;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stories, ReadingTable,
    ::testing::Values(
        // Two endings; spaces count, empty lines and command lines do not.
        ReadingCase{"Tree",
                    {u"あい う\r\n\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
                     u"かきくけこ\r\n***終了***", u"さ\r\n***終了***"},
                    {{2, 9, 0, 9, 0, {"1", "SPACE"}}, {3, 5, 0, 5, 0, {"2", "SPACE"}}},
                    10},
        // Two ways merge on page 4: 2 + 1 + 3 at least, 2 + 4 + 3 at most.
        ReadingCase{"Merge",
                    {u"ab\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
                     u"cccc\r\n***ページ移動：4***", u"d\r\n***ページ移動：4***", u"eee\r\n***終了***"},
                    {{4, 6, 0, 9, 0, {"2", "SPACE"}}},
                    10},
        // Key 1 shows page 1's line again and comes back to the same state:
        // no longest way. Key 2 ends after two characters.
        ReadingCase{"LoopThatShowsText",
                    {u"文\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->2***", u"終\r\n***終了***"},
                    {{2, 2, 0, -1, 0, {"2", "SPACE"}}},
                    2},
        // A loop that shows nothing can be taken any number of times; the
        // longest way is still bounded.
        ReadingCase{"LoopWithoutText",
                    {u"文\r\n***ページ移動：2***",
                     u"***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***", u"終わり\r\n***終了***"},
                    {{3, 4, 0, 4, 0, {"2", "SPACE"}}},
                    4},
        // Slow text waits 20 ms after each character while it is in force.
        ReadingCase{"TextSpeedChanges",
                    {u"***文章表示速度：20***\r\nあいう\r\n***文章表示速度：0***\r\nえお\r\n***選択肢X2***\r\n"
                     u"***選択肢：1->2***\r\n***選択肢：2->3***",
                     u"***文章表示速度：100***\r\nか\r\n***終了***", u"きくけ\r\n***終了***"},
                    {{2, 6, 160, 6, 160, {"1", "SPACE"}}, {3, 8, 60, 8, 60, {"2", "SPACE"}}},
                    9}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

TEST(RouteReading, MinutesAreCharactersOverTheSpeedPlusSlowText)
{
    ReadingRoute r{1000, 30000, {}};
    EXPECT_DOUBLE_EQ(r.minutes(500), 2.5);
    EXPECT_DOUBLE_EQ(r.minutes(250), 4.5);
}

TEST(RouteReading, ACutShortSearchGivesBounds)
{
    // A counter loop with text never ends the search; key 2 ends at once.
    RouteBudget budget;
    budget.states = 30;
    const RouteReport r = readRoutes(
        {u"***計算：D.1=D.1+1***\r\n文\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->2***", u"終\r\n***終了***"},
        budget);
    EXPECT_FALSE(r.complete);
    EXPECT_FALSE(r.reading.exact);
    ASSERT_EQ(r.reading.endings.size(), 1u);
    EXPECT_EQ(r.reading.endings[0].shortest.characters, 2);
    // Every state is new (D.1 grows), so there is no loop to prove the way
    // unbounded: the longest found is a lower bound.
    ASSERT_TRUE(r.reading.endings[0].longest.has_value());
    EXPECT_GE(r.reading.endings[0].longest->characters, 10);
}

// Random stories whose pages only lead forward, so that every key sequence
// ends and can be enumerated.
std::vector<std::u16string> randomStory(std::mt19937& rng)
{
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int pages = 2 + below(5);
    std::vector<std::u16string> texts;
    for (int p = 1; p <= pages; ++p) {
        std::u16string t;
        for (int k = below(3); k > 0; --k)
            t += std::u16string(static_cast<std::size_t>(1 + below(6)), below(2) ? u'あ' : u' ') + u"x\r\n";
        if (below(4) == 0)
            t += u"\r\n";
        if (below(4) == 0)
            t += u"***文章表示速度：" + decimal(below(3) * 10) + u"***\r\n";
        if (below(3) == 0)
            t += u"***条件開始：D.1>0***\r\n条件の文\r\n***条件終了***\r\n";
        if (below(3) == 0)
            t += u"***計算：D.1=D.1+1***\r\n";
        if (p == pages || below(6) == 0) {
            texts.push_back(t + u"***終了***");
            continue;
        }
        if (below(3) == 0) {
            t += u"***一時停止***\r\n***ページ移動：" + decimal(p + 1 + below(pages - p)) + u"***";
        } else {
            int choices = 1 + below(3);
            t += u"***選択肢X" + decimal(choices) + u"***";
            for (int key = 1; key <= choices; ++key)
                t += u"\r\n***選択肢：" + decimal(key) + u"->" + decimal(p + 1 + below(pages - p)) + u"***";
        }
        texts.push_back(t);
    }
    return texts;
}

// Every key sequence played from the start, counting the characters of the
// text lines printed (what print got, a double-byte character as one).
class BruteForce : public EngineListener {
public:
    BruteForce(std::shared_ptr<const Program> program, const ScriptLineTable& lines)
        : program_(std::move(program)), lines_(lines)
    {
    }

    std::map<int, std::pair<std::int64_t, std::int64_t>> run()
    {
        Game root(program_, lines_);
        walk(root, 0);
        return endings_;
    }

private:
    struct Game {
        HeadlessHost host;
        Engine engine;
        Game(std::shared_ptr<const Program> p, const ScriptLineTable& lines)
            : engine((host.setDrawing(false), std::move(p)), host, &lines)
        {
        }
        Game(const Game& o) : host(o.host), engine(o.engine) { engine.setHost(host); }
    };

    void walk(Game& g, std::int64_t shown)
    {
        g.engine.setListener(this);
        engine_ = &g.engine;
        shown_ = shown;
        RunStatus s = g.engine.run(1'000'000);
        shown = shown_;
        if (s == RunStatus::Ended && !g.engine.stoppedForEver()) {
            auto [at, fresh] = endings_.try_emplace(g.engine.endLine(), shown, shown);
            at->second.first = std::min(at->second.first, shown);
            at->second.second = std::max(at->second.second, shown);
        }
        if (s != RunStatus::KeyWait)
            return;
        const KeyWait w = g.engine.keyWait();
        int keys = w.choice ? std::min(w.number, 9) : 1;
        for (int k = 1; k <= keys; ++k) {
            Game child(g);
            child.host.releaseAll();
            child.host.tap(w.choice ? kKeyDigit1 + k - 1 : kKeySpace);
            walk(child, shown);
        }
    }

    void textPrinted(int, std::string_view text) override
    {
        int line = engine_->currentLine();
        if (text == " " || line < 1 || line > static_cast<int>(lines_.size()) || lines_[line - 1].page == 0)
            return;
        for (std::size_t i = 0; i < text.size(); ++i, ++shown_)
            if (isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size())
                ++i;
    }

    std::shared_ptr<const Program> program_;
    const ScriptLineTable& lines_;
    Engine* engine_ = nullptr;
    std::int64_t shown_ = 0;
    std::map<int, std::pair<std::int64_t, std::int64_t>> endings_;   // by end line: fewest, most
};

TEST(RouteReadingProperty, ShortestAndLongestEqualThoseOfEveryKeySequence)
{
    std::mt19937 rng(20270105);
    int spread = 0;   // endings whose ways differ in length: the stories are not too easy
    for (int round = 0; round < 60; ++round) {
        auto pages = randomStory(rng);
        std::vector<std::u16string> slots = {u""};
        slots.insert(slots.end(), pages.begin(), pages.end());
        ScriptLineTable lines;
        auto program = compileScript(generate(pages, &lines));
        RouteBudget budget;
        budget.reading = true;
        RouteReport r = exploreRoutes(program, &lines, budget, &slots);
        ASSERT_TRUE(r.complete) << "round " << round;
        std::map<int, std::pair<std::int64_t, std::int64_t>> found;
        for (const EndingReading& e : r.reading.endings) {
            ASSERT_TRUE(e.longest.has_value()) << "round " << round;
            found[e.scriptLine] = {e.shortest.characters, e.longest->characters};
            spread += e.shortest.characters != e.longest->characters;
        }
        std::string story;
        for (const auto& p : pages)
            story += toUtf8(p) + "\n----\n";
        EXPECT_EQ(found, BruteForce(program, lines).run()) << "round " << round << "\n" << story;
    }
    EXPECT_GE(spread, 10);
}

} // namespace
} // namespace velmora::player
