#pragma once
// Runs the generator in memory and gives the page blocks back as UTF-16 lines,
// for tests that look at what follows the prelude.
#include <sstream>
#include <string>
#include <vector>

#include "core/text/cp932.h"
#include "generator/generator.h"
#include "generator/hsp2/prelude.h"

namespace velmora::testing {

struct GeneratedScript {
    GenerationResult result;
    std::string bytes;
    std::vector<std::u16string> pageLines;   // the lines after the prelude, without CR LF
};

// pages[0] is page 1.
inline GeneratedScript generatePages(const std::vector<std::u16string>& pages, ScriptLineTable* table = nullptr)
{
    std::vector<std::u16string> texts{u""};
    texts.insert(texts.end(), pages.begin(), pages.end());
    std::ostringstream out;
    GeneratedScript script;
    script.result = generateScript(texts, out, table);
    script.bytes = out.str();
    if (script.bytes.size() >= hsp2::RuntimePreludeByteCount) {
        std::u16string text;
        decodeCp932(std::string_view(script.bytes).substr(hsp2::RuntimePreludeByteCount), text);
        std::size_t pos = 0;
        while (pos < text.size()) {
            const auto end = text.find(u"\r\n", pos);
            script.pageLines.push_back(text.substr(pos, end - pos));
            pos = end == std::u16string::npos ? text.size() : end + 2;
        }
    }
    return script;
}

} // namespace velmora::testing
