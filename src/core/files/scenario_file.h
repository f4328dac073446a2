#pragma once
// The scenario source file (.ssf): page count, then for every page its page
// list entry and its text, each a double-quoted field, in code page 932 with
// CR LF. Readers and writers work on bytes; the path functions are thin.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/diagnostic.h"

namespace velmora {

// What a scenario file holds. entries[k-1] and texts[k-1] belong to page k;
// both have as many items as the file has pages (1..32767).
struct ScenarioData {
    std::vector<std::u16string> entries;
    std::vector<std::u16string> texts;
};

// Parses a whole file: the page count, then exactly that many pages. On
// failure returns nothing and fills *error with a message naming the file
// line (Diagnostic::line, page 0). Anything but blanks and line breaks after
// the last page (an end-of-file mark 0x1A, stray lines, pages beyond the
// count) is not read: *notices (when given) then gets one Note or Warning
// naming its file line; it is empty otherwise.
std::optional<ScenarioData> readScenario(std::string_view bytes, Diagnostic* error = nullptr,
                                         Diagnostics* notices = nullptr);

// Gets the pages of a file one at a time: page number (from 1), page list
// entry and text. The strings are the reader's own, reused for the next page.
using ScenarioPageReceiver = std::function<void(std::size_t page, const std::u16string& entry,
                                                const std::u16string& text)>;

// The same read handing each page to onPage as it is read instead of keeping
// it, for a caller that needs one page at a time. A fault after some pages
// were handed over still fails the whole read, as readScenario would.
bool readScenarioPages(std::string_view bytes, const ScenarioPageReceiver& onPage, Diagnostic* error = nullptr,
                       Diagnostics* notices = nullptr);

// Serialises data. Refuses (false, *error naming the page and character) when a
// heading or page text holds an ASCII double quote or a character CP932 lacks;
// out is then left without a partial file.
bool writeScenario(const ScenarioData& data, std::string& out, Diagnostic* error = nullptr);

// The largest scenario file read: far above any scenario written by hand (the
// bundled sample is a few KB, the benchmarks' 10,000 pages of 40 lines a few MB),
// small enough to read whole.
inline constexpr std::uint64_t MaxScenarioFileBytes = 64ull * 1024 * 1024;

// Path wrappers. Writing goes through AtomicFile: a failure leaves the old file.
// Reading refuses, before reading a byte, what is not a regular file (a
// folder, a FIFO, a device) and a file over MaxScenarioFileBytes.
// Error messages name the file and the reason.
std::optional<ScenarioData> readScenarioFile(const std::filesystem::path& path, Diagnostic* error = nullptr,
                                             Diagnostics* notices = nullptr);
bool readScenarioFilePages(const std::filesystem::path& path, const ScenarioPageReceiver& onPage,
                           Diagnostic* error = nullptr, Diagnostics* notices = nullptr);
bool writeScenarioFile(const ScenarioData& data, const std::filesystem::path& path, Diagnostic* error = nullptr);

} // namespace velmora
