#pragma once
// The script generator: the target's prelude, then one block per page, the
// command lines in the target's statements (script_target.h; HSP 2.x unless
// the caller names another). Pure over the page texts; the editor sets its
// end state afterwards (Document::showPageLine).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/diagnostic.h"
#include "core/script_line_origin.h"

namespace velmora {

struct GenerationResult {
    bool ok = true;
    Diagnostic error;          // when !ok: page, line (from 1 in the page), message
    std::u16string commandLine;  // the offending line, when a line caused the failure
    char32_t character = 0;    // the character CP932 cannot hold, when that was the failure
    int lastPage = 0;          // the last page written, or the page at which the run stopped
    int lastPageLineCount = 0; // number of lines of lastPage
    std::filesystem::path file;  // the file a failure to write was about (links followed); empty otherwise
};

class AtomicFile;
class ScriptTarget;
// The HSP 2.x target (hsp2/hsp2_target.h).
const ScriptTarget& hsp2Target();

// True when result failed at writing (no page, no character).
bool isWriteFault(const GenerationResult& result);
// A failed result about file: message, and file.target() as the file.
GenerationResult fileFailure(const AtomicFile& file, std::u16string message);

// Writes the script for pageTexts[1..] (slot 0 is ignored) as CP932 bytes to out:
// the runtime prelude, then one block per page. Stops at the first line that
// cannot be translated (a command line too short to cut) or that holds a
// character CP932 cannot hold, and at a write failure; out may then hold a
// partial script, which writeScriptFile never keeps. With no page 1 it writes
// page 1 as empty, because the prelude jumps to *Page1.
// lines, when given, is cleared and gets one origin per script line.
GenerationResult generateScript(const std::vector<std::u16string>& pageTexts, std::ostream& out,
                                ScriptLineTable* lines = nullptr, const ScriptTarget& target = hsp2Target());
// The same for a caller that needs the texts no more: each page's text is
// let go (its slot stays, empty) once its block is written, so that the texts
// and what is made of them are not held whole at once. A failure still names
// its line.
GenerationResult generateScriptReleasingPages(std::vector<std::u16string>& pageTexts, std::ostream& out,
                                              ScriptLineTable* lines = nullptr,
                                              const ScriptTarget& target = hsp2Target());

// The same into a file, written beside and renamed over path only on success,
// so a failed run leaves an existing script as it was.
GenerationResult writeScriptFile(const std::vector<std::u16string>& pageTexts,
                                 const std::filesystem::path& path, ScriptLineTable* lines = nullptr,
                                 const ScriptTarget& target = hsp2Target());

// The same run fed one page at a time, for a caller that reads the pages as
// it goes and holds none of them afterwards: writePage for pages 1, 2, ...
// in order (write page 1, empty, when there is none), then finish. After the
// first failure writePage writes nothing and gives false; finish gives the
// result of the whole run.
class ScriptStream {
public:
    explicit ScriptStream(std::ostream& out, ScriptLineTable* lines = nullptr,
                          const ScriptTarget& target = hsp2Target());
    ~ScriptStream();
    ScriptStream(const ScriptStream&) = delete;
    ScriptStream& operator=(const ScriptStream&) = delete;

    bool writePage(int page, std::u16string_view text);
    GenerationResult finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// writeScriptFile with the pages given by feed to the stream it is handed.
// feed gives false for a fault of its own (reported by itself): the file is
// then left as it was and the result is nothing. Otherwise the result of the
// run, as writeScriptFile gives it.
std::optional<GenerationResult> writeScriptFileStreamed(const std::filesystem::path& path,
                                                        const std::function<bool(ScriptStream&)>& feed,
                                                        const ScriptTarget& target = hsp2Target());

// What a failed generation says, after the caller's own first line: the
// place in the one wording with the command line it stopped at, then the
// reason, each on a line of its own ("\r\n" before each). Empty for a success.
std::u16string generationFailureDetails(const GenerationResult& result);

} // namespace velmora
