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
#include "generator/hsp3/hsp3_target.h"
#include "ui/editor/document_mirror.h"
#include "ui/files/file_commands.h"
#include "ui/files/file_filters.h"
#include "ui/files/path_helpers.h"
#include "ui/files/script_kind.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"
#include "ui/files/unwritable_text_prompt.h"
#include "ui/files/write_target.h"

namespace velmora {

namespace {

// The rows of the picker's filter list (filters::hspScript()).
constexpr int Hsp2Row = 0;
constexpr int Hsp3Row = 1;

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

// The scenario's own name with the script's extension, in its folder; the
// working folder for an untitled scenario.
QString proposedScript(const QString& scenario, ScriptKind kind)
{
    if (scenario.isEmpty())
        return QString();
    const QFileInfo file(scenario);
    return file.absoluteDir().filePath(file.completeBaseName() + scriptExtension(kind));
}

// The HSP 3 row, or the row of all files with a name that ends in ".hsp".
ScriptKind chosenKind(int row, const QString& path)
{
    if (row == Hsp3Row || (row != Hsp2Row && path.endsWith(scriptExtension(ScriptKind::Hsp3), Qt::CaseSensitive)))
        return ScriptKind::Hsp3;
    return ScriptKind::Hsp2;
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
    const QString scenario = toQString(document.scenario().currentFilePath);
    const ScriptKind remembered = rememberedScriptKind(scenario);
    int row = remembered == ScriptKind::Hsp3 ? Hsp3Row : Hsp2Row;
    QString path = services.showSavePickerOfKind(owner, filters::hspScript(), proposedScript(scenario, remembered),
                                                 workingDirectory(), row);
    if (path.isEmpty())
        return;
    const ScriptKind kind = chosenKind(row, path);
    // The name proposed for the other kind loses its extension.
    const QString other = scriptExtension(kind == ScriptKind::Hsp3 ? ScriptKind::Hsp2 : ScriptKind::Hsp3);
    if (path == proposedScript(scenario, remembered) && kind != remembered && path.endsWith(other))
        path.chop(other.size());
    if (!path.endsWith(scriptExtension(kind), Qt::CaseSensitive))
        path += scriptExtension(kind);
    rememberScriptKind(scenario, kind);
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
        const Hsp3Target hsp3(document.scenario().pageCount);
        result = writeScriptFile(document.scenario().pageTexts, std::filesystem::path(toU16(target.path)), nullptr,
                                 kind == ScriptKind::Hsp3 ? static_cast<const ScriptTarget&>(hsp3) : hsp2Target());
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
