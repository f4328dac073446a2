/*
 * Stands in for the screen, sound and clock of a game so that a script can run unattended.
 * Surfaces are canvases kept by id, and each drawing call looks its canvas up first and does
 * nothing when there is none or drawing is switched off. File lookups try what the game wrote in
 * memory before the game folder on disk. Waits, dialogs and button choices are answered at once by
 * fixed rules, and dialogs and sound calls are also logged. A failed picture or sound load can
 * leave a reason that is asked for afterwards by file name.
 */
#include "player/headless_host.h"

#include <algorithm>
#include "core/files/bounded_read.h"
#include "core/text/cp932.h"
#include "core/files/game_path.h"
#include "core/text/text.h"
#include "core/text/path_utf8.h"

namespace velmora::player {

namespace {

// "ウインドウ" in CP932: the start-up button a headless run clicks.
const char kWindowButton[] = "\x83\x45\x83\x43\x83\x93\x83\x68\x83\x45";

// Walks from the highest byte down, so the bytes 36 00 00 00 give 0x36. It checks no bounds
// itself: the caller must make sure that at + bytes lies within b.
std::uint32_t readLe(std::string_view b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = (v << 8) | static_cast<unsigned char>(b[at + k]);
    return v;
}

} // namespace

std::optional<Canvas> decodeBmp(std::string_view b)
{
    // The reads below go no further than byte 33, so these 54 bytes cover them all.
    if (b.size() < 54 || b.substr(0, 2) != "BM")
        return std::nullopt;
    std::uint32_t offset = readLe(b, 10, 4);
    auto width = static_cast<std::int32_t>(readLe(b, 18, 4));
    auto height = static_cast<std::int32_t>(readLe(b, 22, 4));
    std::uint32_t bits = readLe(b, 28, 2), compression = readLe(b, 30, 4);
    // The limits also protect the arithmetic that follows: a height of at least -4096 can be
    // negated without overflow, and a positive width keeps stride from being 0 as a divisor.
    if ((bits != 24 && bits != 32) || compression != 0 || width <= 0 || height == 0 || width > 4096 ||
        height > 4096 || height < -4096)
        return std::nullopt;
    bool topDown = height < 0;
    int h = topDown ? -height : height;
    // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits take 9 bytes, and (9 + 3) & ~3
    // gives a stride of 12.
    std::size_t stride = (static_cast<std::size_t>(width) * (bits / 8) + 3) & ~std::size_t{3};
    // Testing offset first keeps the unsigned subtraction from wrapping. The last row must have
    // its padding too, since whole strides are counted.
    if (offset > b.size() || (b.size() - offset) / stride < static_cast<std::size_t>(h))
        return std::nullopt;
    Canvas c(Size{width, h});
    for (int y = 0; y < h; ++y) {
        // A positive height means the bottom row is stored first: with h = 2, y = 0 reads stored
        // row 1.
        std::size_t row = offset + stride * static_cast<std::size_t>(topDown ? y : h - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::size_t p = row + static_cast<std::size_t>(x) * (bits / 8);
            // Pixels are stored blue, green, red; the fourth byte of a 32-bit pixel is ignored.
            c.setPixel(x, y, Rgb{static_cast<std::uint8_t>(b[p + 2]), static_cast<std::uint8_t>(b[p + 1]),
                                 static_cast<std::uint8_t>(b[p])});
        }
    }
    return c;
}

namespace {

// A picture this host cannot decode (JPEG, MAG) still exists: it stands as a
// grey 640 x 480 picture.
std::optional<Canvas> decodeHeadlessPicture(std::string_view bytes)
{
    // The result always holds a canvas, which is why loadPicture dereferences it unchecked.
    auto picture = decodeBmp(bytes);
    return picture ? std::move(picture) : std::optional<Canvas>(Canvas(Size{640, 480}, Rgb{128, 128, 128}));
}

} // namespace

HeadlessHost::HeadlessHost()
    : preferredButton_(kWindowButton), pictureCache_(std::make_shared<PictureCache>(decodeHeadlessPicture)),
      soundCheck_(std::make_shared<SoundCheck>())
{}

PictureCache& HeadlessHost::pictures() const { return *pictureCache_; }

// A new cache replaces the old one, so nothing the former decoder produced is reused. Pictures the
// game wrote itself don't pass through this decoder.
void HeadlessHost::setPictureDecoder(PictureCache::Decoder decoder)
{
    pictureCache_ = std::make_shared<PictureCache>(std::move(decoder));
}

// One problem is remembered at a time; the next one replaces it, whatever file it is about.
void HeadlessHost::noteProblem(std::string_view file, std::u16string problem)
{
    problemFile_ = std::string(file);
    problem_ = std::move(problem);
}

std::u16string HeadlessHost::fileProblem(std::string_view file) const
{
    return file == problemFile_ ? problem_ : std::u16string();
}

const Canvas* HeadlessHost::surface(int id) const
{
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second;
}

// Null also while drawing is off, which turns the drawing methods into no-ops; surface() still
// finds the entry then.
Canvas* HeadlessHost::canvas(int id)
{
    auto it = surfaces_.find(id);
    return it == surfaces_.end() || !drawing_ ? nullptr : &it->second;
}

void HeadlessHost::createSurface(int id, Size size, SurfaceKind)
{
    // With drawing off an empty canvas still records that the id exists.
    surfaces_[id] = drawing_ ? Canvas(size) : Canvas();
}

std::optional<std::filesystem::path> HeadlessHost::diskPath(std::string_view name) const
{
    // Only files inside the game folder, decided where links and ".." lead.
    if (!folder_ || name.empty())
        return std::nullopt;
    std::u16string text;
    if (!decodeCp932(name, text))
        return std::nullopt;
    return resolveInGameFolder(*folder_, text);
}

std::optional<std::string> HeadlessHost::readFile(std::string_view name)
{
    auto it = files_.find(std::string(name));
    if (it != files_.end())
        return it->second;
    auto path = diskPath(name);
    if (!path)
        return std::nullopt;
    // Game data files are small (a note buffer holds 100000 bytes); the
    // largest media cap bounds what a game may make this read.
    return readBoundedFile(*path, MaxSoundFileBytes);
}

bool HeadlessHost::writeFile(std::string_view name, std::string_view bytes)
{
    if (name.empty())
        return false;
    // Kept in memory, replacing any earlier content under the same name; the disk is not touched.
    files_[std::string(name)] = std::string(bytes);
    return true;
}

// Mode 0 replaces the surface, or creates it; other modes paint onto an existing one at x, y. The
// size is returned even when nothing is drawn, so the script sees the same result either way.
std::optional<Size> HeadlessHost::loadPicture(int id, std::string_view file, int mode, int x, int y)
{
    std::shared_ptr<const Canvas> picture;
    if (auto it = pictures_.find(std::string(file)); it != pictures_.end()) {
        picture = std::make_shared<const Canvas>(it->second);
    } else if (auto written = files_.find(std::string(file)); written != files_.end()) {
        picture = std::make_shared<const Canvas>(*decodeHeadlessPicture(written->second));
    } else if (auto path = diskPath(file)) {
        auto loaded = pictures().load(*path);
        picture = std::move(loaded.picture);
        if (!picture)
            noteProblem(file, std::move(loaded.problem));
    } else if (folder_ && !file.empty()) {
        noteProblem(file, u"ゲームのフォルダーの外を指しています");
    }
    if (!picture)
        return std::nullopt;
    Size size = picture->size();
    if (mode == 0)
        surfaces_[id] = drawing_ ? *picture : Canvas();
    else if (Canvas* c = canvas(id))
        c->copyFrom(*picture, x, y, 0, 0, size.width, size.height, false);
    return size;
}

void HeadlessHost::fillRect(int id, int x, int y, int w, int h, Rgb colour)
{
    if (Canvas* c = canvas(id))
        c->fill(x, y, w, h, colour);
}

void HeadlessHost::drawLine(int id, int x0, int y0, int x1, int y1, Rgb colour)
{
    if (Canvas* c = canvas(id))
        c->line(x0, y0, x1, y1, colour);
}

void HeadlessHost::drawText(int, int, int, std::string_view, const FontSpec&, Rgb, int)
{
    // Text is not rasterised; the engine's listener sees what is printed.
}

Size HeadlessHost::textExtent(std::string_view text, const FontSpec& font)
{
    // Fixed width: every byte half the font size wide (a double-byte
    // character as wide as the font is high).
    int size = std::clamp(font.size, 1, 999);
    // Six bytes at size 16 give 6 * 16 / 2 = 48 pixels. Capping the length at 100000 keeps the
    // product within int.
    return Size{static_cast<int>(std::min<std::size_t>(text.size(), 100000)) * size / 2, size};
}

void HeadlessHost::copy(int dst, int dx, int dy, int src, int sx, int sy, int w, int h, bool skipBlack)
{
    Canvas* d = canvas(dst);
    Canvas* s = canvas(src);
    if (d && s)
        d->copyFrom(*s, dx, dy, sx, sy, w, h, skipBlack);
}

void HeadlessHost::zoom(int dst, int dx, int dy, int dw, int dh, int src, int sx, int sy, int sw, int sh)
{
    Canvas* d = canvas(dst);
    Canvas* s = canvas(src);
    if (d && s)
        d->zoomFrom(*s, dx, dy, dw, dh, sx, sy, sw, sh);
}

void HeadlessHost::present()
{
    // A tapped key stays held for as many calls as its count: at 2 it survives the first call and
    // is released by the second.
    for (auto it = tapped_.begin(); it != tapped_.end();) {
        if (--it->second > 0) {
            ++it;
            continue;
        }
        // Must come before the erase below, which invalidates the iterator.
        held_.erase(it->first);
        it = tapped_.erase(it);
    }
}

bool HeadlessHost::waitUntil(std::int64_t targetMs)
{
    // Time jumps straight to the target and never runs backwards: at 500, a target of 300 leaves
    // it at 500.
    clock_ = std::max(clock_, targetMs);
    return true;
}

int HeadlessHost::dialog(std::string_view message, int type, std::string_view title)
{
    int answer = 1;
    if (type >= 2) {
        // Prepared answers are used up in order by yes/no dialogs alone; once they run out the
        // answer is yes (6).
        bool yes = nextAnswer_ < dialogAnswers_.size() ? dialogAnswers_[nextAnswer_++] : true;
        answer = yes ? 6 : 7;
    }
    dialogs_.push_back(DialogShown{std::string(message), std::string(title), type, answer});
    return answer;
}

int HeadlessHost::chooseButton(const std::vector<std::string>& captions)
{
    auto it = std::find(captions.begin(), captions.end(), preferredButton_);
    // Falls back to the first button, also when the list is empty.
    return it == captions.end() ? 0 : static_cast<int>(it - captions.begin());
}

bool HeadlessHost::soundLoad(int bank, std::string_view file, int mode)
{
    // Logged before the checks, so failed loads appear too.
    soundLog_.push_back("load " + std::to_string(bank) + " " + std::string(file) + " " + std::to_string(mode));
    // A WAV is read at once, so a missing one fails here; other media only
    // fail (silently) when played. Without a game folder nothing is checked.
    std::string lower(file);
    // The cast matters: CP932 bytes from 0x80 up may be negative as char, which tolower does not
    // accept. The lowered copy serves just the extension test.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool wav = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".wav") == 0;
    if (!folder_ || !wav || files_.count(std::string(file)))
        return true;
    auto path = diskPath(file);
    if (!path) {
        noteProblem(file, file.empty() ? std::u16string() : u"ゲームのフォルダーの外を指しています");
        return false;
    }
    std::u16string problem;
    if (soundCheck_->usable(*path, &problem))
        return true;
    noteProblem(file, std::move(problem));
    return false;
}

void HeadlessHost::soundPlay(int bank) { soundLog_.push_back("play " + std::to_string(bank)); }
void HeadlessHost::soundStop() { soundLog_.push_back("stop"); }

} // namespace velmora::player
