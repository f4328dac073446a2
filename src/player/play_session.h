#pragma once
// Plays a compiled script headless with a list of scripted keys and writes a
// transcript: each page entered, each text printed, each title, each key wait
// and choice with the key given, each dialog with its answer, and how the run
// ended. The start-up window is answered with "ウインドウ".
#include <memory>
#include <string>
#include <vector>

#include "core/script_line_origin.h"
#include "player/engine.h"
#include "player/headless_host.h"
#include "player/key_names.h"

namespace velmora::player {

struct PlayOptions {
    int startPage = 1;
    std::vector<KeyWord> keys;
    // Work the run may do (Engine::work(): statements, and drawing by its pixels).
    std::int64_t maxSteps = 50'000'000;
    // Wall-clock time the run may take, in milliseconds; 0 for no limit.
    std::int64_t maxMilliseconds = 60'000;
};

// Trap: a Stop with no button to click, where the game waits for ever.
enum class PlayEnd { Ended, Trap, OutOfKeys, Error, StepLimit, TimeLimit };

struct PlayResult {
    PlayEnd end = PlayEnd::Ended;
    std::vector<std::u16string> transcript;   // one entry per line
    PlayError error;                          // when end is Error
};

class PlaySession : private EngineListener {
public:
    PlaySession(std::shared_ptr<const Program> program, const ScriptLineTable* lines, PlayOptions options);
    // The same on a host of the caller's (one that also draws or sounds),
    // which must pass every dialog to answerDialog.
    PlaySession(std::shared_ptr<const Program> program, const ScriptLineTable* lines, PlayOptions options,
                HeadlessHost& host);

    // A dialog of host answered as the keys say and written down.
    int answerDialog(HeadlessHost& host, std::string_view message, int type, std::string_view title);

    HeadlessHost& host() { return host_; }
    Engine& engine() { return engine_; }
    PlayResult run();

private:
    class TranscriptHost : public HeadlessHost {
    public:
        explicit TranscriptHost(PlaySession& session) : session_(session) {}
        int dialog(std::string_view message, int type, std::string_view title) override;

    private:
        PlaySession& session_;
    };

    void pageEntered(int page) override;
    void textPrinted(int window, std::string_view text) override;
    void titleSet(std::string_view title) override;
    bool answerKeyWait();
    std::u16string place(int scriptLine) const;
    void finish(PlayEnd end, std::u16string line);

    std::unique_ptr<TranscriptHost> ownHost_;
    HeadlessHost& host_;
    Engine engine_;
    PlayOptions options_;
    std::size_t nextKey_ = 0;
    PlayResult result_;
};

} // namespace velmora::player
