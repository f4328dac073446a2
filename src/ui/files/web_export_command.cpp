/*
 * Takes the scenario from the window to a finished web game: it rules out an unsaved scenario and
 * an absent player, asks for the folder, settles unwritable characters, then fills one request for
 * exportWebGame. Missing files lead to a question and, if the author agrees, to a second run of
 * the same request. The request's texts are read late on purpose, since settling characters can
 * change the Document.
 */
#include "ui/files/web_export_command.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <filesystem>

#include "core/text/message_text.h"
#include "core/document/scenario.h"
#include "generator/generator.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"
#include "ui/editor/document_mirror.h"
#include "ui/files/unwritable_text_prompt.h"
#include "web/export/web_export.h"

namespace velmora {

namespace {

const QString Title = QStringLiteral(u"Webゲームとして書き出し");
// Missing files listed in the question at most; the rest are counted.
constexpr int MaxListedMissing = 10;

std::filesystem::path pathOf(const QString& path) { return std::filesystem::path(toU16(path)); }

QString missingText(const Diagnostics& missing)
{
    QString text = QStringLiteral(u"シナリオのフォルダーに無い画像・音のファイルがあります。\r\n");
    for (int k = 0; k < static_cast<int>(missing.size()) && k < MaxListedMissing; ++k) {
        const Diagnostic& d = missing[static_cast<std::size_t>(k)];
        text += QStringLiteral(u"・%1ページ %2行目: ").arg(d.page).arg(d.line) +
                toQString(oneLineMessage(d.message)) + QStringLiteral("\r\n");
    }
    // With 13 missing files, ten are listed and this line counts the other 3.
    if (static_cast<int>(missing.size()) > MaxListedMissing)
        text += QStringLiteral(u"ほか %1 件\r\n").arg(missing.size() - MaxListedMissing);
    text += QStringLiteral(u"このまま書き出すと、ゲームはそのファイルを読むところでエラーになって止まります。");
    return text;
}

} // namespace

void exportWebGameFromWindow(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner,
                             const std::function<void(const QString&)>& note)
{
    const QString scenario = toQString(document.scenario().currentFilePath);
    if (scenario.isEmpty()) {
        services.showMessage(owner,
                             QStringLiteral(u"Webゲームを書き出す前に、シナリオを保存してください。"
                                            u"画像や音のファイルはシナリオのフォルダーから入れます。"),
                             Title, false);
        return;
    }
    WebExportRequest request;
    // Looked up before the folder picker, so that the author does not choose a folder for an
    // export that cannot run.
    request.playerFolder = findWebPlayer();
    if (request.playerFolder.empty()) {
        services.showMessage(owner,
                             QStringLiteral(u"ブラウザー用のプレイヤー (velmora-player.js) が見つかりません。"
                                            u"プログラムと一緒に入っている web フォルダーを置き直してください。"),
                             Title, true);
        return;
    }
    const QFileInfo file(scenario);
    const QString folder = services.showFolderPicker(owner, QStringLiteral(u"Webゲームを書き出すフォルダー"),
                                                     file.absolutePath());
    if (folder.isEmpty())
        return;
    // Must stay ahead of the copy of pageTexts below: replacements the author agrees to are made
    // in the Document, and an earlier copy would still hold the old characters.
    if (!settleUnwritableText(document, mirror, services, owner, WriteKind::Script))
        return;
    request.pageTexts = document.scenario().pageTexts;
    request.scenarioFolder = pathOf(file.absolutePath());
    // Only the last suffix is dropped: a scenario named "story.v2.txt" gets the title "story.v2".
    request.title = toU16(file.completeBaseName());
    request.gameId = webGameId(pathOf(file.absoluteFilePath()));
    request.output = pathOf(folder);

    WebExportResult result;
    // Runs at most twice, because a request with allowMissing set leaves the loop whatever its
    // result.
    for (;;) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        result = exportWebGame(request);
        // Restored before any question or message, which would otherwise appear under the wait
        // cursor.
        QApplication::restoreOverrideCursor();
        // Goes on to the question only when missing files are the sole obstacle. A script that
        // could not be made or another failure is told below instead, as allowing missing files
        // would not help.
        if (result.ok || result.missing.empty() || request.allowMissing || !result.generation.ok ||
            !result.failure.empty())
            break;
        if (!services.askToDo(owner, missingText(result.missing), Title, QStringLiteral(u"このまま書き出す"), false)) {
            const Diagnostic& first = result.missing.front();
            mirror.run([&] { document.showPageLine(first.page, first.line); });
            return;
        }
        request.allowMissing = true;
    }
    // Tested before the general failure because it can name a place. Page 0 means no place is
    // known, and the author then stays where they are.
    if (!result.generation.ok) {
        if (result.generation.error.page > 0)
            mirror.run([&] { document.showPageLine(result.generation.error.page, result.generation.error.line); });
        services.showMessage(owner,
                             QStringLiteral(u"Webゲームを書き出せませんでした。") +
                                 toQString(generationFailureDetails(result.generation)),
                             Title, true);
        return;
    }
    if (!result.ok) {
        services.showMessage(owner,
                             QStringLiteral(u"Webゲームを書き出せませんでした。\r\n") +
                                 toQString(oneLineMessage(result.failure)),
                             Title, true);
        return;
    }
    // The default note is an empty std::function, and calling one throws std::bad_function_call.
    if (note)
        note(QStringLiteral(u"Webゲームを書き出しました: %1")
                 .arg(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("index.html")))));
}

} // namespace velmora
