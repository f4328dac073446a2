// The story map laid out away from the thread that asked for it: layouts and
// renders on several threads at once each come out whole (Graphviz itself is
// used by one thread at a time), the steps are told as they start, and a
// cancel is seen between them.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/text/text.h"
#include "map/graphviz_support.h"
#include "map/map_layout.h"

namespace velmora::map {
namespace {

// pages pages in a chain with a choice back to page 1 on every third page.
StoryGraph chainWithLoops(int pages)
{
    ScenarioData data;
    for (int p = 1; p <= pages; ++p) {
        data.entries.push_back(decimal(p) + u":場面");
        if (p == pages)
            data.texts.push_back(u"おわり。\r\n***終了***");
        else if (p % 3 == 0)
            data.texts.push_back(u"分かれ道。\r\n***選択肢X2***\r\n***選択肢：1->" + decimal(p + 1) +
                                 u"***\r\n***選択肢：2->1***");
        else
            data.texts.push_back(u"道。\r\n***ページ移動：" + decimal(p + 1) + u"***");
    }
    return buildStoryGraph(data);
}

TEST(StoryMapThreads, LayoutsAndRendersOnSeveralThreadsAtOnceAreEachWhole)
{
    const StoryGraph graph = chainWithLoops(80);
    std::mutex seenMutex;
    std::set<std::thread::id> seen;
    watchGraphvizUse([&] {
        std::lock_guard lock(seenMutex);
        seen.insert(std::this_thread::get_id());
    });
    std::atomic<int> whole{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round) {
                std::string error;
                auto layout = StoryMapLayout::create(graph, 1 + t * 10 + round, &error);
                if (!layout)
                    continue;
                const MapGeometry& g = layout->geometry();
                bool ok = g.curves.size() == graph.edges.size();
                for (int page = 1; page <= graph.pageCount(); ++page)
                    ok = ok && g.boxOfPage(page) != nullptr;
                const auto svg = layout->render("svg");
                ok = ok && svg && svg->find("id=\"page80\"") != std::string::npos;
                if (ok)
                    ++whole;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    watchGraphvizUse({});
    EXPECT_EQ(whole.load(), 12);
    EXPECT_EQ(seen.size(), 4u);   // every thread went through the lock
}

TEST(StoryMapThreads, AMapLaidOutBeforeAnotherStillRendersItself)
{
    // Graphviz's renderer reads handles its last layout set up: rendering
    // the first map after a second one was laid out and closed read freed memory.
    const StoryGraph first = chainWithLoops(40);
    auto one = StoryMapLayout::create(first, 2);
    ASSERT_TRUE(one);
    for (int round = 0; round < 3; ++round) {
        auto two = StoryMapLayout::create(chainWithLoops(7 + round), 1);
        ASSERT_TRUE(two);
        two.reset();   // its handles gone with it
        const auto svg = one->render("svg");
        ASSERT_TRUE(svg);
        EXPECT_NE(svg->find("id=\"page40\""), std::string::npos);
    }
    auto two = StoryMapLayout::create(chainWithLoops(7), 1);
    const auto other = two->render("svg");
    ASSERT_TRUE(other);
    EXPECT_NE(other->find("id=\"page7\""), std::string::npos);
    EXPECT_EQ(other->find("id=\"page8\""), std::string::npos);
}

TEST(StoryMapThreads, TheStepsAreToldInOrder)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds budget;
        std::vector<LayoutStage> stages;
    };
    const std::vector<Case> cases = {
        {"layered", std::chrono::milliseconds(20'000), {LayoutStage::Layers, LayoutStage::Drawing}},
#ifndef _WIN32   // the budget stops the layout's own process, which Windows does not fork
        {"over budget", std::chrono::milliseconds(1),
         {LayoutStage::Layers, LayoutStage::PageOrder, LayoutStage::Drawing}},
#endif
    };
    const StoryGraph graph = chainWithLoops(300);
    for (const Case& c : cases) {
        std::vector<LayoutStage> told;
        LayoutOptions options;
        options.budget = c.budget;
        options.stage = [&](LayoutStage s) { told.push_back(s); };
        ASSERT_TRUE(StoryMapLayout::create(graph, 0, options)) << c.name;
        EXPECT_EQ(told, c.stages) << c.name;
    }
}

TEST(StoryMapThreads, ACancelDuringAnyStepGivesNoMap)
{
    const StoryGraph graph = chainWithLoops(300);
#ifdef _WIN32   // no budget there, so no page order after one
    const std::vector<LayoutStage> stages = {LayoutStage::Layers, LayoutStage::Drawing};
#else
    const std::vector<LayoutStage> stages = {LayoutStage::Layers, LayoutStage::PageOrder, LayoutStage::Drawing};
#endif
    for (LayoutStage at : stages) {
        std::atomic<bool> cancel{false};
        LayoutOptions options;
        options.cancel = &cancel;
        if (at == LayoutStage::PageOrder)
            options.budget = std::chrono::milliseconds(1);
        bool reached = false;
        options.stage = [&](LayoutStage s) {
            if (s == at) {
                reached = true;
                cancel = true;
            }
        };
        std::string error;
        EXPECT_FALSE(StoryMapLayout::create(graph, 0, options, &error)) << static_cast<int>(at);
        EXPECT_TRUE(reached) << static_cast<int>(at);
        EXPECT_EQ(error, "取り消しました。") << static_cast<int>(at);
    }
}

} // namespace
} // namespace velmora::map
