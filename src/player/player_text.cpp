#include "player/player_text.h"

#include "core/cp932.h"
#include "core/text.h"

namespace velmora::player {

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
    std::u16string out = u"（スクリプト " + decimal(scriptLine) + u" 行目";
    if (page > 0 && pageLine > 0)
        out += u"、ページ " + decimal(page) + u" の " + decimal(pageLine) + u" 行目";
    else if (page > 0)
        out += u"、ページ " + decimal(page) + u" の終わり";
    return out + u"）";
}

std::u16string describeError(const PlayError& error)
{
    std::u16string out;
    if (!error.subject.empty())
        out = u"「" + showBytes(error.subject) + u"」: ";
    return out + error.message + describePlace(error.scriptLine, error.page, error.pageLine);
}

} // namespace velmora::player
