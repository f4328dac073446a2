#pragma once
// The story map's own thread: lays maps out and exports them away from the
// window's thread, so that typing and page switches go on while Graphviz
// works. One layout at a time, the newest request winning: a new request
// cancels the one that runs and replaces the one that waits, so no stale
// layout is ever queued. Exports wait their turn and are not replaced.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/files/scenario_file.h"
#include "core/story/story_graph.h"
#include "map/map_layout.h"

namespace velmora {

class MapLayoutWorker {
public:
    // A finished layout request.
    struct Laid {
        std::uint64_t request = 0;
        ScenarioData data;                        // the scenario laid out
        StoryGraph graph;                         // its story graph
        std::optional<map::MapGeometry> geometry; // none: cancelled or failed
        bool cancelled = false;
        std::string note, error;                  // UTF-8; see StoryMapLayout::note
        std::chrono::milliseconds took{0};
    };
    // Called on the worker thread with each finished request, also with
    // cancelled ones (the caller drops what it no longer wants).
    using Deliver = std::function<void(std::shared_ptr<Laid>)>;
    // Runs on the worker thread; cancel is set when the export should stop.
    using Job = std::function<void(const std::atomic<bool>& cancel)>;
    // For tests: runs on the worker thread at the start of every layout,
    // before Graphviz; it may wait (for example until cancel is set).
    using StartHook = std::function<void(std::uint64_t request, const std::atomic<bool>& cancel)>;

    explicit MapLayoutWorker(Deliver deliver, map::LayoutOptions options = {});
    // Cancels what runs, drops what waits and joins the thread.
    ~MapLayoutWorker();
    MapLayoutWorker(const MapLayoutWorker&) = delete;
    MapLayoutWorker& operator=(const MapLayoutWorker&) = delete;

    // Asks for a layout of data; returns the request's number (increasing).
    std::uint64_t layOut(ScenarioData data);
    // Cancels the running layout and export and drops the waiting ones;
    // returns how many waiting exports were dropped (their jobs never run).
    std::size_t cancel();
    void exportMap(Job job);
    void setStartHook(StartHook hook);

    // What the running layout does: nothing yet (before its first step) or
    // the step it is in; read from any thread.
    std::optional<map::LayoutStage> stage() const;

private:
    void run();
    void layOutNext(std::unique_lock<std::mutex>& lock);

    Deliver deliver_;
    map::LayoutOptions options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::uint64_t lastRequest_ = 0;
    std::optional<std::pair<std::uint64_t, ScenarioData>> waiting_;
    std::deque<Job> exports_;
    StartHook startHook_;
    std::atomic<bool> cancelLayout_{false};
    std::atomic<bool> cancelExport_{false};
    std::atomic<int> stage_{-1};
    std::thread thread_;   // last: started once everything above is set up
};

} // namespace velmora
