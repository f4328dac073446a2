/*
 * Turns a catalog into PO text by appending to one output buffer. The header and the other entries
 * pass through the same routine, which puts comments, references and flags before the fields.
 * Field text goes through one escaping step, so a quote or line end in a message cannot end its
 * quoted string early. Obsolete entries take the same path and differ only in their line prefixes.
 */
#include "core/translation/po_writer.h"

#include "core/text/text.h"

namespace velmora::po {

namespace {

// Width of the "#:" lines, as gettext wraps them.
constexpr std::size_t ReferenceWidth = 79;

// Works on the UTF-8 bytes. The bytes of a multi-byte character are all 0x80 or above, so none
// matches a case below and the character passes through whole.
void appendEscaped(std::string& out, std::u16string_view text)
{
    for (const char c : toUtf8(text)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\v': out += "\\v"; break;
        default:
            // Without the cast, a byte such as 0xE3 would be negative where char is signed, count
            // as less than 0x20 and be written as an escape.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                static constexpr char Octal[] = "01234567";
                const auto u = static_cast<unsigned char>(c);
                // Three octal digits each time, so that a digit following in the text is not read
                // as part of the escape: 0x1B becomes \033 and 0x7F becomes \177.
                out += '\\';
                out += Octal[u >> 6];
                out += Octal[(u >> 3) & 7];
                out += Octal[u & 7];
            } else {
                out += c;
            }
        }
    }
}

// keyword "text": one line, or, when the text holds line ends before its
// end, an empty first string and one line per piece ending in "\n".
void appendField(std::string& out, std::string_view prefix, std::string_view keyword, std::u16string_view text)
{
    const auto lineEnd = text.find(u'\n');
    if (lineEnd == std::u16string_view::npos || lineEnd + 1 == text.size()) {
        out.append(prefix).append(keyword).append(" \"");
        appendEscaped(out, text);
        out += "\"\n";
        return;
    }
    out.append(prefix).append(keyword).append(" \"\"\n");
    for (std::size_t start = 0; start < text.size();) {
        auto end = text.find(u'\n', start);
        // The line end stays with its piece: "a\nb" gives the pieces "a\n" and "b", the last one
        // running to the end of the text.
        end = end == std::u16string_view::npos ? text.size() : end + 1;
        out.append(prefix).append("\"");
        appendEscaped(out, text.substr(start, end - start));
        out += "\"\n";
        start = end;
    }
}

void appendReferences(std::string& out, const std::vector<std::u16string>& references)
{
    std::string line;
    for (const auto& reference : references) {
        const auto word = toUtf8(reference);
        // The 1 is the blank before the word, and sizes are in UTF-8 bytes. A reference too long
        // for the width is not cut but gets a line of its own.
        if (!line.empty() && line.size() + 1 + word.size() > ReferenceWidth) {
            out += line + "\n";
            line.clear();
        }
        line += line.empty() ? "#: " + word : " " + word;
    }
    if (!line.empty())
        out += line + "\n";
}

void appendEntry(std::string& out, const Entry& entry)
{
    // No blank is added after "#", so the stored comment has to bring its own: " note" becomes "#
    // note".
    for (const auto& comment : entry.comments)
        out += "#" + toUtf8(comment) + "\n";
    for (const auto& comment : entry.extracted)
        out += "#. " + toUtf8(comment) + "\n";
    appendReferences(out, entry.references);
    if (!entry.flags.empty()) {
        out += "#,";
        for (std::size_t i = 0; i < entry.flags.size(); ++i)
            out += (i ? ", " : " ") + entry.flags[i];
        out += "\n";
    }
    const std::string_view previous = entry.obsolete ? "#~| " : "#| ";
    if (entry.previousContext)
        appendField(out, previous, "msgctxt", *entry.previousContext);
    if (entry.previousId)
        appendField(out, previous, "msgid", *entry.previousId);
    const std::string_view prefix = entry.obsolete ? "#~ " : "";
    if (entry.context)
        appendField(out, prefix, "msgctxt", *entry.context);
    appendField(out, prefix, "msgid", entry.id);
    if (entry.idPlural) {
        appendField(out, prefix, "msgid_plural", *entry.idPlural);
        for (std::size_t i = 0; i < entry.translations.size(); ++i)
            appendField(out, prefix, "msgstr[" + std::to_string(i) + "]", entry.translations[i]);
    } else {
        appendField(out, prefix, "msgstr", entry.translation());
    }
}

} // namespace

std::string writeCatalog(const Catalog& catalog)
{
    std::string out;
    bool first = true;
    if (catalog.header) {
        appendEntry(out, *catalog.header);
        first = false;
    }
    for (const auto& entry : catalog.entries) {
        // Separating before an entry rather than after it leaves no blank line at either end of
        // the file.
        if (!first)
            out += "\n";
        appendEntry(out, entry);
        first = false;
    }
    return out;
}

} // namespace velmora::po
