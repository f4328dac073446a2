#include "core/command_kind.h"

#include "core/command_markup.h"

namespace velmora {

namespace m = markup;

const std::array<CommandKindInfo, CommandKindCount>& commandKinds()
{
    // In the order of the enum, so the kind is the index. The shortest
    // cuttable lengths are head + skipped separator + the three closing
    // characters; shorter lines stop the generation.
    static const std::array<CommandKindInfo, CommandKindCount> table = {{
        {CommandKind::Text, u"", u"文章", false, 0},
        {CommandKind::Unknown, u"", u"不明なコマンド", false, 0},
        {CommandKind::ConditionEnd, m::ConditionEnd, u"条件終了", true, 0},
        {CommandKind::ConditionStart, m::ConditionStartHead, u"条件開始", false, 11},
        {CommandKind::StopMusic, m::StopMusic, u"演奏中止", true, 0},
        {CommandKind::PseudoPageBreak, m::PseudoPageBreak, u"擬似改ページ", true, 0},
        {CommandKind::Pause, m::Pause, u"一時停止", true, 0},
        {CommandKind::Title, m::TitleHead, u"タイトル", false, 11},
        {CommandKind::EndOfGame, m::EndOfGame, u"終了", true, 0},
        {CommandKind::TextColor, m::TextColorHead, u"文字色", false, 0},
        {CommandKind::BackColor, m::BackColorHead, u"背景色", false, 0},
        {CommandKind::SoundEffect, m::SoundEffectHead, u"効果音", false, 10},
        {CommandKind::BackgroundImage, m::BackgroundImageHead, u"背景画像", false, 0},
        {CommandKind::TextSpeed, m::TextSpeedHead, u"文章表示速度", false, 13},
        {CommandKind::Font, m::FontHead, u"フォント", false, 0},
        {CommandKind::Bgm, m::BgmHead, u"BGM", false, 10},
        {CommandKind::Character, m::CharacterHead, u"キャラクター", false, 0},
        {CommandKind::PageMove, m::PageMoveHead, u"ページ移動", false, 0},
        {CommandKind::ChoiceCount, m::ChoiceCountHead, u"選択肢", false, 0},
        {CommandKind::ChoiceBranch, m::ChoiceBranchHead, u"選択肢の分岐", false, 0},
        {CommandKind::DataSave, m::DataSaveHead, u"セーブ", false, 10},
        {CommandKind::DataLoad, m::DataLoadHead, u"ロード", false, 10},
        {CommandKind::QuickSaveOn, m::QuickSaveOnHead, u"クイックセーブON", false, 17},
        {CommandKind::QuickSaveOff, m::QuickSaveOffHead, u"クイックセーブOFF", false, 0},
        {CommandKind::Calculation, m::CalculationHead, u"計算", false, 9},
    }};
    return table;
}

CommandKind classifyLine(std::u16string_view line)
{
    if (!m::isCommandLine(line))
        return CommandKind::Text;
    // No head is the beginning of another, so the order of the tries does
    // not matter; every head shares the "***" already tested.
    const auto rest = line.substr(m::Mark.size());
    for (const auto& info : commandKinds()) {
        if (info.head.empty())
            continue;
        const auto word = info.head.substr(m::Mark.size());
        if (rest.substr(0, word.size()) == word)
            return info.kind;
    }
    return CommandKind::Unknown;
}

} // namespace velmora
