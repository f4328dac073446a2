/*
 * Has the old file set aside before a save and holds a failure as text until the save's outcome is
 * known. keep() must run before the file is replaced and report() after it; failure_ carries the
 * message between them.
 */
#include "ui/files/version_keeper.h"

#include <QDateTime>
#include <QDir>

#include <filesystem>

#include "core/files/kept_versions.h"
#include "core/text/text.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"

namespace velmora {

VersionKeeper::VersionKeeper(UiServices& services, QWidget* owner, QString root)
    : services_(services), owner_(owner), root_(std::move(root))
{
}

void VersionKeeper::keep(const QString& path)
{
    // Milliseconds tell apart two saves made within one second.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss.zzz"));
    std::string error;
    if (keepVersion(std::filesystem::path(toU16(root_)), std::filesystem::path(toU16(path)), stamp.toStdString(), &error))
        return;
    // The first failure stands when several files are kept before one report().
    if (failure_.isEmpty())
        failure_ = QStringLiteral("「%1」の保存前の版を「%2」に残せませんでした（%3）。\r\n保存はそのまま行いました。")
                       .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(root_), toQString(fromUtf8(error)));
}

void VersionKeeper::report(bool saved)
{
    if (!saved || reported_)
        failure_.clear();
    if (failure_.isEmpty())
        return;
    reported_ = true;
    services_.showMessage(owner_, failure_, QStringLiteral("以前の版"), true);
    failure_.clear();
}

} // namespace velmora
