// The names the player looks up in a generated script are the ones the
// prelude defines: the labels it waits at, the variables it reads, the page
// labels, and the names it counts as the script's own rather than the
// author's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grammar/script_vocabulary.h"
#include "play/play_script.h"
#include "player/route_observer.h"
#include "core/text/script_lexer.h"

namespace velmora {
namespace {

namespace v = vocabulary;

std::shared_ptr<const player::Program> compiled(std::vector<std::u16string> pages)
{
    auto script = buildPlayScript(pages);
    EXPECT_TRUE(script.generation.ok);
    return script.program;
}

// One line of every kind of command that writes a statement, so that every
// name a statement can use is in the script.
const std::vector<std::u16string> EveryKind = {
    u"",
    u"***条件開始：A=1***\r\n***条件終了***\r\n***演奏中止***\r\n***擬似改ページ***\r\n***一時停止***\r\n"
    u"***タイトル：題名***\r\n***文字色：赤***\r\n***背景色：自作色(1；2；3)***\r\n***効果音：a.wav***\r\n"
    u"***背景画像：bg.bmp；640X480***\r\n***背景画像：bg.bmp；640X480；効果2B***\r\n***文章表示速度：20***\r\n"
    u"***フォント：ＭＳ ゴシック；16；太字***\r\n***BGM：town.mid***\r\n***キャラクター：a.bmp；1X2；3X4***\r\n"
    u"***セーブ：s***\r\n***ロード：s***\r\n***クイックセーブON1：q***\r\n***クイックセーブOFF1***\r\n"
    u"***計算：A=A+1***\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->2***\r\n***ページ移動：2***",
    u"***終了***",
};

TEST(ScriptContract, TheLabelsThePlayerWaitsAtAreDefinedByThePrelude)
{
    const auto program = compiled({u"", u""});
    for (const auto label : {v::PressKeyLoopLabel, v::ChoiceLabel, v::PressKeyLabel, v::ClearPageLabel,
                             v::DataSaveLabel, v::DataLoadLabel, v::ExitGameLabel}) {
        const int index = program->findLabel(v::folded(label));
        ASSERT_GE(index, 0) << label;
        EXPECT_GE(program->labelStmt[static_cast<std::size_t>(index)], 0) << label;
    }
    for (int n = 1; n <= 4; ++n)
        EXPECT_GE(program->findLabel(v::folded(v::EffectLabel) + std::to_string(n)), 0) << n;
}

TEST(ScriptContract, EveryPageHasTheLabelThePlayerLooksUp)
{
    const auto program = compiled({u"", u"a", u"b", u"c"});
    for (int page = 1; page <= 3; ++page) {
        const int index = program->findLabel(player::pageLabel(page));
        ASSERT_GE(index, 0) << page;
        EXPECT_EQ(program->labelPage[static_cast<std::size_t>(index)], page);
    }
    EXPECT_LT(program->findLabel(player::pageLabel(4)), 0);
}

TEST(ScriptContract, TheVariablesThePlayerReadsAreThePreludes)
{
    const auto program = compiled({u"", u""});
    for (const auto name : {v::ChoiceCountVariable, v::ChoiceTakenVariable, v::DataVariable,
                            v::DataFileNameVariable, v::QuickSaveVariable, v::BlackScreenVariable})
        EXPECT_GE(program->findVar(v::folded(name)), 0) << name;
    for (int slot = 1; slot <= 9; ++slot) {
        EXPECT_GE(program->findVar(v::folded(v::QuickSaveVariable) + std::to_string(slot)), 0) << slot;
        EXPECT_GE(program->findVar(v::folded(v::QuickSaveFileVariable) + std::to_string(slot)), 0) << slot;
    }
}

TEST(ScriptContract, TheScriptsOwnVariablesAreExactlyTheVocabularys)
{
    const auto program = compiled(EveryKind);
    // Every name the vocabulary calls the script's own is named by the script...
    for (const auto name : v::RuntimeVariables)
        EXPECT_GE(program->findVar(v::folded(name)), 0) << name;
    // ...and every variable the page statements name, but the author's A,
    // is one of them.
    const int page1 = program->findLabel(player::pageLabel(1));
    const int page1Line = program->lineOf(program->labelStmt[static_cast<std::size_t>(page1)]);
    int named = 0;
    for (std::size_t k = 0; k < program->varNames.size(); ++k) {
        if (program->varLastLine[k] <= page1Line)
            continue;
        const auto lower = foldName(program->varNames[k]);
        ++named;
        EXPECT_EQ(player::isGeneratedName(lower), lower != "a") << lower;
    }
    EXPECT_GT(named, 10);
}

} // namespace
} // namespace velmora
