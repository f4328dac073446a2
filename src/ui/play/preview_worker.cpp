/*
 * Turns the editor's state into a request, hands it to a worker thread and sends back a picture of
 * the chosen line or the reason there is none. post() leaves the request in a one-place slot
 * guarded by mutex_ and queues takeNext(), which runs compute() on the worker's thread and emits
 * ready(). The computer keeps its built screens between requests, so moving the cursor in
 * unchanged pages costs no new script.
 */
#include "ui/play/preview_worker.h"

#include <QFileInfo>
#include <QMetaObject>

#include "core/document/scenario.h"
#include "core/text/page_line_reader.h"
#include "ui/files/path_helpers.h"

#include "player/line_screen_text.h"
#include "player/player_text.h"
#include "ui/app/qt_text.h"
#include "play/play_script.h"
#include "ui/play/play_text_drawing.h"
#include "ui/play/preview_host.h"

namespace velmora {

namespace {

QString generationFailure(const GenerationResult& result)
{
    QString text = QStringLiteral("スクリプトを作れません");
    if (result.error.page > 0)
        text += QStringLiteral("（%1ページ %2行目）").arg(result.error.page).arg(result.error.line);
    if (!result.error.message.empty())
        text += QStringLiteral("：") + toQString(result.error.message);
    return text;
}

} // namespace

PreviewRequest previewRequestAt(const Document& document, std::size_t position)
{
    PreviewRequest request;
    request.pageTexts = document.scenario().pageTexts;
    request.page = document.scenario().currentPage;
    // The editor's text replaces the stored one, so edits not yet in the scenario are previewed
    // too. Slot 0 is unused, hence the lower bound of 1.
    if (request.page >= 1 && request.page < static_cast<int>(request.pageTexts.size()))
        request.pageTexts[static_cast<std::size_t>(request.page)] = document.editorText();
    const std::u16string& text = document.editorText();
    position = std::min(position, text.size());
    request.line = lineNumberAt(text, position);
    const QString file = toQString(document.scenario().currentFilePath);
    request.gameFolder = file.isEmpty() ? workingDirectory() : QFileInfo(file).absolutePath();
    return request;
}

PreviewWorker::PreviewWorker()
{
    // A queued signal carries its argument by metatype, so the type is registered before the
    // thread can emit.
    qRegisterMetaType<velmora::PreviewResult>();
    moveToThread(&thread_);
    thread_.setObjectName(QStringLiteral("preview"));
    thread_.start(QThread::LowPriority);
}

PreviewWorker::~PreviewWorker()
{
    // A screen being computed gives up, so closing the editor does not wait for it.
    closing_ = true;
    {
        std::lock_guard lock(mutex_);
        waiting_.reset();
    }
    // quit() ends the event loop once a running takeNext() returns; wait() then keeps the members
    // alive until the thread has stopped using them.
    thread_.quit();
    thread_.wait();
}

void PreviewWorker::post(PreviewRequest request)
{
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // A filled slot means a takeNext() is already queued. Three posts during one long screen
        // thus queue a single call, which computes the third request.
        wake = !waiting_;
        waiting_ = std::move(request);
    }
    if (wake)
        QMetaObject::invokeMethod(this, &PreviewWorker::takeNext, Qt::QueuedConnection);
}

void PreviewWorker::takeNext()
{
    std::optional<PreviewRequest> request;
    {
        std::lock_guard lock(mutex_);
        // The swap empties the slot, so the next post() queues a call again; computing happens
        // after the lock is released, so post() does not wait for a screen.
        request.swap(waiting_);
    }
    if (request)
        emit ready(computer_.compute(*request));
}

PreviewResult PreviewComputer::compute(const PreviewRequest& request)
{
    if (!screens_ || request.pageTexts != texts_ || request.gameFolder != folder_) {
        // Routes are saved before the screens that hold them go. routes_ is merged, not replaced,
        // so a page's keys outlast versions whose script cannot be built.
        if (screens_)
            for (const auto& [page, keys] : screens_->routesUsed())
                routes_[page] = keys;
        screens_.reset();
        texts_ = request.pageTexts;
        folder_ = request.gameFolder;
        PlayScript script = buildPlayScript(texts_);
        failure_ = script.generation.ok ? QString() : generationFailure(script.generation);
        if (script.generation.ok) {
            player::ScreenOptions options;
            options.gameFolder = std::filesystem::path(toU16(folder_));
            options.lineCounts = player::pageLineCounts(texts_);
            // The same search as このページからテストプレイ, but never for long:
            // a screen that waits seconds is no preview.
            options.routeBudget.states = 20000;
            options.routeBudget.seconds = 5;
            options.makeHost = [] { return std::make_unique<PreviewHost>(); };
            options.cancel = cancel_;
            screens_ = std::make_unique<player::LineScreens>(script.program, script.lines, std::move(options));
            for (const auto& [page, keys] : routes_)
                screens_->offerRoute(page, keys);
        }
    }
    PreviewResult result;
    result.page = request.page;
    result.line = request.line;
    if (!screens_) {
        result.message = failure_;
        return result;
    }
    player::LineScreen shot = screens_->at(request.page, request.line);
    if (!shot.ok) {
        result.message = toQString(shot.message);
        return result;
    }
    result.ok = true;
    result.screen = canvasImage(shot.screen);
    result.route = toQString(player::routeText(shot));
    for (const auto& [name, value] : shot.state.values)
        result.values << QStringLiteral("%1 = %2").arg(toQString(player::showBytes(name))).arg(value);
    for (const std::u16string& notice : player::screenNotices(shot))
        result.notices << toQString(notice);
    return result;
}

} // namespace velmora
