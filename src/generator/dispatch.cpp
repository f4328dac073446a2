#include "generator/dispatch.h"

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

const CommandRow* findCommand(std::u16string_view line)
{
    // Every head begins with "***"; its fourth character tells most rows
    // apart at once, so only those are compared whole.
    if (line.size() < 4)
        return nullptr;
    for (const auto& row : Table)
        if (row.head[3] == line[3] && line.starts_with(row.head))
            return &row;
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
