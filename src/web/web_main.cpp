// The browser player's entry points, called by the page (velmora-host.js):
// the game's files go into the in-memory file system, the script is
// compiled, and the game is played either in real time, step by step from
// the page's frames, or at once with the keys of the test hook, writing the
// transcript that velmora-cli play prints.
#include <emscripten.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/text/text.h"
#include "player/engine.h"
#include "player/play_session.h"
#include "player/player_text.h"
#include "web/web_host.h"

using namespace velmora;
using namespace velmora::player;

namespace {

const char* const GameFolder = "/game";

struct WebGame {
    std::unique_ptr<web::WebHost> host;
    std::shared_ptr<const Program> program;
    ScriptLineTable lines;
    std::unique_ptr<Engine> engine;
    std::string text;   // what the last call returns to the page
};

WebGame game;

// The line table as the export packs it: "script line<TAB>page<TAB>line<TAB>count"
// a line, count script lines coming from as many page lines on.
ScriptLineTable readLineTable(std::string_view runs, int scriptLines)
{
    ScriptLineTable table(static_cast<std::size_t>(std::max(scriptLines, 0)));
    long long fields[4] = {};
    int count = 0;
    long long value = 0;
    bool digits = false;
    for (char c : runs) {
        if (c >= '0' && c <= '9') {
            value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
            digits = true;
            continue;
        }
        if (digits && count < 4)
            fields[count++] = value;
        value = 0;
        digits = false;
        if (c != '\n')
            continue;
        if (count == 4 && fields[0] >= 1)
            for (long long k = 0; k < fields[3] && fields[0] + k <= scriptLines; ++k)
                table[static_cast<std::size_t>(fields[0] + k - 1)] = {static_cast<int>(fields[1]),
                                                                      static_cast<int>(fields[2] + k)};
        count = 0;
    }
    return table;
}

const char* handBack(std::string text)
{
    game.text = std::move(text);
    return game.text.c_str();
}

} // namespace

extern "C" {

// A host in real time (a game played by a person) or one with the headless clock (the test hook).
EMSCRIPTEN_KEEPALIVE void velmora_init(int realTime)
{
    game = WebGame{};
    game.host = std::make_unique<web::WebHost>(realTime != 0);
    std::filesystem::create_directories(GameFolder);
    game.host->setGameFolder(GameFolder);
}

// A file of the game folder (a picture or a sound), by its name as the script gives it (UTF-8, "/" between folders).
EMSCRIPTEN_KEEPALIVE int velmora_add_file(const char* name, const char* bytes, int size)
{
    std::filesystem::path path = std::filesystem::path(GameFolder) / std::filesystem::path(name).relative_path();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes, size);
    return out.good() ? 1 : 0;
}

// The pixels the browser decoded from a picture file added before (RGBA, row by row).
EMSCRIPTEN_KEEPALIVE void velmora_add_picture(const char* name, int width, int height, const std::uint8_t* rgba)
{
    std::filesystem::path path = std::filesystem::path(GameFolder) / std::filesystem::path(name).relative_path();
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Canvas picture(Size{width, height});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * width + x) * 4;
            picture.setPixel(x, y, Rgb{p[0], p[1], p[2]});
        }
    game.host->addDecodedPicture(bytes, std::move(picture));
}

// A file the game saved in an earlier visit (name and bytes as the game wrote them).
EMSCRIPTEN_KEEPALIVE void velmora_add_saved(const char* name, int nameSize, const char* bytes, int size)
{
    game.host->addFile(std::string(name, static_cast<std::size_t>(nameSize)), std::string(bytes, static_cast<std::size_t>(size)));
}

// Compiles the script (CP932 bytes, as velmora-cli build writes it) with its line table.
EMSCRIPTEN_KEEPALIVE void velmora_load(const char* script, int scriptSize, const char* map, int mapSize)
{
    std::string bytes(script, static_cast<std::size_t>(scriptSize));
    game.program = compileScript(bytes);
    game.lines = readLineTable(std::string_view(map, static_cast<std::size_t>(mapSize)), game.program->lineCount);
}

// Plays the game at once with the keys of play --keys (words split by spaces)
// and returns the transcript play prints, one line each ended by LF; an empty
// text and the message through velmora_message when a key word is unknown.
EMSCRIPTEN_KEEPALIVE const char* velmora_play_keys(const char* keyWords)
{
    PlayOptions options;
    std::istringstream in{std::string(keyWords)};
    for (std::string word; in >> word;) {
        auto key = parseKeyWord(word);
        if (!key)
            return handBack("キー「" + word + "」は使えません (SPACE、1〜9、ESC、F1〜F9、YES、NO)。");
        options.keys.push_back(*key);
    }
    PlaySession session(game.program, &game.lines, options, *game.host);
    game.host->setDialogHandler([&session](std::string_view message, int type, std::string_view title) {
        return session.answerDialog(*game.host, message, type, title);
    });
    PlayResult result = session.run();
    game.host->setDialogHandler(nullptr);
    game.host->showScreen();
    std::string transcript;
    for (const auto& line : result.transcript)
        transcript += toUtf8(line) + '\n';
    return handBack(std::move(transcript));
}

// Starts the game for a person: it stops at every key wait for velmora_answer.
EMSCRIPTEN_KEEPALIVE void velmora_start()
{
    game.engine = std::make_unique<Engine>(game.program, *game.host, &game.lines);
}

// Runs the game for a few milliseconds at most: 0 it goes on (call again at
// the next frame), 1 it waits for a key (velmora_wait tells which), 2 it
// ended, 3 it stopped with an error (velmora_error tells it).
EMSCRIPTEN_KEEPALIVE int velmora_step()
{
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        switch (game.engine->run(4096)) {
        case RunStatus::Budget:
            if (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(12))
                continue;
            game.host->present();
            return 0;
        case RunStatus::Yield: return 0;
        case RunStatus::KeyWait: game.host->showScreen(); return 1;
        case RunStatus::Ended: game.host->showScreen(); return 2;
        case RunStatus::Error: game.host->showScreen(); return 3;
        }
    }
}

// At a key wait: 0 for a key to go on, N for a choice of the keys 1..N.
EMSCRIPTEN_KEEPALIVE int velmora_wait() { return game.engine->keyWait().choice ? game.engine->keyWait().number : 0; }

// Presses a key (a Windows virtual-key code) once, as play --keys does at a key wait.
EMSCRIPTEN_KEEPALIVE void velmora_answer(int code)
{
    game.host->releaseAll();
    game.host->tap(code);
}

// The error that stopped the game, as play's transcript writes it.
EMSCRIPTEN_KEEPALIVE const char* velmora_error()
{
    return handBack(toUtf8(u"エラー: " + describeError(game.engine->error())));
}

} // extern "C"
