/*
 * Turns the origins that generateScript collects, one per script line, into tab-separated rows, or
 * looks up a single one. An entry's index plus one is its script line number, so entries without a
 * page are left out of the rows but still count. The file writers open, write and commit in that
 * order, and a failed step returns before the commit.
 */
#include "generator/script_line_table.h"

#include <charconv>

#include "core/files/atomic_file.h"
#include "generator/generation_messages.h"

namespace velmora {

namespace {

void appendNumber(std::string& out, long long value)
{
    // Holds the longest long long, a sign and 19 digits, so to_chars cannot run out of room and
    // its error code is not read.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

} // namespace

bool writeScriptLineTable(const ScriptLineTable& table, std::ostream& out)
{
    std::string chunk;
    chunk.reserve(64 * 1024);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& origin = table[i];
        if (origin.page <= 0)
            continue;
        // Index 9 with origin {2, 5} gives 10, 2 and 5.
        appendNumber(chunk, static_cast<long long>(i) + 1);
        chunk += '\t';
        appendNumber(chunk, origin.page);
        chunk += '\t';
        appendNumber(chunk, origin.line);
        chunk += '\n';
        // The 4 KB between this mark and the reserved size take the row that crosses it, so the
        // chunk does not reallocate.
        if (chunk.size() >= 60 * 1024) {
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            chunk.clear();
        }
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    out.flush();
    return static_cast<bool>(out);
}

bool writeScriptLineTableFile(const ScriptLineTable& table, const std::filesystem::path& path, std::string* reason)
{
    AtomicFile file(path);
    const bool ok = file.open() && writeScriptLineTable(table, file.stream()) && file.commit();
    if (!ok && reason)
        *reason = file.error();
    return ok;
}

GenerationResult writeScriptAndLineTableFiles(const std::vector<std::u16string>& pageTexts,
                                              const std::filesystem::path& scriptPath,
                                              const std::filesystem::path& tablePath, const ScriptTarget& target)
{
    AtomicFile script(scriptPath);
    AtomicFile table(tablePath);
    if (!script.open())
        return fileFailure(script, generation_messages::cannotCreateScript(script.reason()));
    if (!table.open())
        return fileFailure(table, generation_messages::cannotWriteLineTable(table.reason()));
    ScriptLineTable lines;
    auto result = generateScript(pageTexts, script.stream(), &lines, target);
    script.check();   // picks up the reason of a failed write
    // Only a write fault belongs to the script file; other failures, such as a character CP932
    // cannot hold, go back as generation reported them.
    if (!result.ok)
        return isWriteFault(result) ? fileFailure(script, generation_messages::cannotWriteScript(script.reason()))
                                    : result;
    if (!writeScriptLineTable(lines, table.stream()) || !table.prepare())
        return fileFailure(table, generation_messages::cannotWriteLineTable(table.reason()));
    AtomicFile* const both[] = {&script, &table};
    if (!commitTogether(both)) {
        // With no error on the script, the table is the one to name.
        const AtomicFile& failed = script.error().empty() ? table : script;
        return fileFailure(failed, &failed == &script ? generation_messages::cannotWriteScript(failed.reason())
                                                      : generation_messages::cannotWriteLineTable(failed.reason()));
    }
    return result;
}

} // namespace velmora

namespace velmora {

namespace {

// Counts bytes and drops them: only the table is wanted.
class DiscardBuffer : public std::streambuf {
protected:
    // A plain return of c could equal end-of-file, which the stream would take as a failed write.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

} // namespace

ScriptLineOrigin originOfScriptLine(const std::vector<std::u16string>& pageTexts, long scriptLine)
{
    DiscardBuffer discard;
    std::ostream out(&discard);
    ScriptLineTable table;
    // The result is not needed: after a failure the table still holds the lines finished before
    // it.
    generateScript(pageTexts, out, &table);
    if (scriptLine < 1 || scriptLine > static_cast<long>(table.size()))
        return {};
    return table[static_cast<std::size_t>(scriptLine - 1)];
}

} // namespace velmora
