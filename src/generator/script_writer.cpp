#include "generator/script_writer.h"

#include <algorithm>

#include "core/cp932.h"

namespace velmora {

namespace {

// Large enough that the codec's per-call cost vanishes, small enough that
// memory stays flat however long the scenario is.
constexpr std::size_t ChunkCodeUnits = 64 * 1024;

} // namespace

ScriptWriter::ScriptWriter(std::ostream& out, ScriptLineTable* lines) : out_(out), lines_(lines)
{
    pending_.reserve(ChunkCodeUnits + 4096);
    bytes_.reserve(2 * (ChunkCodeUnits + 4096));
    pendingOrigins_.reserve(4096);
}

void ScriptWriter::setOrigin(int page, int line)
{
    origin_ = {page, line};
    pendingOrigins_.push_back({pending_.size(), origin_});
}

void ScriptWriter::writeLine(std::initializer_list<std::u16string_view> parts)
{
    for (const auto part : parts)
        pending_.append(part);
    pending_.append(u"\r\n");
    if (lines_)
        lines_->push_back(origin_);
}

bool ScriptWriter::flushIfFull()
{
    if (fault_ != Fault::None)
        return false;
    return pending_.size() < ChunkCodeUnits || flush();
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
    bytes_.clear();
    Unmappable bad;
    if (!encodeCp932(pending_, bytes_, &bad)) {
        fault_ = Fault::Unmappable;
        faultOrigin_ = originAt(bad.offset);
        faultCharacter_ = bad.codePoint;
        return false;
    }
    out_.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
    if (!out_) {
        fault_ = Fault::WriteFailed;
        return false;
    }
    pending_.clear();
    pendingOrigins_.clear();
    // Lines written before the next setOrigin still belong to the current one.
    pendingOrigins_.push_back({0, origin_});
    return true;
}

ScriptLineOrigin ScriptWriter::originAt(std::size_t offset) const
{
    const auto after = std::upper_bound(pendingOrigins_.begin(), pendingOrigins_.end(), offset,
                                        [](std::size_t value, const PendingOrigin& o) { return value < o.offset; });
    if (after == pendingOrigins_.begin())
        return {};
    return std::prev(after)->origin;
}

} // namespace velmora
