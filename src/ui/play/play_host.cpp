/*
 * Carries out the play-test engine's requests: drawing goes to canvases kept by id in surfaces_,
 * and files, fonts, sound and dialogs are handed to the helper objects. The window calls in
 * through the hooks and screenImage(), which converts the surface screenId_ names. Names of
 * pictures and sounds pass through mediaPath() first, and a refusal is kept for fileProblem() to
 * explain. Time comes from one clock that is either real or virtual, and setVirtualClock() joins
 * the two so that it never runs backwards.
 */
#include "ui/play/play_host.h"

#include <filesystem>

#include "core/text/cp932.h"
#include "ui/play/play_picture.h"
#include "ui/play/play_text_drawing.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"

namespace velmora {
namespace {

constexpr int DialogWarning = 1;
constexpr int DialogYesNo = 2;
constexpr int AnswerOk = 1;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;
constexpr int SoundModeLoop = 1;

} // namespace

// Decodes as far as it can, then puts one "?" for the failing byte and carries on behind it. With
// ten bytes and a failure at offset 3, three are decoded, one becomes "?" and the loop goes on
// with six.
QString playText(std::string_view bytes)
{
    QString text;
    while (!bytes.empty()) {
        std::u16string part;
        std::size_t bad = 0;
        if (decodeCp932(bytes, part, &bad))
            return text + toQString(part);
        std::u16string good;
        decodeCp932(bytes.substr(0, bad), good);
        text += toQString(good) + u'?';
        // At least one byte goes each time, so the loop ends; the min keeps the removal within the
        // text.
        bytes.remove_prefix(std::min(bytes.size(), bad + 1));
    }
    return text;
}

// fonts_ takes its notice from hooks_, since the parameter has been moved from by then; hooks_
// must stay declared before fonts_. sound_ is used without a null check, so the caller has to
// supply one.
PlayHost::PlayHost(PlayGameFolder folder, UiServices& services, QWidget* dialogOwner,
                   std::unique_ptr<PlaySound> sound, Hooks hooks)
    : folder_(std::move(folder)), services_(services), dialogOwner_(dialogOwner), sound_(std::move(sound)),
      hooks_(std::move(hooks)), fonts_(hooks_.notice), pictures_(decodePlayPicture)
{
    clock_.start();
}

// Null for an id that was never created; the drawing calls then do nothing.
player::Canvas* PlayHost::canvas(int id)
{
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second;
}

const player::Canvas* PlayHost::surface(int id) const
{
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second;
}

QImage PlayHost::screenImage() const
{
    const player::Canvas* screen = surface(screenId_);
    return screen ? canvasImage(*screen) : QImage();
}

void PlayHost::createSurface(int id, player::Size size, player::SurfaceKind kind)
{
    // An existing surface of this id is replaced and its drawing lost.
    surfaces_[id] = player::Canvas(size);
    // A new window (not an off-screen buffer) is what the player sees next:
    // the start-up window, then the game screen of ウインドウ or 全画面.
    if (kind != player::SurfaceKind::Buffer)
        screenId_ = id;
}

void PlayHost::showSurface(int id, int mode)
{
    // Mode 0 or less doesn't hide anything: the player goes on seeing the same surface.
    if (mode > 0 && surfaces_.count(id))
        screenId_ = id;
}

QString PlayHost::mediaPath(std::string_view file)
{
    QString path = folder_.resolve(file);
    if (path.isEmpty())
        noteProblem(file, file.empty() ? std::u16string() : u"ゲームのフォルダーの外を指しています");
    return path;
}

void PlayHost::noteProblem(std::string_view file, std::u16string problem)
{
    // One slot: a new problem replaces the last, and fileProblem() answers for that file name
    // alone.
    problemFile_ = std::string(file);
    problem_ = std::move(problem);
}

std::u16string PlayHost::fileProblem(std::string_view file) const
{
    return file == problemFile_ ? problem_ : std::u16string();
}

std::optional<player::Size> PlayHost::loadPicture(int id, std::string_view file, int mode, int x, int y)
{
    // Read and decoded once per play-test: a page that loads its background
    // on every pass does not read the file again.
    const QString path = mediaPath(file);
    if (path.isEmpty())
        return std::nullopt;
    auto loaded = pictures_.load(std::filesystem::path(toU16(path)));
    if (!loaded.picture) {
        noteProblem(file, std::move(loaded.problem));
        return std::nullopt;
    }
    const player::Canvas& picture = *loaded.picture;
    player::Size size = picture.size();
    // Mode 0 makes the surface a copy of the picture, its size included, creating it if needed and
    // ignoring x and y. Other modes paste at x, y into an existing surface, black pixels too; with
    // no such surface nothing is drawn, yet the size is still returned.
    if (mode == 0)
        surfaces_[id] = picture;
    else if (player::Canvas* c = canvas(id))
        c->copyFrom(picture, x, y, 0, 0, size.width, size.height, false);
    return size;
}

void PlayHost::setTitle(int, std::string_view title)
{
    title_ = playText(title);
}

void PlayHost::fillRect(int id, int x, int y, int w, int h, player::Rgb colour)
{
    if (player::Canvas* c = canvas(id))
        c->fill(x, y, w, h, colour);
}

void PlayHost::drawLine(int id, int x0, int y0, int x1, int y1, player::Rgb colour)
{
    if (player::Canvas* c = canvas(id))
        c->line(x0, y0, x1, y1, colour);
}

void PlayHost::drawText(int id, int x, int y, std::string_view text, const player::FontSpec& font,
                        player::Rgb colour, int)
{
    if (player::Canvas* c = canvas(id))
        drawPlayText(*c, fonts_, x, y, text, font, colour);
}

player::Size PlayHost::textExtent(std::string_view text, const player::FontSpec& font)
{
    return playTextExtent(fonts_, text, font);
}

void PlayHost::copy(int dst, int dx, int dy, int src, int sx, int sy, int w, int h, bool skipBlack)
{
    player::Canvas* d = canvas(dst);
    player::Canvas* s = canvas(src);
    if (d && s)
        d->copyFrom(*s, dx, dy, sx, sy, w, h, skipBlack);
}

void PlayHost::zoom(int dst, int dx, int dy, int dw, int dh, int src, int sx, int sy, int sw, int sh)
{
    player::Canvas* d = canvas(dst);
    player::Canvas* s = canvas(src);
    if (d && s)
        d->zoomFrom(*s, dx, dy, dw, dh, sx, sy, sw, sh);
}

void PlayHost::present()
{
    // Drawing still reaches the canvases while presenting is off, so screenImage() is current
    // afterwards.
    if (presenting_ && hooks_.presented)
        hooks_.presented();
}

void PlayHost::setVirtualClock(bool on)
{
    // Switching off twice would otherwise set the clock back to the old virtual time.
    if (on == virtualClock_)
        return;
    if (on) {
        // Has to run before virtualClock_ changes, because clockMs() picks its source by that
        // flag. Turned on at 5000, the clock stays at 5000; a wait until 8000 moves it there;
        // turned off, it counts on from 8000.
        virtualNow_ = clockMs();
    } else {
        clockBase_ = virtualNow_;
        clock_.restart();
    }
    virtualClock_ = on;
}

std::int64_t PlayHost::clockMs()
{
    return virtualClock_ ? virtualNow_ : clockBase_ + clock_.elapsed();
}

bool PlayHost::waitUntil(std::int64_t targetMs)
{
    // The max keeps a target already past from turning time back. On the virtual clock the result
    // is thus true at once; the real clock isn't slept on, and the caller gets false until the
    // time has come.
    if (virtualClock_)
        virtualNow_ = std::max(virtualNow_, targetMs);
    return clockMs() >= targetMs;
}

int PlayHost::dialog(std::string_view message, int type, std::string_view title)
{
    QString text = playText(message);
    QString caption = playText(title);
    // Type 2 and above ask a question, and cancelling counts as no; below that the player can just
    // acknowledge, with type 1 shown as a warning.
    if (type >= DialogYesNo)
        return services_.askOkCancel(dialogOwner_, text, caption, true) ? AnswerYes : AnswerNo;
    services_.showMessage(dialogOwner_, text, caption, type == DialogWarning);
    return AnswerOk;
}

int PlayHost::chooseButton(const std::vector<std::string>& captions)
{
    QStringList texts;
    for (const auto& caption : captions)
        texts << playText(caption);
    // Captions keep their order and number, so an index into texts fits the engine's list too.
    return hooks_.chooseButton ? hooks_.chooseButton(texts) : -1;
}

bool PlayHost::soundLoad(int bank, std::string_view file, int mode)
{
    // A file over the sound cap or one that is no regular file is refused
    // before any player opens it; a missing one is the sound's own business.
    const QString path = mediaPath(file);
    std::u16string problem;
    // Refused here just when there is a reason to report; an unusable file without one, or an
    // empty path, still goes on to sound_.
    if (!path.isEmpty() && !sounds_.usable(std::filesystem::path(toU16(path)), &problem) && !problem.empty()) {
        noteProblem(file, std::move(problem));
        return false;
    }
    // The low four bits of mode decide on looping: 17 (0x11) loops, 16 (0x10) doesn't.
    return sound_->load(bank, path, (mode & 0x0F) == SoundModeLoop);
}

void PlayHost::soundPlay(int bank)
{
    sound_->play(bank);
}

void PlayHost::soundStop()
{
    sound_->stopAll();
}

std::optional<std::string> PlayHost::readFile(std::string_view name)
{
    return folder_.read(name);
}

bool PlayHost::writeFile(std::string_view name, std::string_view bytes)
{
    return folder_.write(name, bytes);
}

} // namespace velmora
