/*
 * Appends JSON to one string as the calls arrive, with a stack of open containers to decide the
 * separators. Keys, values and opening brackets first pass through beforeValue, which puts in the
 * comma, space or line break; closing brackets pop the stack in close. The caller keeps the order:
 * a begin for each end, one value after each key.
 */
#include "core/text/json_writer.h"

#include <cstdio>

#include "core/text/text.h"

namespace velmora {

std::string jsonString(std::string_view utf8)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : utf8) {
        // Unsigned, so that UTF-8 bytes from 0x80 up cannot turn negative and pass for control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out + '"';
}

void JsonWriter::beforeValue()
{
    // The key has already put in the separator, so its value takes none.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (open_.empty())
        return;
    Open& in = open_.back();
    if (!in.empty)
        out_ += ',';
    if (in.lines == JsonLines::OnePerLine)
        out_ += "\n ";
    else if (!in.empty && spacing_ == JsonSpacing::Spaced)
        out_ += ' ';
    in.empty = false;
}

JsonWriter& JsonWriter::beginObject()
{
    // Must run before the push: the comma depends on the enclosing container, not the new one.
    beforeValue();
    out_ += '{';
    open_.push_back(Open{true, JsonLines::Inline, true});
    return *this;
}

JsonWriter& JsonWriter::beginArray(JsonLines lines)
{
    beforeValue();
    out_ += '[';
    open_.push_back(Open{false, lines, true});
    return *this;
}

JsonWriter& JsonWriter::close(char bracket)
{
    if (!open_.empty()) {
        if (open_.back().lines == JsonLines::OnePerLine && !open_.back().empty)
            out_ += '\n';
        open_.pop_back();
    }
    out_ += bracket;
    return *this;
}

JsonWriter& JsonWriter::endObject() { return close('}'); }

JsonWriter& JsonWriter::endArray() { return close(']'); }

JsonWriter& JsonWriter::key(std::string_view name)
{
    beforeValue();
    out_ += jsonString(name);
    out_ += spacing_ == JsonSpacing::Spaced ? ": " : ":";
    // Set after beforeValue, which would otherwise use up the flag on the key itself.
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view utf8)
{
    beforeValue();
    out_ += jsonString(utf8);
    return *this;
}

JsonWriter& JsonWriter::value(std::u16string_view text) { return value(std::string_view(toUtf8(text))); }

JsonWriter& JsonWriter::value(bool b) { return number(b ? "true" : "false"); }

JsonWriter& JsonWriter::value(std::nullptr_t) { return number("null"); }

JsonWriter& JsonWriter::decimal(double v, int places)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, v);
    return number(buf);
}

JsonWriter& JsonWriter::number(const std::string& digits)
{
    beforeValue();
    out_ += digits;
    return *this;
}

} // namespace velmora
