/*
 * Routes a command line to the translator for its kind. classifyLine picks the kind, which indexes
 * a constant table, and the translator found there gets the line, the shared prefix and the sink;
 * its result is returned unchanged.
 */
#include "generator/dispatch.h"

#include <array>

namespace velmora {

namespace {

// Indexed by kind, in the order of CommandKind.
constexpr std::array<Translator, CommandKindCount> Translators = {{
    nullptr,   // Text
    nullptr,   // Unknown
    translateConditionEnd,
    translateConditionStart,
    translateStopMusic,
    translatePseudoPageBreak,
    translatePause,
    translateTitle,
    translateEndOfGame,
    translateTextColor,
    translateBackColor,
    translateSoundEffect,
    translateBackgroundImage,
    translateTextSpeed,
    translateFont,
    translateBgm,
    translateCharacter,
    translatePageMove,
    translateChoiceCount,
    translateChoiceBranch,
    translateDataSave,
    translateDataLoad,
    translateQuickSaveOn,
    translateQuickSaveOff,
    translateCalculation,
}};

} // namespace

Translator translatorOf(CommandKind kind)
{
    // The index is not range-checked, so kind must be below CommandKindCount.
    return Translators[static_cast<std::size_t>(kind)];
}

TranslateResult translateCommandLine(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto kind = classifyLine(line);
    const auto translate = translatorOf(kind);
    // No translator counts as success, so callers do not treat such a line as a failure.
    if (!translate)
        return TranslateResult::Written;
    return translate(commandKindInfo(kind), line, prefix, out);
}

} // namespace velmora
