/*
 * Keeps the menu of recently used files in step with a list of paths held in the user settings. No
 * copy of the list stays in memory: it is read from the settings on each use. Changes go through
 * store(), which writes the list and then rebuilds the menu from what was written.
 */
#include "ui/files/recent_files.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "ui/app/ui_services.h"
#include "ui/files/user_settings.h"

namespace velmora {

namespace {

const QString Key = QStringLiteral("recentFiles");


} // namespace

RecentFiles::RecentFiles(QMenu* menu, UiServices& services, QWidget* owner, std::function<bool(const QString&)> open)
    : QObject(menu), menu_(menu), services_(services), owner_(owner), open_(std::move(open))
{
    rebuild();
}

QStringList RecentFiles::paths() const
{
    QStringList paths = userSettings().value(Key).toStringList();
    // Blank entries go before the cut, so they take none of the ten places.
    paths.removeAll(QString());
    return paths.mid(0, Kept);
}

void RecentFiles::store(const QStringList& paths)
{
    QSettings stored = userSettings();
    stored.setValue(Key, paths.mid(0, Kept));
    stored.sync();
    rebuild();
}

void RecentFiles::add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = this->paths();
    // Matches the exact absolute path text, so re-adding a listed file moves it up. An eleventh
    // path pushes the last one out in store().
    paths.removeAll(absolute);
    paths.prepend(absolute);
    store(paths);
}

void RecentFiles::choose(int index)
{
    const QStringList paths = this->paths();
    // The index counts in the list as stored now, which may differ from the menu as drawn.
    if (index < 0 || index >= paths.size())
        return;
    const QString path = paths[index];
    if (!QFileInfo(path).isFile()) {
        QStringList rest = paths;
        rest.removeAt(index);
        store(rest);
        services_.showMessage(owner_,
                              QStringLiteral(u"シナリオソースファイル「%1」が見つからないため、最近使ったファイルの一覧から外しました。")
                                  .arg(QDir::toNativeSeparators(path)),
                              QStringLiteral(u"開く"), true);
        return;
    }
    open_(path);
}

void RecentFiles::rebuild()
{
    menu_->clear();
    const QStringList paths = this->paths();
    if (paths.isEmpty()) {
        QAction* none = menu_->addAction(QStringLiteral(u"（なし）"));
        none->setObjectName(QStringLiteral("recentNone"));
        none->setEnabled(false);
        return;
    }
    for (int i = 0; i < paths.size(); ++i) {
        // "&1 name  (folder)": the number is the access key; 10 is "1&0".
        const QFileInfo file(paths[i]);
        // i = 8 gives "&9", i = 9 gives "1&0"; rows beyond that would repeat "1&0", so raising
        // Kept needs a change here.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
        // Doubling keeps an ampersand in "a&b" visible instead of making b the access key.
        QAction* item = menu_->addAction(QStringLiteral("%1 %2  (%3)")
                                             .arg(number, file.fileName().replace(QLatin1Char('&'), QStringLiteral("&&")),
                                                  QDir::toNativeSeparators(file.absolutePath())
                                                      .replace(QLatin1Char('&'), QStringLiteral("&&"))));
        item->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        item->setToolTip(QDir::toNativeSeparators(paths[i]));
        connect(item, &QAction::triggered, this, [this, i] { choose(i); });
    }
}

} // namespace velmora
