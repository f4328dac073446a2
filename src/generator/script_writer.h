#pragma once
// The script output: gathers statement lines as UTF-16, converts them to CP932
// in chunks and streams the bytes out, so a script is never held whole in
// memory. Remembers which scenario line each script line came from, to name
// the place of a character CP932 cannot hold and for the script-line table.
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "generator/line_sink.h"

namespace velmora {

class ScriptWriter final : public LineSink {
public:
    enum class Fault { None, Unmappable, WriteFailed };

    // lines, when given, receives one origin per written line.
    ScriptWriter(std::ostream& out, ScriptLineTable* lines);

    // Lines written from now on came from this page and line; {0, 0} for
    // lines of the script's own (prelude, labels, END).
    void setOrigin(int page, int line);

    void writeLine(std::initializer_list<std::u16string_view> parts) override;

    // Converts and writes what has gathered once it is large enough. Call
    // between scenario lines. False on a fault; nothing after it is written.
    bool flushIfFull();
    // Converts and writes the rest. False on a fault.
    bool finish();

    Fault fault() const { return fault_; }
    // For Fault::Unmappable: where the character came from and the character.
    ScriptLineOrigin faultOrigin() const { return faultOrigin_; }
    char32_t faultCharacter() const { return faultCharacter_; }

private:
    struct PendingOrigin {
        std::size_t offset;   // first code unit in pending_ that came from origin
        ScriptLineOrigin origin;
    };

    bool flush();
    void reservePending(std::size_t size);
    ScriptLineOrigin originAt(std::size_t offset) const;

    std::ostream& out_;
    ScriptLineTable* lines_;
    ScriptLineOrigin origin_;
    // Lines gathered for the next chunk; grown by hand so appending a line
    // costs one capacity check and plain copies.
    std::unique_ptr<char16_t[]> pending_;
    std::size_t pendingSize_ = 0;
    std::size_t pendingCapacity_ = 0;
    std::vector<PendingOrigin> pendingOrigins_;
    std::string bytes_;
    Fault fault_ = Fault::None;
    ScriptLineOrigin faultOrigin_;
    char32_t faultCharacter_ = 0;
};

} // namespace velmora
