#pragma once
// One command line cut into its argument fields, once, at the places where
// the script's statements take them. The translators write their statements
// from it, and the checker, the colouring, the story graph and the numeric
// check read the same spans, so what is judged is what the script receives.
//
// Offsets count UTF-16 code units from 0. A field whose scan found no stop
// (or that the line does not reach) is empty and not found; its offset is
// where the scan started, which may lie past the end of the line.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/grammar/command_kind.h"

namespace velmora {

struct FieldSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
    // The scan found its stop, the line reaches the character, or (for the
    // argument that runs to the closing mark) the line is long enough to cut.
    bool found = false;

    std::size_t end() const { return offset + length; }
};

// The argument fields. Each kind has the few listed by commandFields().
enum class Field : std::uint8_t {
    Tail,     // runs to the closing mark, whose three characters are dropped unseen
    Slot,     // quick save slot: one character
    Count,    // choice count: one character
    Key,      // choice key: one character
    Target,   // page move and branch: up to the first "*"
    Preset,   // colour preset name: one character
    Red,      // a custom colour's values, between "自作色(", "；", "；" and ")"
    Green,
    Blue,
    File,     // picture file, up to "；"
    Width,    // up to "X"
    Height,   // up to "*" or "；" (picture), up to "*" (character)
    X,        // character position: up to "X", then up to "；"
    Y,
    Effect,   // the effect number: the character after "；効果"
    Black,    // the character after it: "*" means no black first
    Name,     // font name, up to "；"
    Size,     // font size, up to "；"
    Style,    // font style word, up to "*"
};
inline constexpr std::size_t FieldCount = static_cast<std::size_t>(Field::Style) + 1;

struct CommandLine {
    CommandKind kind = CommandKind::Text;
    std::u16string_view text;   // the whole line, without its line end
    std::array<FieldSpan, FieldCount> fields{};
    bool customColor = false;   // a colour line whose argument begins "自作色"
    bool effect = false;        // a background picture whose height ended at "；"
    std::size_t effectAt = std::u16string_view::npos;   // that "；"

    const FieldSpan& span(Field f) const { return fields[static_cast<std::size_t>(f)]; }
    // The field's text; empty when it was not found.
    std::u16string_view operator[](Field f) const;
    // The line is too short to cut its kind's Tail: it cannot be translated.
    bool tooShort() const;
};

// Cuts line (of the given kind, or of the kind classifyLine() finds).
CommandLine cutCommandLine(std::u16string_view line, CommandKind kind);
CommandLine cutCommandLine(std::u16string_view line);

// The fields a kind has, in line order; empty for kinds without arguments.
std::span<const Field> commandFields(CommandKind kind);

// The text of span in line; empty when it starts past the end.
inline std::u16string_view spanText(std::u16string_view line, FieldSpan span)
{
    return span.offset <= line.size() ? line.substr(span.offset, span.length) : std::u16string_view{};
}

// The argument as the author wrote it, from start up to the closing "***",
// or to the end of the line when it has none; for messages and for checks of
// what was meant rather than what the script takes.
FieldSpan writtenArgument(std::u16string_view line, std::size_t start);

// The field the script encloses in double quotes (title, file and save
// names, the font name); nothing for other kinds, or when the line is too
// short to cut it.
std::optional<FieldSpan> quotedField(const CommandLine& line);

// One or more ASCII digits, as a page number is written.
bool isDecimalDigits(std::u16string_view text);

// The offset of the kind's first argument (its start, less one).
inline std::size_t argumentOffset(CommandKind kind) { return commandKindInfo(kind).argumentStart - 1; }

} // namespace velmora
