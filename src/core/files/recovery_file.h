#pragma once
// Recovery files: the unsaved work of one open scenario, written by the
// editor a few seconds after each change so that a crash, a power cut or a
// killed session loses at most those seconds. Never the scenario file itself.
//
// A recovery file is a short header of "key: value" lines in UTF-8, a blank
// line, then every page as "entry N" / "text N" lines each followed by N bytes
// of UTF-8 and a line break, and "end" last. A file cut short or altered in
// its structure is not read at all.
//
// Names: "OWNER~STEM.recovery", OWNER being the id of the editor that writes
// it (digits and '-', one per running editor, so two editors never write the
// same file) and STEM the scenario file's name without its extension, or
// "untitled".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/files/scenario_file.h"

namespace velmora {

struct RecoveryRecord {
    std::u16string originalPath;   // the scenario file it belongs to; empty for an untitled scenario
    std::int64_t changedAt = 0;    // when the work last changed: seconds since 1970-01-01 UTC
    int currentPage = 1;           // the page the author was on
    ScenarioData data;             // every page, entries and texts alike (any character, quotes too)
};

// The bytes of a recovery file. Lone surrogates in a text are written as U+FFFD.
std::string writeRecovery(const RecoveryRecord& record);
// Nothing when bytes are not a whole recovery file.
std::optional<RecoveryRecord> readRecovery(std::string_view bytes);

// File wrappers. Writing goes through AtomicFile, so a reader never sees half
// a file; false with *error (the system's reason) when it could not be written.
bool writeRecoveryFile(const RecoveryRecord& record, const std::filesystem::path& path, std::string* error = nullptr);
// Reading is bounded: a recovery file holds one scenario in UTF-8, so one
// larger than this many bytes is none. Nothing, with the reason in Japanese
// words in *problem ("大きすぎます (…)", "途中で終わっているか、壊れています"),
// when the file cannot be read or is not a whole recovery file.
inline constexpr std::uint64_t MaxRecoveryFileBytes = 4 * MaxScenarioFileBytes;
std::optional<RecoveryRecord> readRecoveryFile(const std::filesystem::path& path, std::u16string* problem = nullptr);

// The name of the recovery file that owner writes for the scenario at
// originalPath (empty for an untitled one).
std::filesystem::path recoveryFileName(std::string_view owner, std::u16string_view originalPath);
// The owner named by a recovery file's name; empty when it is not one.
std::string recoveryFileOwner(const std::filesystem::path& fileName);

} // namespace velmora
