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
    reservePending(ChunkCodeUnits + 4096);
    bytes_.reserve(2 * (ChunkCodeUnits + 4096));
    pendingOrigins_.reserve(4096);
}

void ScriptWriter::setOrigin(int page, int line)
{
    origin_ = {page, line};
    pendingOrigins_.push_back({pendingSize_, origin_});
}

void ScriptWriter::reservePending(std::size_t size)
{
    if (size <= pendingCapacity_)
        return;
    const auto capacity = std::max(size, 2 * pendingCapacity_);
    auto grown = std::make_unique_for_overwrite<char16_t[]>(capacity);
    std::copy_n(pending_.get(), pendingSize_, grown.get());
    pending_ = std::move(grown);
    pendingCapacity_ = capacity;
}

void ScriptWriter::writeLine(std::initializer_list<std::u16string_view> parts)
{
    std::size_t length = 2;
    for (const auto part : parts)
        length += part.size();
    reservePending(pendingSize_ + length);
    char16_t* p = pending_.get() + pendingSize_;
    // Parts are mostly a few characters long; a plain loop beats a call to
    // memmove for each of them.
    for (const auto part : parts)
        for (const char16_t c : part)
            *p++ = c;
    *p++ = u'\r';
    *p++ = u'\n';
    pendingSize_ += length;
    if (lines_)
        lines_->push_back(origin_);
}

bool ScriptWriter::flushIfFull()
{
    if (fault_ != Fault::None)
        return false;
    return pendingSize_ < ChunkCodeUnits || flush();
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
    if (!encodeCp932(std::u16string_view(pending_.get(), pendingSize_), bytes_, &bad)) {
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
    pendingSize_ = 0;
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
