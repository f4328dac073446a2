// Save data, load data and the quick save slots on the function keys.
#include "core/grammar/script_vocabulary.h"
#include "generator/hsp2/translators.h"

namespace velmora::hsp2 {

namespace {

namespace v = vocabulary;

TranslateResult writeDataFileCall(const CommandLine& line, LinePart routine, LinePrefix& prefix, LineSink& out)
{
    if (line.tooShort())
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), AsciiName{v::DataFileNameVariable}, "=\"", line[Field::Tail], "\":GoSub *",
                   routine});
    return TranslateResult::Written;
}

} // namespace

TranslateResult translateDataSave(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    return writeDataFileCall(line, AsciiName{v::DataSaveLabel}, prefix, out);
}

TranslateResult translateDataLoad(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    return writeDataFileCall(line, AsciiName{v::DataLoadLabel}, prefix, out);
}

// The slot, a "：" (not examined), then the name up to the closing mark.
TranslateResult translateQuickSaveOn(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    if (line.tooShort())
        return TranslateResult::TooShort;
    const auto slot = line[Field::Slot];
    out.writeLine({prefix.text(), AsciiName{v::QuickSaveVariable}, slot, "=1:", AsciiName{v::QuickSaveFileVariable},
                   slot, "=\"", line[Field::Tail], "\""});
    return TranslateResult::Written;
}

// Only the slot's first character is read: "***クイックセーブOFF12***" is slot 1.
TranslateResult translateQuickSaveOff(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    const auto slot = line[Field::Slot];
    out.writeLine({prefix.text(), AsciiName{v::QuickSaveVariable}, slot, "=0:", AsciiName{v::QuickSaveFileVariable},
                   slot, "=\"\""});
    return TranslateResult::Written;
}

} // namespace velmora::hsp2
