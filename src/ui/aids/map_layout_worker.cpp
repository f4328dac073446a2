/*
 * One thread does both kinds of work: it sleeps on wake_ until a layout waits in waiting_ or jobs
 * stand in exports_, and takes the exports first. Callers change those two only under mutex_,
 * while the jobs, the start hook and deliver_ run with it released. Work already running is
 * reached through the atomic cancel flags, which ask it to stop.
 */
#include "ui/aids/map_layout_worker.h"

#include <utility>

namespace velmora {

MapLayoutWorker::MapLayoutWorker(Deliver deliver, map::LayoutOptions options)
    : deliver_(std::move(deliver)), options_(std::move(options)), thread_([this] { run(); })
{
}

MapLayoutWorker::~MapLayoutWorker()
{
    {
        // The lock must be gone before join(): the worker needs mutex_ to wake and see stopping_.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.reset();
        exports_.clear();
        cancelLayout_ = true;
        cancelExport_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::uint64_t MapLayoutWorker::layOut(ScenarioData data)
{
    std::uint64_t request = 0;
    {
        std::lock_guard lock(mutex_);
        request = ++lastRequest_;
        // A request replaced while still waiting never reaches deliver_; one already running does,
        // marked cancelled.
        waiting_.emplace(request, std::move(data));
        cancelLayout_ = true;   // whatever runs is stale now
    }
    wake_.notify_all();
    return request;
}

std::size_t MapLayoutWorker::cancel()
{
    std::lock_guard lock(mutex_);
    const std::size_t dropped = exports_.size();
    waiting_.reset();
    exports_.clear();
    cancelLayout_ = true;
    cancelExport_ = true;
    return dropped;
}

void MapLayoutWorker::exportMap(Job job)
{
    {
        std::lock_guard lock(mutex_);
        exports_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void MapLayoutWorker::setStartHook(StartHook hook)
{
    std::lock_guard lock(mutex_);
    startHook_ = std::move(hook);
}

std::optional<map::LayoutStage> MapLayoutWorker::stage() const
{
    const int stage = stage_.load();
    if (stage < 0)
        return std::nullopt;
    return static_cast<map::LayoutStage>(stage);
}

void MapLayoutWorker::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || waiting_ || !exports_.empty(); });
        if (stopping_)
            return;
        if (!exports_.empty()) {
            Job job = std::move(exports_.front());
            exports_.pop_front();
            // Cleared in the same locked stretch that takes the job: an earlier cancel() would
            // have emptied the queue, a later one sets the flag for this job.
            cancelExport_ = false;
            lock.unlock();
            job(cancelExport_);
            lock.lock();
            continue;
        }
        layOutNext(lock);
    }
}

// Expects lock held and waiting_ filled; returns with lock held again, as run() needs for its next
// wait.
void MapLayoutWorker::layOutNext(std::unique_lock<std::mutex>& lock)
{
    auto laid = std::make_shared<Laid>();
    laid->request = waiting_->first;
    laid->data = std::move(waiting_->second);
    waiting_.reset();
    cancelLayout_ = false;   // under the lock: a newer request sets it again
    const StartHook hook = startHook_;
    lock.unlock();

    const auto start = std::chrono::steady_clock::now();
    stage_ = -1;
    if (hook)
        hook(laid->request, cancelLayout_);
    laid->graph = buildStoryGraph(laid->data);
    map::LayoutOptions options = options_;
    options.cancel = &cancelLayout_;
    options.stage = [this](map::LayoutStage stage) { stage_ = static_cast<int>(stage); };
    std::string error;
    if (!cancelLayout_) {
        // The layout itself (and its Graphviz graph) lives and dies on this thread.
        if (auto layout = map::StoryMapLayout::create(laid->graph, 0, options, &error)) {
            laid->geometry = layout->geometry();
            laid->note = layout->note();
        }
    }
    // Read once, so that cancelled, error and geometry agree even if the flag changes afterwards.
    laid->cancelled = cancelLayout_.load();
    if (!laid->geometry && !laid->cancelled)
        laid->error = error;
    if (laid->cancelled)
        laid->geometry.reset();
    laid->took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    stage_ = -1;
    // Called without mutex_, so the receiver may call layOut() or cancel() from here.
    deliver_(std::move(laid));
    lock.lock();
}

} // namespace velmora
