/*
 * Compiles text as it is written to an output stream: the buffer cuts the bytes at each LF and
 * hands whole lines to its compiler, and an unfinished line waits in pending until more bytes or
 * finish() end it.
 */
#include "player/script_compiler.h"

#include <cstring>

namespace velmora::player {

// The base starts without a buffer because buffer_ is constructed after it; rdbuf then clears the
// bad state this left.
ScriptCompileStream::ScriptCompileStream() : std::ostream(nullptr) { rdbuf(&buffer_); }

ScriptCompileStream::~ScriptCompileStream() = default;

std::shared_ptr<const Program> ScriptCompileStream::finish()
{
    if (!buffer_.pending.empty()) {
        buffer_.compiler.addLine(buffer_.pending);
        buffer_.pending.clear();
    }
    return buffer_.compiler.finish();
}

ScriptCompileStream::Buffer::int_type ScriptCompileStream::Buffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
}

std::streamsize ScriptCompileStream::Buffer::xsputn(const char* s, std::streamsize n)
{
    // Whole lines are compiled where they stand in the written chunk; only
    // the piece of a line cut by the chunk's end is copied.
    const char* at = s;
    const char* end = s + n;
    while (at < end) {
        const char* eol = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (!eol) {
            pending.append(at, end);
            break;
        }
        if (pending.empty()) {
            compiler.addLine(std::string_view(at, static_cast<std::size_t>(eol - at)));
        } else {
            // With "ab" pending, writing "c\nd" compiles "abc" and leaves "d" pending.
            pending.append(at, eol);
            compiler.addLine(pending);
            pending.clear();
        }
        at = eol + 1;
    }
    return n;
}

} // namespace velmora::player
