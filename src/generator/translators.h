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

#include "generator/line_prefix.h"
#include "generator/line_sink.h"

namespace velmora {

enum class TranslateResult {
    Written,    // the line was translated (possibly into nothing)
    TooShort,   // the line is too short to cut its argument; nothing was written
};

using Translator = TranslateResult (*)(std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Conditions (translate_condition.cpp).
TranslateResult translateConditionStart(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateConditionEnd(std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Commands without arguments (translate_fixed.cpp).
TranslateResult translateStopMusic(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translatePseudoPageBreak(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translatePause(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateEndOfGame(std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Page flow: page move and choices (translate_page_flow.cpp).
TranslateResult translatePageMove(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateChoiceCount(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateChoiceBranch(std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Calculation, title and text speed (translate_simple.cpp).
TranslateResult translateCalculation(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateTitle(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateTextSpeed(std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Sound (translate_sound.cpp).
TranslateResult translateSoundEffect(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateBgm(std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Save data and quick save slots (translate_save_data.cpp).
TranslateResult translateDataSave(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateDataLoad(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateQuickSaveOn(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateQuickSaveOff(std::u16string_view line, LinePrefix& prefix, LineSink& out);

// Compound commands, each in its own file.
TranslateResult translateTextColor(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateBackColor(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateBackgroundImage(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateCharacter(std::u16string_view line, LinePrefix& prefix, LineSink& out);
TranslateResult translateFont(std::u16string_view line, LinePrefix& prefix, LineSink& out);

} // namespace velmora
