/*
 * Parses the bytes of a PO file into a Catalog, or reports the first fault with its line.
 * readCatalog checks the encoding of the whole input, then has a Reader take it line by line; the
 * Reader gathers one message in entry_ and flush moves it to the catalog when the next one begins,
 * a blank line follows or the input ends. Faults inside the parser are thrown as Failure and
 * caught in readCatalog. The declared charset is checked last, as it is known only once the header
 * has been parsed.
 */
#include "core/translation/po_reader.h"

#include <cctype>
#include <map>
#include <tuple>
#include <utility>

#include "core/text/text.h"

namespace velmora::po {

namespace {

// Length of the UTF-8 sequence at bytes[i], or 0 when it is not well formed.
std::size_t utf8SequenceAt(std::string_view bytes, std::size_t i)
{
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80)
        return 1;
    std::size_t length = 0;
    char32_t value = 0;
    if ((b & 0xE0) == 0xC0) {
        length = 2;
        value = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3;
        value = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4;
        value = b & 0x07;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(bytes[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (c & 0x3F);
    }
    // The lead tests above let overlong forms through, and this table stops them: C0 80 decodes to
    // 0, below the 0x80 that two bytes must reach.
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < Smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

bool isUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto n = utf8SequenceAt(bytes, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

// Thrown by the parsing functions. A line of 0 makes readCatalog use the reader's current line.
struct Failure {
    std::u16string message;
    int line = 0;   // when the fault is not on the line being read
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s)
{
    // Lines are cut at '\n' only, so the '\r' of a CRLF file is removed here.
    while (!s.empty() && (isBlank(s.front()) || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// One quoted string at the start of s (blanks before it allowed), unescaped,
// with nothing but blanks after it.
std::u16string parseString(std::string_view s)
{
    s = trimmed(s);
    if (s.empty() || s.front() != '"')
        throw Failure{u"「\"」で始まる文字列がありません。"};
    // Bytes are collected first and decoded at the end, because escapes may spell one character in
    // pieces: \343\201\202 gives E3 81 82, a single kana.
    std::string bytes;
    std::size_t i = 1;
    for (;; ++i) {
        if (i >= s.size())
            throw Failure{u"文字列が「\"」で閉じられていません。"};
        const char c = s[i];
        if (c == '"')
            break;
        if (c != '\\') {
            bytes += c;
            continue;
        }
        // A backslash as the last character escapes nothing, so the closing quote must be missing.
        if (++i >= s.size())
            throw Failure{u"文字列が「\"」で閉じられていません。"};
        switch (const char e = s[i]) {
        case 'n': bytes += '\n'; break;
        case 't': bytes += '\t'; break;
        case 'r': bytes += '\r'; break;
        case 'a': bytes += '\a'; break;
        case 'b': bytes += '\b'; break;
        case 'f': bytes += '\f'; break;
        case 'v': bytes += '\v'; break;
        case '"': bytes += '"'; break;
        case '\\': bytes += '\\'; break;
        case 'x': {
            int value = 0, digits = 0;
            // Takes two digits at most: \x4a is 4 * 16 + 10 = 74, "J", and a digit after it is
            // ordinary text. Setting bit 0x20 folds A-F to a-f.
            while (i + 1 < s.size() && digits < 2 && std::isxdigit(static_cast<unsigned char>(s[i + 1]))) {
                const char h = s[++i];
                value = value * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                ++digits;
            }
            if (digits == 0)
                throw Failure{u"「\\x」の後に16進数がありません。"};
            bytes += static_cast<char>(value);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                // Up to three octal digits, the first already in value: \101 is (1 * 8 + 0) * 8 +
                // 1 = 65, "A".
                for (int digits = 1; digits < 3 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; ++digits)
                    value = value * 8 + (s[++i] - '0');
                bytes += static_cast<char>(value);
                break;
            }
            throw Failure{u"文字列の中に知らない「\\」の組み合わせがあります。"};
        }
    }
    if (!trimmed(s.substr(i + 1)).empty())
        throw Failure{u"文字列の後に余分な文字があります。"};
    // The raw bytes passed readCatalog's check, so only escapes can fail here. Each quoted piece
    // must be complete by itself; a character's escapes cannot run on into the next line.
    if (!isUtf8(bytes))
        throw Failure{u"文字列の「\\」で書かれたバイトが UTF-8 の文字になりません。"};
    return fromUtf8(bytes);
}

// The word at the start of s and the rest.
std::pair<std::string_view, std::string_view> splitKeyword(std::string_view s)
{
    // Stopping at a quote as well lets msgid"text" be read without a blank.
    std::size_t end = 0;
    while (end < s.size() && !isBlank(s[end]) && s[end] != '"')
        ++end;
    return {s.substr(0, end), s.substr(end)};
}

// Serves for one read only, since the line count and the seen messages are not reset.
class Reader {
public:
    Catalog read(std::string_view bytes);
    int line() const { return line_; }

private:
    void readLine(std::string_view text);
    void readComment(std::string_view text);
    void readKeyword(std::string_view text, bool obsolete, bool previous);
    void flush();
    bool hasMessage() const { return haveId_; }

    Catalog catalog_;
    Entry entry_;
    // Separate flags are needed because an empty msgid (the header) and an empty msgstr
    // (untranslated) are both valid, so the texts cannot show what has been read.
    bool haveId_ = false;
    bool haveTranslation_ = false;
    // The string that a following line of only a quoted string extends; null where none may
    // follow. It points into entry_, so it must be cleared or set anew whenever entry_ is moved or
    // its translations grow.
    std::u16string* continued_ = nullptr;
    int line_ = 0;
    // (obsolete, context, id) of every message so far, to refuse a second one.
    std::map<std::tuple<bool, std::optional<std::u16string>, std::u16string>, int> seen_;
};

void Reader::flush()
{
    continued_ = nullptr;
    if (!haveId_) {
        if (entry_.context)
            throw Failure{u"msgctxt の後に msgid がありません。"};
        return;   // comments at the end of the file, or nothing yet
    }
    // Reported at the msgid's line, as the lack is noticed only further down.
    if (!haveTranslation_)
        throw Failure{u"msgid の後に msgstr がありません。", entry_.fileLine};
    // Only the first message of the file can become the header.
    if (entry_.isHeader() && !catalog_.header && catalog_.entries.empty()) {
        catalog_.header = std::move(entry_);
    } else {
        // Copied before entry_ is moved away. With obsolete in the key, a live and an obsolete
        // message may share an id.
        const auto key = std::make_tuple(entry_.obsolete, entry_.context, entry_.id);
        if (const auto [at, added] = seen_.emplace(key, entry_.fileLine); !added)
            throw Failure{u"同じ msgid が " + decimal(at->second) + u" 行目にもあります。", entry_.fileLine};
        catalog_.entries.push_back(std::move(entry_));
    }
    entry_ = Entry{};
    haveId_ = haveTranslation_ = false;
}

void Reader::readComment(std::string_view text)
{
    // text begins with '#'; a comment after a message starts the next one.
    if (haveTranslation_)
        flush();
    const char kind = text.size() > 1 ? text[1] : '\0';
    const auto rest = text.size() > 2 ? text.substr(2) : std::string_view();
    switch (kind) {
    case ':': {
        // Splits at blanks, so one "#:" line can give several references.
        for (std::size_t i = 0; i < rest.size();) {
            while (i < rest.size() && isBlank(rest[i]))
                ++i;
            std::size_t end = i;
            while (end < rest.size() && !isBlank(rest[end]))
                ++end;
            if (end > i)
                entry_.references.push_back(fromUtf8(rest.substr(i, end - i)));
            i = end;
        }
        break;
    }
    case ',': {
        for (std::size_t i = 0; i < rest.size();) {
            auto end = rest.find(',', i);
            if (end == std::string_view::npos)
                end = rest.size();
            // " fuzzy, c-format" gives "fuzzy" and "c-format"; empty parts between commas are
            // dropped.
            if (const auto flag = trimmed(rest.substr(i, end - i)); !flag.empty())
                entry_.flags.emplace_back(flag);
            i = end + 1;
        }
        break;
    }
    case '.':
        // Drops one leading space at most and keeps further indentation. The blank test comes
        // first because front() needs a non-empty rest.
        entry_.extracted.push_back(fromUtf8(trimmed(rest).empty() ? std::string_view() : rest.substr(rest.front() == ' ')));
        break;
    case '|':
        readKeyword(trimmed(rest), false, true);
        break;
    default:
        entry_.comments.push_back(fromUtf8(text.substr(1)));
        break;
    }
}

void Reader::readKeyword(std::string_view text, bool obsolete, bool previous)
{
    if (text.starts_with('"')) {
        // The string joins the text read last without any separator; line breaks come only from
        // escapes in the strings.
        if (!continued_)
            throw Failure{u"続ける文字列がありません（msgid か msgstr の後に置きます）。"};
        *continued_ += parseString(text);
        return;
    }
    const auto [word, rest] = splitKeyword(text);
    if (previous) {
        if (word == "msgctxt")
            continued_ = &entry_.previousContext.emplace(parseString(rest));
        else if (word == "msgid")
            continued_ = &entry_.previousId.emplace(parseString(rest));
        else if (word == "msgid_plural")
            continued_ = nullptr, parseString(rest);   // the previous plural is not kept
        else
            throw Failure{u"「#|」の後に知らない言葉があります。"};
        return;
    }
    if (word == "msgctxt" || word == "msgid") {
        // A message begins at its msgctxt, or at its msgid when it has none. After a msgctxt
        // haveId_ is still false, so the msgid joins the same entry.
        if (haveId_)
            flush();
        entry_.obsolete = obsolete;
        if (word == "msgctxt") {
            continued_ = &entry_.context.emplace(parseString(rest));
        } else {
            entry_.id = parseString(rest);
            entry_.fileLine = line_;
            haveId_ = true;
            continued_ = &entry_.id;
        }
        return;
    }
    if (!haveId_)
        throw Failure{u"msgid より前に「" + fromUtf8(word) + u"」があります。"};
    if (word == "msgid_plural") {
        continued_ = &entry_.idPlural.emplace(parseString(rest));
    } else if (word == "msgstr") {
        entry_.translations.assign(1, parseString(rest));
        continued_ = &entry_.translations.back();
        haveTranslation_ = true;
    } else if (word.starts_with("msgstr[") && word.ends_with("]")) {
        // 7 is the length of "msgstr[" and 8 adds the bracket: "msgstr[12]" has 10 characters,
        // leaving the 2 of "12".
        const auto digits = word.substr(7, word.size() - 8);
        std::size_t index = 0;
        for (const char c : digits) {
            // Checking index before it grows keeps it at 1009 or less, so a long run of digits
            // cannot overflow.
            if (c < '0' || c > '9' || index > 100)
                throw Failure{u"msgstr[ ] の番号が読めません。"};
            index = index * 10 + static_cast<std::size_t>(c - '0');
        }
        // The next index must equal the number of translations so far, so the forms begin at 0
        // without gaps or repeats.
        if (digits.empty() || index != entry_.translations.size())
            throw Failure{u"msgstr[ ] の番号が 0 から順に並んでいません。"};
        entry_.translations.push_back(parseString(rest));
        continued_ = &entry_.translations.back();
        haveTranslation_ = true;
    } else {
        throw Failure{u"知らない言葉「" + fromUtf8(word) + u"」があります。"};
    }
}

void Reader::readLine(std::string_view text)
{
    text = trimmed(text);
    if (text.empty()) {
        // Comments or a msgid without its msgstr stay pending across a blank line, but a quoted
        // string can no longer continue them.
        if (haveTranslation_)
            flush();
        continued_ = nullptr;
        return;
    }
    // Must come before the general '#' test, which would take obsolete messages for comments.
    if (text.starts_with("#~")) {
        auto rest = text.substr(2);
        if (rest.starts_with('|')) {
            // A previous source opens a new message, and readKeyword does not flush for it.
            if (haveTranslation_)
                flush();
            readKeyword(trimmed(rest.substr(1)), true, true);
            return;
        }
        rest = trimmed(rest);
        if (rest.empty())
            return;
        readKeyword(rest, true, false);
        return;
    }
    if (text.starts_with('#')) {
        readComment(text);
        return;
    }
    readKeyword(text, false, false);
}

Catalog Reader::read(std::string_view bytes)
{
    for (std::size_t start = 0; start < bytes.size();) {
        auto end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        ++line_;
        readLine(bytes.substr(start, end - start));
        start = end + 1;
    }
    // A fault found by the last flush without a line of its own is reported just past the final
    // line.
    ++line_;
    flush();
    return std::move(catalog_);
}

// The charset of the header's Content-Type, lower case; empty when not given.
std::string charsetOf(const Catalog& catalog)
{
    const auto type = catalog.headerField(u"Content-Type");
    if (!type)
        return {};
    const auto at = type->find(u"charset=");
    if (at == std::u16string::npos)
        return {};
    std::string name;
    // 8 is the length of "charset=". "text/plain; charset=UTF-8" gives "utf-8"; a non-ASCII
    // character turns into "?", which matches no accepted name.
    for (auto i = at + 8; i < type->size() && (*type)[i] != u';' && (*type)[i] != u' '; ++i)
        name += static_cast<char>((*type)[i] < 0x80 ? std::tolower(static_cast<int>((*type)[i])) : '?');
    return name;
}

} // namespace

ReadResult readCatalog(std::string_view bytes)
{
    ReadResult result;
    // A byte order mark would otherwise stick to the first keyword or comment.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    int line = 1;
    // Checking everything first gives the exact line of a bad byte, and ensures that fromUtf8
    // later puts no U+FFFD in place of input bytes.
    for (std::size_t i = 0; i < bytes.size();) {
        const auto n = utf8SequenceAt(bytes, i);
        if (n == 0) {
            result.errorLine = line;
            result.errorMessage = u"UTF-8 として読めないバイトがあります。PO ファイルは UTF-8 で保存してください。";
            return result;
        }
        line += bytes[i] == '\n';
        i += n;
    }
    Reader reader;
    try {
        auto catalog = reader.read(bytes);
        const auto charset = charsetOf(catalog);
        // "charset" is the placeholder of an unfilled gettext template, and ASCII is a subset of
        // UTF-8. A header without a charset is accepted too.
        if (!charset.empty() && charset != "utf-8" && charset != "utf8" && charset != "charset" &&
            charset != "ascii" && charset != "us-ascii") {
            result.errorLine = catalog.header ? catalog.header->fileLine : 0;
            result.errorMessage = u"文字コード「" + fromUtf8(charset) +
                                  u"」の PO ファイルは読めません。UTF-8 で保存してください。";
            return result;
        }
        result.catalog = std::move(catalog);
    } catch (const Failure& failure) {
        result.errorLine = failure.line ? failure.line : reader.line();
        result.errorMessage = failure.message;
    }
    return result;
}

} // namespace velmora::po
