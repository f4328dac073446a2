#include "core/grammar/command_kind.h"

#include <bit>
#include <cstdint>

#include "core/grammar/command_markup.h"

namespace velmora {

namespace {

namespace m = markup;

// In the order of the enum, so the kind is the index; the heads after Unknown
// stand in the order recognition has always tried them. No head is the
// beginning of another (a test keeps it so), so at most one can match and the
// order changes no result. A new head must not begin with an existing one or
// the other way round.
//
// Argument starts are head + the skipped "：" where the head does not hold it;
// a quick save's name follows its slot and a "：".
constexpr std::array<CommandKindInfo, CommandKindCount> Kinds = {{
    {CommandKind::Text, u"", u"文章", false, 0, 0},
    {CommandKind::Unknown, u"", u"不明なコマンド", false, 0, 0},
    {CommandKind::ConditionEnd, m::ConditionEnd, u"条件終了", true, 0, 0},
    {CommandKind::ConditionStart, m::ConditionStartHead, u"条件開始", false, 9, 9},
    {CommandKind::StopMusic, m::StopMusic, u"演奏中止", true, 0, 0},
    {CommandKind::PseudoPageBreak, m::PseudoPageBreak, u"擬似改ページ", true, 0, 0},
    {CommandKind::Pause, m::Pause, u"一時停止", true, 0, 0},
    {CommandKind::Title, m::TitleHead, u"タイトル", false, 9, 9},
    {CommandKind::EndOfGame, m::EndOfGame, u"終了", true, 0, 0},
    {CommandKind::TextColor, m::TextColorHead, u"文字色", false, 8, 0},
    {CommandKind::BackColor, m::BackColorHead, u"背景色", false, 8, 0},
    {CommandKind::SoundEffect, m::SoundEffectHead, u"効果音", false, 8, 8},
    {CommandKind::BackgroundImage, m::BackgroundImageHead, u"背景画像", false, 9, 0},
    {CommandKind::TextSpeed, m::TextSpeedHead, u"文章表示速度", false, 11, 11},
    {CommandKind::Font, m::FontHead, u"フォント", false, 9, 0},
    {CommandKind::Bgm, m::BgmHead, u"BGM", false, 8, 8},
    {CommandKind::Character, m::CharacterHead, u"キャラクター", false, 11, 0},
    {CommandKind::PageMove, m::PageMoveHead, u"ページ移動", false, 10, 0},
    {CommandKind::ChoiceCount, m::ChoiceCountHead, u"選択肢", false, 8, 0},
    {CommandKind::ChoiceBranch, m::ChoiceBranchHead, u"選択肢の分岐", false, 8, 0},
    {CommandKind::DataSave, m::DataSaveHead, u"セーブ", false, 8, 8},
    {CommandKind::DataLoad, m::DataLoadHead, u"ロード", false, 8, 8},
    {CommandKind::QuickSaveOn, m::QuickSaveOnHead, u"クイックセーブON", false, 13, 15},
    {CommandKind::QuickSaveOff, m::QuickSaveOffHead, u"クイックセーブOFF", false, 14, 0},
    {CommandKind::Calculation, m::CalculationHead, u"計算", false, 7, 7},
}};

// The kinds whose head has a given fourth character, by that character's low
// bits: bit i stands for Kinds[i], so going from the lowest set bit up keeps
// the table's order.
constexpr std::size_t BucketCount = 128;
static_assert(CommandKindCount <= 32);

constexpr std::array<std::uint32_t, BucketCount> Buckets = [] {
    std::array<std::uint32_t, BucketCount> buckets{};
    for (std::size_t i = 0; i < Kinds.size(); ++i)
        if (!Kinds[i].head.empty())
            buckets[Kinds[i].head[3] % BucketCount] |= std::uint32_t{1} << i;
    return buckets;
}();

} // namespace

const std::array<CommandKindInfo, CommandKindCount>& commandKinds()
{
    return Kinds;
}

CommandKind classifyLine(std::u16string_view line)
{
    if (!m::isCommandLine(line))
        return CommandKind::Text;
    // Every head begins with "***"; its fourth character tells most kinds
    // apart at once, so only those are compared whole.
    if (line.size() < 4)
        return CommandKind::Unknown;
    for (std::uint32_t rows = Buckets[line[3] % BucketCount]; rows != 0; rows &= rows - 1) {
        const auto& info = Kinds[static_cast<std::size_t>(std::countr_zero(rows))];
        if (line.starts_with(info.head))
            return info.kind;
    }
    return CommandKind::Unknown;
}

} // namespace velmora
