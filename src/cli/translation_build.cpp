/*
 * Produces the page texts of a translated build: reads the catalog, applies it to the original
 * pages, then either reports every error or prints the line counts and returns the new pages.
 */
#include "cli/translation_build.h"

#include "cli/messages.h"
#include "cli/translation_input.h"
#include "core/translation/translated_scenario.h"

namespace velmora::cli {

std::optional<std::vector<std::u16string>> translatedPagesReporting(const std::vector<std::u16string>& pageTexts,
                                                                    const std::string& poFile, std::ostream& err)
{
    const auto catalog = readTranslationReporting(poFile, err);
    if (!catalog)
        return std::nullopt;
    auto translated = translation::translateScenario(pageTexts, *catalog);
    // One error rejects the whole result, so no partly translated script gets written.
    if (!translated.errors.empty()) {
        for (const auto& error : translated.errors)
            reportDiagnostic(err, poFile, error);
        reportFileError(err, poFile, "訳に書けない文字や文を変える文字があるため、スクリプトを書き出しません。");
        return std::nullopt;
    }
    const auto& c = translated.counts;
    reportFileError(err, poFile, "行の数: " + countsText(c.translated, c.fuzzy, c.untranslated) +
                                     " (要確認と未翻訳の行は原文のまま)");
    // The move is needed because a member of a local is not moved by a plain return.
    return std::move(translated.pageTexts);
}

} // namespace velmora::cli
