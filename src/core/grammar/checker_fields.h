#pragma once
// Cuts the arguments of command lines at the places the translators cut them,
// so the checker judges exactly what the script will receive. Offsets count
// UTF-16 code units from 0 (position - 1).
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/grammar/command_kind.h"

namespace velmora::fields {

inline constexpr std::size_t npos = std::u16string_view::npos;

struct Span {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::size_t end() const { return offset + length; }
};

// Empty when the span starts past the end (a line shorter than its head's
// fields, as while the author is still typing it).
inline std::u16string_view text(std::u16string_view line, Span span)
{
    return span.offset <= line.size() ? line.substr(span.offset, span.length) : std::u16string_view{};
}

// Where the translator starts reading the kind's arguments, and where the
// argument that runs to the closing mark starts, as offsets from 0.
inline std::size_t argumentOffset(CommandKind kind) { return commandKindInfo(kind).argumentStart - 1; }
inline std::size_t tailOffset(CommandKind kind) { return commandKindInfo(kind).tailStart - 1; }

// The part between start and the last three characters; nothing when the
// line is too short to be cut.
std::optional<Span> runToEnd(std::u16string_view line, std::size_t start);

// From start up to the first "*" at or after it; empty when there is none.
Span scanForStar(std::u16string_view line, std::size_t start);

// A field that starts at start and ends before the first of stops at or after
// it. found tells whether a stop was found; next is the position after the
// stop (past the end when none, so later scans find nothing).
struct Scan {
    Span field;
    bool found = false;
    std::size_t next = 0;
};
Scan scanTo(std::u16string_view line, std::size_t start, std::u16string_view stops);

// The page number of a page move or choice branch.
Span pageNumber(std::u16string_view line, CommandKind kind);

// The argument that the script encloses in double quotes (title, file and
// save names, the font name); nothing for other kinds or a line too short.
std::optional<Span> quotedArgument(std::u16string_view line, CommandKind kind);

// Background image fields.
struct PictureFields {
    Span file, width, height;
    bool effect = false;    // the height ended at a second "；"
    std::size_t effectAt = npos;   // the second "；" of the effect variant
};
PictureFields pictureFields(std::u16string_view line);

// Character fields.
struct CharacterFields {
    Span file, x, y, width, height;
};
CharacterFields characterFields(std::u16string_view line);

// Font fields.
struct FontFields {
    Span name, size, style;
    bool sizeFound = false;    // the second "；" was found
};
FontFields fontFields(std::u16string_view line);

// The argument written before the closing "***", or to the end of the line
// when it has none.
Span beforeClose(std::u16string_view line, std::size_t start);

bool isDecimal(std::u16string_view text);   // one or more ASCII digits

} // namespace velmora::fields
