// Feeds arbitrary bytes to the journey file reader. Whatever it accepts must
// write back to text that reads to the same journeys and writes to the same
// text again, and survive any renumbering of its pages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/files/journey_file.h"
#include "core/text/line_diff.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto journeys = velmora::readJourneys(bytes);
    if (!journeys)
        return 0;
    std::string text = velmora::writeJourneys(*journeys);
    auto again = velmora::readJourneys(text);
    require(again && *again == *journeys);
    require(velmora::writeJourneys(*again) == text);
    // Pages 1..n reversed, the middle one deleted.
    std::vector<int> numbers(1 + size % 9);
    for (std::size_t k = 0; k < numbers.size(); ++k)
        numbers[k] = static_cast<int>(numbers.size() - k);
    numbers[numbers.size() / 2] = 0;
    auto renumbered = *journeys;
    velmora::renumberJourneys(renumbered, numbers);
    require(renumbered.size() == journeys->size());
    require(velmora::readJourneys(velmora::writeJourneys(renumbered)).has_value());
    if (!journeys->empty()) {
        auto diff = velmora::unifiedDiff(journeys->front().transcript, renumbered.front().transcript, u"a", u"b");
        require(diff.empty() == (journeys->front().transcript == renumbered.front().transcript));
    }
    return 0;
}
