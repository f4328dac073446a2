#include "map/layered_pass.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "map/graphviz_support.h"

namespace velmora::map {

namespace {

// Layered jumps per box above which a map counts as dense.
constexpr double DenseLayeredPerBox = 1.2;

} // namespace

Attributes layeredTuning(const MapElements& m)
{
    // Measured on the three benchmark shapes (bench_map_shapes): the ranking
    // and the crossing reduction are what grow; newrank ranks the whole map
    // at once instead of each piece on its own (9 s of 13 at 10,000 pages).
    const std::size_t boxes = m.nodes.size();
    if (boxes <= 300)
        return {};
    // Crossings grow with the jumps that rank, not the boxes: a map as dense
    // as random choices gets the fewer rounds of a large one.
    const auto layered = std::count_if(m.edges.begin(), m.edges.end(), [](const MapEdge& e) { return e.layered; });
    const bool dense = static_cast<double>(layered) > DenseLayeredPerBox * static_cast<double>(boxes);
    if (boxes <= 1500 && !dense)
        return {{"newrank", "true"}, {"mclimit", "0.3"}, {"nslimit", "1"}, {"nslimit1", "1"}};
    return {{"newrank", "true"}, {"nslimit", "0.01"}, {"nslimit1", "0.5"}, {"mclimit", "0.05"},
            {"remincross", "false"}};
}

bool layOutLayered(const MapElements& m, PinnedLayout& pinned, std::string* error)
{
    GVC_t* gvc = graphvizContext();
    Agraph_t* g = agopen(const_cast<char*>("story"), Agdirected, nullptr);
    declareAttributes(g, AGRAPH, m.graph);
    declareAttributes(g, AGRAPH, layeredTuning(m));
    declareAttributes(g, AGNODE, m.nodeDefaults);
    declareAttributes(g, AGEDGE, m.edgeDefaults);
    std::vector<Agnode_t*> nodes;
    for (const MapNode& node : m.nodes) {
        Agnode_t* n = agnode(g, mutableText(node.id), 1);
        assignAttributes(n, node.attributes);
        nodes.push_back(n);
    }
    std::vector<std::pair<std::size_t, Agedge_t*>> edges;
    for (std::size_t i = 0; i < m.edges.size(); ++i) {
        const MapEdge& e = m.edges[i];
        if (!e.layered)
            continue;
        Agnode_t* tail = agnode(g, mutableText(e.tail), 0);
        Agnode_t* head = agnode(g, mutableText(e.head), 0);
        Agedge_t* edge = agedge(g, tail, head, mutableText("e" + std::to_string(e.edge)), 1);
        assignAttributes(edge, e.attributes);
        // Jumps back keep their place in the picture but do not rank: ranked
        // both ways, the short loops of a dense map chain into hundreds of
        // levels (a 1,000-page map of random choices did not finish in 40 minutes).
        if (e.upward)
            assignAttributes(edge, {{"constraint", "false"}});
        edges.emplace_back(i, edge);
    }
    noteLaidOut(nullptr);
    if (gvLayout(gvc, g, "dot") != 0) {
        if (error)
            *error = aglasterr() ? aglasterr() : "Graphviz could not lay out the map";
        agclose(g);
        return false;
    }
    pinned = PinnedLayout{};
    pinned.nodes.resize(m.nodes.size());
    pinned.edges.resize(m.edges.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Agnode_t* n = nodes[i];
        pinned.nodes[i] = {{"pos", pointText(ND_coord(n))}, {"width", pointNumber(ND_width(n))},
                           {"height", pointNumber(ND_height(n))}};
    }
    for (const auto& [index, e] : edges) {
        if (ED_spl(e))
            pinned.edges[index].emplace_back("pos", splineText(ED_spl(e)));
        if (ED_label(e) && ED_label(e)->set)
            pinned.edges[index].emplace_back("lp", pointText(ED_label(e)->pos));
    }
    const boxf bb = GD_bb(g);
    pinned.boundingBox = pointText(bb.LL) + "," + pointText(bb.UR);
    gvFreeLayout(gvc, g);
    agclose(g);
    return true;
}

#ifdef _WIN32

PassEnd runLayeredPass(const MapElements& m, const LayoutOptions& options, PinnedLayout& pinned,
                       std::string* error)
{
    // Without fork the pass runs in this process, bounded by the tuning and
    // the size limit that sends large maps to page order, not by the clock.
    const auto cancelled = [&] { return options.cancel && options.cancel->load(); };
    if (cancelled())
        return PassEnd::Cancelled;
    GraphvizLock lock;
    const bool done = layOutLayered(m, pinned, error);
    // A cancel asked for while the pass ran still gives no map.
    if (cancelled())
        return PassEnd::Cancelled;
    return done ? PassEnd::Done : PassEnd::Failed;
}

#else

namespace {

std::size_t residentBytes(pid_t pid)
{
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    std::size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// Runs the pass and writes its result to fd; never returns.
[[noreturn]] void layOutInChild(const MapElements& m, int fd)
{
    PinnedLayout pinned;
    std::string reason;
    const bool done = layOutLayered(m, pinned, &reason);
    writeAll(fd, done ? pinnedLayoutText(pinned) : "failed\t" + reason + "\n");
    // No destructors or exit handlers: they belong to the parent's state.
    _exit(done ? 0 : 1);
}

bool complete(const std::string& text)
{
    return text.size() >= 5 && text.compare(text.size() - 5, 5, "\nend\n") == 0;
}

} // namespace

PassEnd runLayeredPass(const MapElements& m, const LayoutOptions& options, PinnedLayout& pinned,
                       std::string* error)
{
    int fds[2];
    pid_t pid = -1;
    {
        // Held across the fork: no other thread is inside Graphviz when its
        // state is copied into the child. The child, alone in its process,
        // never takes the lock again.
        GraphvizLock lock;
        graphvizContext();   // plugins loaded here, not in the child
        if (pipe2(fds, O_CLOEXEC) != 0)
            return layOutLayered(m, pinned, error) ? PassEnd::Done : PassEnd::Failed;
        pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            return layOutLayered(m, pinned, error) ? PassEnd::Done : PassEnd::Failed;
        }
        if (pid == 0) {
            close(fds[0]);
            layOutInChild(m, fds[1]);
        }
    }
    close(fds[1]);
    const auto start = std::chrono::steady_clock::now();
    std::string text;
    PassEnd end = PassEnd::Done;
    char buffer[1 << 16];
    // The result ends with "end": another process forked meanwhile may hold
    // the pipe open, so its closing is not waited for.
    while (!complete(text)) {
        pollfd ready{fds[0], POLLIN, 0};
        if (poll(&ready, 1, 50) > 0) {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n > 0)
                text.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                break;
        }
        if (options.cancel && options.cancel->load()) {
            end = PassEnd::Cancelled;
            break;
        }
        if (std::chrono::steady_clock::now() - start > options.budget) {
            end = PassEnd::OverBudget;
            break;
        }
        if (residentBytes(pid) > options.memoryLimit) {
            end = PassEnd::OverMemory;
            break;
        }
    }
    close(fds[0]);
    if (end != PassEnd::Done || !complete(text))
        kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (end != PassEnd::Done)
        return end;
    if (!readPinnedLayout(text, m.nodes.size(), m.edges.size(), pinned)) {
        if (error)
            *error = text.rfind("failed\t", 0) == 0 ? text.substr(7, text.find('\n') - 7)
                                                   : "the layout process ended without a result";
        return PassEnd::Failed;
    }
    return PassEnd::Done;
}

#endif

} // namespace velmora::map
