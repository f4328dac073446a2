/*
 * Turns a command line into HSP 2.x statements by looking up its kind in a table of functions. A
 * raw line is cut into a command first; the translator found then works on the caller's prefix and
 * sink.
 */
#include "generator/hsp2/hsp2_target.h"

#include <array>

#include "generator/hsp2/prelude.h"

namespace velmora {

namespace hsp2 {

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

class Hsp2Target final : public ScriptTarget {
public:
    std::span<const std::u16string_view> preludeLines() const override { return runtimePreludeLines(); }

    TranslateResult translate(const CommandLine& line, LinePrefix& prefix, LineSink& out) const override
    {
        // A null entry counts as Written, so a line with no known head does not stop the run.
        const auto translator = translatorOf(line.kind);
        return translator ? translator(line, prefix, out) : TranslateResult::Written;
    }
};

} // namespace

Translator translatorOf(CommandKind kind)
{
    // No range check: kind must be below CommandKindCount. An entry missing from the table would
    // shift the later kinds to wrong translators.
    return Translators[static_cast<std::size_t>(kind)];
}

} // namespace hsp2

const ScriptTarget& hsp2Target()
{
    // Built on first use and kept until exit, so writers can hold a reference to it.
    static const hsp2::Hsp2Target target;
    return target;
}

TranslateResult translateCommandLine(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    return hsp2Target().translate(cutCommandLine(line), prefix, out);
}

} // namespace velmora
