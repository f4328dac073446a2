// Feeds arbitrary bytes to the scenario file reader. Whatever it accepts must
// hold its invariants, and whatever the writer then accepts must read back
// to the same scenario and write back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/files/scenario_file.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Only \r\n counts as a line break: "a\r\n" passes, while "a\n", "\n\r" and the first \r of
// "\r\r\n" are lone. An empty text passes.
bool hasLoneLineBreak(const std::u16string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            return true;
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Diagnostic error;
    Diagnostics notices;
    const auto scenario = readScenario(bytes, &error, &notices);
    if (!scenario) {
        // A refusal must name a file line and give a message, and must leave no notices behind.
        require(error.line >= 1 && !error.message.empty() && notices.empty());
        return 0;
    }
    require(notices.size() <= 1);
    // A notice is placed by its line in the file, so its page stays 0, and it never has the
    // severity of an error.
    for (const auto& notice : notices)
        require(notice.line >= 1 && notice.page == 0 && notice.severity != Severity::Error && !notice.message.empty());
    require(!scenario->entries.empty() && scenario->entries.size() <= 32767);
    require(scenario->entries.size() == scenario->texts.size());
    for (const auto& text : scenario->texts)
        require(!hasLoneLineBreak(text));
    std::string written;
    // The writer may refuse what the reader accepted; it then has to leave the output empty and
    // name a page, where the reader names a line.
    if (!writeScenario(*scenario, written, &error)) {
        require(written.empty() && error.page >= 1 && !error.message.empty());
        return 0;
    }
    Diagnostics againNotices;
    const auto again = readScenario(written, nullptr, &againNotices);
    // Even if the input caused a notice, the written text must cause none.
    require(again.has_value() && againNotices.empty());
    require(again->entries == scenario->entries);
    require(again->texts == scenario->texts);
    std::string twice;
    require(writeScenario(*again, twice));
    // Compared with the first writing, not with the input, whose bytes may differ from what the
    // writer produces.
    require(twice == written);
    return 0;
}
