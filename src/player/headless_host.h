#pragma once
// A host without a window: an RGB canvas per surface, a fixed-width text
// metric, a virtual clock that jumps to every wait, keys set by the caller,
// and files kept in memory over an optional game folder on disk (the folder is
// only read, never written, so a test run leaves the author's files alone).
// Copyable: a copy is a snapshot of everything the game could observe.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "player/canvas.h"
#include "player/host.h"
#include "player/media_cache.h"

namespace velmora::player {

class HeadlessHost : public Host {
public:
    HeadlessHost();

    // --- Set-up.
    void setGameFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    // Without drawing only the sizes of surfaces are kept (route testing).
    void setDrawing(bool on) { drawing_ = on; }
    void addPicture(std::string name, Canvas picture) { pictures_[std::move(name)] = std::move(picture); }
    void addFile(std::string name, std::string bytes) { files_[std::move(name)] = std::move(bytes); }
    // Decodes the picture files of the game folder from now on (a fresh
    // cache); without one only BMP is read and any other file stands as a
    // grey 640 x 480 picture.
    void setPictureDecoder(PictureCache::Decoder decoder);
    // The caption clicked at a stop (CP932); the first button when none has it.
    void setPreferredButton(std::string caption) { preferredButton_ = std::move(caption); }
    // Answers for yes/no dialogs, used in order; Yes when none are left.
    void queueDialogAnswer(bool yes) { dialogAnswers_.push_back(yes); }

    // --- Keys. press holds a key until release; tap holds it for the frame
    // after the next present() and lets it go at the one after (one press
    // seen by a key loop, released before the next wait starts over).
    void press(int code) { held_.insert(code); }
    void release(int code) { held_.erase(code); }
    void releaseAll() { held_.clear(); tapped_.clear(); }
    void tap(int code) { tapped_[code] = 2; held_.insert(code); }

    // --- What happened.
    const Canvas* surface(int id) const;
    const std::map<std::string, std::string>& writtenFiles() const { return files_; }
    struct DialogShown {
        std::string message, title;
        int type = 0;
        int answer = 0;
    };
    const std::vector<DialogShown>& dialogs() const { return dialogs_; }
    std::int64_t now() const { return clock_; }
    std::string title() const { return title_; }
    std::vector<std::string>& soundLog() { return soundLog_; }

    // --- Host.
    void createSurface(int id, Size size, SurfaceKind kind) override;
    std::optional<Size> loadPicture(int id, std::string_view file, int mode, int x, int y) override;
    void setTitle(int id, std::string_view title) override { title_ = std::string(title); }
    void fillRect(int id, int x, int y, int w, int h, Rgb colour) override;
    void drawLine(int id, int x0, int y0, int x1, int y1, Rgb colour) override;
    void drawText(int id, int x, int y, std::string_view text, const FontSpec& font, Rgb colour, int msPerChar) override;
    Size textExtent(std::string_view text, const FontSpec& font) override;
    void copy(int dst, int dx, int dy, int src, int sx, int sy, int w, int h, bool skipBlack) override;
    void zoom(int dst, int dx, int dy, int dw, int dh, int src, int sx, int sy, int sw, int sh) override;
    void present() override;
    std::int64_t clockMs() override { return clock_; }
    bool waitUntil(std::int64_t targetMs) override;
    bool keyDown(int code) override { return held_.count(code) != 0; }
    int dialog(std::string_view message, int type, std::string_view title) override;
    int chooseButton(const std::vector<std::string>& captions) override;
    bool soundLoad(int bank, std::string_view file, int mode) override;
    void soundPlay(int bank) override;
    void soundStop() override;
    std::optional<std::string> readFile(std::string_view name) override;
    bool writeFile(std::string_view name, std::string_view bytes) override;
    std::u16string fileProblem(std::string_view file) const override;

    // Pictures read and decoded from the game folder so far (each once per
    // run, shared by copies of this host).
    std::size_t pictureDecodes() const { return pictures().decodes(); }

protected:
    // The surface to draw on; nullptr when it does not exist or drawing is off.
    Canvas* canvas(int id);

private:
    std::optional<std::filesystem::path> diskPath(std::string_view name) const;
    PictureCache& pictures() const;
    void noteProblem(std::string_view file, std::u16string problem);

    std::map<int, Canvas> surfaces_;
    std::map<std::string, Canvas> pictures_;
    std::map<std::string, std::string> files_;
    std::optional<std::filesystem::path> folder_;
    std::set<int> held_;
    std::map<int, int> tapped_;
    std::vector<bool> dialogAnswers_;
    std::size_t nextAnswer_ = 0;
    std::vector<DialogShown> dialogs_;
    std::vector<std::string> soundLog_;
    std::string preferredButton_;
    std::string title_;
    std::int64_t clock_ = 0;
    bool drawing_ = true;
    // Shared by copies: a snapshot sees the same files.
    std::shared_ptr<PictureCache> pictureCache_;
    std::shared_ptr<SoundCheck> soundCheck_;
    std::string problemFile_;
    std::u16string problem_;
};

// Reads an uncompressed 24- or 32-bit BMP (bottom-up or top-down); nothing for
// anything else.
std::optional<Canvas> decodeBmp(std::string_view bytes);

} // namespace velmora::player
