#pragma once
// What translators write to. A translator appends whole statement lines; the
// sink adds the CR LF and turns the text into script bytes.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/script_line_origin.h"

namespace velmora {

// A name of the script's vocabulary (core/grammar/script_vocabulary.h) put
// into a statement as a fixed piece.
struct AsciiName {
    std::string_view text;
};

// A piece of a statement line: text to be encoded (an argument, the prefix),
// or a fixed piece of the statement written as a plain ASCII literal, whose
// bytes are the script's bytes as they stand.
class LinePart {
public:
    LinePart(std::u16string_view text) : text_(text) {}
    template <std::size_t N>
    consteval LinePart(const char (&ascii)[N]) : ascii_(ascii, N - 1), isAscii_(true)
    {
        for (const char c : ascii_)
            if (static_cast<unsigned char>(c) >= 0x80)
                throw "a fixed piece of a statement must be ASCII";
    }

    consteval LinePart(AsciiName name) : ascii_(name.text), isAscii_(true)
    {
        for (const char c : ascii_)
            if (static_cast<unsigned char>(c) >= 0x80)
                throw "a name of the script must be ASCII";
    }

    bool isAscii() const { return isAscii_; }
    std::string_view ascii() const { return ascii_; }
    std::u16string_view text() const { return text_; }
    std::size_t size() const { return isAscii_ ? ascii_.size() : text_.size(); }

private:
    std::u16string_view text_;
    std::string_view ascii_;
    bool isAscii_ = false;
};

class LineSink {
public:
    virtual ~LineSink() = default;
    // The scenario page and line the lines written now come from; {0, 0}
    // for the script's own lines, or where the sink does not know.
    virtual ScriptLineOrigin origin() const { return {}; }
    // One line, the concatenation of parts, without its line end.
    virtual void writeLine(std::initializer_list<std::u16string_view> parts) = 0;
    // The same with fixed ASCII pieces among the parts. By default the line
    // is put together as text and given to the other writeLine.
    virtual void writeLine(std::initializer_list<LinePart> parts)
    {
        std::u16string line;
        for (const auto& part : parts)
            if (part.isAscii())
                line.append(part.ascii().begin(), part.ascii().end());
            else
                line.append(part.text());
        writeLine({std::u16string_view(line)});
    }
};

} // namespace velmora
