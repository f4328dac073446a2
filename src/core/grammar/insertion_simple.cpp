/*
 * Turns typed arguments into whole command lines. The lines with an argument go through
 * argumentLine, which puts start mark, argument, closing mark and line end together; fixedLine
 * serves commands without one. Only the choice count is checked: choiceLines asks checkChoiceCount
 * itself, so a refused count yields an empty text even if the caller did not check.
 */
#include "core/grammar/insertion_simple.h"

#include "core/grammar/command_markup.h"
#include "core/grammar/insertion_number.h"

namespace velmora::insertion {
namespace {

// start + argument + "***" + CR LF
std::u16string argumentLine(std::u16string_view start, std::u16string_view argument)
{
    std::u16string line(start);
    line += argument;
    line += markup::Close;
    line += markup::LineEnd;
    return line;
}

} // namespace

std::u16string fixedLine(std::u16string_view command)
{
    return std::u16string(command) + std::u16string(markup::LineEnd);
}

std::u16string pageMoveText(PageMoveMode mode, std::u16string_view page)
{
    // The pause is a complete line of its own, so the page move after it starts on a new line.
    std::u16string text = mode == PageMoveMode::PauseAndPageMove ? fixedLine(markup::Pause) : std::u16string();
    return text + argumentLine(markup::PageMoveStart, page);
}

std::u16string textSpeedText(std::u16string_view speed)
{
    return argumentLine(markup::TextSpeedStart, speed);
}

ChoiceCountCheck checkChoiceCount(std::u16string_view countText)
{
    // leadingNumber gives 0 for an empty text, so without this test an empty field would be
    // reported as OutOfRange.
    if (countText.empty())
        return ChoiceCountCheck::Empty;
    double count = leadingNumber(countText);
    // Compared as a double, so "9.5" and "0.5" are both out of range.
    return count > 9 || count < 1 ? ChoiceCountCheck::OutOfRange : ChoiceCountCheck::Accepted;
}

std::u16string choiceLines(std::u16string_view countText)
{
    if (checkChoiceCount(countText) != ChoiceCountCheck::Accepted)
        return {};
    double count = leadingNumber(countText);
    std::u16string text = argumentLine(markup::ChoiceCountStart, countText);
    // The accepted range limits this to nine rounds; "2.5" gives branches 1 and 2.
    for (int i = 1; i <= count; ++i) {
        std::u16string branch = decimal(i);
        branch += markup::BranchArrow;
        branch += u'?';
        text += argumentLine(markup::ChoiceBranchStart, branch);
    }
    return text;
}

std::u16string saveDataText(SaveDataMode mode, std::u16string_view name)
{
    return argumentLine(mode == SaveDataMode::Load ? markup::DataLoadStart : markup::DataSaveStart, name);
}

std::u16string calculationText(std::u16string_view formula)
{
    return argumentLine(markup::CalculationStart, formula);
}

std::u16string lineInputText(LineInputMode mode, std::u16string_view text)
{
    return argumentLine(mode == LineInputMode::QuickSaveOff ? markup::QuickSaveOffStart : markup::TitleStart, text);
}

std::u16string quickSaveOnText(std::u16string_view slot, std::u16string_view name)
{
    std::u16string argument(slot);
    argument += markup::FullColon;
    argument += name;
    return argumentLine(markup::QuickSaveOnStart, argument);
}

std::u16string soundEffectText(std::u16string_view fileName)
{
    return argumentLine(markup::SoundEffectStart, fileName);
}

std::u16string bgmText(std::u16string_view fileName)
{
    return argumentLine(markup::BgmStart, fileName);
}

} // namespace velmora::insertion
