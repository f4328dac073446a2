#pragma once
// The script output: encodes each statement line straight into a CP932 byte
// buffer and streams the buffer out in large pieces, so a script is never
// held whole in memory. Remembers which scenario line each script line came
// from, to name the place of a character CP932 cannot hold and for the
// script-line table.
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "core/text/cp932.h"
#include "generator/generator.h"
#include "generator/line_prefix.h"
#include "generator/line_sink.h"

namespace velmora {

class ScriptWriter final : public LineSink {
public:
    enum class Fault { None, Unmappable, WriteFailed };

    // lines, when given, receives one origin per written line.
    ScriptWriter(std::ostream& out, ScriptLineTable* lines);

    // Lines written from now on came from this page and line; {0, 0} for
    // lines of the script's own (prelude, labels, END).
    void setOrigin(int page, int line) { origin_ = {page, line}; }
    ScriptLineOrigin origin() const override { return origin_; }

    void writeLine(std::initializer_list<std::u16string_view> parts) override;
    // Fixed ASCII pieces are copied as their bytes, the rest is encoded.
    void writeLine(std::initializer_list<LinePart> parts) override;
    // Lines already in script bytes, each with its CR LF; lineCount of them.
    void writeEncodedLines(std::string_view bytes, std::size_t lineCount);
    // The text line that text begins with (up to its first CR LF) as the
    // statement prefix + "Print \"" + line + "\"", each ASCII double quote of
    // the line written as \"; an empty line gives "Print \" \"". Gives the
    // length of the line. The bytes of the prefix are kept until it changes.
    // After a fault writes nothing, and the length is the line's as far as
    // it was read.
    std::size_t writePrintLine(const LinePrefix& prefix, std::u16string_view text);

    // Writes what has gathered once it is large enough. Call between
    // scenario lines. False on a fault; nothing after it is written.
    bool flushIfFull()
    {
        if (fault_ != Fault::None)
            return false;
        return size_ < ChunkBytes || flush();
    }
    // Writes the rest. False on a fault.
    bool finish();

    Fault fault() const { return fault_; }
    // For Fault::Unmappable: where the character came from and the character.
    ScriptLineOrigin faultOrigin() const { return faultOrigin_; }
    char32_t faultCharacter() const { return faultCharacter_; }

    // Large enough that each write to the stream moves much at once, small
    // enough that memory stays flat however long the scenario is, and that a
    // compiler reading the stream on another thread starts soon (a megabyte
    // made play take 2 MB more and wait longer for its first lines, and
    // wrote files no faster).
    static constexpr std::size_t ChunkBytes = 1 << 16;

private:
    bool flush();
    // Room for size more bytes after what has gathered.
    char* reserve(std::size_t size);
    // Encodes text at p; on a character CP932 cannot hold records the fault.
    // next is the text that follows in the same line, so that a surrogate
    // pair split between two parts is still named as one character.
    bool encode(std::u16string_view text, char*& p, std::u16string_view next = {});
    void failUnmappable(std::u16string_view text, std::size_t offset, std::u16string_view next);
    void endLine(char* p);
    bool cachePrefix(const LinePrefix& prefix)
    {
        return (printHeadPrefix_ == &prefix && printHeadVersion_ == prefix.version()) || encodePrefix(prefix);
    }
    bool encodePrefix(const LinePrefix& prefix);

    Cp932Encoder encoder_;
    std::ostream& out_;
    ScriptLineTable* lines_;
    ScriptLineOrigin origin_;
    // Bytes gathered for the next write; grown by hand so that a line costs
    // one capacity check and no zero filling.
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    // The bytes of a prefix + "Print \"", and which prefix they belong to.
    std::string printHead_;
    const LinePrefix* printHeadPrefix_ = nullptr;
    unsigned printHeadVersion_ = 0;
    Fault fault_ = Fault::None;
    ScriptLineOrigin faultOrigin_;
    char32_t faultCharacter_ = 0;
};

} // namespace velmora
