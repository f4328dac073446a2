/*
 * Gives commands their translation option and adds a catalog's findings to a list the caller
 * already has. The catalog is read first, then checked against the page texts with a width
 * function from the player, and last the counts go to err.
 */
#include "cli/translation_check.h"

#include "cli/messages.h"
#include "cli/translation_input.h"
#include "core/translation/translation_check.h"
#include "player/engine_text_width.h"

namespace velmora::cli {

// The handler keeps a reference to file, so that string must outlive the returned option.
Option translationOption(std::string& file)
{
    return {"--translation", "", true, [&file](std::string_view option, std::string_view value, std::ostream& err) {
                if (value.empty()) {
                    reportUsageError(err, "「" + std::string(option) + "」の後に PO ファイルの名前がありません。");
                    return false;
                }
                file = value;
                return true;
            }};
}

bool appendTranslationFindings(const std::vector<std::u16string>& pageTexts, const std::string& poFile,
                               std::ostream& err, Findings& findings)
{
    // When reading fails the error is already printed and findings is left as it was.
    const auto catalog = readTranslationReporting(poFile, err);
    if (!catalog)
        return false;
    auto checked = translation::checkTranslation(
        pageTexts, *catalog, [](std::u16string_view text, const translation::FontInForce& font) {
            return player::engineTextWidth(text, font.face, font.size, font.style);
        });
    for (auto& finding : checked.findings)
        findings.push_back(std::move(finding));
    const auto& c = checked.counts;
    reportFileError(err, poFile, "行の数: " + countsText(c.translated, c.fuzzy, c.untranslated));
    return true;
}

} // namespace velmora::cli
