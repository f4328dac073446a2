/*
 * Looks up and edits the fuzzy mark, the first translation and the header fields of a PO catalog
 * in memory. Header fields have no storage of their own: they are "Name: value" lines in the
 * header entry's translation, so reading one scans that text and setting one rewrites it.
 */
#include "core/translation/po_catalog.h"

#include <algorithm>

namespace velmora::po {

namespace {

constexpr std::string_view Fuzzy = "fuzzy";

} // namespace

bool Entry::fuzzy() const
{
    return std::find(flags.begin(), flags.end(), Fuzzy) != flags.end();
}

void Entry::setFuzzy(bool on)
{
    // Leaving early when nothing changes keeps a second "fuzzy" from being inserted.
    if (on == fuzzy())
        return;
    if (on)
        flags.insert(flags.begin(), std::string(Fuzzy));
    else
        std::erase(flags, Fuzzy);
}

// The view points into translations and is invalid once setTranslation has run.
std::u16string_view Entry::translation() const
{
    return translations.empty() ? std::u16string_view() : std::u16string_view(translations.front());
}

void Entry::setTranslation(std::u16string text)
{
    if (translations.empty())
        translations.emplace_back();
    translations.front() = std::move(text);
}

std::optional<std::u16string> Catalog::headerField(std::u16string_view name) const
{
    if (!header)
        return std::nullopt;
    const std::u16string_view text = header->translation();
    for (std::size_t start = 0; start < text.size();) {
        auto end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        const auto line = text.substr(start, end - start);
        // The colon must follow the name directly, so "Language" does not match a "Language-Team"
        // line. Case counts, and the first match wins.
        if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == u':') {
            auto value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == u' ')
                value.remove_prefix(1);
            return std::u16string(value);
        }
        start = end + 1;
    }
    return std::nullopt;
}

void Catalog::setHeaderField(std::u16string_view name, std::u16string_view value)
{
    if (!header)
        header.emplace();
    std::u16string text(header->translation());
    const std::u16string field = std::u16string(name) + u": " + std::u16string(value) + u"\n";
    for (std::size_t start = 0; start < text.size();) {
        auto end = text.find(u'\n', start);
        // stop takes in the line's newline, because field brings its own.
        const auto stop = end == std::u16string::npos ? text.size() : end + 1;
        const std::u16string_view line = std::u16string_view(text).substr(start, stop - start);
        if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == u':') {
            text.replace(start, stop - start, field);
            header->setTranslation(std::move(text));
            return;
        }
        start = stop;
    }
    // Without this, the new field would run on from an unfinished last line.
    if (!text.empty() && text.back() != u'\n')
        text += u'\n';
    header->setTranslation(text + field);
}

} // namespace velmora::po
