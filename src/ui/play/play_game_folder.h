#pragma once
// The files of a game under play-test: save data, pictures and sounds live in
// the folder of the scenario file, as they do beside the generated script.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class PlayGameFolder {
public:
    explicit PlayGameFolder(QString folder) : folder_(std::move(folder)) {}

    const QString& path() const { return folder_; }
    // The full path of a name the script gives (CP932, "\" or "/" between
    // folders), links and ".." resolved, or an empty string for a name that
    // would leave the folder (absolute, with a drive, or leading outside once
    // resolved: core/game_path.h) or that is no valid CP932.
    QString resolve(std::string_view name) const;
    std::optional<std::string> read(std::string_view name) const;
    // Replaces the file only once all its bytes are written.
    bool write(std::string_view name, std::string_view bytes) const;

private:
    QString folder_;
};

} // namespace velmora
