#include "ui/files/script_generation_command.h"

#include <QApplication>
#include <QCursor>
#include <filesystem>

#include "core/message_text.h"
#include "core/scenario.h"
#include "generator/generator.h"
#include "ui/editor/document_mirror.h"
#include "ui/files/file_commands.h"
#include "ui/files/file_filters.h"
#include "ui/files/path_helpers.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"
#include "ui/files/unwritable_text_prompt.h"
#include "ui/files/write_target.h"

namespace velmora {

namespace {

const QString ScriptExtension = QStringLiteral(".as");

// Shows the busy cursor from construction to destruction. A large scenario
// takes a moment; the cursor is shown before the work starts.
class BusyCursor {
public:
    BusyCursor()
    {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QString failureText(const QString& path, const GenerationResult& result)
{
    // Each line bounded and free of control characters (core/message_text.h).
    auto line = [](const QString& text) { return toQString(oneLineMessage(toU16(text))); };
    QString text = line(QStringLiteral("スクリプト「%1」を生成できませんでした。").arg(path));
    if (result.error.page > 0)
        text += QStringLiteral("\r\n%1ページ %2行目").arg(result.error.page).arg(result.error.line);
    if (!result.commandLine.empty())
        text += QStringLiteral("：") + toQString(shownInput(result.commandLine, 100));
    if (!result.error.message.empty())
        text += QStringLiteral("\r\n") + line(toQString(result.error.message));
    text += QStringLiteral("\r\nスクリプトは書き込んでいません。");
    return text;
}

} // namespace

void generateScript(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner)
{
    QString path = services.showSavePicker(owner, filters::hspScript(), workingDirectory());
    if (path.isEmpty())
        return;
    if (!path.endsWith(ScriptExtension, Qt::CaseSensitive))
        path += ScriptExtension;
    if (fileExists(path) && !confirmOverwrite(services, owner))
        return;
    if (!settleUnwritableText(document, mirror, services, owner, WriteKind::Script))
        return;
    const WriteTarget target = resolveWriteTarget(path);
    if (!target.refusal.isEmpty()) {
        services.showMessage(owner,
                             QStringLiteral("スクリプト「%1」を生成できませんでした。\r\n%2\r\nスクリプトは書き込んでいません。")
                                 .arg(path, target.refusal),
                             QStringLiteral("スクリプトの生成"), true);
        return;
    }

    GenerationResult result;
    {
        BusyCursor busy;
        result = writeScriptFile(document.scenario().pageTexts, std::filesystem::path(toU16(target.path)));
    }
    // The page and line stand selected behind the failure message.
    const int page = result.ok ? result.lastPage : result.error.page;
    const int line = result.ok ? result.lastPageLineCount : result.error.line;
    if (page > 0)
        mirror.run([&] { document.showPageLine(page, line); });
    if (!result.ok)
        services.showMessage(owner, failureText(path, result), QStringLiteral("スクリプトの生成"), true);
}

} // namespace velmora
