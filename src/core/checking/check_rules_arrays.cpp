// Writes past the end of an array in a calculation: HSP 2.x stops the game
// there (every variable has the elements 0 to 15 without Dim, D those Dim
// gives it, 0 to 99), while HSP 3 silently makes the array longer, so the
// same line would go on differently there. Only an index written as a number
// can be judged before the game runs.
#include "core/checking/check_rules.h"
#include "core/grammar/command_line.h"
#include "core/text/cp932.h"
#include "core/text/script_lexer.h"
#include "core/text/text.h"

namespace velmora::rules {

namespace {

bool isAssignment(const Token& t)
{
    if (t.kind != Tok::Op)
        return false;
    for (const std::string_view op : {"=", "+=", "-=", "*=", "/=", "\\=", "++", "--"})
        if (t.text == op)
            return true;
    return false;
}

// The UTF-16 length of the first bytes of a formula that CP932 wrote.
std::size_t unitsBefore(std::string_view bytes, std::size_t end)
{
    std::u16string text;
    decodeCp932(bytes.substr(0, end), text);
    return text.size();
}

} // namespace

void arrayEnd(const PageLines& page, std::size_t index, Reporter& report)
{
    const auto command = cutCommandLine(page.lines[index], page.kinds[index]);
    if (command.tooShort())
        return;
    const auto& argument = command.span(Field::Tail);
    std::string bytes;
    if (!encodeCp932(command[Field::Tail], bytes))
        return;
    std::vector<Token> tokens;
    std::string store;
    tokenizeLine(bytes, tokens, store);
    // A Dim in the same formula may have made the array longer.
    for (const auto& t : tokens)
        if (t.kind == Tok::Ident && (t.text == "dim" || t.text == "sdim" || t.text == "alloc"))
            return;
    for (std::size_t i = 0; i + 3 < tokens.size(); ++i) {
        const bool statementStart = i == 0 || tokens[i - 1].kind == Tok::Colon;
        if (!statementStart || tokens[i].kind != Tok::Ident || tokens[i + 1].kind != Tok::Dot ||
            tokens[i + 2].kind != Tok::Int || !isAssignment(tokens[i + 3]))
            continue;
        const bool data = tokens[i].text == "d";
        const std::int32_t size = data ? 100 : 16;
        if (tokens[i + 2].value >= 0 && tokens[i + 2].value < size)
            continue;
        const auto from = unitsBefore(bytes, tokens[i].begin);
        const auto to = unitsBefore(bytes, tokens[i + 2].end);
        std::u16string name;
        decodeCp932(tokens[i].raw, name);
        std::u16string element;
        decodeCp932(bytes.substr(tokens[i].begin, tokens[i + 2].end - tokens[i].begin), element);
        const std::u16string last = data ? u"99" : u"15";
        report.add(page.page, static_cast<int>(index) + 1, argument.offset + from, to - from,
                   join({u"「", element, u"」は配列の範囲外への代入です。HSP 2.xでは", name, u"の要素は", name, u".0〜", name,
                         u".", last, data ? u"" : u"（Dim なしのとき）", u"で、ゲームはこの行でエラーで止まります"
                         u"（HSP 3では配列が黙って長くなり、別の動きになります）。範囲内の番号にしてください。"}));
    }
}

} // namespace velmora::rules
