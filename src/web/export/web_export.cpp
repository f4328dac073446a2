/*
 * Builds a browser game from the page texts in three stages: generate the script and its line
 * table, gather the media and player files, then write the output folder. exportWebGame() reads
 * and packs everything in memory before it creates the folder, so input that fails leaves the
 * output untouched. The script, table and media go into game.js as deflated base64 text, while the
 * player files are copied as they are and the page gets its title. The last functions find the
 * built player and make the id for saves.
 */
#include "web/export/web_export.h"

#include <zlib.h>

#include <cstdlib>
#include <map>
#include <sstream>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "core/files/atomic_file.h"
#include "core/files/bounded_read.h"
#include "core/checking/checker_page.h"
#include "core/files/game_folder.h"
#include "core/text/path_utf8.h"
#include "core/text/text.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// The files of the player copied into every export.
constexpr const char* PlayerFiles[] = {"velmora-player.js", "velmora-host.js"};
// The largest picture or sound file taken into a game.
constexpr std::uint64_t MaxMediaBytes = 256ull * 1024 * 1024;

// Three bytes make four digits of six bits each; a short end is padded with "=". "Man" gives
// "TWFu" and "M" alone gives "TQ==".
std::string base64(std::string_view bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The bytes pass through unsigned char so that those from 0x80 up are not sign-extended; v
        // then stays below 2^24 and v >> 18 stays within the 64 digits.
        const std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += {digits[v >> 18], digits[(v >> 12) & 63], digits[(v >> 6) & 63], digits[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        out += {digits[v >> 18], digits[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += {digits[v >> 18], digits[(v >> 12) & 63], digits[(v >> 6) & 63], '='};
    }
    return out;
}

// The bytes deflated (zlib's format, which the browser's DecompressionStream
// reads as "deflate"), then as base64: the page then holds and parses a
// fraction of the script, whose lines repeat much. Empty when zlib fails.
std::string packed(std::string_view bytes)
{
    // compressBound() is the worst case, so the buffer suffices; compress2() puts the true length
    // back in size, and the string is cut to it.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), 6) != Z_OK)
        return {};
    out.resize(size);
    return base64(out);
}

// The line table as runs, "script line<TAB>page<TAB>line<TAB>count" a line:
// count script lines from that one came from as many lines of the page from
// that one on. The table of build --map, packed: most lines follow on.
std::string lineRuns(const ScriptLineTable& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size();) {
        const ScriptLineOrigin o = lines[i];
        // A script line with page 0 gets no run but still counts in the numbering. Origins 2:5,
        // 2:6, 2:7, page 0 and 3:1 give the runs "1 2 5 3" and "5 3 1 1", with tabs between the
        // numbers.
        if (o.page == 0) {
            ++i;
            continue;
        }
        std::size_t n = 1;
        while (i + n < lines.size() && lines[i + n].page == o.page &&
               lines[i + n].line == o.line + static_cast<int>(n))
            ++n;
        out += std::to_string(i + 1) + '\t' + std::to_string(o.page) + '\t' + std::to_string(o.line) + '\t' +
               std::to_string(n) + '\n';
        i += n;
    }
    return out;
}

// A JavaScript string literal of UTF-8 text.
std::string quotedJs(std::string_view text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == '<') {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// "<" and "&" as HTML has them in a title.
std::string htmlText(std::string_view text)
{
    std::string out;
    for (char c : text)
        out += c == '<' ? "&lt;" : c == '&' ? "&amp;" : c == '>' ? "&gt;" : std::string(1, c);
    // Quotes stay as they are, so the result fits an element's text, not an attribute's value.
    return out;
}

// A name the game may read: inside its folder, no drive, no "..".
bool insideFolder(const std::u16string& name)
{
    std::u16string relative(name);
    for (auto& c : relative)
        if (c == u'\\')
            c = u'/';
    if (relative.empty() || relative.front() == u'/' || relative.find(u':') != std::u16string::npos)
        return false;
    // Whole parts are compared: "bgm/../x" is refused, while "a..b" passes. Backslashes were
    // turned into "/" first, so that "..\x" is split into parts on every system.
    for (const auto& part : pathFromUtf8(toUtf8(relative)))
        if (part == "..")
            return false;
    return true;
}

struct MediaFile {
    std::string name;   // UTF-8, "/" between folders, as the script names it
    bool picture = true;
    std::string bytes;
};

Diagnostic missingFile(int page, const NamedArgument& media, bool sound, std::u16string_view why)
{
    Diagnostic d;
    d.page = page;
    d.line = media.line;
    // Offsets count from 0 and columns from 1, with the end one past the name: offset 4 and length
    // 9 give columns 5 to 14.
    d.column = static_cast<int>(media.offset) + 1;
    d.endColumn = static_cast<int>(media.offset + media.length) + 1;
    d.message = std::u16string(sound ? u"音のファイル「" : u"画像ファイル「") + media.name + u"」" + std::u16string(why);
    return d;
}

// The pictures and sounds the pages name, read from the folder; the ones it lacks go to missing.
std::vector<MediaFile> collectMedia(const WebExportRequest& request, Diagnostics& missing, std::u16string& failure)
{
    GameFolder folder(request.scenarioFolder);
    // Keyed by name, so a file named on several pages is read and stored once, and the result
    // comes out sorted by name. A refused or missing file is not entered here, so it is reported
    // at each place that names it.
    std::map<std::string, MediaFile> files;
    for (std::size_t p = 1; p < request.pageTexts.size(); ++p) {
        // The page check runs for its list of named files; its findings are not used here.
        Findings findings;
        PageSummary summary;
        checkPageText(static_cast<int>(p), request.pageTexts[p], findings, summary);
        for (const NamedArgument& media : summary.media) {
            const bool sound = media.kind == CommandKind::SoundEffect || media.kind == CommandKind::Bgm;
            std::u16string shown = media.name;
            for (auto& c : shown)
                if (c == u'\\')
                    c = u'/';
            const std::string name = toUtf8(shown);
            if (files.count(name))
                continue;
            if (!insideFolder(media.name)) {
                missing.push_back(missingFile(static_cast<int>(p), media, sound,
                                              u"はゲームのフォルダーの外を指しているので、入れられません。"));
                continue;
            }
            const auto found = folder.look(media.name, sound ? MediaKind::Sound : MediaKind::Picture);
            if (found.presence == GameFolder::Presence::Missing) {
                missing.push_back(missingFile(static_cast<int>(p), media, sound,
                                              u"がシナリオのフォルダーにありません。"));
                continue;
            }
            fs::path path = request.scenarioFolder / pathFromUtf8(name);
            // Only the last part takes the spelling on disk, for reading. The entry keeps the name
            // the script uses, and game.js lists the file under that one.
            if (found.presence == GameFolder::Presence::CaseDiffers)
                path = path.parent_path() / pathFromUtf8(toUtf8(found.nameOnDisk));
            ReadFailure why;
            auto bytes = readBoundedFile(path, MaxMediaBytes, &why);
            // A file that is there but cannot be read ends the export through failure, even with
            // allowMissing set.
            if (!bytes) {
                failure = u"「" + fromUtf8(utf8FromPath(path)) + u"」を読めません: " + readFailureReason(why);
                return {};
            }
            files[name] = MediaFile{name, !sound, std::move(*bytes)};
        }
    }
    std::vector<MediaFile> out;
    for (auto& [name, file] : files)
        out.push_back(std::move(file));
    return out;
}

bool writeFile(const fs::path& path, std::string_view bytes, WebExportResult& result)
{
    AtomicFile file(path);
    if (!file.open() || !file.write(bytes) || !file.commit()) {
        result.failure = u"「" + fromUtf8(utf8FromPath(path)) + u"」を書き出せません: " + file.reason();
        return false;
    }
    // Added only after the commit, so the total counts finished files alone.
    result.bytesWritten += bytes.size();
    return true;
}

} // namespace

WebExportResult exportWebGame(const WebExportRequest& request)
{
    WebExportResult result;
    std::ostringstream script;
    ScriptLineTable lines;
    result.generation = generateScript(request.pageTexts, script, &lines);
    if (!result.generation.ok)
        return result;
    const std::string table = lineRuns(lines);

    auto media = collectMedia(request, result.missing, result.failure);
    // A failure stops the export in any case, missing files only when they are not allowed; the
    // missing list reaches the caller either way.
    if (!result.failure.empty() || (!result.missing.empty() && !request.allowMissing))
        return result;

    std::string player[std::size(PlayerFiles)];
    for (std::size_t i = 0; i < std::size(PlayerFiles); ++i) {
        ReadFailure why;
        auto bytes = readBoundedFile(request.playerFolder / PlayerFiles[i], MaxMediaBytes, &why);
        if (!bytes) {
            result.failure = u"ブラウザー用のプレイヤー「" + fromUtf8(utf8FromPath(request.playerFolder / PlayerFiles[i])) +
                             u"」を読めません: " + readFailureReason(why);
            return result;
        }
        player[i] = std::move(*bytes);
    }
    ReadFailure why;
    auto page = readBoundedFile(request.playerFolder / "index.html", MaxMediaBytes, &why);
    if (!page) {
        result.failure = u"ブラウザー用のページ「" + fromUtf8(utf8FromPath(request.playerFolder / "index.html")) +
                         u"」を読めません: " + readFailureReason(why);
        return result;
    }
    const std::string title = toUtf8(request.title);
    // The first marker is replaced, 7 being its length; a page without one is written unchanged.
    if (auto at = page->find("@TITLE@"); at != std::string::npos)
        page->replace(at, 7, htmlText(title));

    // Every blob deflated, then base64 (packed()).
    std::string game = "window.velmoraGame = {\n  id: " + quotedJs(request.gameId) + ",\n  title: " + quotedJs(title) +
                       ",\n  script: \"" + packed(script.str()) + "\",\n  lines: \"" + packed(table) +
                       "\",\n  files: [\n";
    for (const MediaFile& file : media)
        game += "    { name: " + quotedJs(file.name) + ", kind: \"" + (file.picture ? "picture" : "sound") +
                "\", data: \"" + packed(file.bytes) + "\" },\n";
    game += "  ]\n};\n";

    std::error_code ec;
    fs::create_directories(request.output, ec);
    if (ec || !fs::is_directory(request.output)) {
        result.failure = u"フォルダー「" + fromUtf8(utf8FromPath(request.output)) + u"」を作れません。";
        return result;
    }
    if (!writeFile(request.output / "game.js", game, result))
        return result;
    for (std::size_t i = 0; i < std::size(PlayerFiles); ++i)
        if (!writeFile(request.output / PlayerFiles[i], player[i], result))
            return result;
    // The page goes last, so in a new folder an interrupted export leaves no index.html that would
    // load absent files.
    if (!writeFile(request.output / "index.html", *page, result))
        return result;
    result.ok = true;
    return result;
}

namespace {

fs::path programFolder()
{
#if defined(_WIN32)
    wchar_t buffer[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    // A result as long as the buffer means the path was cut off, and 0 means failure; both give an
    // empty path.
    return n > 0 && n < std::size(buffer) ? fs::path(std::wstring(buffer, n)).parent_path() : fs::path();
#else
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
#endif
}

bool holdsPlayer(const fs::path& folder)
{
    // The error_code forms return false for a folder that cannot be examined instead of throwing.
    std::error_code ec;
    return !folder.empty() && fs::is_regular_file(folder / "velmora-player.js", ec) &&
           fs::is_regular_file(folder / "velmora-host.js", ec) && fs::is_regular_file(folder / "index.html", ec);
}

} // namespace

fs::path findWebPlayer()
{
    // A set variable decides alone: if its folder holds no player, the answer is empty and the
    // other places are not tried. An empty value counts as unset.
    if (const char* set = std::getenv("VELMORA_WEB_PLAYER"); set && *set)
        return holdsPlayer(pathFromUtf8(set)) ? pathFromUtf8(set) : fs::path();
    const fs::path program = programFolder();
    std::vector<fs::path> candidates;
    if (!program.empty()) {
        // For a program at /opt/v/bin/velmora these are /opt/v/bin/web and
        // /opt/v/share/velmora/web.
        candidates.push_back(program / "web");
        candidates.push_back(program.parent_path() / "share" / "velmora" / "web");
    }
#ifdef VELMORA_WEB_BUILD_DIR
    candidates.push_back(pathFromUtf8(VELMORA_WEB_BUILD_DIR));
#endif
    for (const auto& folder : candidates)
        if (holdsPlayer(folder))
            return folder;
    return {};
}

std::string webGameId(const fs::path& scenarioFile)
{
    std::error_code ec;
    const std::string full = utf8FromPath(fs::absolute(scenarioFile, ec));
    // An FNV-1a hash of the absolute path tells apart scenarios that share a file name but lie in
    // different folders. Moving the file therefore changes its id.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : full)
        h = (h ^ c) * 16777619u;
    static const char hex[] = "0123456789abcdef";
    std::string id = utf8FromPath(scenarioFile.stem()) + "-";
    // Eight digits, the high ones first and leading zeros kept: 0xab12 gives "0000ab12".
    for (int shift = 28; shift >= 0; shift -= 4)
        id += hex[(h >> shift) & 15];
    return id;
}

} // namespace velmora
