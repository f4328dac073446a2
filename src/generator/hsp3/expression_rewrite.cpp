/*
 * Turns a condition or calculation written for HSP 2.x into HSP 3 text with the same meaning, or
 * gives a message saying why it cannot. The text is encoded to CP932, cut into tokens, and read by
 * a recursive descent reader that returns the HSP 3 spelling of each piece as it goes, without
 * building a tree. What the reader does not recognise is refused, not passed through, by throwing
 * a Refusal from whatever depth it has reached. rewrite() catches it, so callers see a Rewrite
 * value in either case.
 */
#include "generator/hsp3/expression_rewrite.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "core/text/cp932.h"
#include "core/text/script_lexer.h"
#include "generator/hsp3/reserved_names.h"

namespace velmora::hsp3 {

namespace {

// What a value is known to be while a formula is read; Unknown for a
// variable, whose type only the running game knows.
enum class Type { Int, Str, Unknown };

// Thrown by FormulaReader and caught in rewrite(). It carries the message as UTF-16 and is not
// derived from std::exception, so a handler for that type would miss it.
struct Refusal {
    std::u16string problem;
};

// HSP 2.x's operators as the lexer gives them, with their HSP 3 spelling.
struct Operator {
    std::string_view hsp2;
    std::string_view hsp3;
};
// Compared with a whole token, so the order of the entries has no effect. There is no column for
// precedence because expression() works strictly from left to right.
constexpr Operator Operators[] = {
    {"+", "+"}, {"-", "-"}, {"*", "*"}, {"/", "/"}, {"\\", "\\"}, {"&", "&"}, {"|", "|"}, {"^", "^"},
    {"=", "=="}, {"!", "!="}, {"<", "<"}, {">", ">"}, {"<=", "<="}, {">=", ">="}, {"<<", "<<"}, {">>", ">>"},
    {"and", "&"}, {"or", "|"}, {"xor", "^"},
};

struct SystemVariable {
    std::string_view hsp2;
    std::string_view hsp3;
};
// These can be read but not assigned: operand() replaces them and gives them the type Int, while
// statement() refuses them as a target.
constexpr SystemVariable SystemVariables[] = {
    {"cnt", "cnt"}, {"stat", "stat"}, {"strsize", "strsize"}, {"csrx", "ginfo_cx"},
    {"csry", "ginfo_cy"}, {"dispx", "ginfo_dispx"}, {"dispy", "ginfo_dispy"},
};

// The comparison is exact, so callers pass a token's text and not its raw spelling. Gives null for
// an ordinary variable.
const SystemVariable* findSystemVariable(std::string_view lower)
{
    for (const auto& s : SystemVariables)
        if (s.hsp2 == lower)
            return &s;
    return nullptr;
}

std::u16string wide(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// Makes source bytes presentable in a message. If they do not decode as CP932 they are widened one
// by one, so that a refusal can still be worded.
std::u16string shown(std::string_view bytes)
{
    std::u16string text;
    if (!decodeCp932(bytes, text))
        text = wide(bytes);
    return text;
}

std::string decimal(std::int64_t n) { return std::to_string(n); }

// An integer as HSP 3 reads it back to the same 32-bit value.
std::string intLiteral(std::int32_t value)
{
    // Negative numbers get parentheses so that their sign cannot run into an operator before them:
    // a-(-5), not a--5.
    if (value >= 0)
        return decimal(value);
    // The digits 2147483648 do not fit a signed 32-bit number, so the smallest value is written as
    // a subtraction that stays in range.
    if (value == INT32_MIN)
        return "(-2147483647-1)";
    return "(-" + decimal(-static_cast<std::int64_t>(value)) + ")";
}

// A string's bytes as an HSP 3 literal: the escapes HSP 2.x resolved are
// written back so that HSP 3 resolves them to the same bytes. The second byte
// of a double-byte character is never taken for a backslash.
std::string stringLiteral(std::string_view bytes)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Both bytes are copied together. The character 表, for example, is 0x95 0x5C, and its
        // second byte would otherwise be doubled as a backslash. A lead byte at the very end has
        // no partner and is handled as a single byte.
        if (isLeadByte(c) && i + 1 < bytes.size()) {
            out += bytes.substr(i, 2);
            ++i;
            continue;
        }
        // The pair must be tested before the lone CR, or a line break would come out as \r
        // followed by a bare LF.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Reads one formula once: construct it, then call either condition() or statements(), which move
// i_ from the first token to the last. It keeps a view of the bytes, so the caller's buffer must
// outlive it. The constructor can already throw a Refusal.
class FormulaReader {
public:
    explicit FormulaReader(std::string_view bytes) : bytes_(bytes)
    {
        tokenizeLine(bytes, tokens_, store_);
        checkNothingDropped();
    }

    std::string condition()
    {
        // Covers an empty or blank text and also one that begins with a colon.
        if (atEnd())
            refuse(u"条件が空です。");
        auto [text, type] = expression();
        // expression() stops at a colon, a comma or a closing parenthesis, and none of them may
        // follow a condition. "a=1:b=2" is thus refused with ":b=2" in the message.
        if (i_ < tokens_.size())
            refuse(u"条件の後の「" + shown(rest()) + u"」はHSP 3の同じ意味の式に書き換えられません。");
        return text;
    }

    std::string statements()
    {
        std::string out;
        // Colons are copied one for one, so empty statements survive and an empty formula gives an
        // empty text. Each statement must end at a colon or at the end of the text: "a=1,2" is
        // refused at the comma.
        while (i_ < tokens_.size()) {
            if (tokens_[i_].kind == Tok::Colon) {
                out += ':';
                ++i_;
                continue;
            }
            out += statement();
            if (!atEnd())
                refuse(u"「" + shown(rest()) + u"」はHSP 3の同じ意味の文に書き換えられません。");
        }
        return out;
    }

private:
    [[noreturn]] void refuse(std::u16string problem) const { throw Refusal{std::move(problem)}; }

    // Comments and blanks are all the lexer drops; a comment would swallow
    // what follows it on the script line, which no rewriting keeps.
    void checkNothingDropped() const
    {
        // The lexer does not report what it skipped, so the gaps between one token's end and the
        // next one's begin are checked in the original bytes. The gap is looked at before the
        // token behind it, so the leftmost problem is the one reported.
        std::size_t at = 0;
        for (const auto& t : tokens_) {
            checkBlank(at, t.begin);
            at = t.end;
            if (t.kind == Tok::Bad)
                refuse(u"「" + shown(t.raw) + u"」はHSPの式の一部として読めません。");
            if (t.kind == Tok::Str && !t.closed)
                refuse(u"文字列の「\"」が閉じていません。");
        }
        // The stretch after the last token, where a trailing comment would be.
        checkBlank(at, bytes_.size());
    }
    void checkBlank(std::size_t from, std::size_t to) const
    {
        for (std::size_t k = from; k < to; ++k) {
            const auto c = static_cast<unsigned char>(bytes_[k]);
            if (c == ' ' || c == '\t')
                continue;
            // These two bytes are the full-width blank in CP932. Both must lie inside the gap.
            if (c == 0x81 && k + 1 < to && static_cast<unsigned char>(bytes_[k + 1]) == 0x40) {
                ++k;
                continue;
            }
            refuse(u"コメントはHSP 3のスクリプトでは行の残りを消してしまうため、書き換えられません。");
        }
    }

    const Token* peek() const { return i_ < tokens_.size() ? &tokens_[i_] : nullptr; }
    // The end of a statement, not of the whole text: a colon counts as well.
    bool atEnd() const { return i_ >= tokens_.size() || tokens_[i_].kind == Tok::Colon; }
    bool isOp(std::string_view op) const { return peek() && peek()->kind == Tok::Op && peek()->text == op; }
    std::string_view rest() const
    {
        return i_ < tokens_.size() ? bytes_.substr(tokens_[i_].begin) : std::string_view();
    }

    // The check uses the token's text, but the script gets the raw spelling, so the name appears
    // as it was typed.
    std::string variableName(const Token& name) const
    {
        if (isReservedName(name.text))
            refuse(u"変数名「" + shown(name.raw) + u"」はHSP 3では命令や関数などの名前なので、同じ意味に書き換えられません。"
                   u"別の名前にしてください。");
        return std::string(name.raw);
    }

    // Looks without consuming. Identifiers are let through because and, or and xor are words.
    const Operator* binaryOperator() const
    {
        const Token* t = peek();
        if (!t || (t->kind != Tok::Op && t->kind != Tok::Ident))
            return nullptr;
        for (const auto& o : Operators)
            if (o.hsp2 == t->text)
                return &o;
        return nullptr;
    }

    // operand { operator operand }, worked out from the left.
    std::pair<std::string, Type> expression()
    {
        auto [text, type] = operand();
        bool first = true;
        while (const Operator* op = binaryOperator()) {
            ++i_;
            auto right = operand().first;
            // HSP 3 ranks its operators, so the part already read is put in parentheses before a
            // further operator is added. "a+b*c" becomes "a+b" and then "(a+b)*c", which keeps the
            // order from left to right.
            if (!first)
                text = "(" + text + ")";
            first = false;
            text += op->hsp3;
            text += right;
            // The type is that of the left side. Unknown is included because the variable may hold
            // a string when the game runs; for numbers the added comparison does not change the
            // result.
            if (op->hsp2 == "!" && type != Type::Int) {
                // HSP 3 compares strings to -1, 0 or 1.
                text = "(" + text + ")!=0";
            }
            const bool comparison = op->hsp2 == "=" || op->hsp2 == "!" || op->hsp2 == "<" || op->hsp2 == ">" ||
                                    op->hsp2 == "<=" || op->hsp2 == ">=";
            // "+" keeps the left side's type; everything else gives a number
            // (or stops the game).
            if (comparison || op->hsp2 != "+")
                type = Type::Int;
        }
        // Which of the three permitted tokens is right depends on the caller, so that is judged
        // there. Two values side by side, as in "a b", are refused here.
        const Token* t = peek();
        if (t && t->kind != Tok::Colon && t->kind != Tok::Comma && t->kind != Tok::RParen)
            refuse(u"式の「" + shown(rest()) + u"」はHSP 3の同じ意味の式に書き換えられません。");
        return {text, type};
    }

    std::pair<std::string, Type> operand()
    {
        bool negate = false;
        // The sign belongs to the next operand alone, so "-a+b" gives "(-a)+b". A second separate
        // sign lands in the default case and is refused.
        if (isOp("-")) {
            ++i_;
            negate = true;
        }
        const Token* t = peek();
        if (!t || t->kind == Tok::Colon || t->kind == Tok::Comma || t->kind == Tok::RParen)
            refuse(u"式に値が欠けています。");
        ++i_;
        switch (t->kind) {
        case Tok::Int: {
            // Negated as an unsigned number, where wrapping round is defined, so the smallest
            // 32-bit value causes no signed overflow.
            const auto value = static_cast<std::int32_t>(negate ? 0u - static_cast<std::uint32_t>(t->value)
                                                                : static_cast<std::uint32_t>(t->value));
            return {intLiteral(value), Type::Int};
        }
        case Tok::Str:
            if (negate)
                refuse(u"文字列に「-」は付けられません。");
            return {stringLiteral(t->bytes()), Type::Str};
        case Tok::LParen: {
            auto [inner, type] = expression();
            if (!peek() || peek()->kind != Tok::RParen)
                refuse(u"括弧が閉じていません。");
            ++i_;
            return {negate ? "(-(" + inner + "))" : "(" + inner + ")", negate ? Type::Int : type};
        }
        case Tok::Ident: {
            // Looked up first, so a system variable does not reach the check for reserved names.
            if (const auto* sys = findSystemVariable(t->text))
                return {negate ? "(-" + std::string(sys->hsp3) + ")" : std::string(sys->hsp3), Type::Int};
            if (t->text == "if" || t->text == "else")
                refuse(u"式の中の「" + shown(t->raw) + u"」は書き換えられません。");
            std::string read = variableRead(*t);
            return {negate ? "(-" + read + ")" : read, negate ? Type::Int : Type::Unknown};
        }
        default:
            refuse(u"式の「" + shown(t->raw) + u"」はHSP 3の同じ意味の式に書き換えられません。");
        }
    }

    // A variable read where it stands, its index (when it has one) read
    // after its name.
    std::string variableRead(const Token& name)
    {
        std::string text = variableName(name);
        if (peek() && peek()->kind == Tok::LParen)
            refuse(u"「" + shown(name.raw) + u"(」: HSP 2.xでは配列の要素は「変数名.番号」と書きます。");
        // An element is read through ItemOf: "a.1" becomes "ItemOf(a,1)".
        if (auto idx = index())
            return "ItemOf(" + text + "," + *idx + ")";
        return text;
    }

    // The index after ".": one item, a number, a variable or a parenthesised
    // expression.
    std::optional<std::string> index()
    {
        if (!peek() || peek()->kind != Tok::Dot)
            return std::nullopt;
        ++i_;
        const Token* t = peek();
        if (!t || (t->kind != Tok::Int && t->kind != Tok::Ident && t->kind != Tok::LParen))
            refuse(u"配列の要素の番号がありません。");
        std::string text;
        // operand() consumes both parentheses itself, so the position is moved by hand only in the
        // other branch.
        if (t->kind == Tok::LParen) {
            text = operand().first;
        } else {
            ++i_;
            if (t->kind == Tok::Int)
                text = intLiteral(t->value);
            else if (const auto* sys = findSystemVariable(t->text))
                text = sys->hsp3;
            else
                text = variableName(*t);
        }
        if (peek() && peek()->kind == Tok::Dot)
            refuse(u"二次元以上の配列は書き換えられません。");
        return text;
    }

    // A variable to be written, with its index, and how it is read.
    struct Target {
        // The two forms differ just when there is an index: "a.1" is written as "a(1)" but read as
        // "ItemOf(a,1)".
        std::string write;
        std::string read;
    };
    Target target(const Token& name)
    {
        std::string text = variableName(name);
        if (auto idx = index())
            return {text + "(" + *idx + ")", "ItemOf(" + text + "," + *idx + ")"};
        return {text, text};
    }

    // A variable as the parameter of Str, Int, StrLen or StrMid.
    Target variableParameter(std::u16string_view command)
    {
        const Token* t = peek();
        if (!t || t->kind != Tok::Ident || findSystemVariable(t->text))
            refuse(u"「" + std::u16string(command) + u"」のパラメータには変数を書きます。");
        ++i_;
        return target(*t);
    }
    void comma(std::u16string_view command)
    {
        if (!peek() || peek()->kind != Tok::Comma)
            refuse(u"「" + std::u16string(command) + u"」のパラメータが足りません。");
        ++i_;
    }
    std::string parameter(std::u16string_view command)
    {
        // atEnd() has to come first, as it rules out the null that peek() gives behind the last
        // token.
        if (atEnd() || peek()->kind == Tok::Comma)
            refuse(u"「" + std::u16string(command) + u"」のパラメータが足りません。");
        return expression().first;
    }

    std::string statement()
    {
        const Token& first = tokens_[i_];
        if (first.kind != Tok::Ident)
            refuse(u"「" + shown(rest()) + u"」はHSP 3の同じ意味の文に書き換えられません。");
        ++i_;
        if (first.text == "if") {
            if (atEnd())
                refuse(u"If の条件がありません。");
            auto cond = expression().first;
            // The colon is checked but left for statements() to copy, so "If a=1:b=2" comes out as
            // "If a==1 :b=2".
            if (!peek() || peek()->kind != Tok::Colon)
                refuse(u"If の条件の後に「:」がありません。");
            return "If " + cond + " ";
        }
        if (first.text == "else")
            return "Else";
        if (first.text == "str" || first.text == "int") {
            const auto command = first.text == "str" ? u"Str" : u"Int";
            // HSP 2.x converts the variable in place, so this becomes an assignment: "Int a.2"
            // gives "a(2)=int(ItemOf(a,2))".
            const auto var = variableParameter(command);
            return var.write + "=" + std::string(first.text) + "(" + var.read + ")";
        }
        if (first.text == "strlen") {
            const auto var = variableParameter(u"StrLen");
            comma(u"StrLen");
            const auto source = parameter(u"StrLen");
            return var.write + "=strlen(str(" + source + "))";
        }
        if (first.text == "strmid") {
            // The parameters must be read in this order, since each call moves the position on.
            // "StrMid b,a,0,3" gives "StrMidText=str(a):b=strmid(StrMidText,0,3)", two statements
            // on one line.
            const auto var = variableParameter(u"StrMid");
            comma(u"StrMid");
            const auto source = parameter(u"StrMid");
            comma(u"StrMid");
            const auto start = parameter(u"StrMid");
            comma(u"StrMid");
            const auto length = parameter(u"StrMid");
            // strmid takes a variable; StrMidText holds the source's text.
            return "StrMidText=str(" + source + "):" + var.write + "=strmid(StrMidText," + start + "," + length + ")";
        }
        if (findSystemVariable(first.text))
            refuse(u"システム変数「" + shown(first.raw) + u"」には代入できません。");
        // A name followed by neither an index nor an operator is a command outside the supported
        // set.
        if (!peek() || (peek()->kind != Tok::Dot && peek()->kind != Tok::Op))
            refuse(u"「" + shown(first.raw) + u"」はHSP 3の同じ意味の文に書き換えられません。"
                   u"計算に書けるのは代入と If、Str、Int、StrLen、StrMid です。");
        const auto var = target(first);
        const Token* op = peek();
        if (!op || op->kind != Tok::Op)
            refuse(u"代入の「=」がありません。");
        ++i_;
        if (op->text == "++" || op->text == "--") {
            // Equal forms mean there is no index, so the short form can stay. "a.1++" has to be
            // spelled out as "a(1)=ItemOf(a,1)+1".
            if (var.write == var.read)
                return var.write + std::string(op->text);
            return var.write + "=" + var.read + (op->text == "++" ? "+1" : "-1");
        }
        std::string_view combined;
        if (op->text == "+=" || op->text == "-=" || op->text == "*=" || op->text == "/=" || op->text == "\\=")
            combined = op->text.substr(0, 1);
        else if (op->text != "=")
            refuse(u"代入の「" + shown(op->raw) + u"」はHSP 3の同じ意味の文に書き換えられません。");
        if (atEnd())
            refuse(u"代入する値がありません。");
        // With a combined operator the value gets parentheses below, so "a*=b+1" becomes
        // "a=a*(b+1)" and the sum is still worked out first.
        const auto value = expression().first;
        if (combined.empty())
            return var.write + "=" + value;
        return var.write + "=" + var.read + std::string(combined) + "(" + value + ")";
    }

    std::string_view bytes_;
    std::vector<Token> tokens_;
    std::string store_;
    std::size_t i_ = 0;
};

// The shared frame of both entry points; read chooses the method to call on the reader. The first
// refusal ends the work, and its message is returned without any partly rewritten text.
template <class Read>
Rewrite rewrite(std::u16string_view text, Read read)
{
    std::string bytes;
    if (!encodeCp932(text, bytes)) {
        // The script writer names the character CP932 cannot hold; the
        // script is not written either way.
        return {true, std::u16string(text), {}};
    }
    try {
        // Must be inside the try block because the constructor already checks the tokens.
        FormulaReader reader(bytes);
        std::u16string out;
        const std::string written = read(reader);
        if (!decodeCp932(written, out))
            return {false, {}, u"HSP 3の式に書き換えられません。"};
        return {true, std::move(out), {}};
    } catch (const Refusal& r) {
        return {false, {}, r.problem};
    }
}

} // namespace

// Takes a single expression; a text with several statements is refused.
Rewrite rewriteCondition(std::u16string_view condition)
{
    return rewrite(condition, [](FormulaReader& r) { return r.condition(); });
}

// Takes any number of statements separated by colons, including If and Else.
Rewrite rewriteCalculation(std::u16string_view formula)
{
    return rewrite(formula, [](FormulaReader& r) { return r.statements(); });
}

} // namespace velmora::hsp3
