#include "ui/play/play_game_folder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <filesystem>

#include "core/files/bounded_read.h"
#include "core/text/cp932.h"
#include "core/files/game_path.h"
#include "player/media_cache.h"
#include "ui/app/qt_text.h"

namespace velmora {

QString PlayGameFolder::resolve(std::string_view name) const
{
    std::u16string text;
    if (name.empty() || folder_.isEmpty() || !decodeCp932(name, text))
        return {};
    // The folder as it was given, and the name as it resolved inside it.
    const auto inside = resolvedNameInGameFolder(std::filesystem::path(toU16(folder_)), text);
    return inside ? QDir(folder_).filePath(QString::fromStdU16String(inside->generic_u16string())) : QString();
}

std::optional<std::string> PlayGameFolder::read(std::string_view name) const
{
    // Bounded, and never a FIFO or a device: a game's data file is small.
    const QString path = resolve(name);
    if (path.isEmpty())
        return std::nullopt;
    return readBoundedFile(std::filesystem::path(toU16(path)), player::MaxSoundFileBytes);
}

bool PlayGameFolder::write(std::string_view name, std::string_view bytes) const
{
    QString path = resolve(name);
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // commit() also fails when an earlier write did, so the result of write() above needs no check
    // of its own.
    return file.commit();
}

} // namespace velmora
