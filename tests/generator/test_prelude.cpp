// The runtime prelude: its whitespace, which HSP and diff tools are picky
// about, and its exact bytes at the start of every script.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "generator/generator.h"
#include "generator/hsp2/prelude.h"

namespace velmora {
namespace {

// Line n (from 1).
std::u16string_view preludeLine(std::size_t n)
{
    // Line numbers count from 1 and the table from 0. With at(), an n of 0 wraps round to a huge
    // index and throws instead of reading outside the table.
    return hsp2::runtimePreludeLines().at(n - 1);
}

TEST(Prelude, TrailingBlanksOnlyWhereTheyBelong)
{
    // The numbers of the lines that end in a blank. The comparison below works both ways: a blank
    // that is lost fails as much as one that is added, so inserting a prelude line means
    // renumbering the sets in this file.
    const std::set<std::size_t> withSpace = {74, 75, 77, 78, 79, 80, 81, 82, 140, 166, 176};
    for (std::size_t n = 1; n <= hsp2::RuntimePreludeLineCount; ++n) {
        const auto line = preludeLine(n);
        const bool trailingSpace = !line.empty() && line.back() == u' ';
        EXPECT_EQ(trailingSpace, withSpace.count(n) == 1) << "line " << n;
        if (trailingSpace) {
            EXPECT_NE(line[line.size() - 2], u' ') << "line " << n << " ends with exactly one space";
        }
        EXPECT_FALSE(!line.empty() && line.back() == u'\t') << "line " << n;
    }
    EXPECT_EQ(preludeLine(74), u"\tGetKey Key1,49 ");
    EXPECT_EQ(preludeLine(76), u"\tGetKey Key3,51");
}

TEST(Prelude, IndentationIsTabsWithSixThreeSpaceLines)
{
    // These lines are indented by one tab and three blanks, so index 0 is the tab, 1 to 3 are the
    // blanks, and index 4 has to be the first character of the statement.
    const std::set<std::size_t> threeSpaces = {120, 121, 122, 138, 139, 140};
    for (std::size_t n = 1; n <= hsp2::RuntimePreludeLineCount; ++n) {
        const auto line = preludeLine(n);
        if (threeSpaces.count(n)) {
            EXPECT_TRUE(line.starts_with(u"\t   ") && line[4] != u' ') << "line " << n;
            continue;
        }
        EXPECT_FALSE(line.starts_with(u" ")) << "line " << n;
        const auto tabs = line.find_first_not_of(u'\t');
        // An empty line has no character after its tabs, so find_first_not_of gives npos, which
        // must not be used as an index.
        if (tabs != std::u16string_view::npos) {
            EXPECT_NE(line[tabs], u' ') << "line " << n << " mixes tabs and spaces";
        }
    }
    // Labels inside the start-up and routines carry one tab; the others none.
    for (const std::u16string_view label : {u"\t*Window", u"\t*FullScreen", u"\t*PressKeyLoop", u"\t*NoBlackStart2",
                                            u"\t*NoBlackStart3", u"\t*NoBlackStart4"})
        EXPECT_NE(std::find(hsp2::runtimePreludeLines().begin(), hsp2::runtimePreludeLines().end(), label),
                  hsp2::runtimePreludeLines().end());
    EXPECT_EQ(preludeLine(34), u"*ClearPage");
    EXPECT_EQ(preludeLine(149), u"\t\ta=Cnt*2");
}

TEST(Prelude, EmptyLinesAndCommentRules)
{
    for (std::size_t n = 1; n <= hsp2::RuntimePreludeLineCount; ++n)
        EXPECT_EQ(preludeLine(n).empty(), n == 13 || n == 20 || n == 32 || n == 235) << "line " << n;
    // The dash counts differ so that both rules end in the same column: with full-width characters
    // two wide, 1+3*2+94 and 1+5*2+90 are both 101.
    EXPECT_EQ(preludeLine(33), u";諸関数" + std::u16string(94, u'-'));
    EXPECT_EQ(preludeLine(236), u";ページ情報" + std::u16string(90, u'-'));
    EXPECT_EQ(preludeLine(115), u"\tDialog \"終了しますか?\",2,\"終了の確認\"");
    EXPECT_EQ(preludeLine(135), u"\tBLoad DataFileName ,Note");
    EXPECT_EQ(preludeLine(155), u"\tColor LastTextColorR,LastTextColorG, LastTextColorB");
}

TEST(Prelude, DefinesEveryLabelThePagesCall)
{
    // The statements written for the pages jump to these by name, as in GoSub *Choice. Whole lines
    // are compared, so each label must stand alone and without a tab.
    for (const std::u16string_view label : {u"*ClearPage", u"*PressKey", u"*Choice", u"*DataSave", u"*DataLoad",
                                            u"*Effect_ShowPic1", u"*Effect_ShowPic2", u"*Effect_ShowPic3",
                                            u"*Effect_ShowPic4"})
        EXPECT_NE(std::find(hsp2::runtimePreludeLines().begin(), hsp2::runtimePreludeLines().end(), label),
                  hsp2::runtimePreludeLines().end());
}

// The 64-bit FNV-1a hash: each byte is XORed in first, then the hash is multiplied, with overflow
// wrapping as unsigned arithmetic does.
std::uint64_t fnv1a(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // Reading the bytes as unsigned matters for the Japanese text: a signed char of 0x80 or more
    // would be sign-extended and flip the upper bits of the hash.
    for (const unsigned char b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

TEST(Prelude, EveryScriptStartsWithItsExactBytes)
{
    std::ostringstream out;
    // The first entry of the list is not a page, since pages are numbered by their index. Two
    // empty entries therefore give only *Page1.
    ASSERT_TRUE(generateScript({u"", u""}, out).ok);
    const auto script = out.str();
    // The view and the substr below reach to the prelude's full length, so a shorter script has to
    // stop the test here.
    ASSERT_GE(script.size(), hsp2::RuntimePreludeByteCount);
    const std::string_view prelude(script.data(), hsp2::RuntimePreludeByteCount);
    // Any intended change to the prelude's bytes needs a new value here. The tests above help to
    // find the line when the change was not intended.
    EXPECT_EQ(fnv1a(prelude), 0x5e0898c674668a4full);
    EXPECT_TRUE(prelude.ends_with("----\r\n"));
    EXPECT_EQ(script.substr(hsp2::RuntimePreludeByteCount), "*Page1\r\n        Print \" \"\r\n");
    // "GetKey Key1,49 " then CR LF: the blank survives into the bytes.
    EXPECT_NE(prelude.find("\tGetKey Key1,49 \r\n\tGetKey Key2,50 \r\n\tGetKey Key3,51\r\n"), std::string::npos);
    // This line combines both whitespace exceptions, three blanks after the tab and one at the
    // end.
    EXPECT_NE(prelude.find("\t   D.Cnt = Tmp \r\n"), std::string::npos);
}

} // namespace
} // namespace velmora
