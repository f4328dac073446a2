// What a compiled program holds grows with what its script says, not with how
// often it says it: a literal written on every page is held once, so the
// bytes kept for literals per page stay the same as the script grows.
#include <gtest/gtest.h>

#include <string>

#include "player/script_program.h"

using namespace velmora::player;

namespace {

// pages blocks in the shape the generator writes: the same lines of text on
// every page and one line that names the page.
std::string repeatingScript(int pages)
{
    std::string s;
    for (int p = 1; p <= pages; ++p) {
        s += "*Page" + std::to_string(p) + "\n";
        s += "        Print \"the same line on every page\"\n";
        s += "        Print \" \"\n";
        s += "        Title \"chapter one\":Print \"the same line on every page\"\n";
        s += "        Print \"page " + std::to_string(p) + "\"\n        END\n";
    }
    return s;
}

std::size_t uniqueBytes(int pages)
{
    std::size_t bytes = std::string("the same line on every page").size() + 1 + std::string("chapter one").size();
    for (int p = 1; p <= pages; ++p)
        bytes += ("page " + std::to_string(p)).size();
    return bytes;
}

TEST(ProgramSize, LiteralsWrittenOnEveryPageAreHeldOnce)
{
    for (int pages : {10, 80, 640}) {
        auto program = compileScript(repeatingScript(pages));
        ASSERT_TRUE(program->problems.empty());
        EXPECT_EQ(program->strings.bytesKept(), uniqueBytes(pages)) << pages;
    }
}

TEST(ProgramSize, EqualLiteralsShareTheirBytesAndDifferentOnesKeepTheirOwn)
{
    auto program = compileScript("a=\"x\\\"y\"\nb=\"x\\\"y\"\nc=\"x\"\nd=\"\"\ne=\"x\"+\"x\\\"y\"\n");
    ASSERT_TRUE(program->problems.empty());
    ASSERT_EQ(program->stmts.size(), 5u);
    const Operand& a = program->stmts[0].expr->first;
    const Operand& b = program->stmts[1].expr->first;
    const Operand& c = program->stmts[2].expr->first;
    const Operand& d = program->stmts[3].expr->first;
    const Expr& e = *program->stmts[4].expr;
    EXPECT_EQ(a.strValue(), "x\"y");
    EXPECT_EQ(a.strValue().data(), b.strValue().data());
    EXPECT_EQ(c.strValue(), "x");
    EXPECT_EQ(d.strValue(), "");
    ASSERT_EQ(e.rest.size(), 1u);
    EXPECT_EQ(e.first.strValue().data(), c.strValue().data());
    EXPECT_EQ(e.rest[0].operand.strValue().data(), a.strValue().data());
    EXPECT_EQ(program->strings.bytesKept(), 4u);
}

} // namespace
