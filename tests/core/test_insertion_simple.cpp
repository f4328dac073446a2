/*
 * Checks the plain insertion texts: choice blocks built from a typed count, the number reader for
 * typed text, and the commands that only wrap an argument. A choice count is used twice, as typed
 * in the heading line and as a whole number for the branches, so the tables pair odd spellings
 * with the exact lines expected. A count that is refused must also produce no text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "core/grammar/command_markup.h"
#include "core/grammar/insertion_number.h"
#include "core/grammar/insertion_simple.h"
#include "core/text/text.h"

using namespace velmora;
using namespace velmora::insertion;

namespace {

// One typed count with the verdict on it and the lines it produces; text is empty whenever the
// verdict is not Accepted.
struct ChoiceCase {
    std::u16string_view count;
    ChoiceCountCheck check;
    std::u16string_view text;
};

// The heading repeats the count as typed, while the branches follow its whole part: 2.5 writes
// 選択肢X2.5 and then branches 1 and 2. 0.5 has no whole choice left and is out of range, as are 10
// and the overflowing 1e400. Only empty text gives Empty; abc counts as a number out of range.
const ChoiceCase ChoiceCases[] = {
    {u"3", ChoiceCountCheck::Accepted,
     u"***選択肢X3***\r\n***選択肢：1->?***\r\n***選択肢：2->?***\r\n***選択肢：3->?***\r\n"},
    {u"03", ChoiceCountCheck::Accepted,
     u"***選択肢X03***\r\n***選択肢：1->?***\r\n***選択肢：2->?***\r\n***選択肢：3->?***\r\n"},
    {u"2.5", ChoiceCountCheck::Accepted, u"***選択肢X2.5***\r\n***選択肢：1->?***\r\n***選択肢：2->?***\r\n"},
    {u" 1", ChoiceCountCheck::Accepted, u"***選択肢X 1***\r\n***選択肢：1->?***\r\n"},
    {u"1x", ChoiceCountCheck::Accepted, u"***選択肢X1x***\r\n***選択肢：1->?***\r\n"},
    {u"0", ChoiceCountCheck::OutOfRange, u""},
    {u"10", ChoiceCountCheck::OutOfRange, u""},
    {u"-2", ChoiceCountCheck::OutOfRange, u""},
    {u"abc", ChoiceCountCheck::OutOfRange, u""},
    {u"0.5", ChoiceCountCheck::OutOfRange, u""},
    {u"1e400", ChoiceCountCheck::OutOfRange, u""},
    {u"", ChoiceCountCheck::Empty, u""},
};

TEST(ChoiceLines, CountAsTypedAndOneBranchPerWholeChoice)
{
    for (const ChoiceCase& c : ChoiceCases) {
        SCOPED_TRACE(toUtf8(c.count));
        EXPECT_EQ(checkChoiceCount(c.count), c.check);
        EXPECT_EQ(choiceLines(c.count), c.text);
    }
    // Nine is the largest count accepted; 10 is refused in the table above.
    EXPECT_EQ(checkChoiceCount(u"9"), ChoiceCountCheck::Accepted);
    // Nine choices: the choices line and nine branches, the last for 9.
    std::u16string nine = choiceLines(u"9");
    // One line feed for the heading and one for each of the nine branches makes 10.
    EXPECT_EQ(std::count(nine.begin(), nine.end(), u'\n'), 10);
    EXPECT_NE(nine.find(u"***選択肢：9->?***\r\n"), std::u16string::npos);
}

TEST(LeadingNumber, ReadsTheNumberTheTextBeginsWith)
{
    struct Case {
        std::u16string_view text;
        double value;
    };
    // Blanks are skipped even between digits, so "4 2" reads as 42. D works as an exponent mark
    // like e, and an exponent without digits is dropped: 3e+ is 3. Reading stops at the first
    // character that does not fit, so 1,5 is 1, and full-width digits are not read as digits. Text
    // with no number gives 0.
    const Case cases[] = {
        {u"16", 16},     {u"  4 2", 42},  {u"-3", -3},     {u"+7", 7},     {u"99.5", 99.5},
        {u".5", 0.5},    {u"5.", 5},      {u"1e2", 100},   {u"1D2x", 100}, {u"2e", 2},
        {u"3e+", 3},     {u"abc", 0},     {u"-", 0},       {u".", 0},      {u"", 0},
        {u"12abc3", 12}, {u"１２", 0},    {u"1,5", 1},     {u"\t8", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value);
    }
    // Compared exactly, since EXPECT_DOUBLE_EQ would also accept the largest finite double as
    // infinity.
    EXPECT_EQ(leadingNumber(u"1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber(u"1e-400"), 0.0);
}

TEST(SimpleInsertion, EachItemWritesItsWholeLines)
{
    struct Case {
        std::u16string text;
        std::u16string_view expected;
    };
    // An empty argument still leaves a complete command with its colon. PauseAndPageMove writes
    // two lines, the pause first. Quick save numbers follow ON or OFF directly, before any colon,
    // and a missing number leaves nothing in its place.
    const Case cases[] = {
        {fixedLine(markup::Pause), u"***一時停止***\r\n"},
        {fixedLine(markup::PseudoPageBreak), u"***擬似改ページ***\r\n"},
        {fixedLine(markup::ConditionEnd), u"***条件終了***\r\n"},
        {fixedLine(markup::EndOfGame), u"***終了***\r\n"},
        {fixedLine(markup::StopMusic), u"***演奏中止***\r\n"},
        {pageMoveText(u"12"), u"***ページ移動：12***\r\n"},
        {pageMoveText(PageMoveMode::PauseAndPageMove, u"5"), u"***一時停止***\r\n***ページ移動：5***\r\n"},
        {pageMoveText(PageMoveMode::PageMove, u"x y"), u"***ページ移動：x y***\r\n"},
        {textSpeedText(u"0"), u"***文章表示速度：0***\r\n"},
        {saveDataText(SaveDataMode::Save, u"d1"), u"***セーブ：d1***\r\n"},
        {saveDataText(SaveDataMode::Load, u"d1"), u"***ロード：d1***\r\n"},
        {calculationText(u"A=A+1"), u"***計算：A=A+1***\r\n"},
        {calculationText(u""), u"***計算：***\r\n"},
        {lineInputText(LineInputMode::Title, u"Chapter 1"), u"***タイトル：Chapter 1***\r\n"},
        {lineInputText(LineInputMode::Title, u""), u"***タイトル：***\r\n"},
        {lineInputText(LineInputMode::QuickSaveOff, u"3"), u"***クイックセーブOFF3***\r\n"},
        {quickSaveOnText(u"2", u"q2"), u"***クイックセーブON2：q2***\r\n"},
        {quickSaveOnText(u"", u"q2"), u"***クイックセーブON：q2***\r\n"},
        {soundEffectText(u"door.wav"), u"***効果音：door.wav***\r\n"},
        {bgmText(u"town.mid"), u"***BGM：town.mid***\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected) << toUtf8(c.expected);
}

} // namespace
