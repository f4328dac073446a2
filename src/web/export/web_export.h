#pragma once
// Writes a game for the web: a folder whose index.html plays it in a browser,
// opened from the disk or from any static host. It holds the page, the
// browser player (velmora-player.js, the engine compiled to WebAssembly, and
// velmora-host.js, its side in the page) and game.js with the script exactly
// as the build writes it, its line table and the picture and sound files the
// script names, and nothing else of the scenario's folder.
#include <filesystem>
#include <string>
#include <vector>

#include "core/diagnostic.h"
#include "generator/generator.h"

namespace velmora {

struct WebExportRequest {
    std::vector<std::u16string> pageTexts;   // slot 0 unused, as generated
    std::filesystem::path scenarioFolder;    // where the pictures and sounds are
    std::u16string title;                    // of the page until the game sets its own
    std::string gameId;                      // keeps the game's saves apart in the browser
    std::filesystem::path playerFolder;      // the built browser player (findWebPlayer)
    std::filesystem::path output;            // the folder to write; made when missing
    bool allowMissing = false;               // write the game even when named files are missing
};

struct WebExportResult {
    bool ok = false;
    GenerationResult generation;     // !generation.ok: the script could not be made
    Diagnostics missing;             // named files the folder lacks, with their page and line
    std::u16string failure;          // any other failure, with the file it is about
    std::uintmax_t bytesWritten = 0;
};

WebExportResult exportWebGame(const WebExportRequest& request);

// The folder of the built browser player: VELMORA_WEB_PLAYER when set, then
// "web" beside the program, "share/velmora/web" above it, and the build's own.
// Empty when none holds the player.
std::filesystem::path findWebPlayer();

// A name for a game's saves made from its scenario file: its name and a hash of its full path.
std::string webGameId(const std::filesystem::path& scenarioFile);

} // namespace velmora
