#pragma once
// The HSP 2.x translators of command lines. Each takes the command line as
// the grammar cut it and the LinePrefix, and writes zero or more whole
// statement lines to the sink, each beginning with the prefix of that moment
// (the background music statement alone always begins with eight spaces).
// They keep no state; only the two condition translators change the prefix.
//
// Arguments are copied into the statements as they stand: no trimming, no
// escaping, no check that a number is one.
#include "core/grammar/command_line.h"
#include "generator/line_prefix.h"
#include "generator/line_sink.h"
#include "generator/script_target.h"

namespace velmora::hsp2 {

using Translator = TranslateResult (*)(const CommandLine& line, LinePrefix& prefix, LineSink& out);

// Conditions (translate_condition.cpp).
TranslateResult translateConditionStart(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateConditionEnd(const CommandLine& line, LinePrefix& prefix, LineSink& out);

// Commands without arguments (translate_fixed.cpp).
TranslateResult translateStopMusic(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translatePseudoPageBreak(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translatePause(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateEndOfGame(const CommandLine& line, LinePrefix& prefix, LineSink& out);

// Page flow: page move and choices (translate_page_flow.cpp).
TranslateResult translatePageMove(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateChoiceCount(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateChoiceBranch(const CommandLine& line, LinePrefix& prefix, LineSink& out);

// Calculation, title and text speed (translate_simple.cpp).
TranslateResult translateCalculation(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateTitle(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateTextSpeed(const CommandLine& line, LinePrefix& prefix, LineSink& out);

// Sound (translate_sound.cpp).
TranslateResult translateSoundEffect(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateBgm(const CommandLine& line, LinePrefix& prefix, LineSink& out);

// Save data and quick save slots (translate_save_data.cpp).
TranslateResult translateDataSave(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateDataLoad(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateQuickSaveOn(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateQuickSaveOff(const CommandLine& line, LinePrefix& prefix, LineSink& out);

// Compound commands, each in its own file.
TranslateResult translateTextColor(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateBackColor(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateBackgroundImage(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateCharacter(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateFont(const CommandLine& line, LinePrefix& prefix, LineSink& out);

} // namespace velmora::hsp2
