/*
 * Writes and reads an editing state as one text: a magic line, "key: value" headers, a blank line,
 * two length-prefixed fields per page, and an end mark. Reading goes strictly forward through a
 * Cursor, and any mismatch gives up the whole record, so no half-read one is returned. The file
 * functions add the size limit and the replacing write. The last two functions build recovery file
 * names and take the owner back out of them.
 */
#include "core/files/recovery_file.h"

#include <charconv>

#include "core/files/atomic_file.h"
#include "core/files/bounded_read.h"
#include "core/text/text.h"

namespace velmora {

namespace {

constexpr std::string_view kMagic = "Velmora recovery 1\n";
constexpr std::string_view kExtension = ".recovery";

void putHeader(std::string& out, std::string_view key, std::string_view value)
{
    out.append(key).append(": ").append(value) += '\n';
}

void putField(std::string& out, std::string_view kind, std::u16string_view value)
{
    // The size counts UTF-8 bytes, not characters: "道" is written as "entry 3", then its three
    // bytes. The text may therefore hold line breaks or a line reading "end" without confusing the
    // reader.
    const std::string bytes = toUtf8(value);
    out.append(kind).append(" ").append(std::to_string(bytes.size())) += '\n';
    out.append(bytes) += '\n';
}

// Reads the file front to back; every step fails on the first surprise.
class Cursor {
public:
    // Holds a view, not a copy: the bytes must outlive the cursor and the lines it hands out.
    explicit Cursor(std::string_view bytes) : rest_(bytes) {}

    bool literal(std::string_view text)
    {
        if (!rest_.starts_with(text))
            return false;
        rest_.remove_prefix(text.size());
        return true;
    }

    bool line(std::string_view& out)
    {
        const auto end = rest_.find('\n');
        // Text without a closing LF is no line; out and the position then stay as they were.
        if (end == rest_.npos)
            return false;
        out = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return true;
    }

    // "kind N\n", N bytes, "\n".
    bool field(std::string_view kind, std::u16string& value)
    {
        std::string_view head;
        std::size_t size = 0;
        // The checks run in this order so that no index passes the end. For "entry 3" with "道" and
        // LF left, size 3 is below the 4 bytes remaining, and rest_[3] is the closing LF.
        if (!line(head) || !head.starts_with(kind) || head.size() <= kind.size() || head[kind.size()] != ' '
            || !number(head.substr(kind.size() + 1), size) || size >= rest_.size() || rest_[size] != '\n')
            return false;
        value = fromUtf8(rest_.substr(0, size));
        rest_.remove_prefix(size + 1);
        return true;
    }

    bool atEnd() const { return rest_.empty(); }

    template <typename Number>
    static bool number(std::string_view text, Number& value)
    {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must fill the text: "12x" fails, and so does a value too large for the type,
        // which from_chars reports through ec.
        return ec == std::errc() && end == text.data() + text.size() && !text.empty();
    }

private:
    std::string_view rest_;
};

bool readHeader(Cursor& in, RecoveryRecord& record, std::size_t& pages)
{
    bool havePages = false;
    std::string_view line;
    // A blank line ends the headers. If the text runs out first, line still holds the last header
    // read, so the emptiness check after the loop refuses the cut file.
    while (in.line(line) && !line.empty()) {
        const auto colon = line.find(": ");
        if (colon == line.npos)
            return false;
        const auto key = line.substr(0, colon);
        const auto value = line.substr(colon + 2);
        // A number that parses makes its condition false and falls through the other tests, which
        // cannot match the same key. Only a bad value returns.
        if (key == "file")
            record.originalPath = fromUtf8(value);
        else if (key == "changed" && !Cursor::number(value, record.changedAt))
            return false;
        else if (key == "page" && !Cursor::number(value, record.currentPage))
            return false;
        else if (key == "pages" && !(havePages = Cursor::number(value, pages)))
            return false;
        // Other keys are from a later version and are passed over.
    }
    // The count is required and bounded here, before the caller loops over it.
    return line.empty() && havePages && pages >= 1 && pages <= 32767;
}

} // namespace

std::string writeRecovery(const RecoveryRecord& record)
{
    std::string out(kMagic);
    putHeader(out, "file", toUtf8(record.originalPath));
    putHeader(out, "changed", std::to_string(record.changedAt));
    putHeader(out, "page", std::to_string(record.currentPage));
    putHeader(out, "pages", std::to_string(record.data.entries.size()));
    out += '\n';
    for (std::size_t k = 0; k < record.data.entries.size(); ++k) {
        putField(out, "entry", record.data.entries[k]);
        // Missing texts are written as empty fields, since the reader expects a pair for each
        // entry.
        putField(out, "text", k < record.data.texts.size() ? std::u16string_view(record.data.texts[k]) : u"");
    }
    out += "end\n";
    return out;
}

std::optional<RecoveryRecord> readRecovery(std::string_view bytes)
{
    Cursor in(bytes);
    RecoveryRecord record;
    std::size_t pages = 0;
    if (!in.literal(kMagic) || !readHeader(in, record, pages))
        return std::nullopt;
    // Each field is read straight into the element just appended. A count larger than what follows
    // fails at the first missing field.
    for (std::size_t k = 0; k < pages; ++k)
        if (!in.field("entry", record.data.entries.emplace_back()) || !in.field("text", record.data.texts.emplace_back()))
            return std::nullopt;
    // The end mark shows up a file cut exactly between two pages, and nothing may come after it.
    if (!in.literal("end\n") || !in.atEnd())
        return std::nullopt;
    return record;
}

bool writeRecoveryFile(const RecoveryRecord& record, const std::filesystem::path& path, std::string* error)
{
    AtomicFile file(path);
    if (file.open() && file.write(writeRecovery(record)) && file.commit())
        return true;
    if (error)
        *error = file.error();
    return false;
}

std::optional<RecoveryRecord> readRecoveryFile(const std::filesystem::path& path, std::u16string* problem)
{
    // Whole, held once, never a FIFO left in the folder waited on, and never
    // more than a scenario can take (a sparse file of gigabytes included).
    ReadFailure failure;
    const auto bytes = readBoundedFile(path, MaxRecoveryFileBytes, &failure);
    if (!bytes) {
        if (problem)
            *problem = readFailureReason(failure);
        return std::nullopt;
    }
    auto record = readRecovery(*bytes);
    if (!record && problem)
        *problem = u"途中で終わっているか、壊れています";
    return record;
}

std::filesystem::path recoveryFileName(std::string_view owner, std::u16string_view originalPath)
{
    // Only the stem is used: owner "12-3" and "maps/forest.ssf" give "12-3~forest.recovery". A
    // path ending in a separator has no stem and is named like an unsaved one.
    std::u16string stem = originalPath.empty() ? u"untitled" : std::filesystem::path(originalPath).stem().u16string();
    if (stem.empty())
        stem = u"untitled";
    return std::filesystem::path(fromUtf8(owner) + u"~" + stem + fromUtf8(kExtension));
}

std::string recoveryFileOwner(const std::filesystem::path& fileName)
{
    const std::u16string name = fileName.filename().u16string();
    // The first tilde divides, so the stem may hold more of them: "12-3~a~b.recovery" belongs to
    // "12-3".
    const auto tilde = name.find(u'~');
    if (tilde == 0 || tilde == name.npos || !name.ends_with(fromUtf8(kExtension)))
        return {};
    std::string owner;
    for (char16_t c : std::u16string_view(name).substr(0, tilde)) {
        // An owner is digits and "-" only, so the cast to char loses nothing; any other character
        // makes the whole name count as ownerless.
        if (!((c >= u'0' && c <= u'9') || c == u'-'))
            return {};
        owner += static_cast<char>(c);
    }
    return owner;
}

} // namespace velmora
