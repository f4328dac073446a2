#include "player/player_text.h"

#include "core/files/transcript_line.h"
#include "core/text/cp932.h"
#include "core/text/message_text.h"
#include "core/text/text.h"

namespace velmora::player {

namespace {

constexpr std::size_t MaxQuotedSubject = 80;

} // namespace

std::u16string showBytes(std::string_view bytes)
{
    std::u16string out;
    while (!bytes.empty()) {
        std::size_t bad = 0;
        if (decodeCp932(bytes, out, &bad))
            break;
        out += u'\uFFFD';
        bytes.remove_prefix(bad + 1);
    }
    return out;
}

std::u16string describePlace(int scriptLine, int page, int pageLine)
{
    return placeText(TranscriptPlace{scriptLine, page, pageLine});
}

std::u16string describeError(const PlayError& error)
{
    std::u16string out;
    // The subject comes from the game (a file name, a value): quoted short
    // and with its control characters shown, so the line stays one line.
    if (!error.subject.empty())
        out = u"「" + shownInput(showBytes(error.subject), MaxQuotedSubject) + u"」: ";
    return out + error.message + describePlace(error.scriptLine, error.page, error.pageLine);
}

} // namespace velmora::player
