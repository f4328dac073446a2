/*
 * Drives the engine without a window, feeding it scripted keys and collecting a transcript. run()
 * lets the engine work in slices and acts on the status each one returns, while page, text and
 * title events arrive through the listener methods during a slice. Dialogs come in through the
 * host and are answered by answerDialog. Key waits and dialogs draw on the same word list through
 * nextKey_, so the order of the words matters.
 */
#include "player/play_session.h"

#include <algorithm>
#include <chrono>

#include "core/files/transcript_line.h"
#include "core/text/page_line_reader.h"
#include "core/text/text.h"
#include "player/player_text.h"

namespace velmora::player {

namespace {

std::u16string oneLine(std::u16string text)
{
    // A printed "\n" would split the transcript line; show it as the escape.
    std::u16string out;
    PageLineReader lines(text);
    bool first = true;
    for (std::u16string_view line; lines.next(line); first = false)
        out.append(first ? u"" : u"\\n").append(line);
    return out;
}

// "60" for 60000 ms, "0.250" for 250 ms.
std::u16string secondsText(std::int64_t ms)
{
    auto text = decimal(ms / 1000);
    // Adding 1000 and dropping the first digit keeps leading zeros: 1005 ms has remainder 5, 1005
    // as text loses its "1", and the result is "1.005".
    if (ms % 1000)
        text += u"." + decimal(ms % 1000 + 1000).substr(1);
    return text;
}

std::u16string keyShown(int code) { return fromUtf8(keyWordName(code)); }

} // namespace

// host_ binds to *ownHost_ and engine_ takes host_, so these members must stay declared in that
// order. The host merely stores the reference to this session, which is not fully built yet.
PlaySession::PlaySession(std::shared_ptr<const Program> program, const ScriptLineTable* lines, PlayOptions options)
    : ownHost_(std::make_unique<TranscriptHost>(*this)), host_(*ownHost_), engine_(std::move(program), host_, lines),
      options_(std::move(options))
{
    engine_.setListener(this);
    engine_.setStartPage(options_.startPage);
}

PlaySession::PlaySession(std::shared_ptr<const Program> program, const ScriptLineTable* lines, PlayOptions options,
                         HeadlessHost& host)
    : host_(host), engine_(std::move(program), host_, lines), options_(std::move(options))
{
    engine_.setListener(this);
    engine_.setStartPage(options_.startPage);
}

int PlaySession::TranscriptHost::dialog(std::string_view message, int type, std::string_view title)
{
    return session_.answerDialog(*this, message, type, title);
}

int PlaySession::answerDialog(HeadlessHost& host, std::string_view message, int type, std::string_view title)
{
    auto& keys = options_.keys;
    // Only types from 2 up take a word, and only one that isn't a key. A key in front stays for
    // the next key wait, and the host then answers without a queued reply.
    if (type >= 2 && nextKey_ < keys.size() && keys[nextKey_].kind != KeyWord::Kind::Key)
        host.queueDialogAnswer(keys[nextKey_++].kind == KeyWord::Kind::Yes);
    // The qualified name bypasses the virtual call; a plain host.dialog would re-enter
    // TranscriptHost::dialog and recurse without end.
    int answer = host.HeadlessHost::dialog(message, type, title);
    // 6 and 7 are the Windows codes for Yes and No.
    std::u16string shown = answer == 6 ? u"はい" : answer == 7 ? u"いいえ" : u"OK";
    result_.transcript.push_back(std::u16string(DialogLineHead) + showBytes(title) + u"」: " + oneLine(showBytes(message)) +
                                 u" → " + shown);
    return answer;
}

void PlaySession::pageEntered(int page) { result_.transcript.push_back(pageEnteredLine(page)); }

void PlaySession::textPrinted(int, std::string_view text)
{
    result_.transcript.push_back(std::u16string(TextLineHead) + oneLine(showBytes(text)));
}

void PlaySession::titleSet(std::string_view title)
{
    result_.transcript.push_back(std::u16string(TitleLineHead) + oneLine(showBytes(title)));
}

std::u16string PlaySession::place(int scriptLine) const
{
    ScriptLineOrigin o = engine_.place(scriptLine);
    return describePlace(scriptLine, o.page, o.line);
}

// Only records the end; the caller still has to leave run().
void PlaySession::finish(PlayEnd end, std::u16string line)
{
    result_.end = end;
    result_.transcript.push_back(std::move(line));
}

bool PlaySession::answerKeyWait()
{
    const KeyWait& wait = engine_.keyWait();
    std::u16string head = wait.choice ? u"選択肢 1〜" + decimal(wait.number) : u"キー待ち";
    // Words meant for dialogs are skipped at a key wait.
    while (nextKey_ < options_.keys.size() && options_.keys[nextKey_].kind != KeyWord::Kind::Key)
        ++nextKey_;
    // Checked after the skipping, since the remaining words may all have been dialog answers.
    if (nextKey_ >= options_.keys.size()) {
        finish(PlayEnd::OutOfKeys, head + u" → キーが残っていないので終わります" + place(wait.scriptLine));
        return false;
    }
    int code = options_.keys[nextKey_++].code;
    result_.transcript.push_back(head + u" → " + keyShown(code));
    // One press: the game sees the key down in its next pass and up again
    // from the pass after, so it never counts as held.
    host_.releaseAll();
    host_.tap(code);
    return true;
}

// Neither nextKey_ nor result_ is reset here, so a second call would carry on with the remaining
// keys and append to the same transcript.
PlayResult PlaySession::run()
{
    // Each problem is copied because its page and line are filled in for the message while the
    // program stays const. These are notes only; the run goes on.
    for (PlayError p : engine_.program().problems) {
        ScriptLineOrigin o = engine_.origin(p.scriptLine);
        p.page = o.page;
        p.pageLine = o.line;
        result_.transcript.push_back(u"注意: HSP 2.x はこのスクリプトを起動しません: " + describeError(p));
    }
    // The budget counts work (drawing by its pixels), which the engine stops
    // at; it is run in slices of statements short enough that the clock is
    // looked at every few milliseconds.
    constexpr std::int64_t SliceOfStatements = 1024;
    const auto started = std::chrono::steady_clock::now();
    std::int64_t left = options_.maxSteps;
    for (;;) {
        // Looked at between slices, so a run can exceed the limit by the length of one slice.
        if (options_.maxMilliseconds > 0 &&
            std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(options_.maxMilliseconds)) {
            finish(PlayEnd::TimeLimit, u"終了: 上限の " + secondsText(options_.maxMilliseconds) + u" 秒に達しました" +
                                           place(engine_.currentLine()));
            return result_;
        }
        std::int64_t before = engine_.work();
        // The limit is absolute, hence the work already done is added: with 5,000 done and 2,000
        // left it is 7,000. If a slice overshoots and left turns negative, the max keeps the limit
        // from dropping below the work done.
        engine_.setWorkLimit(before + std::max<std::int64_t>(left, 0));
        RunStatus status = engine_.run(std::min(left, SliceOfStatements));
        // Charges the work done, not the statements asked for, so a slice with heavy drawing can
        // cost far more than 1024.
        left -= engine_.work() - before;
        switch (status) {
        case RunStatus::KeyWait:
            if (!answerKeyWait())
                return result_;
            continue;
        case RunStatus::Ended:
            // A Stop that nothing can leave also arrives as Ended; this query tells it from a real
            // end.
            if (engine_.stoppedForEver())
                finish(PlayEnd::Trap, u"抜け出せない停止: 押せるボタンのない Stop で止まったままになります" +
                                          place(engine_.endLine()));
            else
                finish(PlayEnd::Ended, u"終了: ゲームが終わりました" + place(engine_.endLine()));
            return result_;
        case RunStatus::Error:
            result_.error = engine_.error();
            finish(PlayEnd::Error, u"エラー: " + describeError(engine_.error()));
            return result_;
        case RunStatus::Yield:
            continue;   // the headless clock is always there
        case RunStatus::Budget:
            // Budget is also the normal end of a slice; only when left is used up is it the step
            // limit.
            if (left > 0)
                continue;
            finish(PlayEnd::StepLimit, u"終了: 上限の " + decimal(options_.maxSteps) + u" ステップに達しました" +
                                           place(engine_.currentLine()));
            return result_;
        }
    }
}

} // namespace velmora::player
