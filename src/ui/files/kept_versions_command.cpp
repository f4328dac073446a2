/*
 * Builds a list of times and sizes from what keptVersions finds for the current scenario file and
 * hands the picked entry to FileCommands. The row chooseItem returns is used as an index into that
 * same result, so rows and versions must stay in one order. The scenario on screen is replaced
 * only after a valid pick, the unsaved-work question and a successful read.
 */
#include "ui/files/kept_versions_command.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>

#include <filesystem>

#include "core/files/kept_versions.h"
#include "core/document/scenario.h"
#include "core/files/scenario_file.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"
#include "ui/files/file_commands.h"
#include "ui/files/version_keeper.h"

namespace velmora {

QString shownVersionTime(const std::string& stamp)
{
    // Cut by fixed positions, not parsed: the hour is the two characters at 11. Everything from
    // position 19 is dropped, so versions kept within one second show the same time.
    const QString s = QString::fromStdString(stamp);
    // yyyy-MM-dd_HH-mm-ss.zzz
    return s.left(4) + QLatin1Char('/') + s.mid(5, 2) + QLatin1Char('/') + s.mid(8, 2) + QLatin1Char(' ') + s.mid(11, 2)
           + QLatin1Char(':') + s.mid(14, 2) + QLatin1Char(':') + s.mid(17, 2);
}

KeptVersionsCommand::KeptVersionsCommand(Document& document, FileCommands& files, UiServices& services,
                                         const VersionKeeper& versions, QWidget* owner, QMenu* menu)
    : QObject(owner), document_(document), files_(files), services_(services), versions_(versions), owner_(owner)
{
    QAction* item = menu->addAction(QStringLiteral("以前の版を開く(&I)..."));
    item->setObjectName(QStringLiteral("toolsKeptVersions"));
    connect(item, &QAction::triggered, this, &KeptVersionsCommand::openKeptVersion);
}

void KeptVersionsCommand::openKeptVersion()
{
    const QString path = toQString(document_.scenario().currentFilePath);
    const QString title = QStringLiteral("以前の版を開く");
    if (path.isEmpty()) {
        services_.showMessage(owner_, QStringLiteral("このシナリオはまだファイルに保存されていないため、以前の版はありません。"),
                              title, false);
        return;
    }
    const auto versions = keptVersions(std::filesystem::path(toU16(versions_.root())), std::filesystem::path(toU16(path)));
    const QString shownPath = QDir::toNativeSeparators(path);
    if (versions.empty()) {
        services_.showMessage(owner_,
                              QStringLiteral("「%1」の以前の版はまだありません。\r\n上書き保存するたびに、保存前の版が %2 個まで残ります。")
                                  .arg(shownPath)
                                  .arg(kKeptVersions),
                              title, false);
        return;
    }
    QStringList items;
    const QLocale locale(QLocale::Japanese);
    for (const KeptVersion& version : versions) {
        // QFileInfo gives 0 for a file that has gone, so its row is still added and later rows
        // keep their index.
        const qint64 size = QFileInfo(toQString(version.path.u16string())).size();
        items.append(QStringLiteral("%1（%2 バイト）").arg(shownVersionTime(version.stamp), locale.toString(size)));
    }
    const int picked = services_.chooseItem(
        owner_, title, QStringLiteral("「%1」の以前の版（保存した日時、新しい順）:").arg(shownPath), items);
    // The range tests come first: without a valid pick the unsaved-work question is not asked, and
    // the cast below never sees a negative number.
    if (picked < 0 || picked >= static_cast<int>(versions.size()) || !files_.confirmDiscardChanges())
        return;
    Diagnostic error;
    auto data = readScenarioFile(versions[static_cast<std::size_t>(picked)].path, &error);
    if (!data) {
        services_.showMessage(owner_, toQString(error.message), title, true);
        return;
    }
    // openAsUntitled asks nothing itself, so it relies on the confirmation above. It leaves the
    // file path empty, which sends the next saveScenario to saveScenarioAs.
    files_.openAsUntitled(std::move(*data));
}

} // namespace velmora
