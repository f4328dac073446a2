#pragma once
// The translators of command lines. Each takes the whole command line (without
// its line end) and the LinePrefix, and writes zero or more whole statement
// lines to the sink, each beginning with the prefix of that moment (the
// background music statement alone always begins with eight spaces). They keep
// no state; only the two condition translators change the prefix.
//
// Arguments are copied into the statements as they stand: no trimming, no
// escaping, no check that a number is one.
#include <string_view>

#include "core/grammar/command_kind.h"
#include "generator/line_prefix.h"
#include "generator/line_sink.h"

namespace velmora {

enum class TranslateResult {
    Written,    // the line was translated (possibly into nothing)
    TooShort,   // the line is too short to cut its argument; nothing was written
};

using Translator = TranslateResult (*)(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Conditions (translate_condition.cpp).
TranslateResult translateConditionStart(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateConditionEnd(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Commands without arguments (translate_fixed.cpp).
TranslateResult translateStopMusic(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translatePseudoPageBreak(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translatePause(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateEndOfGame(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Page flow: page move and choices (translate_page_flow.cpp).
TranslateResult translatePageMove(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateChoiceCount(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateChoiceBranch(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Calculation, title and text speed (translate_simple.cpp).
TranslateResult translateCalculation(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateTitle(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateTextSpeed(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Sound (translate_sound.cpp).
TranslateResult translateSoundEffect(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateBgm(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Save data and quick save slots (translate_save_data.cpp).
TranslateResult translateDataSave(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateDataLoad(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateQuickSaveOn(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateQuickSaveOff(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Compound commands, each in its own file.
TranslateResult translateTextColor(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateBackColor(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateBackgroundImage(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateCharacter(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateFont(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out);

} // namespace velmora
