#include "generator/script_writer.h"

#include <algorithm>
#include <cstring>

#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/page_line_reader.h"

namespace velmora {

ScriptWriter::ScriptWriter(std::ostream& out, ScriptLineTable* lines) : out_(out), lines_(lines)
{
    // Grows up to a chunk as lines come, so a short script costs little.
    reserve(64 * 1024);
    printHead_.reserve(256);
}

char* ScriptWriter::reserve(std::size_t size)
{
    if (size_ + size > capacity_) {
        const auto capacity = std::max(size_ + size, 2 * capacity_);
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        if (size_ > 0)
            std::memcpy(grown.get(), bytes_.get(), size_);
        bytes_ = std::move(grown);
        capacity_ = capacity;
    }
    return bytes_.get() + size_;
}

inline bool ScriptWriter::encode(std::u16string_view text, char*& p, std::u16string_view next)
{
    Unmappable bad;
    if (encoder_.encode(text, p, &bad)) [[likely]]
        return true;
    failUnmappable(text, bad.offset, next);
    return false;
}

void ScriptWriter::failUnmappable(std::u16string_view text, std::size_t offset, std::u16string_view next)
{
    fault_ = Fault::Unmappable;
    faultOrigin_ = origin_;
    faultCharacter_ = Cp932Encoder::unmappableAt(text, offset).codePoint;
    if (offset + 1 == text.size() && isHighSurrogate(text.back()) && !next.empty() && isLowSurrogate(next[0]))
        faultCharacter_ = combineSurrogates(text.back(), next[0]);
}

void ScriptWriter::endLine(char* p)
{
    *p++ = '\r';
    *p++ = '\n';
    size_ = static_cast<std::size_t>(p - bytes_.get());
    if (lines_)
        lines_->push_back(origin_);
}

void ScriptWriter::writeLine(std::initializer_list<std::u16string_view> parts)
{
    if (fault_ != Fault::None)
        return;
    std::size_t length = 2;
    for (const auto part : parts)
        length += 2 * part.size();
    char* p = reserve(length);
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        const auto next = part + 1 != parts.end() ? part[1] : std::u16string_view();
        if (!encode(*part, p, next))
            return;
    }
    endLine(p);
}

void ScriptWriter::writeLine(std::initializer_list<LinePart> parts)
{
    if (fault_ != Fault::None)
        return;
    std::size_t length = 2;
    for (const auto& part : parts)
        length += 2 * part.size();
    char* p = reserve(length);
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        if (part->isAscii()) {
            std::memcpy(p, part->ascii().data(), part->ascii().size());
            p += part->ascii().size();
            continue;
        }
        const auto next = part + 1 != parts.end() ? part[1].text() : std::u16string_view();
        if (!encode(part->text(), p, next))
            return;
    }
    endLine(p);
}

void ScriptWriter::writeEncodedLines(std::string_view bytes, std::size_t lineCount)
{
    if (fault_ != Fault::None)
        return;
    std::memcpy(reserve(bytes.size()), bytes.data(), bytes.size());
    size_ += bytes.size();
    if (lines_)
        lines_->insert(lines_->end(), lineCount, origin_);
}

bool ScriptWriter::encodePrefix(const LinePrefix& prefix)
{
    const auto text = prefix.text();
    printHead_.resize(2 * text.size() + 7);
    char* p = printHead_.data();
    if (!encode(text, p, u"Print \""))
        return false;
    std::memcpy(p, "Print \"", 7);
    printHead_.resize(static_cast<std::size_t>(p + 7 - printHead_.data()));
    printHeadPrefix_ = &prefix;
    printHeadVersion_ = prefix.version();
    return true;
}

// A double quote would end the HSP string early and break the statement; HSP
// reads \" inside a string as one double quote. Backslashes stay as typed.
// The line end is found in the same pass that encodes the line.
std::size_t ScriptWriter::writePrintLine(const LinePrefix& prefix, std::u16string_view text)
{
    if (fault_ != Fault::None || !cachePrefix(prefix))
        return 0;
    // A quote becomes two bytes, as any other character at most does; the
    // line cannot be longer than the text. Four more: the blank of an empty
    // line, the closing quote and CR LF.
    char* p = reserve(printHead_.size() + 2 * text.size() + 4);
    std::memcpy(p, printHead_.data(), printHead_.size());
    p += printHead_.size();
    char* const lineStart = p;
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (;;) {
        const std::size_t stop = findEither(text, i, u'\r', u'"');
        if (!encode(text.substr(i, stop - i), p, text.substr(stop)))
            return stop;
        i = stop;
        if (i == n || (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n'))
            break;
        // A quote, or a CR that stays inside the line.
        if (text[i] == u'"')
            *p++ = '\\';
        *p++ = static_cast<char>(text[i++]);
    }
    if (p == lineStart)
        *p++ = ' ';
    *p++ = '"';
    endLine(p);
    return i;
}

bool ScriptWriter::finish()
{
    if (fault_ != Fault::None)
        return false;
    if (!flush())
        return false;
    out_.flush();
    if (!out_) {
        fault_ = Fault::WriteFailed;
        return false;
    }
    return true;
}

bool ScriptWriter::flush()
{
    out_.write(bytes_.get(), static_cast<std::streamsize>(size_));
    size_ = 0;
    if (!out_) {
        fault_ = Fault::WriteFailed;
        return false;
    }
    return true;
}

} // namespace velmora
