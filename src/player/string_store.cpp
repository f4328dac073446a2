/*
 * Stores each literal as a four-byte size followed by its bytes, packed into blocks that never
 * move, and finds repeats through a hash table of positions in those blocks. A lookup probes from
 * the slot its hash names; a miss ends at the empty slot where the new literal is then entered.
 * The table can be rebuilt or dropped without touching the blocks, so views handed out stay valid.
 */
#include <algorithm>
#include <cstring>

#include "player/script_program.h"

namespace velmora::player {

namespace {

constexpr std::size_t SizeBytes = sizeof(std::uint32_t);

std::uint32_t sizeBefore(const char* bytes)
{
    std::uint32_t size;
    // Copied out, as literals are packed without padding and the size may stand unaligned.
    std::memcpy(&size, bytes - SizeBytes, SizeBytes);
    return size;
}

// Eight bytes at a time, mixed at the end so that near literals ("page 1",
// "page 2") land far apart.
std::uint64_t hashOf(std::string_view bytes)
{
    constexpr std::uint64_t K = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = bytes.size() * K;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        h = (h ^ word) * K;
        h ^= h >> 32;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
    h = (h ^ tail) * K;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

} // namespace

std::string_view StringStore::keep(std::string_view bytes)
{
    // Blocks of 64 KB hold the short literals; a longer one gets a block of its own.
    constexpr std::size_t BlockBytes = 1 << 16;
    if (bytes.empty())
        return {};
    // Must come before the probe, as growing moves the entries. The free quarter guarantees that
    // the probe meets an empty slot; with 1024 slots, the 769th literal grows the table.
    if ((indexed_ + 1) * 4 > slots_.size() * 3)
        grow();
    const auto hash = static_cast<std::uint32_t>(hashOf(bytes));
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    for (; slots_[slot].at != Empty; slot = (slot + 1) & mask) {
        if (slots_[slot].hash != hash)
            continue;
        const char* known = bytesAt(slots_[slot].at);
        if (sizeBefore(known) == bytes.size() && std::memcmp(known, bytes.data(), bytes.size()) == 0)
            return {known, bytes.size()};
    }
    const std::size_t need = SizeBytes + bytes.size();
    // The rest of the current block is given up. An oversized literal fills its block exactly, so
    // offsets always fit a slot's 16 bits.
    if (need > capacity_ - used_) {
        const std::size_t size = std::max(BlockBytes, need);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        blockBytes_ += size;
        used_ = 0;
        capacity_ = size;
    }
    char* at = blocks_.back().get() + used_;
    const auto size = static_cast<std::uint32_t>(bytes.size());
    std::memcpy(at, &size, SizeBytes);
    std::memcpy(at + SizeBytes, bytes.data(), bytes.size());
    // A block past what a slot can name (4 GB of literals) is kept unindexed.
    const std::size_t block = blocks_.size() - 1;
    if (block < (std::size_t{1} << 16)) {
        slots_[slot] = Slot{hash, static_cast<std::uint32_t>(block << 16 | (used_ + SizeBytes))};
        ++indexed_;
    }
    used_ += need;
    kept_ += bytes.size();
    return {at + SizeBytes, bytes.size()};
}

void StringStore::grow()
{
    // The size stays a power of two, as the masks require.
    std::vector<Slot> old(std::max<std::size_t>(1024, slots_.size() * 2));
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    // Entries are distinct, so the kept hash places them without reading a literal.
    for (const Slot& known : old) {
        if (known.at == Empty)
            continue;
        std::size_t slot = known.hash & mask;
        while (slots_[slot].at != Empty)
            slot = (slot + 1) & mask;
        slots_[slot] = known;
    }
}

std::size_t StringStore::bytesHeld() const
{
    return blockBytes_ + blocks_.capacity() * sizeof(blocks_[0]) + slots_.capacity() * sizeof(slots_[0]);
}

} // namespace velmora::player
