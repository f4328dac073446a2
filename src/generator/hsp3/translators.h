#pragma once
// The HSP 3 translators of the kinds whose statements differ from HSP 2.x's.
// Each takes the command line as the grammar cut it and writes whole
// statement lines behind the prefix, as the HSP 2.x translators do.
#include <string_view>

#include "core/grammar/command_line.h"
#include "generator/line_prefix.h"
#include "generator/line_sink.h"
#include "generator/script_target.h"

namespace velmora::hsp3 {

// Sound: mmload, mmplay and mmstop for SndLoad, Snd and SndOff (translate_sound.cpp).
TranslateResult translateStopMusic(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateSoundEffect(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateBgm(const CommandLine& line, LinePrefix& prefix, LineSink& out);

// Formulas, rewritten for HSP 3, and the text speed (translate_formulas.cpp).
// A formula that cannot keep its meaning is Refused.
TranslateResult translateConditionStart(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateCalculation(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateTextSpeed(const CommandLine& line, LinePrefix& prefix, LineSink& out);

// Pictures: PicLoad with its two parameters, ginfo_cx and ginfo_cy for CsrX
// and CsrY (translate_pictures.cpp).
TranslateResult translateCharacter(const CommandLine& line, LinePrefix& prefix, LineSink& out);
TranslateResult translateBackgroundImage(const CommandLine& line, LinePrefix& prefix, LineSink& out);

// Page moves and branches whose page the script has no label for: HSP 3
// compiles no jump to a missing label, so the jump becomes a stop that says
// where the scenario is broken (translate_broken_jump.cpp).
bool isPageOf(std::u16string_view target, int pageCount);
TranslateResult translateBrokenJump(const CommandLine& line, LinePrefix& prefix, LineSink& out);

} // namespace velmora::hsp3
