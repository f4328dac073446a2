// Save data, load data and the quick save slots on the function keys.
#include "generator/argument_cut.h"
#include "generator/translators.h"

namespace velmora {

namespace {

TranslateResult writeDataFileCall(std::u16string_view line, std::u16string_view routine, LinePrefix& prefix,
                                  LineSink& out)
{
    const auto name = cutToEnd(line, 8);
    if (!name)
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), "DataFileName=\"", *name, "\":GoSub ", routine});
    return TranslateResult::Written;
}

} // namespace

TranslateResult translateDataSave(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    return writeDataFileCall(line, u"*DataSave", prefix, out);
}

TranslateResult translateDataLoad(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    return writeDataFileCall(line, u"*DataLoad", prefix, out);
}

// Slot at 13, "：" at 14 (not examined), name from 15 to the closing mark.
TranslateResult translateQuickSaveOn(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto name = cutToEnd(line, 15);
    if (!name)
        return TranslateResult::TooShort;
    const auto slot = charAt(line, 13);
    out.writeLine({prefix.text(), "QuickSave", slot, "=1:QuickSaveFile", slot, "=\"", *name, "\""});
    return TranslateResult::Written;
}

// Only the character at 14 is read: "***クイックセーブOFF12***" is slot 1.
TranslateResult translateQuickSaveOff(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto slot = charAt(line, 14);
    out.writeLine({prefix.text(), "QuickSave", slot, "=0:QuickSaveFile", slot, "=\"\""});
    return TranslateResult::Written;
}

} // namespace velmora
