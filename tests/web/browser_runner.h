#pragma once
// Opens an exported game in headless Chromium (through the DevTools protocol,
// browser/open_page.js) once the page says it is done, and reads back what it
// shows: the transcript of the test hook, the visible message and the screen.
#include <unistd.h>

#include <cstdio>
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
    std::filesystem::path screen;   // a PNG of the 640 x 480 window
};

// What page (a file) shows after query; the files it writes go beside out.
inline PageSeen openInBrowser(const std::filesystem::path& page, const std::string& query,
                              const std::filesystem::path& profile, const std::filesystem::path& out)
{
    const std::string url = "file://" + std::filesystem::absolute(page).string() + query;
    const std::string command = shellQuote(VELMORA_NODE) + " " +
                                shellQuote(VELMORA_SOURCE_DIR "/tests/web/browser/open_page.js") + " " +
                                shellQuote(VELMORA_CHROMIUM) + " " + shellQuote(profile.string()) + " " +
                                shellQuote(url) + " " + shellQuote(out.string());
    PageSeen seen;
    if (std::system(command.c_str()) != 0)
        return seen;
    auto file = [&](const char* extension) { return std::filesystem::path(out.string() + extension); };
    seen.done = readBytes(file(".state")) == "done";
    seen.transcriptFound = std::filesystem::exists(file(".transcript"));
    seen.transcript = readBytes(file(".transcript"));
    seen.messageShown = std::filesystem::exists(file(".message"));
    seen.message = readBytes(file(".message"));
    seen.screen = file(".png");
    for (const char* extension : {".state", ".transcript", ".message"})
        std::filesystem::remove(file(extension));
    return seen;
}

} // namespace velmora::testing
