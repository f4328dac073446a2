// Random page texts through the whole generator into a memory stream. The
// first byte picks how the rest is read: as raw UTF-16 code units (any text,
// lone surrogates included), or as a small grammar that builds lines from
// command heads, separators and filler so the cutting rules are reached.
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/grammar/command_markup.h"
#include "generator/hsp2/hsp2_target.h"
#include "generator/generator.h"

namespace {

using namespace velmora;

std::vector<std::u16string> pagesFromUtf16(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::u16string> pages(2);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0xFFFF)   // a page break of the input, so several pages occur
            pages.emplace_back();
        else
            pages.back().push_back(unit);
    }
    return pages;
}

// Pieces the grammar strings together: every head, every separator the cuts
// look for, and characters CP932 cannot hold.
std::vector<std::u16string_view> grammarPieces()
{
    std::vector<std::u16string_view> pieces;
    for (const auto& row : commandKinds())
        if (!row.head.empty())
            pieces.push_back(row.head);
    for (const std::u16string_view piece :
         {u"***", u"*", u"：", u"；", u"X", u"x", u"->", u"(", u")", u"自作色", u"効果", u"B", u"1", u"12", u"赤",
          u"太字", u"\r\n", u"\r", u"\n", u"\"", u"\\", u" ", u"あ", u"\u00A5", u"\u2014", u"\U0001F600", u"\xD800"})
        pieces.push_back(piece);
    return pieces;
}

std::vector<std::u16string> pagesFromGrammar(const std::uint8_t* data, std::size_t size)
{
    static const auto pieces = grammarPieces();
    std::vector<std::u16string> pages(2);
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t pick = data[i];
        if (pick == 0xFF)
            pages.emplace_back();
        else
            pages.back().append(pieces[pick % pieces.size()]);
    }
    return pages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto pages = (data[0] & 1) ? pagesFromUtf16(data + 1, size - 1) : pagesFromGrammar(data + 1, size - 1);
    std::ostringstream out;
    ScriptLineTable table;
    const auto result = generateScript(pages, out, &table);
    // A finished run accounts for every line it wrote.
    if (result.ok) {
        std::size_t lineEnds = 0;
        const auto script = out.str();
        for (std::size_t i = 0; i + 1 < script.size(); ++i)
            lineEnds += script[i] == '\r' && script[i + 1] == '\n';
        if (table.size() > lineEnds)
            __builtin_trap();
    }
    return 0;
}
