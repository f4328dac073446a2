// The formula rewriter against HSP itself: each HSP 2.x formula of the table
// is worked out by our engine (as HSP 2.x does, from the left), rewritten for
// HSP 3, run in hsp3cl, and the two values must be the same.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text/cp932.h"
#include "core/text/text.h"
#include "generator/hsp3/expression_rewrite.h"
#include "generator/hsp3/prelude.h"
#include "oracle.h"
#include "player/engine.h"
#include "player/headless_host.h"
#include "player/script_program.h"

namespace velmora::hsp3 {
namespace {

// What every formula starts from.
constexpr std::string_view Start = "a=5:b=3:c=-2:s=\"12\":t=\"ab\":D.1=4:X.2=7";

// R stands for the variable that holds the result.
const std::vector<std::string> Formulas = {
    // From the left, without precedence.
    "R=1+2*3", "R=10-4-3", "R=2*3+4*5", "R=7/2*2", "R=7\\3+1", "R=a-b*c", "R=(a+b)*(a-b)", "R=100/c/2",
    "R=-a*2", "R=-(a+b)*2", "R=-5\\3", "R=a|b^c", "R=a<<2+1", "R=$10+1",
    // Comparisons, chains of them, and the arrows of the condition dialog.
    "R=a=5", "R=a=5+1", "R=0<a<10", "R=a>3&b<4", "R=(a>3)&(b<4)", "R=a>3 and b<4", "R=a=1 or b=3",
    "R=a=>5", "R=a=<4", "R=b=>a", "R=a!5", "R=a!b", "R=a!5+1", "R=a==5", "R=a!=5", "R=a<=5*2", "R=a>=b+3",
    // Strings and numbers: the left side decides.
    "R=s+1", "R=s+(a*2)", "R=5+s", "R=a+s", "R=\"x\"+a+b", "R=a+b+\"x\"", "R=t=\"ab\"", "R=t!\"ab\"",
    "R=t!\"x\"", "R=t!\"x\"+1", "R=s=12", "R=\"\\\"q\\\"\"+t", "R=\"表示\"+a",
    // Array elements, read as HSP 2.x reads them (16 elements without Dim).
    "R=D.1*a", "R=D.(a-4)+1", "R=X.2+X.3", "R=X.15", "R=D.b", "Y.1++:R=Y.1", "Z.3+=2:R=Z.3*Z.3",
    // Wrapping 32-bit arithmetic.
    "R=2147483647+1", "R=-2147483647-2", "R=65536*65536",
    // Assignments and the statement forms.
    "R=1:R+=2*3", "R=10:R-=2+3", "R=2:R*=3+1", "R=17:R/=2+3", "R=17:R\\=2+3", "R=4:R++", "R=4:R--",
    "R=s:Int R", "R=a:Str R:R=R+\"!\"", "StrLen R,t", "StrLen R,a*10", "StrMid R,t,1,1", "StrMid R,\"abcdef\",-1,2",
    "If a=5 :R=1", "R=0:If a=6 :R=1", "If a>4 :R=\"big\":Else:R=\"small\"",
};

std::string withResult(std::string formula, const std::string& name)
{
    for (std::size_t at = 0; (at = formula.find('R', at)) != std::string::npos; at += name.size())
        formula.replace(at, 1, name);
    return formula;
}

std::string rewritten(const std::string& formula)
{
    std::u16string text;
    EXPECT_TRUE(decodeCp932(formula, text));
    const auto r = rewriteCalculation(text);
    EXPECT_TRUE(r.ok) << formula << ": " << toUtf8(r.problem);
    std::string out;
    EXPECT_TRUE(encodeCp932(r.text, out));
    return out;
}

std::string utf8ToCp932(std::string_view utf8)
{
    std::string out;
    EXPECT_TRUE(encodeCp932(fromUtf8(utf8), out));
    return out;
}

TEST(ExpressionTable, HspThreeGivesWhatOurEngineGivesForHspTwo)
{
    VELMORA_NEED_ORACLE();
    // HSP 2.x's values, by our engine.
    std::string hsp2 = std::string(Start) + "\r\n";
    for (std::size_t k = 0; k < Formulas.size(); ++k)
        hsp2 += utf8ToCp932(withResult(Formulas[k], "r" + std::to_string(k))) + "\r\n";
    player::HeadlessHost host;
    player::Engine engine(player::compileScript(hsp2), host);
    ASSERT_TRUE(engine.program().problems.empty()) << toUtf8(engine.program().problems.front().message);
    ASSERT_EQ(engine.run(100000), player::RunStatus::Ended)
        << toUtf8(engine.error().message) << " " << engine.error().subject << " line " << engine.error().scriptLine;
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < Formulas.size(); ++k) {
        const int slot = engine.program().findVar("r" + std::to_string(k));
        ASSERT_GE(slot, 0);
        const auto& v = engine.state().vars[slot];
        expected.push_back(v.isString ? engine.readString(v, 0) : std::to_string(v.ints[0]));
    }
    // Left to right, as HSP 2.x works it out.
    EXPECT_EQ(expected[0], "9");
    EXPECT_EQ(expected[15], "2");   // a=5+1 is (a=5)+1
    // HSP 3's, by hsp3cl.
    std::string script = ::velmora::hsp3::testing::standInBytes();
    for (const auto line : preludeLines()) {
        std::string bytes;
        ASSERT_TRUE(encodeCp932(line, bytes));
        script += bytes + "\r\n";
    }
    script += "*Page1\r\n\t" + rewritten(std::string(Start)) + "\r\n";
    for (std::size_t k = 0; k < Formulas.size(); ++k) {
        const auto name = "r" + std::to_string(k);
        script += "\t" + rewritten(utf8ToCp932(withResult(Formulas[k], name))) + "\r\n";
        script += "\tmes \"" + name + "=\"+" + name + "\r\n";
    }
    script += "\tEnd\r\n";
    const auto dir = ::velmora::hsp3::testing::freshFolder("expressions");
    std::ofstream(dir / "table.hsp", std::ios::binary) << script;
    const auto compiled = ::velmora::hsp3::testing::compileAll({dir / "table.hsp"});
    ASSERT_TRUE(compiled[0].ok) << compiled[0].messages;
    const auto output = ::velmora::hsp3::testing::runScript(dir / "table.ax");
    for (std::size_t k = 0; k < Formulas.size(); ++k) {
        const auto line = "@text r" + std::to_string(k) + "=" + expected[k] + "\n";
        EXPECT_NE(output.find(line), std::string::npos)
            << Formulas[k] << " should be " << expected[k] << " as in HSP 2.x; rewritten "
            << rewritten(utf8ToCp932(withResult(Formulas[k], "R"))) << "\n" << output;
    }
}

} // namespace
} // namespace velmora::hsp3
