// Recognition of command lines and the LinePrefix of conditions.
#include <gtest/gtest.h>

#include "core/grammar/command_markup.h"
#include "generator/hsp2/hsp2_target.h"
#include "recording_sink.h"
#include "utf8_print.h"

namespace velmora {
namespace {

using testing::RecordingSink;

// Checks the table of command heads and then the statements that translateCommandLine writes for
// whole lines. A LinePrefix holds the current condition and is passed along from line to line, so
// a start command affects later statements until an end command or another start. The sink
// collects the written lines, which the tests compare in order, including cases where nothing is
// written.
TEST(Dispatch, NoHeadBeginsAnotherSoTheOrderDecidesNothing)
{
    const auto& table = commandKinds();
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = 0; j < table.size(); ++j) {
            // Every string starts with an empty one, so rows without a head would fail the check
            // below. The inner loop runs over the full table because the relation has a direction:
            // both orders of a pair need testing.
            if (i == j || table[i].head.empty() || table[j].head.empty())
                continue;
            EXPECT_FALSE(table[i].head.starts_with(table[j].head))
                << testing::utf8(table[i].head) << " begins with " << testing::utf8(table[j].head);
        }
}

TEST(Dispatch, HeadsInRecognitionOrder)
{
    namespace m = markup;
    const std::vector<std::u16string_view> expected = {
        m::ConditionEnd,     m::ConditionStartHead,  m::StopMusic,       m::PseudoPageBreak,  m::Pause,
        m::TitleHead,        m::EndOfGame,           m::TextColorHead,   m::BackColorHead,    m::SoundEffectHead,
        m::BackgroundImageHead, m::TextSpeedHead,    m::FontHead,        m::BgmHead,          m::CharacterHead,
        m::PageMoveHead,     m::ChoiceCountHead,     m::ChoiceBranchHead, m::DataSaveHead,    m::DataLoadHead,
        m::QuickSaveOnHead,  m::QuickSaveOffHead,    m::CalculationHead};
    std::vector<std::u16string_view> heads;
    for (const auto& row : commandKinds())
        if (!row.head.empty())
            heads.push_back(row.head);
    EXPECT_EQ(heads, expected);
    // Head lengths as recognition counts them; every character is one code unit.
    const std::vector<std::size_t> lengths = {10, 7, 10, 12, 10, 7, 8, 6, 6, 6, 7, 9, 7, 6, 9, 8, 7, 7, 7, 7, 12, 13, 6};
    for (std::size_t i = 0; i < heads.size(); ++i)
        EXPECT_EQ(heads[i].size(), lengths[i]) << testing::utf8(heads[i]);
}

TEST(Dispatch, LinesMatchingNoHeadWriteNothing)
{
    // Near misses: a small x, full-width letters, a half-width colon, two closing asterisks
    // instead of three, a quick save without ON or OFF.
    for (const std::u16string_view line :
         {u"***", u"***メモ***", u"***選択肢x3***", u"***ＢＧＭ：a.mid***", u"***計算:A=1***", u"***一時停止**",
          u"***条件終了**", u"***クイックセーブ3***"}) {
        LinePrefix prefix;
        prefix.setCondition(u"(A=1)");
        RecordingSink sink;
        // An unrecognised line is no error; it reports Written with an empty sink.
        EXPECT_EQ(translateCommandLine(line, prefix, sink), TranslateResult::Written);
        EXPECT_TRUE(sink.lines.empty()) << testing::utf8(line);
        // The near miss of the condition end must not clear the condition either.
        EXPECT_EQ(prefix.text(), u"        If (A=1) :");
    }
}

// Runs the lines through one prefix, as the generator does within a page.
std::vector<std::u16string> translateAll(std::initializer_list<std::u16string_view> lines)
{
    // Declared outside the loop so that a condition set by one line reaches the next.
    LinePrefix prefix;
    RecordingSink sink;
    for (const auto line : lines)
        EXPECT_EQ(translateCommandLine(line, prefix, sink), TranslateResult::Written);
    return sink.lines;
}

// The music statement between start and end comes out without the If, whereas the pause before it
// has one. The last pause shows the condition gone after the end line.
TEST(Conditions, StatementsCarryTheConditionExceptMusic)
{
    EXPECT_EQ(translateAll({u"***条件開始：(A>1) And (B=2)***", u"***一時停止***", u"***BGM：town.mid***",
                            u"***条件終了***", u"***一時停止***"}),
              (std::vector<std::u16string>{u"        If (A>1) And (B=2) :GoSub *PressKey",
                                           u"        SndOff:AWait:SndLoad \"town.mid\",2,1:Snd 2",
                                           u"        GoSub *PressKey"}));
}

TEST(Conditions, EveryLineOfACompoundCommandCarriesTheCondition)
{
    const auto lines = translateAll({u"***条件開始：(a=1)***", u"***選択肢：1->3***", u"***文字色：赤***",
                                     u"***背景画像：b.bmp；1X2；効果1B***", u"***キャラクター：c.bmp；1X2；3X4***",
                                     u"***フォント：f；9；太字***", u"***計算：***"});
    // The branch gives the first line and the empty calculation the last, so the four commands
    // between them write seven lines, and a condition on only the first line of a command would
    // fail below.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], u"        If (a=1) :If GoPage=1 :GoSub *ClearPage:GoTo *Page3");
    for (const auto& line : lines)
        EXPECT_TRUE(line.starts_with(u"        If (a=1) :")) << testing::utf8(line);
    EXPECT_EQ(lines[8], u"        If (a=1) :");
}

TEST(Conditions, ASecondStartReplacesTheFirst)
{
    EXPECT_EQ(translateAll({u"***条件開始：(A=1)***", u"***条件開始：(B=2)***", u"***一時停止***"}),
              (std::vector<std::u16string>{u"        If (B=2) :GoSub *PressKey"}));
}

TEST(Conditions, PositionEightIsNotExaminedAndTheConditionMayBeEmpty)
{
    // Three asterisks and four characters fill positions 1 to 7. The eighth, here "?" instead of a
    // colon, is skipped, and the condition "D.1=1" starts at the ninth. An empty condition leaves
    // two blanks after If.
    EXPECT_EQ(translateAll({u"***条件開始?D.1=1***", u"***演奏中止***", u"***条件開始：***", u"***演奏中止***"}),
              (std::vector<std::u16string>{u"        If D.1=1 :SndOff", u"        If  :SndOff"}));
}

TEST(Conditions, EndWithoutStartChangesNothing)
{
    // The second end line has trailing text and is still recognised, since it writes nothing and
    // leaves the prefix bare.
    EXPECT_EQ(translateAll({u"***条件終了***", u"***条件終了***ignored", u"***演奏中止***"}),
              (std::vector<std::u16string>{u"        SndOff"}));
}

} // namespace
} // namespace velmora
