// Single-line If with ":" and Else, nested If, Repeat/Loop/Cnt, GoSub/Return,
// labels and the start-up Stop.
#include <gtest/gtest.h>

#include "player_support.h"

using namespace velmora::player;
using velmora::player::testing::ScriptRun;

namespace {

struct FlowCase {
    const char* script;
    const char* var;
    std::int32_t expected;
};

class Flow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(Flow, RunsAsHspDoes)
{
    ScriptRun run(GetParam().script);
    ASSERT_EQ(run.status, RunStatus::Ended) << GetParam().script;
    EXPECT_EQ(run.intVar(GetParam().var), GetParam().expected) << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(Statements, Flow, ::testing::Values(
    // The rest of the line is the true branch; a false If goes on with the next line.
    FlowCase{"a=1\nIf a=1 :r=5:r=r+1\n", "r", 6},
    FlowCase{"a=0\nIf a=1 :r=5:r=r+1\nr=r+10\n", "r", 10},
    // Statements before the If always run.
    FlowCase{"a=0:r=3:If a=1 : r=9\n", "r", 3},
    FlowCase{"s=6\nIf s=6:r=1:Else:r=2\n", "r", 1},
    FlowCase{"s=7\nIf s=6:r=1:Else:r=2\n", "r", 2},
    FlowCase{"s=7\nIf s=6:r=1:Else:r=2:r=r+5\nr=r*10\n", "r", 70},
    // Nested: both must hold; Else belongs to the inner If.
    FlowCase{"a=2:g=1\nIf (a>1) :If g=1 :r=1\n", "r", 1},
    FlowCase{"a=2:g=2\nIf (a>1) :If g=1 :r=1\n", "r", 0},
    FlowCase{"a=2:g=2\nIf a>1 :If g=1 :r=1:Else:r=2\n", "r", 2},
    FlowCase{"a=0:g=2\nIf a>1 :If g=1 :r=1:Else:r=2\n", "r", 0},   // a false outer skips the inner Else too
    // Repeat n,start with Cnt of the innermost loop.
    FlowCase{"Repeat 5\nr=r+Cnt\nLoop\n", "r", 10},
    FlowCase{"Repeat 3,10\nr=r+cnt\nloop\n", "r", 33},
    FlowCase{"Repeat 0\nr=1\nLoop\nr=r+2\n", "r", 2},
    FlowCase{"Repeat 3\nrepeat 4\nr=r+1\nloop\nq=q+Cnt\nLoop\n", "r", 12},
    FlowCase{"Repeat 3\nrepeat 4\nr=r+1\nloop\nq=q+Cnt\nLoop\n", "q", 3},
    FlowCase{"Repeat\nr=r+1\nIf r=7:GoTo *out\nLoop\n*out\n", "r", 7},
    // GoSub returns to the statement after it, on the same line.
    FlowCase{"GoSub *s:r=r*10\nEnd\n*s\nr=r+3\nReturn\n", "r", 30},
    FlowCase{"a=1\nIf a=1 :GoSub *s:r=r+1\nEnd\n*s\nr=5\nReturn\n", "r", 6},
    FlowCase{"GoSub *a\nEnd\n*a\nGosub *B\nr=r+1\nreturn\n*b\nr=r+10\nRETURN\n", "r", 11},
    FlowCase{"GOTO *Skip\nr=1\n  *skip\nr=r+2\n", "r", 2},
    FlowCase{"r=1\nEnd\nr=2\n", "r", 1}
));

TEST(Stop, WaitsForTheButtonAndJumpsToItsLabel)
{
    ScriptRun run("Button \"A\",*a\nButton \"\x83\x45\x83\x43\x83\x93\x83\x68\x83\x45\",*w\nStop\n*a\nr=1\nEnd\n*w\nr=2\n");
    EXPECT_EQ(run.intVar("r"), 2);
    EXPECT_EQ(run.engine->state().windows[0].cy, 48);   // each button moves the position down
}

TEST(Stop, WithoutButtonsEndsTheRun)
{
    ScriptRun run("Stop\nr=1\n");
    EXPECT_EQ(run.status, RunStatus::Ended);
    EXPECT_EQ(run.intVar("r"), 0);
}

TEST(Steps, RunStopsAfterTheGivenNumberOfStatements)
{
    ScriptRun run("*l\nr=r+1\nGoTo *l\n", 30);
    EXPECT_EQ(run.status, RunStatus::Budget);
    EXPECT_EQ(run.intVar("r"), 10);
    EXPECT_EQ(run.engine->currentLine(), 1);
    run.engine->setIntVariable("r", 0, 100);   // the editor may change a variable between steps
    run.engine->run(3);
    EXPECT_EQ(run.intVar("r"), 101);
}

TEST(Await, CountsFromTheEndOfThePreviousWait)
{
    ScriptRun run("AWait 5\nAWait 5\nWait 3\nAWait\n");
    EXPECT_EQ(run.host.now(), 40);
}

} // namespace
