// Compiling grows with the script, not with its square: a script eight times
// longer (eight times the labels, each referenced from everywhere) takes
// about eight times as long (11x measured; caches make it a little more). The
// figure is the processor time of this thread, the least of several runs of
// each size taken in turn, which a busy machine disturbs least; a search
// through all label names per reference made the ratio 46.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <string>

#include "player/script_compiler.h"
#include "player/script_program.h"

using namespace velmora::player;

namespace {

// pages blocks in the shape the generator writes: a label, text, a choice
// between two pages far away, a jump back to the start.
std::string labelHeavyScript(int pages)
{
    std::string s = "GoTo *Page1\n";
    for (int p = 1; p <= pages; ++p) {
        const std::string n = std::to_string(p);
        s += "*Page" + n + "\n        Print \"page " + n + "\"\n";
        s += "        If GoPage=1 :GoSub *ClearPage:GoTo *Page" + std::to_string((p * 7) % pages + 1) + "\n";
        s += "        If GoPage=2 :GoSub *ClearPage:GoTo *Page" + std::to_string((p * 13) % pages + 1) + "\n";
        s += "        GoTo *Page" + std::to_string(pages - p + 1) + "\n        END\n";
    }
    return s + "*ClearPage\n        Return\n";
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The time of one compile, from as many in a row as fill a tenth of a
// second: a thread's clock may tick in steps of 15 ms (Windows).
double compileSeconds(const std::string& script)
{
    const double start = threadSeconds();
    int compiles = 0;
    double seconds = 0;
    do {
        auto program = compileScript(script);
        EXPECT_TRUE(program->problems.empty());
        ++compiles;
        seconds = threadSeconds() - start;
    } while (seconds < 0.1);
    return seconds / compiles;
}

TEST(CompileGrowth, EightTimesTheScriptTakesAboutEightTimesAsLong)
{
    const std::string small = labelHeavyScript(1000);
    const std::string large = labelHeavyScript(8000);
    compileSeconds(small);   // warms the allocator and the caches
    double smallBest = 1e9, largeBest = 1e9;
    for (int run = 0; run < 7; ++run) {
        smallBest = std::min(smallBest, compileSeconds(small));
        largeBest = std::min(largeBest, compileSeconds(large));
    }
    const double ratio = largeBest / smallBest;
    EXPECT_LT(ratio, 32.0) << "compile time grew " << ratio << "x for 8x the script";
}

TEST(CompileGrowth, LabelsAreFoundByName)
{
    auto program = compileScript(labelHeavyScript(50));
    for (int p : {1, 25, 50}) {
        const int label = program->findLabel("page" + std::to_string(p));
        ASSERT_GE(label, 0);
        EXPECT_EQ(program->labelPage[label], p);
        EXPECT_GE(program->labelStmt[label], 0);
    }
    EXPECT_EQ(program->findLabel("page51"), -1);
}

// What is written is compiled in any cut, on a thread of its own or on the
// writer's: the same program as the bytes compiled at once.
TEST(CompileAsWritten, GivesTheSameProgramWhateverTheChunks)
{
    const std::string script = "a=1\r\nIf a=1 :b=\"x\\\"y\":GoTo *L\r\nb=2\r\n*L\r\nc=b\r\nd=3";
    auto whole = compileScript(script);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{7}, script.size()}) {
        auto writeInChunks = [&](std::ostream& out) {
            for (std::size_t at = 0; at < script.size(); at += chunk)
                out.write(script.data() + at, static_cast<std::streamsize>(std::min(chunk, script.size() - at)));
        };
        for (auto streamed : {compileAsWritten(writeInChunks), compileAsWrittenHere(writeInChunks)}) {
            ASSERT_EQ(streamed->stmts.size(), whole->stmts.size()) << chunk;
            EXPECT_EQ(streamed->lineCount, whole->lineCount) << chunk;
            EXPECT_EQ(streamed->lineStart, whole->lineStart) << chunk;
            for (std::size_t k = 0; k < whole->stmts.size(); ++k) {
                EXPECT_EQ(streamed->stmts[k].kind, whole->stmts[k].kind) << chunk << " " << k;
                EXPECT_EQ(streamed->lineOf(static_cast<int>(k)), whole->lineOf(static_cast<int>(k))) << chunk << " " << k;
                EXPECT_EQ(streamed->stmts[k].target, whole->stmts[k].target) << chunk << " " << k;
            }
            EXPECT_EQ(streamed->stmts[2].expr()->first.strValue(), "x\"y") << chunk;
        }
    }
}

// Lines cut by the ends of many chunks come out whole either way.
TEST(CompileAsWritten, LongScriptsAcrossManyChunks)
{
    std::string script;
    for (int n = 0; n < 40000; ++n)
        script += "*L" + std::to_string(n) + "\r\n        a=" + std::to_string(n) + ":Print \"line " + std::to_string(n) + "\"\r\n";
    auto whole = compileScript(script);
    auto write = [&](std::ostream& out) { out << script; };
    for (auto streamed : {compileAsWritten(write), compileAsWrittenHere(write)}) {
        EXPECT_TRUE(streamed->problems.empty());
        EXPECT_EQ(streamed->lineStart, whole->lineStart);
        EXPECT_EQ(streamed->strings.bytesKept(), whole->strings.bytesKept());
        EXPECT_EQ(streamed->findLabel("l39999"), whole->findLabel("l39999"));
    }
}

// What the writer throws reaches the caller once the writer has stopped,
// after more was written than the chunks that may wait at a time.
TEST(CompileAsWritten, ThrowsWhatTheWriterThrew)
{
    std::size_t written = 0;
    EXPECT_THROW(compileAsWritten([&](std::ostream& out) {
                     for (; written < 100000; ++written)
                         out << "        Print \"line " << written << "\"\n";
                     throw std::runtime_error("generation failed");
                 }),
                 std::runtime_error);
    EXPECT_EQ(written, 100000u);
}

// String literals keep their bytes whether or not they needed decoding.
TEST(StringLiterals, BytesAsWritten)
{
    struct Case {
        std::string line, bytes;
    };
    const Case cases[] = {
        {"s=\"abc\"", "abc"},
        {"s=\"a\\nb\\\"c\"", "a\r\nb\"c"},
        {"s=\"abc", "abc"},                        // no closing quote: to the end of the line
        {"s=\"\x82\"", "\x82\""},                // the quote is the second byte of a character
        {"s=\"\x82\\\"", "\x82\\"},             // so is the backslash
        {"s=\"\x82\x9F\"", "\x82\x9F"},          // a second byte that could lead one: the quote closes
        {"s=\"\x82\x9F\x81\"x\"", "\x82\x9F\x81\"x"},  // a lead byte before the quote takes it
        {"s=\"\x83\\\x82\xA0\"", "\x83\\\x82\xA0"},   // a backslash that ends a character, then text
        {"s=\"a\\tb\"", "a\tb"},
        {"s=\"\"", ""},
    };
    for (const Case& c : cases) {
        auto program = compileScript(c.line + "\n");
        ASSERT_EQ(program->stmts.size(), 1u) << c.line;
        EXPECT_EQ(program->stmts[0].expr()->first.strValue(), c.bytes) << c.line;
    }
}

} // namespace
