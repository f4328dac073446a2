#pragma once
// ファイル → 「最近使ったファイル」: the last ten scenario files opened or
// saved, newest first, kept in the settings between runs. Choosing one opens
// it (after the unsaved-work question); a file that is gone is said so and
// taken off the list.
#include <QObject>
#include <QStringList>
#include <functional>

class QMenu;

namespace velmora {

class UiServices;

class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int Kept = 10;

    // open: opens a path as the file menu does; true when it was opened.
    RecentFiles(QMenu* menu, UiServices& services, QWidget* owner, std::function<bool(const QString&)> open);

    // A file was opened or saved: it goes to the top.
    void add(const QString& path);
    QStringList paths() const;
    // Opens the entry at index as if it was chosen from the menu.
    void choose(int index);

private:
    void store(const QStringList& paths);
    void rebuild();

    QMenu* menu_;
    UiServices& services_;
    QWidget* owner_;
    std::function<bool(const QString&)> open_;
};

} // namespace velmora
