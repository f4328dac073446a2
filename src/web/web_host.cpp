/*
 * Lets the engine play inside a browser page: drawing, files and sounds go through the headless
 * host, and the overrides pass the results to JavaScript through Module.host. Displayed text
 * crosses as UTF-8, converted from the engine's CP932. With realTime_ set, time comes from the
 * browser, and sounds and saved files are sent to the page; without it the clock, sounds and saves
 * stay with the headless host. dirty_ tells whether the screen has to be sent again; showScreen()
 * sends it and clears the mark.
 */
#include "web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "core/text/cp932.h"
#include "core/pictures/mag_image.h"
#include "core/text/text.h"

// The page's side of the host (velmora-host.js), reached through Module.host.
EM_JS(void, js_blit, (const std::uint8_t* rgba, int width, int height), { Module.host.blit(rgba, width, height); });
EM_JS(void, js_title, (const char* title), { Module.host.title(UTF8ToString(title)); });
EM_JS(int, js_text_width, (const char* text, const char* face, int size, int style),
      { return Module.host.textWidth(UTF8ToString(text), UTF8ToString(face), size, style); });
// The page fills out with one coverage byte per pixel, row by row, width times height of them.
EM_JS(void, js_text_coverage,
      (const char* text, const char* face, int size, int style, std::uint8_t* out, int width, int height),
      { Module.host.textCoverage(UTF8ToString(text), UTF8ToString(face), size, style, out, width, height); });
EM_JS(double, js_now, (), { return performance.now(); });
EM_JS(int, js_dialog, (const char* message, int type, const char* title),
      { return Module.host.dialog(UTF8ToString(message), type, UTF8ToString(title)); });
EM_JS(void, js_sound_load, (int bank, const char* file, int mode),
      { Module.host.soundLoad(bank, UTF8ToString(file), mode); });
EM_JS(void, js_sound_play, (int bank), { Module.host.soundPlay(bank); });
EM_JS(void, js_sound_stop, (), { Module.host.soundStop(); });
// Name and bytes go with their lengths, unlike the other strings: neither needs a closing zero,
// and the bytes may contain one.
EM_JS(void, js_save, (const char* name, int nameSize, const char* bytes, int size),
      { Module.host.save(name, nameSize, bytes, size); });

namespace velmora::web {

using player::Canvas;
using player::Rgb;
using player::Size;

namespace {

std::string utf8Of(std::string_view cp932)
{
    std::u16string text;
    decodeCp932(cp932, text);   // a byte that is no character stays replaced
    return toUtf8(text);
}

// A key for a file's bytes: their size and FNV-1a hash.
std::string bytesKey(std::string_view bytes)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    // The size in front keeps files of different lengths apart even when their hashes agree.
    return std::to_string(bytes.size()) + ":" + std::to_string(h);
}

} // namespace

WebHost::WebHost(bool realTime) : realTime_(realTime)
{
    // The decoder holds this, so the host must stay at one address while the decoder is in use.
    setPictureDecoder([this](std::string_view bytes) { return decode(bytes); });
}

void WebHost::addDecodedPicture(const std::string& fileBytes, Canvas picture)
{
    // The key comes from the contents, so the picture is found under any file name; it has to be
    // added before the game loads that file.
    decoded_[bytesKey(fileBytes)] = std::move(picture);
}

std::optional<Canvas> WebHost::decode(std::string_view bytes) const
{
    // Pictures decoded beforehand come first, then the MAG decoder. A copy is returned, so the
    // stored picture serves later loads.
    if (auto it = decoded_.find(bytesKey(bytes)); it != decoded_.end())
        return it->second;
    if (auto image = decodeMag(bytes)) {
        Canvas c(Size{image->width, image->height});
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                std::uint32_t p = image->pixels[static_cast<std::size_t>(y) * image->width + x];
                // The pixel is read as 0xRRGGBB: 0xFF8040 gives 255, 128 and 64.
                c.setPixel(x, y, Rgb{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                     static_cast<std::uint8_t>(p)});
            }
        return c;
    }
    return std::nullopt;   // the browser could not decode it either
}

void WebHost::showScreen()
{
    // Without surface 0 nothing is sent and dirty_ stays as it is, so a later call can still show
    // the screen.
    const Canvas* screen = surface(0);
    if (!screen)
        return;
    Size size = screen->size();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.width) * size.height * 4);
    std::size_t at = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            Rgb p = screen->pixel(x, y);
            rgba[at++] = p.r;
            rgba[at++] = p.g;
            rgba[at++] = p.b;
            rgba[at++] = 255;
        }
    // The buffer is gone when this function returns, so the page must use or copy it during the
    // call.
    js_blit(rgba.data(), size.width, size.height);
    dirty_ = false;
}

void WebHost::createSurface(int id, Size size, player::SurfaceKind kind)
{
    HeadlessHost::createSurface(id, size, kind);
    touched(id);
}

std::optional<Size> WebHost::loadPicture(int id, std::string_view file, int mode, int x, int y)
{
    touched(id);
    return HeadlessHost::loadPicture(id, file, mode, x, y);
}

void WebHost::setTitle(int id, std::string_view title)
{
    HeadlessHost::setTitle(id, title);
    js_title(utf8Of(title).c_str());
}

void WebHost::fillRect(int id, int x, int y, int w, int h, Rgb colour)
{
    HeadlessHost::fillRect(id, x, y, w, h, colour);
    touched(id);
}

void WebHost::drawLine(int id, int x0, int y0, int x1, int y1, Rgb colour)
{
    HeadlessHost::drawLine(id, x0, y0, x1, y1, colour);
    touched(id);
}

void WebHost::drawText(int id, int x, int y, std::string_view text, const player::FontSpec& font, Rgb colour, int)
{
    Canvas* c = canvas(id);
    if (!c || text.empty())
        return;
    Size extent = textExtent(text, font);
    // Room below the line's height for descenders and an underline.
    const int width = std::min(extent.width + 2, 4096), height = std::min(extent.height + extent.height / 3 + 2, 1024);
    if (width <= 0 || height <= 0)
        return;
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
    const std::string words = utf8Of(text), face = utf8Of(font.face);
    js_text_coverage(words.c_str(), face.c_str(), font.size, font.style, coverage.data(), width, height);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const int a = coverage[static_cast<std::size_t>(row) * width + col];
            if (a == 0)
                continue;
            Rgb under = c->pixel(x + col, y + row);
            auto mix = [a](std::uint8_t from, std::uint8_t to) {
                // A blend weighted by coverage, where + 127 rounds to the nearest value: coverage
                // 255 gives the text's colour exactly, and 128 between 0 and 255 gives 128.
                return static_cast<std::uint8_t>((from * (255 - a) + to * a + 127) / 255);
            };
            c->setPixel(x + col, y + row, Rgb{mix(under.r, colour.r), mix(under.g, colour.g), mix(under.b, colour.b)});
        }
    touched(id);
}

Size WebHost::textExtent(std::string_view text, const player::FontSpec& font)
{
    const int size = std::clamp(font.size, 1, 999);
    // Empty text still has the line's height, and the page is not asked.
    if (text.empty())
        return Size{0, size};
    const std::string words = utf8Of(text), face = utf8Of(font.face);
    return Size{js_text_width(words.c_str(), face.c_str(), size, font.style), size};
}

void WebHost::copy(int dst, int dx, int dy, int src, int sx, int sy, int w, int h, bool skipBlack)
{
    HeadlessHost::copy(dst, dx, dy, src, sx, sy, w, h, skipBlack);
    touched(dst);
}

void WebHost::zoom(int dst, int dx, int dy, int dw, int dh, int src, int sx, int sy, int sw, int sh)
{
    HeadlessHost::zoom(dst, dx, dy, dw, dh, src, sx, sy, sw, sh);
    touched(dst);
}

void WebHost::present()
{
    HeadlessHost::present();
    if (realTime_ && dirty_)
        showScreen();
}

std::int64_t WebHost::clockMs()
{
    return realTime_ ? static_cast<std::int64_t>(js_now()) : HeadlessHost::clockMs();
}

bool WebHost::waitUntil(std::int64_t targetMs)
{
    if (!realTime_)
        return HeadlessHost::waitUntil(targetMs);
    // In real time this does not sleep: before the target it shows a pending picture and returns
    // false at once, since the browser paints only when the code gives control back.
    if (clockMs() >= targetMs)
        return true;
    if (dirty_)
        showScreen();
    return false;
}

int WebHost::dialog(std::string_view message, int type, std::string_view title)
{
    if (dialogHandler_)
        return dialogHandler_(message, type, title);
    // A changed screen goes out first, real time or not, so the current picture is on the page
    // when the question appears.
    if (dirty_)
        showScreen();
    return js_dialog(utf8Of(message).c_str(), type, utf8Of(title).c_str());
}

bool WebHost::soundLoad(int bank, std::string_view file, int mode)
{
    // The headless host decides whether the load succeeds; a refused one does not reach the page.
    if (!HeadlessHost::soundLoad(bank, file, mode))
        return false;
    if (realTime_)
        js_sound_load(bank, utf8Of(file).c_str(), mode);
    return true;
}

void WebHost::soundPlay(int bank)
{
    HeadlessHost::soundPlay(bank);
    if (realTime_)
        js_sound_play(bank);
}

void WebHost::soundStop()
{
    HeadlessHost::soundStop();
    if (realTime_)
        js_sound_stop();
}

bool WebHost::writeFile(std::string_view name, std::string_view bytes)
{
    // The page is told only after the headless host's write succeeded. The name goes over in the
    // game's own bytes, not as UTF-8.
    if (!HeadlessHost::writeFile(name, bytes))
        return false;
    if (realTime_)
        js_save(name.data(), static_cast<int>(name.size()), bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

} // namespace velmora::web
