// The checker and the generator read command lines through the same grammar:
// whatever the checker calls too short to cut is exactly what stops the
// generation, for every kind and every length a line passes through while it
// is typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/checking/checker.h"
#include "core/grammar/command_kind.h"
#include "generator/hsp2/hsp2_target.h"
#include "recording_sink.h"
#include "utf8_print.h"

namespace velmora {
namespace {

// A well-formed line of every kind with a head.
std::u16string_view validLine(CommandKind kind)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a kind is added.
    switch (kind) {
    case CommandKind::ConditionEnd: return u"***条件終了***";
    case CommandKind::ConditionStart: return u"***条件開始：(A=1)***";
    case CommandKind::StopMusic: return u"***演奏中止***";
    case CommandKind::PseudoPageBreak: return u"***擬似改ページ***";
    case CommandKind::Pause: return u"***一時停止***";
    case CommandKind::Title: return u"***タイトル：題名***";
    case CommandKind::EndOfGame: return u"***終了***";
    case CommandKind::TextColor: return u"***文字色：自作色(255；128；0)***";
    case CommandKind::BackColor: return u"***背景色：赤***";
    case CommandKind::SoundEffect: return u"***効果音：door.wav***";
    case CommandKind::BackgroundImage: return u"***背景画像：bg.bmp；640X480；効果2B***";
    case CommandKind::TextSpeed: return u"***文章表示速度：20***";
    case CommandKind::Font: return u"***フォント：ＭＳ ゴシック；16；太字***";
    case CommandKind::Bgm: return u"***BGM：town.mid***";
    case CommandKind::Character: return u"***キャラクター：a.bmp；100X50；120X200***";
    case CommandKind::PageMove: return u"***ページ移動：12***";
    case CommandKind::ChoiceCount: return u"***選択肢X2***";
    case CommandKind::ChoiceBranch: return u"***選択肢：1->2***";
    case CommandKind::DataSave: return u"***セーブ：save1***";
    case CommandKind::DataLoad: return u"***ロード：save1***";
    case CommandKind::QuickSaveOn: return u"***クイックセーブON1：quick1***";
    case CommandKind::QuickSaveOff: return u"***クイックセーブOFF1***";
    case CommandKind::Calculation: return u"***計算：A=A+1***";
    case CommandKind::Text:
    case CommandKind::Unknown: break;
    }
    // Kinds without a head have no sample. An empty result for a kind that has one fails the
    // agreement test at once.
    return u"";
}

// Runs the whole checker on a scenario whose page 1 is this single line and looks for the
// "too-short" rule alone; other findings about a half-typed line do not matter here.
bool checkerCallsTooShort(std::u16string_view line)
{
    const std::vector<std::u16string> pages = {u"", std::u16string(line)};
    const auto findings = checkScenarioFindings(pages, {u"1:"});
    return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.rule == "too-short"; });
}

bool generatorCallsTooShort(std::u16string_view line)
{
    // A new prefix for every call, so a condition started by one sample cannot carry over to the
    // next.
    LinePrefix prefix;
    testing::RecordingSink sink;
    return translateCommandLine(line, prefix, sink) == TranslateResult::TooShort;
}

TEST(GrammarAgreement, CheckerAndGeneratorAgreeOnEveryPrefixOfEveryKind)
{
    int tooShortSeen = 0;
    for (const auto& info : commandKinds()) {
        if (info.head.empty())
            continue;
        const auto line = validLine(info.kind);
        ASSERT_FALSE(line.empty()) << testing::utf8(info.name);
        // Guards the samples themselves: a mistyped line would be classified as another kind and
        // the loop would then compare the wrong command.
        ASSERT_EQ(classifyLine(line), info.kind) << testing::utf8(line);
        // Starts at the head's length because a shorter piece cannot contain this head. For the
        // page move, the head has 8 characters and the sample 14, giving seven prefixes; for a
        // pause the head is the entire line, giving one.
        for (std::size_t length = info.head.size(); length <= line.size(); ++length) {
            const auto prefix = line.substr(0, length);
            const bool generator = generatorCallsTooShort(prefix);
            // Agreement is required in both directions: a warning for a line that generates fails
            // just as a line that stops generation without a warning does.
            EXPECT_EQ(checkerCallsTooShort(prefix), generator) << testing::utf8(prefix);
            tooShortSeen += generator;
        }
        // The loop also ends at the full line, but there it only demands that both sides agree;
        // this demands that the complete sample is long enough.
        EXPECT_FALSE(generatorCallsTooShort(line)) << testing::utf8(line);
    }
    // The comparison means something only if some prefixes are too short.
    EXPECT_GT(tooShortSeen, 0);
}

// Ties the two tables together: a kind given a head but no translator fails here, and so does a
// translator for a kind that has no head to be recognised by.
TEST(GrammarAgreement, EveryKindWithAHeadHasATranslatorAndNoOtherDoes)
{
    for (const auto& info : commandKinds())
        EXPECT_EQ(hsp2::translatorOf(info.kind) != nullptr, !info.head.empty()) << testing::utf8(info.name);
}

} // namespace
} // namespace velmora
