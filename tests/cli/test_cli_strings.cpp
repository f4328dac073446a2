// velmora-cli strings: the PO file it writes passes gettext's own checks, and
// a file that gettext's tools have rewritten is updated as msgmerge would.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cli_runner.h"
#include "core/text/text.h"
#include "core/translation/po_reader.h"

namespace velmora {
namespace {

using testing::readBytes;
using testing::scenarioBytes;
using testing::writeBytes;

// Writes small scenarios into a scratch folder, runs the strings command on them and judges the PO
// files it leaves. msgfmt decides whether a file is valid; msgmerge, given the same old file and a
// fresh template, supplies the answer that the command's own update has to equal entry by entry.
// The tests write game.ssf anew between steps, so a run sees the pages written last, and the
// catalogues are read back only after both merges are done.
class StringsTest : public testing::CliScratchTest {
protected:
    // Runs a gettext tool in the scratch folder; its exit code.
    int gettext(const std::string& command)
    {
#ifdef _WIN32
        ADD_FAILURE() << "gettext's tools are not run on Windows";
        return -1;
#else
        const std::string line = "cd " + testing::shellQuote(dir_.string()) + " && " + command + " 2>gettext-err";
        const int status = std::system(line.c_str());
        const auto err = readBytes(dir_ / "gettext-err");
        // Anything on stderr fails the test even when the tool exits with 0, so a mere warning
        // from msgfmt counts as well.
        EXPECT_TRUE(err.empty()) << command << ": " << err;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    }

    po::Catalog catalogOf(const std::string& file)
    {
        auto read = po::readCatalog(readBytes(dir_ / file));
        EXPECT_TRUE(read.catalog) << file << ":" << read.errorLine << ": " << toUtf8(read.errorMessage);
        return read.catalog.value_or(po::Catalog{});
    }

    void writeScenario(const std::vector<std::u16string>& pages)
    {
        writeBytes(dir_ / "game.ssf", scenarioBytes(pages));
    }
};

// Compares the msgid alone, so of two entries that differ only in context the first is returned.
// The pointer leads into catalog and is null when the id is absent.
const po::Entry* find(const po::Catalog& catalog, std::u16string_view id)
{
    for (const auto& entry : catalog.entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

TEST_F(StringsTest, WritesAFileMsgfmtPasses)
{
#ifdef _WIN32
    GTEST_SKIP() << "gettext's tools are not run on Windows";
#endif
    writeScenario({u"***タイトル：旅立ち\\の朝***\r\n本文の\t行\\n。\r\n***一時停止***\r\n本文の\t行\\n。",
                   u"￥1000 払った。\r\n***選択肢X2***\r\n１．はい\r\n２．いいえ\r\n***選択肢：1->1***"});
    const auto r = run({"strings", "game.ssf"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The body line stands at 1:2 and 1:4 but makes one entry; with the title, the ￥ line and the
    // two choices that gives 5.
    EXPECT_NE(r.err.find("5 件 (翻訳済み 0、要確認 0、未翻訳 5)、廃止 0 件"), std::string::npos) << r.err;
    EXPECT_EQ(gettext("msgfmt -c -o /dev/null game.po"), 0);
    const auto text = readBytes(dir_ / "game.po");
    // The scenario holds a real tab, and a literal backslash followed by n. Unless the backslash
    // is doubled in the PO file, reading it back would give a line break.
    EXPECT_NE(text.find("#: 1:2 1:4\nmsgid \"本文の\\t行\\\\n。\"\nmsgstr \"\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("msgctxt \"タイトル\"\nmsgid \"旅立ち\\\\の朝\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Language: en\\n\""), std::string::npos);
}

TEST_F(StringsTest, UpdatesAFileGettextRewroteAsMsgmergeDoes)
{
#ifdef _WIN32
    GTEST_SKIP() << "gettext's tools are not run on Windows";
#endif
    writeScenario({u"森の奥で、古い地図を見つけた。\r\n町はにぎやかだった。\r\n消えてしまう行です。",
                   u"***タイトル：第一章***\r\nとても長い行なので msgcat が折り返すはずの、ずっと続いていく一行の文章です。"});
    ASSERT_EQ(run({"strings", "game.ssf", "-o", "ja.po", "--language", "zh_TW"}).exitCode, 0);
    // Translated by gettext's msgen and rewrapped narrow by msgcat, as an
    // editor or a tool may leave it.
    ASSERT_EQ(gettext("msgen ja.po | msgcat --width=30 -o en.po -"), 0);
    ASSERT_NE(readBytes(dir_ / "en.po").find("\"折り返す"), std::string::npos);   // wrapped indeed

    // Pages moved and a line edited, a line gone, a line added.
    writeScenario({u"***タイトル：第一章***\r\nとても長い行なので msgcat が折り返すはずの、ずっと続いていく一行の文章です。",
                   u"森の奥で、新しい地図を見つけた。\r\n町はにぎやかだった。\r\nまったく別の行"});
    ASSERT_EQ(run({"strings", "game.ssf", "-o", "new.pot"}).exitCode, 0);
    ASSERT_EQ(gettext("msgmerge --previous -q en.po new.pot -o merged-by-gettext.po"), 0);
    // Both merges must start from the same en.po. The copy also means that -o names an existing
    // file, which the command then updates.
    std::filesystem::copy_file(dir_ / "en.po", dir_ / "ours.po");
    const auto r = run({"strings", "game.ssf", "-o", "ours.po"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The title, the long line and 町はにぎやかだった。 are unchanged (3 translated), 古い became 新しい (1
    // fuzzy) and まったく別の行 is new (1 untranslated). The vanished line is obsolete and counted
    // outside the 5.
    EXPECT_NE(r.err.find("5 件 (翻訳済み 3、要確認 1、未翻訳 1)、廃止 1 件"), std::string::npos) << r.err;
    EXPECT_EQ(gettext("msgfmt -c -o /dev/null ours.po"), 0);

    const auto ours = catalogOf("ours.po");
    const auto theirs = catalogOf("merged-by-gettext.po");
    // Entries are compared by index, so their order counts too; unequal sizes have to stop the
    // test before either list is read past its end.
    ASSERT_EQ(ours.entries.size(), theirs.entries.size());
    for (std::size_t i = 0; i < ours.entries.size(); ++i) {
        const auto& a = ours.entries[i];
        const auto& b = theirs.entries[i];
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.context, b.context);
        EXPECT_EQ(a.translations, b.translations) << toUtf8(a.id);
        EXPECT_EQ(a.fuzzy(), b.fuzzy()) << toUtf8(a.id);
        EXPECT_EQ(a.previousId, b.previousId) << toUtf8(a.id);
        EXPECT_EQ(a.obsolete, b.obsolete) << toUtf8(a.id);
        EXPECT_EQ(a.references, b.references) << toUtf8(a.id);
    }
    // The update was run without --language, so zh_TW has to survive from the header already in
    // the file.
    EXPECT_EQ(ours.headerField(u"Language"), u"zh_TW");
    const auto* edited = find(ours, u"森の奥で、新しい地図を見つけた。");
    ASSERT_TRUE(edited);
    EXPECT_TRUE(edited->fuzzy());
    EXPECT_TRUE(find(ours, u"消えてしまう行です。")->obsolete);
}

TEST_F(StringsTest, AFileItCannotReadIsLeftAsItWas)
{
    writeScenario({u"本文"});
    const std::string broken = "msgid \"a\"\nmsgstr \"b\n";
    writeBytes(dir_ / "game.po", broken);
    const auto r = run({"strings", "game.ssf"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(testing::lineCount(r.err), 1);
    EXPECT_NE(r.err.find("game.po: 2行目"), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(dir_ / "game.po"), broken);

    for (const auto& args : std::vector<std::vector<std::string>>{{"strings", "game.ssf", "--language", "e n"},
                                                                  {"strings", "game.ssf", "-o"},
                                                                  {"strings"}}) {
        const auto usage = run(args);
        EXPECT_EQ(usage.exitCode, 2) << usage.err;
        EXPECT_EQ(testing::lineCount(usage.err), 1) << usage.err;
    }
}

} // namespace
} // namespace velmora
