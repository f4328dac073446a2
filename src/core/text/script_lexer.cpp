#include "core/text/script_lexer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace velmora {

namespace {

// What each byte can be, looked up once per byte.
enum ByteClass : std::uint8_t { NameStart = 1, NameByte = 2, Lead = 4 };

constexpr std::array<std::uint8_t, 256> kByteClass = [] {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool nameStart = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        const bool nameByte = nameStart || (c >= '0' && c <= '9');
        table[c] = static_cast<std::uint8_t>((nameStart ? NameStart : 0) | (nameByte ? NameByte : 0) |
                                             (isLeadByte(static_cast<unsigned char>(c)) ? Lead : 0));
    }
    return table;
}();

bool isNameStart(unsigned char c) { return kByteClass[c] & NameStart; }
bool isBlank(std::string_view s, std::size_t i)
{
    unsigned char c = s[i];
    if (c == ' ' || c == '\t')
        return true;
    // The full-width space counts as a blank outside strings (as in HSP3; it
    // never occurs there in generated code).
    return c == 0x81 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x40;
}

// Operators as written and as read, grouped by their first byte, longest
// first in each group so that "==" wins over "=". "=>" and "=<" are not HSP
// operators; they are read as ">=" and "<=" (what the condition dialog means
// by them), since what HSP 2.x did with them is not known.
constexpr std::array<std::pair<std::string_view, std::string_view>, 29> kOperators{{
    {"==", "="}, {"=>", ">="}, {"=<", "<="}, {"=", "="},
    {"!=", "!"}, {"!", "!"},
    {"<=", "<="}, {"<<", "<<"}, {"<", "<"},
    {">=", ">="}, {">>", ">>"}, {">", ">"},
    {"++", "++"}, {"+=", "+="}, {"+", "+"},
    {"--", "--"}, {"-=", "-="}, {"-", "-"},
    {"*=", "*="}, {"*", "*"},
    {"/=", "/="}, {"/", "/"},
    {"\\=", "\\="}, {"\\", "\\"},
    {"&=", "&="}, {"&", "&"},
    {"|=", "|="}, {"|", "|"},
    {"^", "^"},
}};

// For each byte, where its group starts in kOperators; -1 for a byte that
// starts no operator.
constexpr std::array<std::int8_t, 128> kOperatorGroup = [] {
    std::array<std::int8_t, 128> start{};
    start.fill(-1);
    for (std::size_t k = kOperators.size(); k-- > 0;)
        start[static_cast<unsigned char>(kOperators[k].first[0])] = static_cast<std::int8_t>(k);
    return start;
}();

// Reads a string literal starting after its opening quote. Escapes as HSP:
// \n gives CR LF, \t, \r, \" and \\ themselves; any other \x gives x in lower
// case. A missing closing quote ends the string at the end of the line (HSP3
// does so; 2.x is not known). Only a literal with escapes is copied into out
// (decoded set, text the copy's view); the others are used where they stand
// in the line. The copy is never longer than the literal as written.
std::size_t readString(std::string_view s, std::size_t i, std::string& out, Token& t)
{
    bool& decoded = t.decoded;
    bool& closed = t.closed;
    const std::size_t first = i;
    // Most literals have no escape: then the first quote closes the literal
    // unless the byte before it is a lead byte (which the walk below would
    // read as one character with it). A quote is never the second byte of a
    // double-byte character; a backslash can be.
    if (const void* q = std::memchr(s.data() + i, '"', s.size() - i)) {
        const std::size_t quote = static_cast<std::size_t>(static_cast<const char*>(q) - s.data());
        if (!std::memchr(s.data() + i, '\\', quote - i) &&
            (quote == i || !isLeadByte(static_cast<unsigned char>(s[quote - 1])))) {
            closed = true;
            return quote + 1;
        }
    }
    while (i < s.size()) {
        unsigned char c = s[i];
        if (c == '"') {
            closed = true;
            return i + 1;
        }
        if (c == '\\' && i + 1 < s.size())
            break;
        i += isLeadByte(c) && i + 1 < s.size() ? 2 : 1;
    }
    if (i >= s.size())
        return i;
    decoded = true;
    const std::size_t start = out.size();
    out.append(s.substr(first, i - first));
    auto done = [&](std::size_t at) {
        t.text = std::string_view(out).substr(start);
        return at;
    };
    while (i < s.size()) {
        unsigned char c = s[i];
        if (c == '"') {
            closed = true;
            return done(i + 1);
        }
        if (isLeadByte(c) && i + 1 < s.size()) {
            out += s.substr(i, 2);
            i += 2;
            continue;
        }
        if (c == '\\' && i + 1 < s.size()) {
            unsigned char e = s[i + 1];
            if (isLeadByte(e) && i + 2 < s.size()) {
                out += s.substr(i + 1, 2);
                i += 3;
                continue;
            }
            switch (e) {
            case 'n': out += "\r\n"; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            default: out += static_cast<char>(e >= 'A' && e <= 'Z' ? e - 'A' + 'a' : e);
            }
            i += 2;
            continue;
        }
        out += static_cast<char>(c);
        ++i;
    }
    return done(i);
}

std::size_t readNumber(std::string_view s, std::size_t i, std::int32_t& value)
{
    // 32-bit wrap-around on overflow, as HSP's atoi.
    std::uint32_t v = 0;
    if (s[i] == '$') {
        ++i;
        while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) {
            char c = s[i++];
            v = v * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        }
    } else {
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            v = v * 10 + (s[i++] - '0');
    }
    value = static_cast<std::int32_t>(v);
    return i;
}

std::size_t readName(std::string_view s, std::size_t i)
{
    while (i < s.size()) {
        const std::uint8_t cls = kByteClass[static_cast<unsigned char>(s[i])];
        if (!(cls & NameByte))
            break;
        i += (cls & Lead) && i + 1 < s.size() ? 2 : 1;
    }
    return i;
}

bool readOperator(std::string_view s, std::size_t i, Token& t)
{
    const unsigned char first = static_cast<unsigned char>(s[i]);
    if (first >= kOperatorGroup.size() || kOperatorGroup[first] < 0)
        return false;
    for (std::size_t k = static_cast<std::size_t>(kOperatorGroup[first]); k < kOperators.size() && kOperators[k].first[0] == s[i]; ++k) {
        const auto& [text, op] = kOperators[k];
        if (text.size() == 1 || (i + 1 < s.size() && text[1] == s[i + 1])) {
            t.kind = Tok::Op;
            t.text = op;   // a view of the table
            t.end = i + text.size();
            return true;
        }
    }
    return false;
}

} // namespace

std::string foldName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A name in lower case: the name itself when it has no capitals, otherwise
// its folded copy in store.
std::string_view foldedName(std::string_view name, std::string& store)
{
    std::size_t k = 0;
    while (k < name.size() && !(name[k] >= 'A' && name[k] <= 'Z'))
        ++k;
    if (k == name.size())
        return name;
    const std::size_t start = store.size();
    store.resize(start + name.size());   // within the room reserved for the line
    char* out = store.data() + start;
    for (std::size_t n = 0; n < name.size(); ++n) {
        const char c = name[n];
        out[n] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return {out, name.size()};
}

void tokenizeLine(std::string_view s, std::vector<Token>& tokens, std::string& store)
{
    tokens.clear();
    // What store takes is never longer than the line: it never moves while
    // the line is read, so the views into it stay good.
    store.clear();
    store.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        if (i == s.size())
            break;
        if (isBlank(s, i)) {
            i += static_cast<unsigned char>(s[i]) == 0x81 ? 2 : 1;
            continue;
        }
        unsigned char c = s[i];
        const char after = i + 1 < s.size() ? s[i + 1] : '\0';
        if (c == ';' || (c == '/' && after == '/'))
            break;
        if (c == '/' && after == '*') {
            std::size_t close = s.find("*/", i + 2);
            i = close == std::string_view::npos ? s.size() : close + 2;
            continue;
        }
        // Filled where it stands: a token built aside and copied in costs
        // more than reading it.
        Token& t = tokens.emplace_back();
        t.begin = i;
        if (c == '"') {
            t.kind = Tok::Str;
            t.end = readString(s, i + 1, store, t);
        } else if ((c >= '0' && c <= '9') || (c == '$' && i + 1 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])))) {
            t.kind = Tok::Int;
            t.end = readNumber(s, i, t.value);
        } else if (isNameStart(c)) {
            t.kind = Tok::Ident;
            t.end = readName(s, i);
            t.text = foldedName(s.substr(i, t.end - i), store);
        } else if (c == ':' || c == ',' || c == '(' || c == ')' || c == '.') {
            t.kind = c == ':' ? Tok::Colon : c == ',' ? Tok::Comma : c == '(' ? Tok::LParen : c == ')' ? Tok::RParen : Tok::Dot;
            t.end = i + 1;
        } else if (!readOperator(s, i, t)) {
            t.kind = Tok::Bad;
            t.text = s.substr(i, 1);
            t.end = i + 1;
        }
        t.raw = s.substr(t.begin, t.end - t.begin);
        i = t.end;
    }
}

} // namespace velmora
