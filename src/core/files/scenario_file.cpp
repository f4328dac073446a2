#include "core/files/scenario_file.h"

#include <algorithm>
#include <memory>

#include "core/files/atomic_file.h"
#include "core/diagnostic_place.h"
#include "core/files/bounded_read.h"
#include "core/text/cp932.h"
#include "core/text/message_text.h"
#include "core/text/text.h"
#include "core/text/path_utf8.h"

namespace velmora {

namespace {

constexpr std::size_t kMaxPages = 32767;
// A path in a message keeps its head; the reason after it must stay in view.
constexpr std::size_t MaxShownPathCharacters = 120;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Fields are numbered as they stand in the file: 0 is the page count, then
// each page k has its entry (2k - 1) and its text (2k).
std::u16string fieldName(std::size_t field)
{
    if (field == 0)
        return u"ページ数";
    const auto page = decimal(static_cast<long long>((field + 1) / 2));
    return u"ページ " + page + (field % 2 ? u" の見出し" : u" の本文");
}

// Line of the file, from 1, on which the byte at offset stands. A line ends
// with CR LF, a lone CR or a lone LF.
int lineAt(std::string_view bytes, std::size_t offset)
{
    int line = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    return line;
}

std::u16string hexByte(unsigned char b)
{
    const char16_t* digits = u"0123456789ABCDEF";
    return {u'0', u'x', digits[b >> 4], digits[b & 15]};
}

std::u16string codePointName(char32_t c)
{
    const char16_t* digits = u"0123456789ABCDEF";
    std::u16string hex;
    for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
        hex += digits[(c >> shift) & 15];
    return u"U+" + hex;
}

// True when s holds a CR or LF that is not part of a CR LF. A CR is lone
// exactly when the byte after it is no LF, an LF exactly when the byte before
// it is no CR, so one pass over neighbouring bytes tells (and vectorises).
bool hasLoneLineBreak(std::string_view s)
{
    if (s.empty())
        return false;
    if (s.front() == '\n' || s.back() == '\r')
        return true;
    const char* const p = s.data();
    unsigned char lone = 0;
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        lone |= static_cast<unsigned char>((p[i] == '\r') != (p[i + 1] == '\n'));
    return lone != 0;
}

// Page texts keep CR LF between lines; a file edited elsewhere may hold a
// lone CR or LF inside a quoted field.
std::u16string withCrLf(std::u16string_view s)
{
    std::u16string out;
    out.reserve(s.size() + s.size() / 8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != u'\r' && s[i] != u'\n') {
            out += s[i];
            continue;
        }
        out += u"\r\n";
        if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
            ++i;
    }
    return out;
}

// Reads the fields of a whole file in order; the first fault ends the read.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<ScenarioData> read(Diagnostic* error, Diagnostics* notices)
    {
        if (notices)
            notices->clear();
        ScenarioData data;
        const auto reserve = [&data](std::size_t pages) {
            data.entries.reserve(pages);
            data.texts.reserve(pages);
        };
        const auto keep = [&data](std::size_t, std::u16string& entry, std::u16string& text) {
            data.entries.push_back(std::move(entry));
            data.texts.push_back(std::move(text));
        };
        if (!readAll(reserve, keep)) {
            if (error)
                *error = error_;
            return std::nullopt;
        }
        if (notices)
            *notices = std::move(notices_);
        return data;
    }

    // Hands each page to onPage as it is read; nothing of a page is kept
    // after its call.
    bool readPages(const ScenarioPageReceiver& onPage, Diagnostic* error, Diagnostics* notices)
    {
        if (notices)
            notices->clear();
        const auto pass = [&onPage](std::size_t page, std::u16string& entry, std::u16string& text) {
            onPage(page, entry, text);
        };
        if (!readAll([](std::size_t) {}, pass)) {
            if (error)
                *error = error_;
            return false;
        }
        if (notices)
            *notices = std::move(notices_);
        return true;
    }

private:
    // reserve(pages) once the count is known, then page(k, entry, text) for
    // k = 1.. as each page is read; page may move from its strings.
    template <class Reserve, class Page>
    bool readAll(const Reserve& reserve, const Page& page)
    {
        if (bytes_.empty())
            return fail(0, u"ファイルが空です。1 行目にページ数が要ります。");
        std::size_t count = 0;
        if (!readCount(count))
            return false;
        // Pages are added as they are read, so a large count in a short file
        // costs little before its fault is found. Every field but the last
        // takes at least its separator byte.
        reserve(std::min(count, bytes_.size() / 2 + 1));
        lastField_ = 2 * count;
        std::u16string entry, text;
        for (std::size_t k = 0; k < count; ++k) {
            if (!readField(2 * k + 1, entry) || !readField(2 * k + 2, text))
                return false;
            page(k + 1, entry, text);
        }
        noteRest(count);
        return true;
    }

    bool readCount(std::size_t& count)
    {
        std::u16string text;
        const std::size_t start = fieldStart();
        if (!readField(0, text))
            return false;
        const auto first = text.find_first_not_of(u" \t");
        const auto last = text.find_last_not_of(u" \t");
        if (first == text.npos)
            return fail(start, u"ページ数がありません。1 から 32767 までの数が要ります。");
        text = text.substr(first, last - first + 1);
        if (text.find_first_not_of(u"0123456789") != text.npos)
            return fail(start, u"ページ数「" + shownInput(text) + u"」が数ではありません。1 から 32767 までの数が要ります。");
        count = 0;
        for (char16_t d : text)
            count = std::min<std::size_t>(count * 10 + (d - u'0'), kMaxPages + 1);
        if (count < 1 || count > kMaxPages)
            return fail(start, u"ページ数 " + shownInput(text) + u" は範囲外です。1 から 32767 までの数が要ります。");
        return true;
    }

    std::size_t fieldStart()
    {
        while (pos_ < bytes_.size() && isBlank(bytes_[pos_]))
            ++pos_;
        return pos_;
    }

    bool readField(std::size_t field, std::u16string& value)
    {
        fieldStart();
        if (pos_ == bytes_.size())
            return fail(pos_, u"ファイルが途中で終わっています（" + fieldName(field) + u"がありません）。");
        if (bytes_[pos_] == '"')
            return readQuoted(field, value);
        return readUnquoted(field, value);
    }

    // Runs to the next double quote, line breaks included.
    bool readQuoted(std::size_t field, std::u16string& value)
    {
        const std::size_t open = pos_;
        const auto close = bytes_.find('"', open + 1);
        if (close == bytes_.npos)
            return fail(open, fieldName(field) + u"が閉じられていません（終わりの \" がありません）。");
        if (!decode(field, open + 1, close, value))
            return false;
        if (hasLoneLineBreak(bytes_.substr(open + 1, close - open - 1)))
            value = withCrLf(value);
        pos_ = close + 1;
        return endField(field);
    }

    bool readUnquoted(std::size_t field, std::u16string& value)
    {
        auto end = bytes_.find_first_of(field == lastField_ ? std::string_view(",\r\n\x1A") : std::string_view(",\r\n"), pos_);
        if (end == bytes_.npos)
            end = bytes_.size();
        if (!decode(field, pos_, end, value))
            return false;
        pos_ = end;
        return endField(field);
    }

    // After a field: blanks, then a comma, a line end or the end of the file.
    bool endField(std::size_t field)
    {
        fieldStart();
        if (pos_ == bytes_.size())
            return true;
        const char c = bytes_[pos_];
        // Old editors end a file with 0x1A, sometimes right after the last
        // quote; it belongs to what follows the pages.
        if (field == lastField_ && c == kEndOfFileMark)
            return true;
        if (c != ',' && c != '\r' && c != '\n')
            return fail(pos_, fieldName(field) + u"の終わりの \" の後に余計な文字があります。"
                                                 u"文字の中に \" が入っているのかもしれません。");
        ++pos_;
        if (c == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n')
            ++pos_;
        return true;
    }

    // Decodes into the scratch buffer first, so that value is allocated once
    // at its exact size and never zero-filled.
    bool decode(std::size_t field, std::size_t from, std::size_t to, std::u16string& value)
    {
        const auto bytes = bytes_.substr(from, to - from);
        if (bytes.size() > scratchSize_) {
            scratch_ = std::make_unique_for_overwrite<char16_t[]>(bytes.size());
            scratchSize_ = bytes.size();
        }
        char16_t* end = scratch_.get();
        std::size_t offset = 0;
        if (decodeCp932To(bytes, end, &offset)) {
            value.assign(scratch_.get(), static_cast<std::size_t>(end - scratch_.get()));
            return true;
        }
        const std::size_t at = from + offset;
        return fail(at, fieldName(field) + u"に、シフト JIS（コードページ 932）として読めないバイト "
                            + hexByte(static_cast<unsigned char>(bytes_[at])) + u" があります（ファイルの "
                            + decimal(static_cast<long long>(at + 1)) + u" バイト目）。");
    }

    // Whatever follows the last page is not read: line breaks and blanks
    // silently, anything else with a notice, since a save drops it.
    void noteRest(std::size_t count)
    {
        const auto rest = bytes_.find_first_not_of(" \t\r\n", pos_);
        if (rest == bytes_.npos)
            return;
        Diagnostic notice;
        notice.line = lineAt(bytes_, rest);
        notice.byteOffset = static_cast<long long>(rest);
        const std::u16string after = u"最後のページ（ページ "
                                     + decimal(static_cast<long long>(count)) + u"）の後に";
        const bool markOnly = bytes_.find_first_not_of(" \t\r\n\x1A", rest) == bytes_.npos;
        if (markOnly) {
            notice.severity = Severity::Note;
            notice.message = after + u"ファイルの終わりの印（0x1A）があります。読み込みには使わず、保存すると消えます。";
        } else {
            notice.severity = Severity::Warning;
            notice.message = after + u"余計な内容（" + decimal(static_cast<long long>(bytes_.size() - rest))
                             + u" バイト）があります。読み込まず、保存すると消えます。"
                               u"ページ数が実際のページより少ないのかもしれません。";
        }
        notices_.push_back(std::move(notice));
    }

    bool fail(std::size_t offset, std::u16string message)
    {
        error_ = Diagnostic{};
        error_.line = lineAt(bytes_, offset);
        error_.byteOffset = static_cast<long long>(offset);
        error_.message = std::move(message);
        return false;
    }

    static constexpr char kEndOfFileMark = '\x1A';

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t lastField_ = 0;
    Diagnostic error_;
    Diagnostics notices_;
    std::unique_ptr<char16_t[]> scratch_;
    std::size_t scratchSize_ = 0;
};

// Line (from 1) and column (UTF-16, from 1) of offset in a page text.
std::pair<int, int> positionInText(std::u16string_view text, std::size_t offset)
{
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) {
            ++line;
            lineStart = i + 1;
        }
    return {line, static_cast<int>(offset - lineStart) + 1};
}

// Refuses a heading or text that this format cannot hold as it is.
bool refuseField(std::size_t page, bool isText, std::u16string_view value, std::size_t offset,
                 char32_t character, Diagnostic* error)
{
    if (!error)
        return false;
    *error = Diagnostic{};
    error->page = static_cast<int>(page);
    std::u16string where = u"ページ " + decimal(static_cast<long long>(page));
    const std::size_t length = character > 0xFFFF ? 2 : 1;
    if (isText) {
        const auto [line, column] = positionInText(value, offset);
        error->line = line;
        error->column = column;
        error->endColumn = column + static_cast<int>(length);
        where += u" の " + decimal(line) + u" 行目";
    } else {
        where += u" の見出し";
    }
    if (character == u'"') {
        error->message = where + u"に半角の \" があります。シナリオファイルには \" を保存できないので、"
                                 u"全角の ” などに置き換えてください。";
        return false;
    }
    const bool surrogate = isSurrogate(character);
    const std::u16string shown = surrogate ? std::u16string() : u"「" + std::u16string(value.substr(offset, length)) + u"」";
    error->message = where + u"の文字" + shown + u"（" + codePointName(character)
                     + u"）はシフト JIS（コードページ 932）にないため保存できません。";
    return false;
}

bool writeField(std::size_t page, bool isText, std::u16string_view value, std::string& out, Diagnostic* error)
{
    out += '"';
    const std::size_t start = out.size();
    Unmappable unmappable;
    const bool encoded = encodeCp932(value, out, &unmappable);
    // No trail byte of code page 932 is a double quote, so the bytes tell.
    if (std::string_view(out).substr(start).find('"') != std::string_view::npos)
        return refuseField(page, isText, value, value.find(u'"'), u'"', error);
    if (!encoded)
        return refuseField(page, isText, value, unmappable.offset, unmappable.codePoint, error);
    out += "\"\r\n";
    return true;
}

bool refuseCount(std::u16string message, Diagnostic* error)
{
    if (error) {
        *error = Diagnostic{};
        error->message = std::move(message);
    }
    return false;
}

std::u16string shownPath(const std::filesystem::path& path)
{
    return u"「" + shownInput(fromUtf8(utf8FromPath(path)), MaxShownPathCharacters) + u"」";
}

} // namespace

std::optional<ScenarioData> readScenario(std::string_view bytes, Diagnostic* error, Diagnostics* notices)
{
    return Reader(bytes).read(error, notices);
}

bool writeScenario(const ScenarioData& data, std::string& out, Diagnostic* error)
{
    const std::size_t count = data.entries.size();
    if (count != data.texts.size())
        return refuseCount(u"見出しの数と本文の数が合いません。", error);
    if (count < 1 || count > kMaxPages)
        return refuseCount(u"ページ数 " + decimal(static_cast<long long>(count))
                               + u" は保存できません。1 から 32767 ページまでです。",
                           error);
    const std::size_t base = out.size();
    out += std::to_string(count);
    out += "\r\n";
    for (std::size_t k = 0; k < count; ++k)
        if (!writeField(k + 1, false, data.entries[k], out, error)
            || !writeField(k + 1, true, data.texts[k], out, error)) {
            out.resize(base);
            return false;
        }
    return true;
}

std::optional<ScenarioData> readScenarioFile(const std::filesystem::path& path, Diagnostic* error,
                                             Diagnostics* notices)
{
    ReadFailure failure;
    const auto bytes = readBoundedFile(path, MaxScenarioFileBytes, &failure);
    if (!bytes) {
        if (error) {
            *error = Diagnostic{};
            error->message = shownPath(path) + u"を開けません（" + readFailureReason(failure) + u"）。";
        }
        return std::nullopt;
    }
    auto data = readScenario(*bytes, error, notices);
    // The place stays in the fields too; the message names it in the one
    // wording for callers that show only the text.
    if (!data && error)
        error->message = shownPath(path) + u"を読み込めません（" + describePlace(*error) + u"）。" + error->message;
    return data;
}

bool readScenarioPages(std::string_view bytes, const ScenarioPageReceiver& onPage, Diagnostic* error,
                       Diagnostics* notices)
{
    return Reader(bytes).readPages(onPage, error, notices);
}

bool readScenarioFilePages(const std::filesystem::path& path, const ScenarioPageReceiver& onPage, Diagnostic* error,
                           Diagnostics* notices)
{
    ReadFailure failure;
    const auto bytes = readBoundedFile(path, MaxScenarioFileBytes, &failure);
    if (!bytes) {
        if (error) {
            *error = Diagnostic{};
            error->message = shownPath(path) + u"を開けません（" + readFailureReason(failure) + u"）。";
        }
        return false;
    }
    const bool ok = readScenarioPages(*bytes, onPage, error, notices);
    if (!ok && error)
        error->message = shownPath(path) + u"を読み込めません（" + describePlace(*error) + u"）。" + error->message;
    return ok;
}

bool writeScenarioFile(const ScenarioData& data, const std::filesystem::path& path, Diagnostic* error)
{
    std::string bytes;
    if (!writeScenario(data, bytes, error)) {
        if (error)
            error->message = shownPath(path) + u"に保存できません。" + error->message;
        return false;
    }
    AtomicFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (error) {
        *error = Diagnostic{};
        error->message = shownPath(path) + u"に保存できません（" + file.reason() + u"）。元のファイルはそのままです。";
    }
    return false;
}

} // namespace velmora
