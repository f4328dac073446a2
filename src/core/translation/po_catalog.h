#pragma once
// A gettext PO catalog as it stands in a file: the header entry and the
// messages in file order, obsolete ones ("#~") among them. Texts are the
// messages' own, unescaped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::po {

struct Entry {
    std::vector<std::u16string> comments;     // "# " translator comments, without the "# "
    std::vector<std::u16string> extracted;    // "#." comments
    std::vector<std::u16string> references;   // the words of the "#:" lines
    std::vector<std::string> flags;           // the words of "#," lines ("fuzzy", "c-format", ...)
    std::optional<std::u16string> previousContext;   // "#| msgctxt"
    std::optional<std::u16string> previousId;        // "#| msgid"
    std::optional<std::u16string> context;    // msgctxt
    std::u16string id;                        // msgid
    std::optional<std::u16string> idPlural;   // msgid_plural
    std::vector<std::u16string> translations; // msgstr, or msgstr[0], msgstr[1], ...
    bool obsolete = false;
    int fileLine = 0;   // line (from 1) of its msgid in the file it was read from; 0 for a made entry

    bool isHeader() const { return id.empty() && !context && !obsolete; }
    bool fuzzy() const;
    void setFuzzy(bool on);
    // msgstr (msgstr[0] of a plural entry); empty when none.
    std::u16string_view translation() const;
    void setTranslation(std::u16string text);
    // Translated and not fuzzy: what a program built from the catalog shows.
    bool active() const { return !obsolete && !fuzzy() && !translation().empty(); }

    bool operator==(const Entry&) const = default;
};

struct Catalog {
    std::optional<Entry> header;
    std::vector<Entry> entries;

    // The value of a header field ("Language"); nothing when absent.
    std::optional<std::u16string> headerField(std::u16string_view name) const;
    // Sets a header field, adding it at the end when absent (a header is made
    // when there is none).
    void setHeaderField(std::u16string_view name, std::u16string_view value);

    bool operator==(const Catalog&) const = default;
};

} // namespace velmora::po
