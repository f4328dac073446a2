#pragma once
// Finds what a scenario file or a generated script cannot hold before either
// is written: ASCII double quotes (the scenario format has no escape for them)
// and characters that code page 932 lacks. Some characters that input methods
// on Linux and macOS produce have a customary code page 932 form; those can be
// replaced in the scenario instead of refusing the save.
#include <string>
#include <vector>

#include "core/files/scenario_file.h"

namespace velmora {

struct TextFinding {
    int page = 0;            // from 1
    int line = 0;            // from 1 in the page text; 0 for the heading
    char32_t character = 0;
};

struct TextCheck {
    std::vector<TextFinding> doubleQuotes;   // replaceable by "＂" (U+FF02)
    std::vector<TextFinding> replaceable;    // with a customary code page 932 form
    std::vector<TextFinding> unmappable;     // nothing to offer: the author must change them

    bool clean() const { return doubleQuotes.empty() && replaceable.empty() && unmappable.empty(); }
};

// What the check looks at.
enum class TextCheckScope {
    ScenarioFile,   // headings and page texts; every double quote
    Script,         // page texts only; double quotes only on text lines, as command
                    // lines may quote on purpose ("***計算：A=\"x\"***")
};

TextCheck checkScenarioText(const ScenarioData& data, TextCheckScope scope);

// The customary form of c, or 0 when it has none.
char32_t customaryReplacement(char32_t c);

// Replaces, in headings and page texts as the scope says, what check() found
// replaceable: double quotes by "＂" and characters by their customary forms.
void applyReplacements(ScenarioData& data, TextCheckScope scope);

} // namespace velmora
