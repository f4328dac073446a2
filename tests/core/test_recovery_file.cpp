// Recovery files: what an editor writes while the author works comes back
// exactly, and anything but a whole file is not taken.
#include "core/files/recovery_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// OnlyAWholeFileIsTaken searches the written bytes for "pages: 3", "changed: 1766239200" and the
// "text 0" of the empty last page. Changing the time, the number of pages or that empty text here
// means changing its cases too.
RecoveryRecord sample()
{
    RecoveryRecord record;
    record.originalPath = u"/home/作者/シナリオ/第一章.ssf";
    record.changedAt = 1766239200;
    record.currentPage = 2;
    // What a scenario file cannot hold is kept too: quotes, characters
    // outside code page 932, lone line breaks, an empty page.
    record.data = {{u"1:序章", u"2:\"引用\"", u"3:"},
                   {u"こんにちは\r\n***一時停止***\r\n", u"He said \"hi\" — \U0001F600\nend\r", u""}};
    return record;
}

// Compares field by field with EXPECT, so one mismatch does not hide the next. A field added to
// RecoveryRecord needs a line here, or its loss goes unnoticed.
void expectSame(const RecoveryRecord& a, const RecoveryRecord& b)
{
    EXPECT_EQ(a.originalPath, b.originalPath);
    EXPECT_EQ(a.changedAt, b.changedAt);
    EXPECT_EQ(a.currentPage, b.currentPage);
    EXPECT_EQ(a.data.entries, b.data.entries);
    EXPECT_EQ(a.data.texts, b.data.texts);
}

TEST(RecoveryFile, RoundTripsEveryCharacter)
{
    const RecoveryRecord record = sample();
    const auto back = readRecovery(writeRecovery(record));
    ASSERT_TRUE(back.has_value());
    expectSame(*back, record);

    // The smallest record: no path, one page with an empty text, and the time and current page
    // left at their defaults.
    RecoveryRecord untitled;
    untitled.data = {{u"1:"}, {u""}};
    const auto empty = readRecovery(writeRecovery(untitled));
    ASSERT_TRUE(empty.has_value());
    expectSame(*empty, untitled);
}

TEST(RecoveryFile, OnlyAWholeFileIsTaken)
{
    const std::string bytes = writeRecovery(sample());
    // Cut at every length: never taken, never a crash.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(readRecovery(std::string_view(bytes).substr(0, n)).has_value()) << n;
    // One damage to a good file: the first occurrence of `from` is replaced by `to`, and the
    // result must be refused.
    struct Case {
        const char* what;
        std::string from;
        std::string to;
    };
    const std::vector<Case> cases = {
        {"another format", "Velmora recovery 1", "Velmora recovery 2"},
        {"no page count", "pages: 3\n", ""},
        {"a page count beyond the pages", "pages: 3", "pages: 4"},
        {"a field longer than the file says", "text 0\n", "text 1\n"},
        {"a time that is no number", "changed: 1766239200", "changed: soon"},
        {"something after the end", "end\n", "end\nmore"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string changed = bytes;
        // A miss would make replace() throw, so the case stops here if the written format no
        // longer holds `from`. The "end" inside the sample text is followed by \r, so "end\n" does
        // not match there.
        const auto at = changed.find(c.from);
        ASSERT_NE(at, std::string::npos);
        changed.replace(at, c.from.size(), c.to);
        EXPECT_FALSE(readRecovery(changed).has_value());
    }
    // A key a later version adds is passed over.
    std::string later = bytes;
    // The unknown key goes in before the page count, among the keys the reader does know.
    later.insert(later.find("pages:"), "zoom: 2\n");
    EXPECT_TRUE(readRecovery(later).has_value());
}

TEST(RecoveryFile, NamesTellTheOwnerAndTheScenario)
{
    EXPECT_EQ(recoveryFileName("4242-17", u"/a/b/第一章.ssf"), fs::path(u"4242-17~第一章.recovery"));
    EXPECT_EQ(recoveryFileName("4242-17", u""), fs::path("4242-17~untitled.recovery"));
    EXPECT_EQ(recoveryFileOwner(fs::path(u"/x/recovery/4242-17~第一章.recovery")), "4242-17");
    // The owner ends at the first "~", so a scenario name may hold further ones.
    EXPECT_EQ(recoveryFileOwner("4242-17~a~b.recovery"), "4242-17");
    // In turn: another extension, an empty owner, a letter in the owner, no "~", and a temporary
    // name with a leading dot and a suffix after the extension. Each yields an empty owner.
    for (const char* name : {"4242-17~a.ssf", "~a.recovery", "42x~a.recovery", "4242.recovery", ".4242~a.recovery.tmp-1"})
        EXPECT_EQ(recoveryFileOwner(name), "") << name;
}

TEST(RecoveryFile, WrittenAndReadOnDisk)
{
    // The random suffix keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("velmora-recovery-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const fs::path path = dir / recoveryFileName("1-1", u"/a/x.ssf");
    std::string error;
    ASSERT_TRUE(writeRecoveryFile(sample(), path, &error)) << error;
    const auto back = readRecoveryFile(path);
    ASSERT_TRUE(back.has_value());
    expectSame(*back, sample());
    EXPECT_FALSE(readRecoveryFile(dir / "missing.recovery").has_value());
    // The parent folder does not exist and writing must not create it: the call fails and fills
    // `error`.
    EXPECT_FALSE(writeRecoveryFile(sample(), dir / "no-such-folder" / "x.recovery", &error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(dir);
}

} // namespace
} // namespace velmora
