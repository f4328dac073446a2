/*
 * Checks the exact text that the insertion dialogs' functions write for conditions, colours,
 * pictures and fonts, and then whether the grammar can read that text back. The first tests
 * compare whole strings, so every full-width separator, marker and trailing CR LF counts. The last
 * test feeds written lines to cutCommandLine and compares the kind and fields with the arguments
 * that went in. A change to a line's form therefore has to be made on the writing and the reading
 * side together.
 */
#include <gtest/gtest.h>

#include <utility>

#include "core/grammar/insertion_color.h"
#include "core/grammar/insertion_condition.h"
#include "core/grammar/insertion_font.h"
#include "core/grammar/insertion_picture.h"
#include "core/grammar/insertion_simple.h"
#include "core/grammar/command_line.h"
#include "core/text/text.h"

using namespace velmora;
using namespace velmora::insertion;

namespace {

// Positions in ConditionOperators, so they must keep that table's order. A term with -1 has no
// operator chosen, and nothing is written between its two sides.
constexpr int Gt = 0, Ge = 1, Lt = 2, Le = 3, Eq = 4, Ne = 5;

TEST(ConditionText, TermsJoinLeftToRight)
{
    struct Case {
        std::vector<ConditionTerm> terms;
        std::u16string_view expected;
    };
    // A term's join stands between it and the next term. In the last case Or belongs to a and And
    // to b, giving (a<1) Or (b<=2) And (c3), where c has no operator. A single empty term still
    // writes its brackets.
    const Case cases[] = {
        {{{u"A", Gt, u"1", ConditionJoin::And}, {u"B", Eq, u"2"}}, u"***条件開始：(A>1) And (B=2)***\r\n"},
        {{{u"Flag", Ne, u"0", ConditionJoin::Or}, {u"Key", Ge, u"5"}}, u"***条件開始：(Flag!0) Or (Key=>5)***\r\n"},
        {{{u"", -1, u""}}, u"***条件開始：()***\r\n"},
        {{{u"a", Lt, u"1", ConditionJoin::Or}, {u"b", Le, u"2", ConditionJoin::And}, {u"c", -1, u"3"}},
         u"***条件開始：(a<1) Or (b<=2) And (c3)***\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(conditionText(c.terms), c.expected) << toUtf8(c.expected);
}

TEST(ConditionText, OperatorTableInListOrder)
{
    // The form shown in the list and the form written to the scenario differ: ≧ is written => and
    // ≠ is written as a lone exclamation mark.
    const std::u16string_view shown[] = {u"＞", u"≧", u"＜", u"≦", u"＝", u"≠"};
    const std::u16string_view written[] = {u">", u"=>", u"<", u"<=", u"=", u"!"};
    for (std::size_t i = 0; i < ConditionOperators.size(); ++i) {
        EXPECT_EQ(ConditionOperators[i].shown, shown[i]);
        // The loop index doubles as the operator number of the term, so reordering the table
        // changes what an existing number writes and fails here.
        EXPECT_EQ(conditionTerm({u"L", static_cast<int>(i), u"R"}), u"(L" + std::u16string(written[i]) + u"R)");
    }
}

TEST(ColorCommand, PresetOnlyWhenAllThreeValuesMatch)
{
    struct Case {
        int r, g, b;
        std::u16string_view word;   // what follows "："
    };
    // A preset word needs an exact match in red, green and blue. Grey is 123 in all three, so
    // 123；123；124 is written as a custom colour, and so is the even grey of 128. One step in green
    // likewise turns 赤 into 自作色(255；1；0).
    const Case cases[] = {
        {0, 0, 0, u"黒"},        {255, 255, 255, u"白"},  {255, 0, 0, u"赤"},
        {0, 255, 0, u"緑"},      {0, 0, 255, u"青"},      {123, 123, 123, u"灰"},
        {255, 0, 255, u"紫"},    {255, 255, 0, u"黄"},    {0, 255, 255, u"水"},
        {255, 1, 0, u"自作色(255；1；0)"},  {123, 123, 124, u"自作色(123；123；124)"},
        {0, 128, 0, u"自作色(0；128；0)"},  {128, 128, 128, u"自作色(128；128；128)"},
    };
    for (const Case& c : cases) {
        std::u16string word(c.word);
        EXPECT_EQ(colorCommand(ColorCommandKind::Text, c.r, c.g, c.b), u"***文字色：" + word + u"***\r\n");
        EXPECT_EQ(colorCommand(ColorCommandKind::Background, c.r, c.g, c.b), u"***背景色：" + word + u"***\r\n");
    }
}

// Mode numbers other than 2 fall back to text colour, including ones outside the expected range
// such as -1.
TEST(ColorCommand, ModeTwoIsBackgroundEverythingElseText)
{
    EXPECT_EQ(colorCommandKind(2), ColorCommandKind::Background);
    for (int mode : {0, 1, 3, -1})
        EXPECT_EQ(colorCommandKind(mode), ColorCommandKind::Text);
}

TEST(PictureCommands, BackgroundImageAndCharacterLines)
{
    // The two sizes are joined by an ASCII X, while the fields are parted by the full-width ；.
    EXPECT_EQ(backgroundImageCommand(u"title.bmp", {640, 480}), u"***背景画像：title.bmp；640X480***\r\n");
    EXPECT_EQ(backgroundImageCommand(u"s.jpg", {320, 240}), u"***背景画像：s.jpg；320X240***\r\n");
    // The effect number is written as given, and the flag adds a B directly after it: 3 with true
    // becomes 効果3B, with false 効果3.
    EXPECT_EQ(backgroundImageEffectCommand(u"title.bmp", {640, 480}, u"3", true),
              u"***背景画像：title.bmp；640X480；効果3B***\r\n");
    EXPECT_EQ(backgroundImageEffectCommand(u"title.bmp", {640, 480}, u"3", false),
              u"***背景画像：title.bmp；640X480；効果3***\r\n");
    EXPECT_EQ(backgroundImageEffectCommand(u"a.mag", {1, 2}, u"1", true), u"***背景画像：a.mag；1X2；効果1B***\r\n");
    EXPECT_EQ(characterCommand(u"girl.bmp", {100, 50}, {120, 200}), u"***キャラクター：girl.bmp；100X50；120X200***\r\n");
    // The first pair is the position and the second the size. A default CharacterCorner supplies
    // the position 8X80.
    EXPECT_EQ(characterCommand(u"girl.bmp", CharacterCorner{}, {120, 200}),
              u"***キャラクター：girl.bmp；8X80；120X200***\r\n");
    EXPECT_EQ(characterReadout({300, 200}), u"(300,200)   キャラクターを表示する場所を指定して、決定ボタンを押して下さい。");
}

TEST(FontCommand, StyleWordsAndSizeAsTyped)
{
    EXPECT_EQ(fontCommand(u"ＭＳ Ｐゴシック", u"16", false, false), u"***フォント：ＭＳ Ｐゴシック；16；ノーマル***\r\n");
    EXPECT_EQ(fontCommand(u"F", u"16", true, false), u"***フォント：F；16；太字***\r\n");
    EXPECT_EQ(fontCommand(u"F", u"16", false, true), u"***フォント：F；16；斜体***\r\n");
    // Bold and italic together have a word of their own with the italic part first; it is not 太字
    // followed by 斜体.
    EXPECT_EQ(fontCommand(u"F", u"16", true, true), u"***フォント：F；16；斜体太字***\r\n");
    // fontCommand writes the size without judging it; limits are the business of checkFontChoice.
    EXPECT_EQ(fontCommand(u"F", u"-3", false, false), u"***フォント：F；-3；ノーマル***\r\n");
}

TEST(FontCommand, SizeCheckReadsTheLeadingNumber)
{
    struct Case {
        std::u16string_view name, size;
        FontChoiceCheck check;
    };
    // Sizes are judged by the number they begin with: 12pt counts as 12 and abc as 0, and both
    // pass. The upper limit is 99 without rounding down, so 99.5 is already too large, while zero
    // and negative sizes have no lower limit to fail. An empty name or an empty size gives Empty.
    const Case cases[] = {
        {u"F", u"99", FontChoiceCheck::Accepted},      {u"F", u"100", FontChoiceCheck::SizeTooLarge},
        {u"F", u"99.5", FontChoiceCheck::SizeTooLarge}, {u"F", u"0", FontChoiceCheck::Accepted},
        {u"F", u"-3", FontChoiceCheck::Accepted},      {u"F", u"abc", FontChoiceCheck::Accepted},
        {u"F", u"12pt", FontChoiceCheck::Accepted},    {u"F", u"", FontChoiceCheck::Empty},
        {u"", u"16", FontChoiceCheck::Empty},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkFontChoice(c.name, c.size), c.check) << toUtf8(c.size);
}

} // namespace

namespace velmora::insertion {
namespace {

// What a dialog writes, cut by the grammar, gives back what was put in.
TEST(InsertionRoundTrip, TheGrammarReadsBackWhatTheDialogsWrite)
{
    // Takes the line end off first, because cutCommandLine is given the bare line; text without CR
    // LF goes in whole. The view points into the caller's string, which is why each block keeps
    // the written text in a variable for as long as it reads the fields.
    auto cut = [](const std::u16string& written) {
        const auto line = std::u16string_view(written);
        return cutCommandLine(line.ends_with(u"\r\n") ? line.substr(0, line.size() - 2) : line);
    };
    {
        // 12, 0, 255 matches no preset, so the line carries the three numbers and customColor is
        // set. A preset word would leave no numbers to compare.
        const auto written = colorCommand(ColorCommandKind::Background, 12, 0, 255);
        const auto line = cut(written);
        EXPECT_EQ(line.kind, CommandKind::BackColor);
        EXPECT_TRUE(line.customColor);
        EXPECT_EQ(line[Field::Red], u"12");
        EXPECT_EQ(line[Field::Green], u"0");
        EXPECT_EQ(line[Field::Blue], u"255");
    }
    {
        // The file name holds a space, an X and an asterisk on purpose: X also joins the sizes and
        // asterisks frame the command, yet the name must come back whole.
        const auto written = backgroundImageEffectCommand(u"t X*.bmp", {640, 480}, u"3", true);
        const auto line = cut(written);
        EXPECT_EQ(line.kind, CommandKind::BackgroundImage);
        EXPECT_EQ(line[Field::File], u"t X*.bmp");
        EXPECT_EQ(line[Field::Width], u"640");
        EXPECT_EQ(line[Field::Height], u"480");
        EXPECT_TRUE(line.effect);
        EXPECT_EQ(line[Field::Effect], u"3");
        EXPECT_EQ(line[Field::Black], u"B");
    }
    {
        // Four different numbers, so that a swap of X with Y, or of position with size, shows up.
        const auto written = characterCommand(u"girl.bmp", {100, 50}, {120, 200});
        const auto line = cut(written);
        EXPECT_EQ(line.kind, CommandKind::Character);
        EXPECT_EQ(line[Field::File], u"girl.bmp");
        EXPECT_EQ(line[Field::X], u"100");
        EXPECT_EQ(line[Field::Y], u"50");
        EXPECT_EQ(line[Field::Width], u"120");
        EXPECT_EQ(line[Field::Height], u"200");
    }
    {
        const auto written = fontCommand(u"ＭＳ ゴシック", u"16", true, false);
        const auto line = cut(written);
        EXPECT_EQ(line.kind, CommandKind::Font);
        EXPECT_EQ(line[Field::Name], u"ＭＳ ゴシック");
        EXPECT_EQ(line[Field::Size], u"16");
        EXPECT_EQ(line[Field::Style], u"太字");
    }
    {
        // The slot stands between ON and the colon and the name after it, so one line yields two
        // separate fields.
        const auto written = quickSaveOnText(u"3", u"save3");
        const auto line = cut(written);
        EXPECT_EQ(line.kind, CommandKind::QuickSaveOn);
        EXPECT_EQ(line[Field::Slot], u"3");
        EXPECT_EQ(line[Field::Tail], u"save3");
    }
    // These commands carry one free argument, which the grammar returns as the tail. The pairs
    // must all have the same type, or the braced list cannot be looped over.
    for (const auto& [written, kind] : {std::pair{soundEffectText(u"a.wav"), CommandKind::SoundEffect},
                                        std::pair{bgmText(u"a.wav"), CommandKind::Bgm},
                                        std::pair{textSpeedText(u"20"), CommandKind::TextSpeed},
                                        std::pair{calculationText(u"A=A+1"), CommandKind::Calculation}}) {
        const auto line = cut(written);
        EXPECT_EQ(line.kind, kind);
        EXPECT_FALSE(line.tooShort());
        // The pair does not keep the argument itself, so the tail is looked up in the written
        // line.
        EXPECT_TRUE(written.find(line[Field::Tail]) != std::u16string::npos);
    }
}

} // namespace
} // namespace velmora::insertion
