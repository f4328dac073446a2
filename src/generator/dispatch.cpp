#include "generator/dispatch.h"

#include <bit>
#include <cstdint>

#include "core/command_markup.h"

namespace velmora {

namespace {

namespace m = markup;

// The first head the line begins with decides. No head is the beginning of
// another (a test keeps it so), therefore at most one row can match and the
// order changes no result; it is the order in which recognition has always
// tried the heads, kept so that a line written against any version is read the
// same way. A new head must not begin with an existing one or the other way
// round, or the row placed first would silently win.
constexpr std::array<CommandRow, CommandKindCount> Table = {{
    {m::ConditionEnd, translateConditionEnd},
    {m::ConditionStartHead, translateConditionStart},
    {m::StopMusic, translateStopMusic},
    {m::PseudoPageBreak, translatePseudoPageBreak},
    {m::Pause, translatePause},
    {m::TitleHead, translateTitle},
    {m::EndOfGame, translateEndOfGame},
    {m::TextColorHead, translateTextColor},
    {m::BackColorHead, translateBackColor},
    {m::SoundEffectHead, translateSoundEffect},
    {m::BackgroundImageHead, translateBackgroundImage},
    {m::TextSpeedHead, translateTextSpeed},
    {m::FontHead, translateFont},
    {m::BgmHead, translateBgm},
    {m::CharacterHead, translateCharacter},
    {m::PageMoveHead, translatePageMove},
    {m::ChoiceCountHead, translateChoiceCount},
    {m::ChoiceBranchHead, translateChoiceBranch},
    {m::DataSaveHead, translateDataSave},
    {m::DataLoadHead, translateDataLoad},
    {m::QuickSaveOnHead, translateQuickSaveOn},
    {m::QuickSaveOffHead, translateQuickSaveOff},
    {m::CalculationHead, translateCalculation},
}};

} // namespace

const std::array<CommandRow, CommandKindCount>& commandTable()
{
    return Table;
}

// The rows whose head has a given fourth character, by that character's low
// bits: bit i stands for Table[i], so going from the lowest set bit up keeps
// the table's order.
constexpr std::size_t BucketCount = 128;
static_assert(CommandKindCount <= 32);

constexpr std::array<std::uint32_t, BucketCount> Buckets = [] {
    std::array<std::uint32_t, BucketCount> buckets{};
    for (std::size_t i = 0; i < Table.size(); ++i)
        buckets[Table[i].head[3] % BucketCount] |= std::uint32_t{1} << i;
    return buckets;
}();

const CommandRow* findCommand(std::u16string_view line)
{
    // Every head begins with "***"; its fourth character tells most rows
    // apart at once, so only those are compared whole.
    if (line.size() < 4)
        return nullptr;
    for (std::uint32_t rows = Buckets[line[3] % BucketCount]; rows != 0; rows &= rows - 1) {
        const auto& row = Table[static_cast<std::size_t>(std::countr_zero(rows))];
        if (line.starts_with(row.head))
            return &row;
    }
    return nullptr;
}

TranslateResult translateCommandLine(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto* row = findCommand(line);
    if (!row)
        return TranslateResult::Written;
    return row->translate(line, prefix, out);
}

} // namespace velmora
