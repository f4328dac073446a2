#include "ui/files/script_generation_command.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <filesystem>

#include "core/text/message_text.h"
#include "core/document/scenario.h"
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
    // Each line bounded and free of control characters (core/text/message_text.h).
    QString text = toQString(oneLineMessage(toU16(QStringLiteral("スクリプト「%1」を生成できませんでした。").arg(path))));
    text += toQString(generationFailureDetails(result));
    text += QStringLiteral("\r\nスクリプトは書き込んでいません。");
    return text;
}

// The scenario's own name with ".as", in its folder; the working folder for
// an untitled scenario.
QString proposedScript(const Document& document)
{
    const QString scenario = toQString(document.scenario().currentFilePath);
    if (scenario.isEmpty())
        return QString();
    const QFileInfo file(scenario);
    return file.absoluteDir().filePath(file.completeBaseName() + ScriptExtension);
}

// "スクリプトを書き出しました: PATH（Nページ、1.25秒）"; below a second in milliseconds.
QString writtenNote(const QString& path, int pages, qint64 milliseconds)
{
    const QString took = milliseconds < 1000
                             ? QStringLiteral(u"%1ミリ秒").arg(milliseconds)
                             : QStringLiteral(u"%1秒").arg(QString::number(static_cast<double>(milliseconds) / 1000.0, 'f', 2));
    return QStringLiteral(u"スクリプトを書き出しました: %1（%2ページ、%3）")
        .arg(QDir::toNativeSeparators(path))
        .arg(pages)
        .arg(took);
}

} // namespace

void generateScript(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner,
                    const std::function<void(const QString&)>& note)
{
    const QString proposed = proposedScript(document);
    QString path = proposed.isEmpty() ? services.showSavePicker(owner, filters::hspScript(), workingDirectory())
                                      : services.showSavePickerProposing(owner, filters::hspScript(), proposed);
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
    QElapsedTimer clock;
    {
        BusyCursor busy;
        clock.start();
        result = writeScriptFile(document.scenario().pageTexts, std::filesystem::path(toU16(target.path)));
    }
    const qint64 took = clock.elapsed();
    if (result.ok) {
        // The author stays where they were writing; the bottom bar says where the script went.
        if (note)
            note(writtenNote(path, document.scenario().pageCount, took));
        return;
    }
    // The page and line stand selected behind the failure message.
    if (result.error.page > 0)
        mirror.run([&] { document.showPageLine(result.error.page, result.error.line); });
    services.showMessage(owner, failureText(path, result), QStringLiteral("スクリプトの生成"), true);
}

} // namespace velmora
