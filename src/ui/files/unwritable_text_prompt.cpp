/*
 * Checks the scenario's texts for characters the chosen output cannot hold, and settles them with
 * the author before the caller writes. Findings without a replacement end the attempt with a list
 * of places; the others are summed up per character in one question. Only after the author agrees
 * are the replacements worked out on a copy of the scenario data, and the pages that differ go to
 * the Document as one step. The check and the replacing take the same scope, so both work for the
 * same kind of output.
 */
#include "ui/files/unwritable_text_prompt.h"

#include <QStringList>
#include <algorithm>

#include "core/diagnostic_place.h"
#include "core/document/scenario.h"
#include "core/text/text.h"
#include "ui/editor/document_mirror.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"

namespace velmora {

namespace {

constexpr int ListedAtMost = 12;

QString characterText(char32_t c)
{
    // Pads to at least four digits and leaves longer codes alone: 0xA9 gives 00A9, 0x1F600 gives
    // 1F600.
    const QString hex = QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral("「%1」(U+%2)").arg(QString::fromUcs4(&c, 1), hex);
}

QString placeText(const TextFinding& finding)
{
    Diagnostic place;
    place.page = finding.page;
    place.line = finding.line;
    if (finding.line == 0)
        return QStringLiteral("%1ページの見出し").arg(finding.page);   // a heading with no column
    return toQString(describePlace(place));
}

QString unmappableList(const std::vector<TextFinding>& findings)
{
    QStringList lines;
    for (std::size_t i = 0; i < findings.size() && i < ListedAtMost; ++i)
        lines.append(placeText(findings[i]) + QStringLiteral("：") + characterText(findings[i].character));
    // The test also keeps the unsigned subtraction from wrapping. With 15 findings, 12 get a line
    // each and this line counts the other 3.
    if (findings.size() > ListedAtMost)
        lines.append(QStringLiteral("ほか %1 箇所").arg(findings.size() - ListedAtMost));
    return lines.join(QStringLiteral("\r\n"));
}

// One line per kind of replacement: what becomes what, how often, and where first.
QString replacementList(const TextCheck& check)
{
    QStringList lines;
    if (!check.doubleQuotes.empty())
        lines.append(QStringLiteral("半角の二重引用符「\"」→ 全角の「＂」：%1 箇所（%2 ほか）")
                         .arg(check.doubleQuotes.size())
                         .arg(placeText(check.doubleQuotes.front())));
    std::vector<char32_t> listed;
    // Each character gets its line at its first finding, so the place named is the first one.
    // Findings of A, B, A give two lines: A with 2 places, B with 1.
    for (const TextFinding& finding : check.replaceable) {
        if (std::find(listed.begin(), listed.end(), finding.character) != listed.end())
            continue;
        listed.push_back(finding.character);
        const auto count = std::count_if(check.replaceable.begin(), check.replaceable.end(),
                                         [&](const TextFinding& f) { return f.character == finding.character; });
        lines.append(QStringLiteral("%1 → %2：%3 箇所（%4 ほか）")
                         .arg(characterText(finding.character), characterText(customaryReplacement(finding.character)))
                         .arg(count)
                         .arg(placeText(finding)));
    }
    return lines.join(QStringLiteral("\r\n"));
}

void replaceInDocument(Document& document, DocumentMirror& mirror, TextCheckScope scope)
{
    // A copy, so the Document still holds the old texts to compare with below.
    ScenarioData data = document.scenarioData();
    applyReplacements(data, scope);
    // One step of the history, like any edit: the author can take it back.
    Document::PageTexts texts, entries;
    // The copy's texts and the page list count from 0, but the scenario's pageTexts is indexed by
    // page number: k = 0 is page 1, compared with pageTexts[1] and pageList()[0]. Only pages that
    // differ are passed on.
    for (std::size_t k = 0; k < data.texts.size(); ++k) {
        const int page = static_cast<int>(k) + 1;
        if (data.texts[k] != document.scenario().pageTexts[k + 1])
            texts.emplace_back(page, std::move(data.texts[k]));
        if (k < data.entries.size() && data.entries[k] != document.pageList()[k])
            entries.emplace_back(page, std::move(data.entries[k]));
    }
    mirror.run([&] { document.replacePageTexts(texts, StepKind::Edit, entries); });
}

} // namespace

bool settleUnwritableText(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner,
                          WriteKind kind)
{
    const TextCheckScope scope = kind == WriteKind::ScenarioFile ? TextCheckScope::ScenarioFile : TextCheckScope::Script;
    const TextCheck check = checkScenarioText(document.scenarioData(), scope);
    if (check.clean())
        return true;
    // Comes before the question about replacements: one character without a replacement stops the
    // writing anyway, so the author is not asked to change the scenario for nothing.
    if (!check.unmappable.empty()) {
        services.showMessage(owner,
                             QStringLiteral("次の文字はシフトJIS（コードページ932）にないため書き込めません。\r\n")
                                 + unmappableList(check.unmappable)
                                 + QStringLiteral("\r\n\r\nこれらの文字を直してから、もう一度実行してください。"
                                                  "何も書き込んでいません。"),
                             QStringLiteral("書き込めない文字"), true);
        return false;
    }
    const QString action = kind == WriteKind::ScenarioFile ? QStringLiteral("シナリオの中で置き換えて保存しますか？")
                                                           : QStringLiteral("シナリオの中で置き換えてスクリプトを生成しますか？");
    const QString format = kind == WriteKind::ScenarioFile ? QStringLiteral("次の文字はシナリオソースファイルに書き込めません。")
                                                           : QStringLiteral("次の文字はスクリプトに書き込めません。");
    if (!services.askOkCancel(owner, format + QStringLiteral("\r\n") + replacementList(check)
                                         + QStringLiteral("\r\n\r\n") + action,
                              QStringLiteral("確認"), true))
        return false;
    // The Document's texts change here, so a caller must read the texts it is going to write after
    // this call, not before.
    replaceInDocument(document, mirror, scope);
    return true;
}

} // namespace velmora
