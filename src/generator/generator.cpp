#include "generator/generator.h"

#include "core/atomic_file.h"
#include "core/command_markup.h"
#include "generator/decimal_text.h"
#include "generator/dispatch.h"
#include "generator/generation_messages.h"
#include "generator/line_prefix.h"
#include "generator/page_lines.h"
#include "generator/prelude.h"
#include "generator/script_writer.h"

namespace velmora {

std::u16string_view pageLine(std::u16string_view text, int number)
{
    PageLines lines(text);
    std::u16string_view line;
    for (int n = 1; lines.next(line); ++n)
        if (n == number)
            return line;
    return {};
}

namespace {

// Writes one page block after the page label; shared state lives here for the
// length of one run.
class PageBlockWriter {
public:
    explicit PageBlockWriter(ScriptWriter& writer) : writer_(writer) { escaped_.reserve(1024); }

    // Writes the lines of page p. False at the first line that fails; the
    // result then says where and why.
    bool writePage(int page, std::u16string_view text, GenerationResult& result);

private:
    bool writeLine(std::u16string_view line, bool hasDoubleQuote);
    void writeTextLine(std::u16string_view line, bool hasDoubleQuote);

    ScriptWriter& writer_;
    LinePrefix prefix_;
    std::u16string escaped_;   // reused for text lines that hold a double quote
};

bool PageBlockWriter::writePage(int page, std::u16string_view text, GenerationResult& result)
{
    writer_.setOrigin(0, 0);
    if (page > 1)
        writer_.writeLine({u"        END"});
    writer_.writeLine({u"*Page", DecimalText(static_cast<unsigned long>(page))});
    prefix_.setPlain();

    result.lastPage = page;
    result.lastPageLineCount = 0;
    PageLines lines(text);
    std::u16string_view line;
    bool hasDoubleQuote = false;
    while (lines.next(line, hasDoubleQuote)) {
        writer_.setOrigin(page, ++result.lastPageLineCount);
        if (!writeLine(line, hasDoubleQuote)) {
            // Lines still pending come first: a character in them that CP932
            // cannot hold is the earlier fault and is the one to report.
            if (!writer_.finish())
                return false;
            result.ok = false;
            result.error.page = page;
            result.error.line = result.lastPageLineCount;
            result.error.message = generation_messages::commandLineTooShort(line);
            result.commandLine.assign(line);
            return false;
        }
        if (!writer_.flushIfFull())
            return false;
    }
    return true;
}

bool PageBlockWriter::writeLine(std::u16string_view line, bool hasDoubleQuote)
{
    if (line.empty()) {
        writer_.writeLine({prefix_.text(), u"Print \" \""});
        return true;
    }
    if (!markup::isCommandLine(line)) {
        writeTextLine(line, hasDoubleQuote);
        return true;
    }
    return translateCommandLine(line, prefix_, writer_) == TranslateResult::Written;
}

// A double quote would end the HSP string early and break the statement; HSP
// reads \" inside a string as one double quote. Backslashes stay as typed.
void PageBlockWriter::writeTextLine(std::u16string_view line, bool hasDoubleQuote)
{
    if (!hasDoubleQuote) {
        writer_.writeLine({prefix_.text(), u"Print \"", line, u"\""});
        return;
    }
    escaped_.clear();
    for (const char16_t c : line) {
        if (c == u'"')
            escaped_.push_back(u'\\');
        escaped_.push_back(c);
    }
    writer_.writeLine({prefix_.text(), u"Print \"", escaped_, u"\""});
}

// Fills result from the writer's fault (an unmappable character or a failed
// write) found at a flush.
void reportWriterFault(const ScriptWriter& writer, const std::vector<std::u16string>& pageTexts,
                       GenerationResult& result)
{
    result.ok = false;
    if (writer.fault() != ScriptWriter::Fault::Unmappable) {
        result.error.message = generation_messages::cannotWriteScript();
        return;
    }
    const auto origin = writer.faultOrigin();
    result.character = writer.faultCharacter();
    result.error.page = origin.page;
    result.error.line = origin.line;
    result.error.message = generation_messages::unmappableCharacter(result.character);
    if (origin.page > 0 && static_cast<std::size_t>(origin.page) < pageTexts.size()) {
        result.lastPage = origin.page;
        result.commandLine.assign(pageLine(pageTexts[origin.page], origin.line));
        // The column of the character's first appearance in its scenario line.
        const auto& line = result.commandLine;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const bool pair = i + 1 < line.size() && line[i] >= 0xD800 && line[i] < 0xDC00 && line[i + 1] >= 0xDC00 &&
                              line[i + 1] < 0xE000;
            const char32_t c = pair ? 0x10000 + ((line[i] - 0xD800) << 10) + (line[i + 1] - 0xDC00) : line[i];
            if (c == result.character) {
                result.error.column = static_cast<int>(i) + 1;
                result.error.endColumn = static_cast<int>(i) + (pair ? 3 : 2);
                break;
            }
            if (pair)
                ++i;
        }
    }
}

} // namespace

GenerationResult generateScript(const std::vector<std::u16string>& pageTexts, std::ostream& out,
                                ScriptLineTable* lines)
{
    if (lines)
        lines->clear();
    GenerationResult result;
    ScriptWriter writer(out, lines);
    writer.setOrigin(0, 0);
    for (const auto line : runtimePreludeLines())
        writer.writeLine({line});

    PageBlockWriter pages(writer);
    const std::size_t pageCount = pageTexts.size() > 1 ? pageTexts.size() - 1 : 1;
    for (std::size_t page = 1; page <= pageCount; ++page) {
        const std::u16string_view text = page < pageTexts.size() ? std::u16string_view(pageTexts[page]) : u"";
        if (!pages.writePage(static_cast<int>(page), text, result)) {
            if (result.ok)
                reportWriterFault(writer, pageTexts, result);
            return result;
        }
    }
    if (!writer.finish())
        reportWriterFault(writer, pageTexts, result);
    return result;
}

GenerationResult writeScriptFile(const std::vector<std::u16string>& pageTexts, const std::filesystem::path& path,
                                 ScriptLineTable* lines)
{
    AtomicFile file(path);
    if (!file.open()) {
        GenerationResult result;
        result.ok = false;
        result.error.message = generation_messages::cannotCreateScript();
        return result;
    }
    auto result = generateScript(pageTexts, file.stream(), lines);
    if (!result.ok) {
        file.discard();
        return result;
    }
    if (!file.commit()) {
        result.ok = false;
        result.error.message = generation_messages::cannotWriteScript();
    }
    return result;
}

} // namespace velmora
