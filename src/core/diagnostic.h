#pragma once
// One type for everything the core reports: errors of files and generation,
// and the checker's findings.
#include <string>
#include <vector>

namespace velmora {

enum class Severity { Error, Warning, Note };

struct Diagnostic {
    Severity severity = Severity::Error;
    int page = 0;        // scenario page from 1; 0 when the finding belongs to no page
    int line = 0;        // line from 1 (in the page, or in the file when page is 0); 0 for none
    int column = 0;      // first UTF-16 code unit, from 1; 0 for the whole line
    int endColumn = 0;   // one past the last code unit; 0 for the whole line
    std::u16string message;  // Japanese, says what to do; never names the place (see diagnostic_place.h)
    long long byteOffset = -1;   // from 0, a byte of the file itself when no line is known; -1 for none

    bool operator==(const Diagnostic&) const = default;
};

using Diagnostics = std::vector<Diagnostic>;

} // namespace velmora
