// The value ranges of the route search against a brute-force enumeration of
// every key sequence, on small random scenarios whose pages only lead forward
// (so every route is finite and the enumeration ends).
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "game_support.h"
#include "player/key_names.h"
#include "player/route_explorer.h"

namespace velmora::player {
namespace {

using testing::generate;
using Ranges = std::map<std::pair<int, std::string>, std::tuple<std::int32_t, std::int32_t, std::size_t>>;

// Writes one text per page. D.1 to D.3 change by small steps or are set in a condition, and Mine
// only grows, so different routes can reach a page with different values.
std::vector<std::u16string> randomScenario(std::mt19937& rng)
{
    // Gives 0 to n - 1 and needs n > 0. below(pages - p) keeps to that because the last page has
    // already left the loop.
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto num = [](int n) { return decimal(n); };
    int pages = 2 + below(4);
    std::vector<std::u16string> texts;
    for (int p = 1; p <= pages; ++p) {
        std::u16string t = u"文" + num(p) + u"\r\n";
        if (p == pages) {
            texts.push_back(t + u"***終了***");
            continue;
        }
        for (int k = below(3); k > 0; --k) {
            int var = 1 + below(3);
            int add = below(6) - 2;
            // add runs from -2 to 3. Mine gets add + 2, so 0 to 5, while a negative step on D is
            // written with its own minus sign: -2 becomes "-2", not "+-2".
            t += below(4) == 0 ? u"***計算：Mine=Mine+" + num(add + 2) + u"***\r\n"
                               : u"***計算：D." + num(var) + u"=D." + num(var) +
                                     (add >= 0 ? u"+" + num(add) : u"-" + num(-add)) + u"***\r\n";
        }
        if (below(3) == 0)
            t += u"***条件開始：D." + num(1 + below(3)) + u">0***\r\n***計算：D." + num(1 + below(3)) + u"=" +
                 num(below(5)) + u"***\r\n***条件終了***\r\n";
        if (below(3) == 0)
            t += u"***一時停止***\r\n";
        if (below(3) == 0) {
            // The target lies between p + 1 and the last page: with 5 pages and p = 3, below(2)
            // gives page 4 or 5.
            t += u"***ページ移動：" + num(p + 1 + below(pages - p)) + u"***";
        } else {
            int choices = 1 + below(3);
            t += u"***選択肢X" + num(choices) + u"***";
            // About one line in five is left out, so a key within the choice's range may have no
            // target of its own.
            for (int key = 1; key <= choices; ++key)
                if (below(5) != 0)
                    t += u"\r\n***選択肢：" + num(key) + u"->" + num(p + 1 + below(pages - p)) + u"***";
        }
        texts.push_back(t);
    }
    return texts;
}

// Every key sequence, each played from the start state on, no state skipped.
class BruteForce : public EngineListener {
public:
    explicit BruteForce(std::shared_ptr<const Program> program) : program_(std::move(program)) {}

    Ranges run()
    {
        Game root(program_);
        walk(root);
        Ranges out;
        // The sets are sorted, so their ends are the minimum and maximum: {-1, 0, 2} gives (-1, 2,
        // 3). A set holding only 0 is dropped; without that, all hundred D entries of each page
        // would be reported.
        for (const auto& [key, values] : seen_)
            if (*values.begin() != 0 || *values.rbegin() != 0)
                out[key] = {*values.begin(), *values.rbegin(), values.size()};
        return out;
    }

private:
    struct Game {
        HeadlessHost host;
        Engine engine;
        // The comma expression turns drawing off before the engine is built on the host, which
        // works because host is declared first.
        explicit Game(std::shared_ptr<const Program> p) : engine((host.setDrawing(false), std::move(p)), host) {}
        // The copied engine is pointed at the copied host, so keys tapped in a child reach that
        // child alone.
        Game(const Game& o) : host(o.host), engine(o.engine) { engine.setHost(host); }
    };

    // Goes depth first. Each key is played on a copy, so g stays at its wait for the next key, and
    // a path ends when run stops for anything but a key wait.
    void walk(Game& g)
    {
        // Both must be set before run, as pageEntered reads engine_ during it. After a child
        // returns, engine_ points to a destroyed game, and the next walk sets it anew.
        g.engine.setListener(this);
        engine_ = &g.engine;
        RunStatus s = g.engine.run(1'000'000);
        if (s != RunStatus::KeyWait)
            return;
        const KeyWait w = g.engine.keyWait();
        // A choice of 3 tries the digits 1 to 3, with 9 as the highest single digit; a plain wait
        // has one way on, the space key.
        int keys = w.choice ? std::min(w.number, 9) : 1;
        for (int k = 1; k <= keys; ++k) {
            Game child(g);
            child.host.releaseAll();
            child.host.tap(w.choice ? kKeyDigit1 + k - 1 : kKeySpace);
            walk(child);
        }
    }

    // Samples the values at the moment of entry. An unset D counts as 0, whereas Mine is recorded
    // only once it has a value.
    void pageEntered(int page) override
    {
        for (int n = 0; n < 100; ++n)
            seen_[{page, "D." + std::to_string(n)}].insert(engine_->intVariable("D", n).value_or(0));
        if (auto mine = engine_->intVariable("Mine"))
            seen_[{page, "Mine"}].insert(*mine);
    }

    std::shared_ptr<const Program> program_;
    Engine* engine_ = nullptr;
    std::map<std::pair<int, std::string>, std::set<std::int32_t>> seen_;
};

TEST(RouteValuesProperty, RangesEqualThoseOfEveryKeySequence)
{
    // The fixed seed gives the same number sequence on each run, so a failing round can be
    // repeated.
    std::mt19937 rng(20261220);
    for (int round = 0; round < 60; ++round) {
        auto pages = randomScenario(rng);
        ScriptLineTable lines;
        auto program = compileScript(generate(pages, &lines));
        RouteReport r = exploreRoutes(program, &lines);
        // An incomplete search could miss values, which would make the comparison below
        // meaningless.
        ASSERT_TRUE(r.complete) << "round " << round;
        Ranges found;
        for (const ValueRange& v : r.values)
            found[{v.page, v.variable}] = {v.min, v.max, v.distinct};
        Ranges expected = BruteForce(program).run();
        std::string scenario;
        for (const auto& p : pages)
            scenario += toUtf8(p) + "\n----\n";
        EXPECT_EQ(found, expected) << "round " << round << "\n" << scenario;
    }
}

} // namespace
} // namespace velmora::player
