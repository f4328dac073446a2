// Expressions: one precedence level from the left, the type of the left
// operand, and each operator.
#include <gtest/gtest.h>

#include "player_support.h"

using namespace velmora::player;
using velmora::player::testing::ScriptRun;

namespace {

struct IntCase {
    const char* expr;
    std::int32_t expected;
};

class IntExpression : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntExpression, EvaluatesFromTheLeft)
{
    // The expression is pasted behind "r=", so the case a=7 runs as r=a=7: the first sign assigns,
    // the second compares and leaves 1 or 0.
    ScriptRun run(std::string("a=7:b=3\nr=") + GetParam().expr + "\n");
    ASSERT_EQ(run.status, RunStatus::Ended) << run.engine->error().scriptLine;
    EXPECT_EQ(run.intVar("r"), GetParam().expected) << GetParam().expr;
}

INSTANTIATE_TEST_SUITE_P(Operators, IntExpression, ::testing::Values(
    IntCase{"1+2*3", 9},            // no precedence: (1+2)*3
    IntCase{"20-4/2", 8},           // (20-4)/2, as the prelude's dispx-215/2
    IntCase{"640-a-1", 632},
    IntCase{"a*2+b", 17},
    IntCase{"7/2", 3},
    IntCase{"-7/2", -3},            // truncates toward zero
    IntCase{"7\\3", 1},
    IntCase{"-7\\3", -1},           // remainder keeps the dividend's sign
    IntCase{"6&3", 2},
    IntCase{"6|3", 7},
    IntCase{"6^3", 5},
    IntCase{"a=7", 1},
    IntCase{"a==8", 0},
    IntCase{"a!7", 0},
    IntCase{"a!=8", 1},
    IntCase{"a<b", 0},
    IntCase{"a>b", 1},
    IntCase{"a<=7", 1},
    IntCase{"a>=8", 0},
    IntCase{"a=>7", 1},             // the condition dialog's "=>" reads as >=
    IntCase{"b=<2", 0},             // and "=<" as <=
    IntCase{"a=b+1", 1},            // (a=b)+1: comparisons take no precedence either
    IntCase{"(a=7)and(b=3)", 1},
    IntCase{"(a=7)AND(b=4)", 0},
    IntCase{"(a=1)or(b=3)", 1},
    IntCase{"0<a<10", 1},           // (0<a)<10
    IntCase{"a+(b*2)", 13},
    IntCase{"-a+1", -6},
    IntCase{"5+\"3\"", 8},          // the right string becomes a number
    IntCase{"$ff+1", 256},
    IntCase{"2147483647+1", -2147483647 - 1},   // 32-bit wrap
    IntCase{"1<<4", 16}
));

TEST(StringExpression, LeftStringMakesAString)
{
    // The left operand decides: "5"+3 joins to "53", and in a="5" the integer a turns the right
    // side into 5, so c is 1. The parentheses keep each comparison whole before it is assigned.
    ScriptRun run("a=5\ns=\"5\"+3\nt=\"x\"+a+\"y\"\ne=(s=\"53\")\nn=(s!\"53\")\nc=(a=\"5\")\n");
    ASSERT_EQ(run.status, RunStatus::Ended);
    EXPECT_EQ(run.strVar("s"), "53");
    EXPECT_EQ(run.strVar("t"), "x5y");
    EXPECT_EQ(run.intVar("e"), 1);
    EXPECT_EQ(run.intVar("n"), 0);
    EXPECT_EQ(run.intVar("c"), 1);
}

TEST(Assignment, CompoundAndIncrementForms)
{
    // a goes 1, 5, 4, 12, 6, and b is the remainder of 10 by 4. d and D.1 were never set and start
    // from 0, so d ends at -1 and D.1 at 2.
    ScriptRun run("a=1\na+=4\na-=1\na*=3\na/=2\nb=10\nb\\=4\nc=1\nc++\nc++\nd--\nD.1=D.1+1\nD.1=D.1+1\n");
    ASSERT_EQ(run.status, RunStatus::Ended);
    EXPECT_EQ(run.intVar("a"), 6);
    EXPECT_EQ(run.intVar("b"), 2);
    EXPECT_EQ(run.intVar("c"), 3);
    EXPECT_EQ(run.intVar("d"), -1);
    EXPECT_EQ(run.intVar("D", 1), 2);
}

TEST(Assignment, CaseDoesNotMatterForNames)
{
    // The names are read back in lower case although the script mixes the cases. x keeps the Cnt
    // of the last round, which is 1 for two rounds counted from 0.
    ScriptRun run("Value=3\nVALUE=value+1\nRepeat 2\nx=CNT\nloop\n");
    EXPECT_EQ(run.intVar("value"), 4);
    EXPECT_EQ(run.intVar("x"), 1);
}

TEST(Assignment, TypeFollowsTheLastValueOfElementZero)
{
    // After str the value 5 is a string, so + joins it to "5!". Assigning 7 makes t an integer
    // again, and t+1 adds up to 8.
    ScriptRun run("t=5\nstr t\ns1=t+\"!\"\nt=7\nint2=t+1\n");
    ASSERT_EQ(run.status, RunStatus::Ended);
    EXPECT_EQ(run.strVar("s1"), "5!");
    EXPECT_EQ(run.intVar("int2"), 8);
}

// The line counts from 1. The subject is the piece of script or the value the error is about, and
// is empty where there is none to name, as for a division by zero.
struct ErrorCase {
    const char* script;
    int hspCode;
    int line;
    const char* subject;
};

class RunError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RunError, StopsWithItsPlace)
{
    ScriptRun run(GetParam().script);
    // Stops here if the run did not fail, since the fields of error() below are only of interest
    // after an error.
    ASSERT_EQ(run.status, RunStatus::Error) << GetParam().script;
    EXPECT_EQ(run.engine->error().hspCode, GetParam().hspCode);
    EXPECT_EQ(run.engine->error().scriptLine, GetParam().line);
    EXPECT_EQ(run.engine->error().subject, GetParam().subject);
    EXPECT_FALSE(run.engine->error().message.empty());
}

// An index is reported as the value it came to: with a at 0, D.(a-1) gives the subject D.-1. An
// array made by dim d,3 has the elements 0 to 2, so d.3 is the first one outside.
INSTANTIATE_TEST_SUITE_P(Errors, RunError, ::testing::Values(
    ErrorCase{"a=1\nb=a/0\n", 19, 2, ""},
    ErrorCase{"a=1\nb=a\\0\n", 19, 2, ""},
    ErrorCase{"x=1\nx.16=1\n", 7, 2, "x.16"},           // 16 elements without dim
    ErrorCase{"dim d,3\nd.3=1\n", 7, 2, "d.3"},
    ErrorCase{"a=0\nb=D.(a-1)\n", 7, 2, "D.-1"},
    ErrorCase{"GoTo *Page?\n", 2, 1, "*Page?"},         // the "?" of an unedited choice
    ErrorCase{"a=1\nGoTo *Page7\n", 8, 2, "*Page7"},
    ErrorCase{"Number=:GoSub *Choice\n*Choice\nReturn\n", 2, 1, "Number="},
    ErrorCase{"mes2 \"x\"\n", 2, 1, "mes2 \"x\""},
    ErrorCase{"s=\"a\"\ns.1=3\n", 6, 2, "s"},
    ErrorCase{"s=\"a\"-1\n", 6, 1, "a"},
    ErrorCase{"Return\n", 10, 1, ""},
    ErrorCase{"Loop\n", 11, 1, ""},
    ErrorCase{"a=1\nIf () :a=2\n", 2, 2, "If ()"},
    ErrorCase{"PicLoad \"none.bmp\",0,640,480\n", 13, 1, "none.bmp"},
    ErrorCase{"GSel 5\n", 3, 1, "5"},
    ErrorCase{"*a\nGoSub *a\n", 9, 2, ""}               // endless recursion hits the depth limit
));

TEST(Compile, ListsWhatHspWouldRefuseBeforeRunning)
{
    auto p = compileScript("a=1\nGoTo *Page?\nGoSub *Missing\nb=\n*x\n*X\n");
    ASSERT_EQ(p->problems.size(), 4u);
    EXPECT_EQ(p->problems[0].scriptLine, 2);
    EXPECT_EQ(p->problems[1].subject, "*Missing");
    EXPECT_EQ(p->problems[1].hspCode, 8);
    EXPECT_EQ(p->problems[2].scriptLine, 4);
    EXPECT_EQ(p->problems[3].scriptLine, 6);   // a label defined twice (case does not count)
}

TEST(Compile, CommentsAndStringsKeepTheirColons)
{
    ScriptRun run("s=\"a:b;c\" ; comment : x=1\nt=\"q\\\"r\\n\" // more\n/* c */ u=2\n");
    ASSERT_EQ(run.status, RunStatus::Ended);
    EXPECT_EQ(run.strVar("s"), "a:b;c");
    EXPECT_EQ(run.program->findVar("x"), -1);   // the comment was never compiled
    EXPECT_EQ(run.strVar("t"), "q\"r\r\n");
    EXPECT_EQ(run.intVar("u"), 2);
}

TEST(Compile, TrailByteBackslashIsNoEscape)
{
    // 表 is 0x95 0x5C in CP932: the 0x5C must not escape the closing quote.
    ScriptRun run("s=\"\x95\x5C\"\nn=1\n");
    ASSERT_EQ(run.status, RunStatus::Ended);
    // Both bytes of the character are kept. Read as an escape, the backslash would be dropped and
    // the quote taken into the string.
    EXPECT_EQ(run.strVar("s"), "\x95\x5C");
    EXPECT_EQ(run.intVar("n"), 1);
}

} // namespace
