/*
 * Puts the numeric place of a diagnostic into Japanese words and joins it with the file name and
 * the message, where an empty part takes its separator with it.
 */
#include "core/diagnostic_place.h"

#include "core/text/text.h"

namespace velmora {

std::u16string describePlace(const Diagnostic& d)
{
    std::u16string place;
    if (d.page > 0) {
        place = decimal(d.page) + u"ページ";
        if (d.line > 0)
            place += u" " + decimal(d.line) + u"行目";
        else if (d.column > 0)
            place += u"の見出し";
    } else if (d.line > 0) {
        place = decimal(d.line) + u"行目";
    } else if (d.byteOffset >= 0) {
        // byteOffset counts from 0 but is shown from 1, so offset 119 reads 120バイト目. Returning
        // here keeps a column from being added.
        return decimal(d.byteOffset + 1) + u"バイト目";
    }
    if (!place.empty() && d.column > 0)
        place += u" " + decimal(d.column) + u"文字目";
    return place;
}

std::u16string describeDiagnostic(std::u16string_view file, const Diagnostic& d)
{
    std::u16string text(file);
    const auto place = describePlace(d);
    for (const auto part : {std::u16string_view(place), std::u16string_view(d.message)}) {
        if (part.empty())
            continue;
        if (!text.empty())
            text += u": ";
        text += part;
    }
    return text;
}

} // namespace velmora
