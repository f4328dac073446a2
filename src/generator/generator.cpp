#include "generator/generator.h"

#include "core/files/atomic_file.h"
#include "core/grammar/command_markup.h"
#include "core/text/cp932.h"
#include "core/diagnostic_place.h"
#include "core/text/message_text.h"
#include "core/grammar/numeric_arguments.h"
#include "core/text/text.h"
#include "core/grammar/command_line.h"
#include "core/grammar/script_vocabulary.h"
#include "core/text/page_line_reader.h"
#include "generator/generation_messages.h"
#include "generator/hsp2/hsp2_target.h"
#include "generator/line_prefix.h"
#include "generator/script_writer.h"

namespace velmora {

namespace {

// Writes one page block after the page label; shared state lives here for the
// length of one run.
class PageBlockWriter {
public:
    PageBlockWriter(ScriptWriter& writer, const ScriptTarget& target) : writer_(writer), target_(target) {}

    // Writes the lines of the page. False at the first line that fails; the
    // result then says where and why.
    bool writePage(int page, std::u16string_view text, GenerationResult& result);

private:
    // False when the line is too short to translate; result then says so.
    bool writeCommandLine(std::u16string_view line, int page, GenerationResult& result);

    ScriptWriter& writer_;
    const ScriptTarget& target_;
    LinePrefix prefix_;
};

bool PageBlockWriter::writePage(int page, std::u16string_view text, GenerationResult& result)
{
    writer_.setOrigin(0, 0);
    if (page > 1)
        writer_.writeLine({"        END"});
    writer_.writeLine({"*", AsciiName{vocabulary::PageLabel}, DecimalText(page).view()});
    prefix_.setPlain();

    result.lastPage = page;
    result.lastPageLineCount = 0;
    // The lines as PageLineReader gives them. A text line is split off in the pass
    // that encodes it; a command line is cut first, as translators take it
    // whole. "***" holds no line end, so the line begins with it exactly when
    // the rest of the page does.
    for (std::size_t pos = 0;;) {
        writer_.setOrigin(page, ++result.lastPageLineCount);
        const auto rest = text.substr(pos);
        std::size_t length = 0;
        if (markup::isCommandLine(rest)) {
            length = lineLength(rest);
            if (!writeCommandLine(rest.substr(0, length), page, result))
                return false;
        } else {
            length = writer_.writePrintLine(prefix_, rest);
        }
        if (!writer_.flushIfFull())
            return false;
        if (length == rest.size())
            return true;
        pos += length + 2;
    }
}

bool PageBlockWriter::writeCommandLine(std::u16string_view line, int page, GenerationResult& result)
{
    // An argument that is not a number would be written as HSP statements of
    // its own ("***文章表示速度：30:mes 1***"), so the script is refused.
    const auto command = cutCommandLine(line);
    const auto notANumber = firstNonNumericArgument(command);
    const auto translated = notANumber ? TranslateResult::Written : target_.translate(command, prefix_, writer_);
    if (!notANumber && translated == TranslateResult::Written)
        return true;
    // The lines before it go out as they are; a failed write there is the
    // fault to report.
    if (!writer_.finish())
        return false;
    result.ok = false;
    result.error.page = page;
    result.error.line = result.lastPageLineCount;
    if (notANumber) {
        result.error.column = static_cast<int>(notANumber->span.offset) + 1;
        result.error.endColumn = static_cast<int>(notANumber->span.end()) + 1;
        result.error.message =
            generation_messages::argumentNotANumber(notANumber->name, spanText(line, notANumber->span));
    } else if (translated == TranslateResult::Refused) {
        result.error.message = target_.refusal(command);
    } else {
        result.error.message = generation_messages::commandLineTooShort(line);
    }
    result.commandLine.assign(line);
    return false;
}

// Fills result from the writer's fault (an unmappable character or a failed
// write) found at a flush. pageText is the text of the page the fault came
// from, when the caller still has it.
void reportWriterFault(const ScriptWriter& writer, std::u16string_view pageText, GenerationResult& result)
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
    if (origin.page > 0) {
        result.lastPage = origin.page;
        result.commandLine.assign(pageLine(pageText, origin.line));
        // The column of the character's first appearance in its scenario line.
        const auto& line = result.commandLine;
        for (std::size_t i = 0; i < line.size();) {
            const auto c = codePointAt(line, i);
            if (c.value == result.character) {
                result.error.column = static_cast<int>(i) + 1;
                result.error.endColumn = static_cast<int>(i + c.length) + 1;
                break;
            }
            i += c.length;
        }
    }
}

} // namespace

bool isWriteFault(const GenerationResult& result)
{
    return !result.ok && result.error.page == 0 && result.character == 0;
}

GenerationResult fileFailure(const AtomicFile& file, std::u16string message)
{
    GenerationResult result;
    result.ok = false;
    result.error.message = std::move(message);
    result.file = file.target();
    return result;
}

struct ScriptStream::State {
    State(std::ostream& out, ScriptLineTable* lines, const ScriptTarget& target)
        : writer(out, lines), pages(writer, target)
    {
    }

    ScriptWriter writer;
    PageBlockWriter pages;
    GenerationResult result;
    bool failed = false;
};

ScriptStream::ScriptStream(std::ostream& out, ScriptLineTable* lines, const ScriptTarget& target)
{
    if (lines)
        lines->clear();
    state_ = std::make_unique<State>(out, lines, target);
    auto& writer = state_->writer;
    writer.setOrigin(0, 0);
    if (const auto& prelude = target.preludeBytes(); !prelude.empty()) {
        writer.writeEncodedLines(prelude, target.preludeLines().size());
    } else {
        for (const auto line : target.preludeLines())
            writer.writeLine({line});
    }
}

ScriptStream::~ScriptStream() = default;

bool ScriptStream::writePage(int page, std::u16string_view text)
{
    auto& s = *state_;
    if (s.failed)
        return false;
    if (s.pages.writePage(page, text, s.result))
        return true;
    s.failed = true;
    if (s.result.ok)
        reportWriterFault(s.writer, text, s.result);
    return false;
}

GenerationResult ScriptStream::finish()
{
    auto& s = *state_;
    if (!s.failed && !s.writer.finish()) {
        s.failed = true;
        reportWriterFault(s.writer, {}, s.result);
    }
    return s.result;
}

namespace {

// release, when given, is pageTexts: each page's text goes once its block is
// written without a fault (a fault names its line from the text).
GenerationResult generate(const std::vector<std::u16string>& pageTexts, std::vector<std::u16string>* release,
                          std::ostream& out, ScriptLineTable* lines, const ScriptTarget& target)
{
    ScriptStream stream(out, lines, target);
    const std::size_t pageCount = pageTexts.size() > 1 ? pageTexts.size() - 1 : 1;
    for (std::size_t page = 1; page <= pageCount; ++page) {
        const std::u16string_view text = page < pageTexts.size() ? std::u16string_view(pageTexts[page]) : u"";
        if (!stream.writePage(static_cast<int>(page), text))
            return stream.finish();
        if (release && page < release->size())
            std::u16string().swap((*release)[page]);
    }
    return stream.finish();
}

} // namespace

GenerationResult generateScript(const std::vector<std::u16string>& pageTexts, std::ostream& out,
                                ScriptLineTable* lines, const ScriptTarget& target)
{
    return generate(pageTexts, nullptr, out, lines, target);
}

GenerationResult generateScriptReleasingPages(std::vector<std::u16string>& pageTexts, std::ostream& out,
                                              ScriptLineTable* lines, const ScriptTarget& target)
{
    return generate(pageTexts, &pageTexts, out, lines, target);
}

GenerationResult writeScriptFile(const std::vector<std::u16string>& pageTexts, const std::filesystem::path& path,
                                 ScriptLineTable* lines, const ScriptTarget& target)
{
    AtomicFile file(path);
    if (!file.open())
        return fileFailure(file, generation_messages::cannotCreateScript(file.reason()));
    auto result = generateScript(pageTexts, file.stream(), lines, target);
    if (!result.ok) {
        file.check();   // picks up the reason of a failed write
        file.discard();
        return isWriteFault(result) ? fileFailure(file, generation_messages::cannotWriteScript(file.reason()))
                                    : result;
    }
    if (!file.commit())
        return fileFailure(file, generation_messages::cannotWriteScript(file.reason()));
    return result;
}

std::optional<GenerationResult> writeScriptFileStreamed(const std::filesystem::path& path,
                                                        const std::function<bool(ScriptStream&)>& feed,
                                                        const ScriptTarget& target)
{
    AtomicFile file(path);
    if (!file.open()) {
        // The pages are still read to the end, so that a fault of the
        // caller's input is the one reported, as when the pages come first.
        std::ostream nowhere(nullptr);
        ScriptStream stream(nowhere, nullptr, target);
        if (!feed(stream))
            return std::nullopt;
        return fileFailure(file, generation_messages::cannotCreateScript(file.reason()));
    }
    ScriptStream stream(file.stream(), nullptr, target);
    if (!feed(stream)) {
        file.discard();
        return std::nullopt;
    }
    auto result = stream.finish();
    if (!result.ok) {
        file.check();   // picks up the reason of a failed write
        file.discard();
        return isWriteFault(result) ? fileFailure(file, generation_messages::cannotWriteScript(file.reason()))
                                    : result;
    }
    if (!file.commit())
        return fileFailure(file, generation_messages::cannotWriteScript(file.reason()));
    return result;
}

std::u16string generationFailureDetails(const GenerationResult& result)
{
    if (result.ok)
        return {};
    std::u16string text;
    const auto place = describePlace(result.error);
    if (!place.empty() || !result.commandLine.empty())
        text += u"\r\n" + place;
    // The command line cut so that its end (a missing "***") stays in view.
    if (!result.commandLine.empty())
        text += u"：" + shownInput(result.commandLine, 100);
    if (!result.error.message.empty())
        text += u"\r\n" + oneLineMessage(result.error.message);
    return text;
}

} // namespace velmora
