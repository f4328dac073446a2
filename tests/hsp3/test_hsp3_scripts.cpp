// HSP 3 scripts checked with HSP's own tools: every golden case, every
// example and 500 generated scenarios that the checker passes must compile
// with hspcmp, and run in hsp3cl (behind the stand-in header) must print the
// same text, set the same titles and end the same way as `velmora-cli play`
// does for the same keys.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "core/checking/checker.h"
#include "core/files/scenario_file.h"
#include "core/text/cp932.h"
#include "core/text/text.h"
#include "generator/generator.h"
#include "generator/hsp3/hsp3_target.h"
#include "oracle.h"
#include "play/play_script.h"
#include "player/key_names.h"
#include "player/play_session.h"

namespace velmora::hsp3 {
namespace {

namespace oh = ::velmora::hsp3::testing;

// Reads in binary so that the scenario's bytes reach readScenario unchanged. A file that cannot be
// opened gives an empty string, not an error.
std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a run showed, in order: "text …", "title …", and last how it ended;
// one a line.
using Played = std::vector<std::string>;

std::string shownPlayed(const Played& played)
{
    std::string out;
    for (const auto& line : played)
        out += "  " + line + "\n";
    return out;
}

std::string utf8OfCp932(std::string_view bytes)
{
    std::u16string text;
    decodeCp932(bytes, text);
    return toUtf8(text);
}

// hsp3cl's output behind the stand-in header.
Played playedInHsp3(const std::string& output)
{
    // Sorts hsp3cl's lines by their prefix and drops those it does not know. The ending is kept
    // apart and pushed last, so back() of the result is always how the run ended.
    Played played;
    // Output that names no other ending counts as "ended". The "@end" line changes nothing, so it
    // cannot cover a broken jump or an error noted before it, while a later line of the other
    // kinds replaces the earlier ending. For "#Error 12 in …" the number runs from offset 7 to the
    // next space, which gives "error 12".
    std::string ending = "ended";
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // getline cuts at LF and leaves the CR of a CR LF pair. Left in place it would make every
        // text differ from the engine's and "@end" go unrecognised.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Decoded before the prefixes are tested, because the literals with Japanese in them are
        // UTF-8 and hsp3cl prints CP932.
        const auto text = utf8OfCp932(line);
        if (text.starts_with("@text "))
            played.push_back("text " + text.substr(6));
        else if (text.starts_with("@title "))
            played.push_back("title " + text.substr(7));
        else if (text.starts_with("@dialog 行き先のページがありません"))
            ending = "broken jump";
        else if (text == "@outofkeys")
            ending = "out of keys";
        else if (text.starts_with("#Error"))
            ending = "error " + text.substr(7, text.find(' ', 7) - 7);
        else if (text == "@end" && ending == "ended")
            ending = "ended";
    }
    played.push_back(ending);
    return played;
}

// The transcript `velmora-cli play` prints (or the session gives).
Played playedInEngine(const std::vector<std::string>& transcript, const std::string& ending)
{
    // Brings the transcript to the same "text …" and "title …" lines as playedInHsp3 and leaves
    // the other lines out. The prefixes are measured in UTF-8 bytes: "文章: " is two characters of
    // three bytes plus two, so 8 bytes are cut.
    Played played;
    for (const auto& line : transcript) {
        if (line.starts_with("文章: "))
            played.push_back("text " + line.substr(std::string("文章: ").size()));
        else if (line.starts_with("タイトル: "))
            played.push_back("title " + line.substr(std::string("タイトル: ").size()));
    }
    played.push_back(ending);
    return played;
}

std::string endingOf(const player::PlayResult& result)
{
    // These words have to match the endings of playedInHsp3 letter for letter. "limit" has no
    // counterpart there, so a game the session stops for that reason always fails the comparison.
    switch (result.end) {
    case player::PlayEnd::Ended: return "ended";
    case player::PlayEnd::OutOfKeys: return "out of keys";
    case player::PlayEnd::Error:
        // A jump to a page that is not there: HSP 2.x would not start the
        // script (no label, or "*Page?"); the HSP 3 script stops at it.
        if (result.error.hspCode == 8 || result.error.subject.starts_with("*Page"))
            return "broken jump";
        // playedInHsp3 reads its number from the "#Error" line, so both runs must stop with the
        // same error code and not merely both fail.
        return "error " + std::to_string(result.error.hspCode);
    default: return "limit";
    }
}

// The keys file of the stand-in: a key code or YES / NO a line.
std::string keysFile(const std::vector<std::string>& words)
{
    std::string out;
    for (const auto& w : words) {
        // The result is used without a test, so words may hold only names that parseKeyWord knows.
        const auto key = player::parseKeyWord(w);
        out += key->kind == player::KeyWord::Kind::Yes ? "YES"
               : key->kind == player::KeyWord::Kind::No ? "NO"
                                                        : std::to_string(key->code);
        out += "\r\n";
    }
    return out;
}

// Writes the HSP 3 script of pageTexts behind the stand-in header, and the
// keys beside it. False, with the reason, when no script could be made.
::testing::AssertionResult writeGame(const std::vector<std::u16string>& pageTexts, const std::vector<std::string>& keys,
                                   const std::filesystem::path& dir)
{
    std::ostringstream script;
    // Entry 0 of pageTexts is an empty place holder that lets page n stand at index n, so the
    // number of pages is one less than the size: three entries mean two pages.
    const Hsp3Target target(static_cast<int>(pageTexts.size()) - 1);
    const auto result = generateScript(pageTexts, script, nullptr, target);
    if (!result.ok)
        return ::testing::AssertionFailure() << "no HSP 3 script: " << toUtf8(generationFailureDetails(result));
    // The header has to come first in the file, since the game's script is run behind it. Both
    // streams are temporaries that close at the end of their statement, so the files are complete
    // before anyone compiles or runs them. The folder must exist already; ofstream does not create
    // it.
    std::ofstream(dir / "game.hsp", std::ios::binary) << oh::standInBytes() << script.str();
    std::ofstream(dir / "keys.txt", std::ios::binary) << keysFile(keys);
    return ::testing::AssertionSuccess();
}

std::vector<std::u16string> pageTextsOf(const ScenarioData& data)
{
    // ScenarioData keeps page 1 at index 0, while the generator's page texts start at index 1; the
    // empty entry in front makes the shift.
    std::vector<std::u16string> pageTexts{u""};
    pageTexts.insert(pageTexts.end(), data.texts.begin(), data.texts.end());
    return pageTexts;
}

// --- The scenarios authors have: golden cases and examples, played through
// the command line.

struct Scenario {
    // Also the name of the scenario's folder, so it must be unique. The prefixes "case_" and
    // "example_" keep a case and an example of the same name apart.
    std::string name;
    std::filesystem::path file;
};

std::vector<Scenario> shippedScenarios()
{
    std::vector<Scenario> out;
    const std::filesystem::path source(VELMORA_SOURCE_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(source / "tests/generator/cases"))
        out.push_back({"case_" + entry.path().filename().string(), entry.path() / "scenario.ssf"});
    for (const auto& entry : std::filesystem::directory_iterator(source / "examples"))
        if (entry.path().extension() == ".ssf")
            out.push_back({"example_" + entry.path().stem().string(), entry.path()});
    // directory_iterator gives its entries in no fixed order; sorting keeps the order of the runs
    // and of the failure messages the same on every machine.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

std::vector<std::string> cliTranscript(const std::filesystem::path& scenario, const std::string& keys, int& status)
{
    // The single quotes keep the key list, which has spaces in it, one argument. The same quoting
    // means that no path may contain a single quote. Standard error joins the output because
    // cliEnding judges by the last line, whichever stream it came from.
    const std::string command = std::string("'") + VELMORA_CLI + "' play '" + scenario.string() + "' --keys '" + keys +
                                "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    status = pclose(pipe);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string cliEnding(const std::vector<std::string>& transcript)
{
    // One arm is a temporary, so the whole expression is a copy that the reference keeps alive. An
    // empty transcript gives an empty last line and falls through to "unknown: ".
    const auto& last = transcript.empty() ? std::string() : transcript.back();
    if (last.starts_with("終了: ゲームが終わりました"))
        return "ended";
    if (last.find("キーが残っていないので終わります") != std::string::npos)
        return "out of keys";
    if (last.starts_with("エラー:"))
        return last.find("*Page") != std::string::npos || last.find("ラベル") != std::string::npos ? "broken jump"
                                                                                                    : "error";
    // Matches no ending of playedInHsp3, so the comparison fails and the message shows the line
    // that was not understood.
    return "unknown: " + last;
}

TEST(Hsp3Scripts, GoldenCasesAndExamplesCompileAndPlayAsTheyDoInOurEngine)
{
    // Must stand in the test body itself: the skip works by returning from the function it is in,
    // and from a helper the test would simply go on.
    VELMORA_NEED_ORACLE();
    const std::vector<std::string> keys = {"SPACE", "SPACE", "1", "SPACE", "2", "SPACE", "SPACE", "1",
                                           "SPACE", "3",     "SPACE", "SPACE", "2", "SPACE", "SPACE"};
    // The same keys in the form the command line takes, words with single spaces between them; the
    // HSP 3 run gets them through keys.txt.
    std::string keyText;
    for (const auto& k : keys)
        keyText += (keyText.empty() ? "" : " ") + k;
    const auto scenarios = shippedScenarios();
    // Without this a moved or emptied folder would leave nothing to compare and the test would
    // pass.
    ASSERT_GE(scenarios.size(), 5u);
    std::vector<std::filesystem::path> sources;
    for (const auto& s : scenarios) {
        const auto data = readScenario(readBytes(s.file));
        ASSERT_TRUE(data) << s.name;
        const auto dir = oh::freshFolder(s.name);
        ASSERT_TRUE(writeGame(pageTextsOf(*data), keys, dir)) << s.name;
        sources.push_back(dir / "game.hsp");
    }
    const auto compiled = oh::compileAll(sources);
    std::vector<std::filesystem::path> axes;
    for (std::size_t k = 0; k < scenarios.size(); ++k) {
        EXPECT_TRUE(compiled[k].ok) << scenarios[k].name << ":\n" << compiled[k].messages;
        // Added even when the compile failed, because scenarios, sources, compiled, axes and
        // outputs are all matched by the same index.
        axes.push_back(sources[k].parent_path() / "game.ax");
    }
    const auto outputs = oh::runAll(axes);
    for (std::size_t k = 0; k < scenarios.size(); ++k) {
        int status = 0;
        // The command line reads the .ssf file itself, while the HSP 3 script was made from the
        // page texts read above, so the two sides share only the scenario and the keys.
        const auto transcript = cliTranscript(scenarios[k].file, keyText, status);
        const auto got = playedInHsp3(outputs[k]);
        const auto expected = playedInEngine(transcript, cliEnding(transcript));
        EXPECT_TRUE(got == expected) << scenarios[k].name << "\nhsp3cl:\n" << shownPlayed(got) << "velmora-cli play:\n"
                                     << shownPlayed(expected);
    }
}

// A branch to "?" or to a page that is not there compiles, and stops the
// game with its place when it is taken; the other branches play on.
TEST(Hsp3Scripts, AJumpToAMissingPageStopsTheGameNamingItsLine)
{
    VELMORA_NEED_ORACLE();
    const std::vector<std::u16string> pageTexts = {
        u"", u"一\r\n***選択肢X3***\r\n***選択肢：1->?***\r\n***選択肢：2->9***\r\n***選択肢：3->2***",
        u"二\r\n***ページ移動：02***"};
    std::vector<std::filesystem::path> axes;
    for (const char* key : {"1", "2", "3"}) {
        const auto dir = oh::freshFolder(std::string("broken_jump_") + key);
        ASSERT_TRUE(writeGame(pageTexts, {key}, dir));
        const auto compiled = oh::compileAll({dir / "game.hsp"});
        ASSERT_TRUE(compiled[0].ok) << compiled[0].messages;
        axes.push_back(dir / "game.ax");
    }
    const auto outputs = oh::runAll(axes);
    // Takes the first "@dialog" line, or an empty string when there is none. Cutting at LF before
    // decoding is sound because no second byte of a CP932 character has that value.
    const auto message = [](const std::string& output) {
        const auto at = output.find("@dialog");
        return at == std::string::npos ? std::string() : utf8OfCp932(output.substr(at, output.find('\n', at) - at));
    };
    EXPECT_EQ(message(outputs[0]), "@dialog 行き先のページがありません: 1ページ 3行目: 行き先のページ「?」がないため、ゲームを止めます。");
    EXPECT_EQ(message(outputs[1]), "@dialog 行き先のページがありません: 1ページ 4行目: 行き先のページ「9」がないため、ゲームを止めます。");
    EXPECT_EQ(message(outputs[2]), "@dialog 行き先のページがありません: 2ページ 2行目: 行き先のページ「02」がないため、ゲームを止めます。");
    EXPECT_EQ(playedInHsp3(outputs[0]).back(), "broken jump");
}

// --- Generated scenarios.

class ScenarioMaker {
public:
    // The seed fixes the whole series. make() and keys() draw from the same generator, so one draw
    // added or removed anywhere changes everything that comes after it.
    explicit ScenarioMaker(unsigned seed) : rng_(seed) {}

    std::vector<std::u16string> make()
    {
        // Two to six pages.
        const int pages = 2 + below(5);
        std::vector<std::u16string> texts{u""};
        for (int p = 1; p <= pages; ++p)
            texts.push_back(page(p, pages));
        return texts;
    }

    std::vector<std::string> keys()
    {
        // Repeats serve as weights: SPACE comes four times in ten, 1 and 2 twice each, 3 and 4
        // once. A page offers three choices at most, so 4 is never the key of a choice.
        static const char* const Words[] = {"SPACE", "SPACE", "SPACE", "SPACE", "1", "2", "3", "1", "2", "4"};
        std::vector<std::string> out;
        // Runs 12 to 31 rounds. A round that draws ESC adds NO as well, so the list can be longer
        // than the number of rounds.
        for (int k = 12 + below(20); k > 0; --k) {
            if (below(25) == 0) {
                out.push_back("ESC");
                out.push_back("NO");
            } else if (below(30) == 0) {
                out.push_back("F1");
            } else {
                out.push_back(Words[below(10)]);
            }
        }
        return out;
    }

private:
    // Gives 0 to n - 1; n must be above zero. The remainder is taken unsigned, so the result is
    // never negative.
    int below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    template <std::size_t N>
    std::u16string pick(const char16_t* const (&list)[N])
    {
        return list[below(static_cast<int>(N))];
    }
    static std::u16string num(int n) { return decimal(n); }

    std::u16string statement(int p)
    {
        // Several of these depend on working from the left: "D.2=D.2+D.1*2" with D.2 at 1 and D.1
        // at 3 gives 8, where multiplying first would give 7.
        static const char16_t* const Formulas[] = {
            u"D.1=D.1+1", u"D.2=D.2+D.1*2", u"A=A+1", u"Score=1+2*3", u"X.2=X.2+A-1", u"得点=得点+5",
            u"D.3=D.1=1", u"A=A*2-D.2", u"Str T:T=T+A", u"D.4=0<A<10", u"A++", u"D.5-=2+1", u"T=T+D.1",
            u"StrLen N,T", u"StrMid M,T,0,1", u"If A>2 :D.1=D.1+10", u"D.(A\\4)=7", u"Score=Score\\7+D.2", u"Int T",
        };
        // Text that is easily spoiled on the way into a script: commas, an empty line, full-width
        // characters, and 表 and ソ, whose second CP932 byte is the backslash.
        static const char16_t* const Lines[] = {
            u"むかしむかし、あるところに", u"abc, def", u"「はい」と言った。", u"表示とソフト", u"", u"１２３　全角",
        };
        // Four values in sixteen give a formula. The default takes 14 and 15, so two in sixteen
        // give plain text; a new case must keep to numbers below 16 or raise that bound.
        switch (below(16)) {
        case 0: case 1: case 2: case 3: return u"***計算：" + pick(Formulas) + u"***";
        case 4: return u"***一時停止***";
        case 5: return u"***擬似改ページ***";
        case 6: return u"***文章表示速度：" + num(below(3) * 10) + u"***";
        case 7: return u"***タイトル：第" + num(p) + u"章***";
        case 8: return below(2) ? u"***文字色：赤***" : u"***背景色：灰***";
        case 9: return below(2) ? u"***背景画像：forest.bmp；640X480***"
                                : u"***背景画像：room.bmp；320X240；効果" + num(1 + below(4)) + (below(2) ? u"B" : u"") + u"***";
        case 10: return u"***キャラクター：mio.bmp；100X50；120X200***";
        // The second draw happens only when the first gives 0, so the sound effect comes half the
        // time and the other two a quarter each.
        case 11: return below(2) ? u"***効果音：bird.wav***" : below(2) ? u"***BGM：morning.mid***" : u"***演奏中止***";
        case 12: return below(2) ? u"***クイックセーブON1：quick1***" : u"***クイックセーブOFF1***";
        case 13: return below(2) ? u"***セーブ：save1***" : u"***ロード：save1***";
        default: return pick(Lines) + (below(2) ? num(p) : u"");
        }
    }

    std::u16string condition()
    {
        // "1+2*3=9" holds only when worked from the left, as (1+2)*3; with multiplication first it
        // would be 7=9 and the block would be passed over.
        static const char16_t* const Conditions[] = {
            u"(D.1=1)", u"D.2>1", u"A=>3", u"(A>1) And (D.1=<2)", u"1+2*3=9", u"0<A<10", u"Score!9",
            u"T=0", u"T!1", u"N>0", u"D.1+D.2>2", u"X.2=<0", u"M=1",
        };
        return pick(Conditions);
    }

    std::u16string page(int p, int pages)
    {
        std::u16string t = u"第" + num(p) + u"ページ";
        for (int k = 2 + below(6); k > 0; --k) {
            t += u"\r\n";
            // A block is opened and closed within one round, so conditions are never nested and
            // never left open at the end of a page.
            if (below(6) == 0) {
                t += u"***条件開始：" + condition() + u"***\r\n" + statement(p);
                if (below(2))
                    t += u"\r\n" + statement(p);
                t += u"\r\n***条件終了***";
            } else {
                t += statement(p);
            }
        }
        t += u"\r\n";
        // On any page but the last, 0 ends the game, 1 and 2 wait for a key and jump, and 3 to 7
        // offer choices. The last page always ends, and destinations are drawn from 1 to pages, so
        // no jump leads to a missing page.
        const int ending = below(8);
        if (ending == 0 || p == pages)
            return t + u"***終了***";
        // A page that moves on waits for a key first, so that no scenario
        // goes round its pages for ever without asking for one.
        if (ending < 3)
            return t + u"***一時停止***\r\n***ページ移動：" + num(1 + below(pages)) + u"***";
        const int choices = 1 + below(3);
        t += u"***選択肢X" + num(choices) + u"***";
        for (int key = 1; key <= choices; ++key)
            t += u"\r\n***選択肢：" + num(key) + u"->" + num(1 + below(pages)) + u"***";
        return t;
    }

    std::mt19937 rng_;
};

bool checkerClean(const std::vector<std::u16string>& pageTexts)
{
    // One empty entry name for each page, not counting the place holder at index 0. Only errors
    // refuse a scenario; findings of lower severity let it through.
    const std::vector<std::u16string> entries(pageTexts.size() - 1);
    for (const auto& f : checkScenarioFindings(pageTexts, entries))
        if (f.diagnostic.severity == Severity::Error)
            return false;
    return true;
}

TEST(Hsp3Scripts, GeneratedScenariosCompileAndPlayAsInOurEngine)
{
    VELMORA_NEED_ORACLE();
    constexpr int Wanted = 500;
    ScenarioMaker maker(20270105);
    struct Game {
        std::vector<std::u16string> pageTexts;
        std::vector<std::string> keys;
        std::filesystem::path dir;
    };
    std::vector<Game> games;
    int refused = 0;
    // At most 2000 attempts for 500 games. If a change made the checker refuse most scenarios, the
    // loop would still end, and the count asserted after it would fail with the number refused.
    for (int attempt = 0; static_cast<int>(games.size()) < Wanted && attempt < 4 * Wanted; ++attempt) {
        // Braces evaluate their members from left to right, so the pages are drawn before the keys
        // in every build.
        Game g{maker.make(), maker.keys(), {}};
        if (!checkerClean(g.pageTexts)) {
            ++refused;
            continue;
        }
        // Numbered by games kept, not by attempts, so the folders run from 0 to 499 without gaps.
        g.dir = oh::freshFolder("generated/" + std::to_string(games.size()));
        ASSERT_TRUE(writeGame(g.pageTexts, g.keys, g.dir)) << toUtf8(g.pageTexts[1]);
        games.push_back(std::move(g));
    }
    ASSERT_EQ(static_cast<int>(games.size()), Wanted) << refused << " generated scenarios had checker errors";

    std::vector<std::filesystem::path> sources;
    for (const auto& g : games)
        sources.push_back(g.dir / "game.hsp");
    const auto compiled = oh::compileAll(sources);
    std::vector<std::filesystem::path> axes;
    int compiledCount = 0;
    for (std::size_t k = 0; k < games.size(); ++k) {
        EXPECT_TRUE(compiled[k].ok) << games[k].dir << ":\n" << compiled[k].messages;
        compiledCount += compiled[k].ok;
        axes.push_back(games[k].dir / "game.ax");
    }
    const auto outputs = oh::runAll(axes);
    int same = 0;
    for (std::size_t k = 0; k < games.size(); ++k) {
        auto pageTexts = games[k].pageTexts;
        const auto script = buildPlayScript(pageTexts);
        ASSERT_TRUE(script.generation.ok);
        std::vector<player::KeyWord> keys;
        // The same words that keysFile turned into key codes, so both runs get the same keys.
        for (const auto& w : games[k].keys)
            keys.push_back(*player::parseKeyWord(w));
        // The session is handed a plain pointer into script, which therefore has to outlive it.
        player::PlaySession session(script.program, script.lines.get(), player::PlayOptions{1, keys});
        session.host().setDrawing(false);
        // The pictures the scenarios name are the examples'.
        session.host().setGameFolder(std::filesystem::path(VELMORA_SOURCE_DIR) / "examples");
        const auto result = session.run();
        std::vector<std::string> transcript;
        for (const auto& line : result.transcript)
            transcript.push_back(toUtf8(line));
        const auto expected = playedInEngine(transcript, endingOf(result));
        const auto got = playedInHsp3(outputs[k]);
        EXPECT_TRUE(got == expected) << games[k].dir << "\nhsp3cl:\n" << shownPlayed(got) << "our engine:\n"
                                     << shownPlayed(expected);
        same += got == expected;
    }
    // Mismatches above are EXPECTs and do not leave the loop, so the figures are printed for a run
    // with differences too.
    std::cout << "[ figures  ] " << games.size() << " generated scenarios (" << refused
              << " more had checker errors): " << compiledCount << " compiled with hspcmp, " << same
              << " played the same in hsp3cl as in our engine\n";
}

} // namespace
} // namespace velmora::hsp3
