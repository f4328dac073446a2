// Save data, load data and the quick save slots on the function keys.
#include "generator/argument_cut.h"
#include "generator/translators.h"

namespace velmora {

namespace {

TranslateResult writeDataFileCall(const CommandKindInfo& row, std::u16string_view line, std::u16string_view routine,
                                  LinePrefix& prefix, LineSink& out)
{
    const auto name = cutToEnd(line, row.tailStart);
    if (!name)
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), "DataFileName=\"", *name, "\":GoSub ", routine});
    return TranslateResult::Written;
}

} // namespace

TranslateResult translateDataSave(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    return writeDataFileCall(row, line, u"*DataSave", prefix, out);
}

TranslateResult translateDataLoad(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    return writeDataFileCall(row, line, u"*DataLoad", prefix, out);
}

// The slot, a "：" (not examined), then the name up to the closing mark.
TranslateResult translateQuickSaveOn(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto name = cutToEnd(line, row.tailStart);
    if (!name)
        return TranslateResult::TooShort;
    const auto slot = charAt(line, row.argumentStart);
    out.writeLine({prefix.text(), "QuickSave", slot, "=1:QuickSaveFile", slot, "=\"", *name, "\""});
    return TranslateResult::Written;
}

// Only the slot's first character is read: "***クイックセーブOFF12***" is slot 1.
TranslateResult translateQuickSaveOff(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto slot = charAt(line, row.argumentStart);
    out.writeLine({prefix.text(), "QuickSave", slot, "=0:QuickSaveFile", slot, "=\"\""});
    return TranslateResult::Written;
}

} // namespace velmora
