// A page move or a branch to a page the script has no label for ("?" as the
// insertion dialog leaves it, a page beyond the last, a number written
// another way): HSP 2.x would refuse to start such a script, HSP 3 refuses
// to compile it. The jump becomes a call of BrokenJump, which stops the game
// with the place of the line, so that the script compiles and the broken
// branch says what is wrong when it is taken.
#include "core/diagnostic_place.h"
#include "core/grammar/script_vocabulary.h"
#include "generator/hsp3/translators.h"

namespace velmora::hsp3 {

namespace v = vocabulary;

bool isPageOf(std::u16string_view target, int pageCount)
{
    // The label is "Page" and the number in decimal, without a leading zero.
    if (target.empty() || target[0] == u'0' || target.size() > 5)
        return false;
    int page = 0;
    for (const char16_t c : target) {
        if (c < u'0' || c > u'9')
            return false;
        page = page * 10 + (c - u'0');
    }
    return page <= pageCount;
}

TranslateResult translateBrokenJump(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    const auto origin = out.origin();
    Diagnostic place;
    place.page = origin.page;
    place.line = origin.line;
    const auto target = line[Field::Target];
    // The message is a string literal of the script: the page as written
    // must not end it.
    std::u16string shown;
    for (const char16_t c : target)
        if (c != u'"' && c != u'\\')
            shown += c;
    const std::u16string message =
        describePlace(place) + u": 行き先のページ「" + shown + u"」がないため、ゲームを止めます。";
    if (line.kind == CommandKind::ChoiceBranch)
        out.writeLine({prefix.text(), "If ", AsciiName{v::ChoiceTakenVariable}, "=", line[Field::Key], " :GoSub *",
                       AsciiName{v::ClearPageLabel}, ":BrokenJump \"", std::u16string_view(message), "\""});
    else
        out.writeLine({prefix.text(), "GoSub *", AsciiName{v::ClearPageLabel}, ":BrokenJump \"",
                       std::u16string_view(message), "\""});
    return TranslateResult::Written;
}

} // namespace velmora::hsp3
