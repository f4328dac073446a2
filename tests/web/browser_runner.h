#pragma once
// Opens an exported game in headless Chromium and reads back what the page
// shows: the transcript of the test hook and the visible message.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "../cli/cli_runner.h"

namespace velmora::testing {

struct PageSeen {
    bool done = false;          // <html data-state="done">
    bool transcriptFound = false;
    std::string transcript;     // the text of <pre id="velmora-transcript">
    bool messageShown = false;  // <div id="velmora-message"> not hidden
    std::string message;
};

inline std::string htmlUnescaped(std::string text)
{
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                            {"&#39;", "'"}, {"&nbsp;", "\xC2\xA0"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += std::strlen(character))
            text.replace(at, std::strlen(entity), character);
    return text;
}

// The content of the first element that starts with opening, and whether it has "hidden".
inline bool elementText(const std::string& dom, const std::string& opening, std::string& text, bool& hidden)
{
    const auto start = dom.find(opening);
    if (start == std::string::npos)
        return false;
    const auto close = dom.find('>', start);
    hidden = dom.substr(start, close - start).find(" hidden") != std::string::npos;
    const auto end = dom.find("</", close);
    text = htmlUnescaped(dom.substr(close + 1, end - close - 1));
    return true;
}

// Chromium's arguments to open page (a file) after query, headless, with a fresh profile.
inline std::string browserCommand(const std::filesystem::path& page, const std::string& query,
                                  const std::filesystem::path& profile, const std::string& what)
{
    std::string url = "file://" + std::filesystem::absolute(page).string() + query;
    std::string command = shellQuote(VELMORA_CHROMIUM) +
                          " --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
                          " --disable-component-update --disable-sync --hide-scrollbars --user-data-dir=" +
                          shellQuote(profile.string()) + " --virtual-time-budget=30000 " + what + " ";
    // Chromium refuses to start as root inside its sandbox.
    if (geteuid() == 0)
        command += "--no-sandbox ";
    return command + shellQuote(url) + " 2>/dev/null";
}

// The page's screen in a window of 640 x 480 CSS pixels, as a PNG file at png.
inline bool screenshotInBrowser(const std::filesystem::path& page, const std::string& query,
                                const std::filesystem::path& profile, const std::filesystem::path& png)
{
    const std::string command =
        browserCommand(page, query, profile, "--window-size=640,480 --screenshot=" + shellQuote(png.string()));
    return std::system(command.c_str()) == 0 && std::filesystem::exists(png);
}

// The DOM of page (a file) after query, as Chromium dumps it once the page has settled.
inline PageSeen openInBrowser(const std::filesystem::path& page, const std::string& query,
                              const std::filesystem::path& profile)
{
    const std::string command = browserCommand(page, query, profile, "--dump-dom");
    std::string dom;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[65536];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            dom.append(buffer, n);
        pclose(pipe);
    }
    PageSeen seen;
    seen.done = dom.find("data-state=\"done\"") != std::string::npos;
    bool hidden = true;
    seen.transcriptFound = elementText(dom, "<pre id=\"velmora-transcript\"", seen.transcript, hidden);
    if (elementText(dom, "<div id=\"velmora-message\"", seen.message, hidden))
        seen.messageShown = !hidden;
    return seen;
}

} // namespace velmora::testing
