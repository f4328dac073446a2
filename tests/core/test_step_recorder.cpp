/*
 * Drives a StepRecorder through open, add and close and looks at the history that results. Every
 * open needs its close, and only the outermost pair decides the step's kind and its places before
 * and after. The boolean results tell whether a step went into the history at that call. Typing
 * steps that follow on from one another are joined into one.
 */
#include "core/document/step_recorder.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

PageOp typed(std::size_t position, std::u16string text)
{
    // An insertion on page 1: the test sets no replaced text, just where the new text goes.
    PageOp op;
    op.page = 1;
    op.position = position;
    op.after = std::move(text);
    return op;
}

TEST(StepRecorder, NestedStepsAreOneStepOfTheOutermostKindAndPlaces)
{
    StepRecorder steps;
    steps.open(StepKind::Restructure, {2, 1, 0});
    steps.open(StepKind::Edit, {3, 0, 0});
    EXPECT_FALSE(steps.outermost());
    EXPECT_FALSE(steps.add(typed(0, u"a"), {3, 1, 0}));
    // Closing the inner level keeps nothing yet; its operation waits in the outer step, which the
    // next close stores.
    EXPECT_FALSE(steps.close({3, 1, 0}));
    EXPECT_TRUE(steps.outermost());
    EXPECT_TRUE(steps.close({4, 2, 0}));
    ASSERT_EQ(steps.history().size(), 1u);
    const EditStep* step = steps.history().nextUndo();
    EXPECT_EQ(step->kind, StepKind::Restructure);
    EXPECT_EQ(step->before.page, 2);
    EXPECT_EQ(step->after.page, 4);
    EXPECT_EQ(step->ops.size(), 1u);
}

TEST(StepRecorder, AnEmptyStepIsNotKeptAndAPausedOneRecordsNothing)
{
    StepRecorder steps;
    steps.open(StepKind::Edit, {});
    EXPECT_FALSE(steps.close({}));
    steps.pause();
    EXPECT_FALSE(steps.add(typed(0, u"a"), {}));
    steps.resume();
    EXPECT_TRUE(steps.add(typed(0, u"a"), {}));   // outside a step: a step of its own
    EXPECT_EQ(steps.history().size(), 1u);
    EXPECT_FALSE(steps.atSavedState());
    steps.markModified(false);
    EXPECT_TRUE(steps.atSavedState());
}

TEST(StepRecorder, TypingGoesOnInTheSameStepAfterARedoWithNothingToRedo)
{
    StepRecorder steps;
    for (std::size_t k = 0; k < 3; ++k) {
        if (k == 1)
            EXPECT_EQ(steps.stepForward(), nullptr);
        // Each step opens at the place where the previous one closed, (1, k), which lets the three
        // letters join into one step.
        steps.open(StepKind::Typing, {1, k, 0});
        steps.add(typed(k, u"a"), {1, k + 1, 0});
        steps.close({1, k + 1, 0});
    }
    EXPECT_EQ(steps.history().size(), 1u);

    // An undo does break it.
    ASSERT_NE(steps.stepBack(), nullptr);
    ASSERT_NE(steps.stepForward(), nullptr);
    // The place still follows on from position 3, so it is the undo and redo between that start a
    // second step.
    steps.open(StepKind::Typing, {1, 3, 0});
    steps.add(typed(3, u"a"), {1, 4, 0});
    steps.close({1, 4, 0});
    EXPECT_EQ(steps.history().size(), 2u);
}

} // namespace
} // namespace velmora
