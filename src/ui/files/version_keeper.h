#pragma once
// Kept versions for the window's saves (core/files/kept_versions.h): before a save
// replaces a scenario file, the file as it was is kept in a folder of the
// user's data. Keeping never stops a save; the first failure to keep one is
// reported after its save, later ones are not.
#include <QString>

class QWidget;

namespace velmora {

class UiServices;

class VersionKeeper {
public:
    VersionKeeper(UiServices& services, QWidget* owner, QString root);

    // Keeps the file at path as it is now; a failure is held for report().
    void keep(const QString& path);
    // After the save: shows a failure held since keep(), once in the editor's
    // run. A save that failed left the file, so nothing was lost to report.
    void report(bool saved);

    QString root() const { return root_; }

private:
    UiServices& services_;
    QWidget* owner_;
    QString root_;
    QString failure_;
    bool reported_ = false;
};

} // namespace velmora
