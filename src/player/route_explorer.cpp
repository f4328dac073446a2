#include "player/route_explorer.h"

#include <algorithm>
#include <deque>
#include <set>
#include <unordered_set>

#include "player/engine.h"
#include "player/headless_host.h"
#include "player/key_names.h"
#include "player/script_lexer.h"

namespace velmora::player {

namespace {

// A snapshot: the engine and everything the host keeps that the game can see.
struct Node {
    HeadlessHost host;
    Engine engine;
    KeySequence keys;

    Node(std::shared_ptr<const Program> program, const ScriptLineTable* lines, const std::filesystem::path& folder)
        : engine((host.setDrawing(false), std::move(program)), host, lines)
    {
        if (!folder.empty())
            host.setGameFolder(folder);
    }
    Node(const Node& other) : host(other.host), engine(other.engine), keys(other.keys) { engine.setHost(host); }
    Node& operator=(const Node&) = delete;
};

class Recorder : public EngineListener {
public:
    std::set<int> reached;
    int target = 0;
    bool arrived = false;
    const Engine* engine = nullptr;
    std::vector<std::pair<std::string, std::int32_t>> values;

    void pageEntered(int page) override;
};

// Names the prelude and the generated statements use for themselves.
bool isGeneratedName(const std::string& lower)
{
    static const std::set<std::string> names = {
        "d", "note", "note2", "tmp", "slength", "esc", "gopage", "number", "mainwindow", "lastdrawmode",
        "lastdrawmaterial", "lastdrawmaterialr", "lastdrawmaterialg", "lastdrawmaterialb", "lastmaterialsizex",
        "lastmaterialsizey", "lasttextcolorr", "lasttextcolorg", "lasttextcolorb", "blackscreen", "datanumber",
        "datafilename", "quicksave", "lastcsrx", "lastcsry"};
    if (names.count(lower))
        return true;
    for (const char* prefix : {"key", "f", "quicksave", "quicksavefile"}) {
        std::string p(prefix);
        if (lower.size() == p.size() + 1 && lower.compare(0, p.size(), p) == 0 && lower.back() >= '0' && lower.back() <= '9')
            return true;
    }
    return false;
}

void Recorder::pageEntered(int page)
{
    reached.insert(page);
    if (page != target || arrived || !engine)
        return;
    arrived = true;
    const Program& p = engine->program();
    int page1 = p.findLabel("page1");
    int page1Line = page1 >= 0 && p.labelStmt[page1] >= 0 ? p.stmts[p.labelStmt[page1]].line : 0;
    for (int n = 0; n < 100; ++n)
        if (auto v = engine->intVariable("d", n); v && *v != 0)
            values.emplace_back("D." + std::to_string(n), *v);
    for (std::size_t k = 0; k < p.varNames.size(); ++k) {
        const Variable& v = engine->state().vars[k];
        if (p.varLastLine[k] > page1Line && !v.isString && !isGeneratedName(foldName(p.varNames[k])))
            values.emplace_back(p.varNames[k], v.ints[0]);
    }
}

enum class Segment { Wait, Ended, Error, Loop, OutOfSteps };

std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; }

std::uint64_t mixBytes(std::uint64_t h, std::string_view s)
{
    // Trailing NULs do not count: a large empty buffer hashes as its size.
    std::size_t n = s.find_last_not_of('\0');
    n = n == std::string_view::npos ? 0 : n + 1;
    h = mix(h, s.size());
    for (std::size_t k = 0; k < n; ++k)
        h = mix(h, static_cast<unsigned char>(s[k]));
    return h;
}

// Everything that decides what the game does next; the clock is left out.
std::uint64_t stateKey(const Node& n)
{
    const EngineState& s = n.engine.state();
    std::uint64_t h = 14695981039346656037ull;
    h = mix(h, s.pc);
    for (int c : s.calls)
        h = mix(h, c);
    h = mix(h, 0xCA11);
    for (const LoopRecord& l : s.loops)
        h = mix(mix(mix(h, l.body), l.counter), l.end);
    for (const Variable& v : s.vars) {
        h = mix(h, v.isString);
        for (std::int32_t i : v.ints)
            h = mix(h, static_cast<std::uint32_t>(i));
        for (const std::string& str : v.strings)
            h = mixBytes(h, str);
    }
    for (const WindowState& w : s.windows) {
        if (!w.exists)
            continue;
        for (int v : {w.size.width, w.size.height, w.cx, w.cy, w.gmode, w.gx, w.gy, w.textSpeed, w.font.size,
                      static_cast<int>(w.buttons.size())})
            h = mix(h, static_cast<std::uint32_t>(v));
    }
    for (std::int32_t v : {s.current, s.stat, s.strsize, s.noteVar, s.page, static_cast<std::int32_t>(s.random)})
        h = mix(h, static_cast<std::uint32_t>(v));
    for (const auto& [name, bytes] : n.host.writtenFiles())
        h = mixBytes(mixBytes(h, name), bytes);
    return h;
}

class Explorer {
public:
    Explorer(std::shared_ptr<const Program> program, const ScriptLineTable* lines, const RouteBudget& budget)
        : program_(std::move(program)), lines_(lines), budget_(budget)
    {
    }

    Segment runSegment(Node& n);
    bool budgetLeft() const { return steps_ < budget_.totalSteps && seen_.size() < budget_.states; }
    bool firstVisit(const Node& n) { return seen_.insert(stateKey(n)).second; }
    void press(Node& n, int code)
    {
        n.host.releaseAll();
        n.host.tap(code);
        n.keys.push_back(keyWordName(code));
    }
    RouteFinding finding(const Node& n, int scriptLine) const;

    std::shared_ptr<const Program> program_;
    const ScriptLineTable* lines_;
    RouteBudget budget_;
    Recorder recorder_;
    std::unordered_set<std::uint64_t> seen_;
    std::int64_t steps_ = 0;
    bool outOfBudget_ = false;
};

Segment Explorer::runSegment(Node& n)
{
    n.engine.setListener(&recorder_);
    recorder_.engine = &n.engine;
    std::int64_t start = n.engine.steps();
    for (;;) {
        std::int64_t used = n.engine.steps() - start;
        if (used >= budget_.stepsPerSegment)
            return Segment::Loop;
        if (steps_ + used >= budget_.totalSteps) {
            steps_ += used;
            return Segment::OutOfSteps;
        }
        RunStatus status = n.engine.run(std::min<std::int64_t>(budget_.stepsPerSegment - used, 100000));
        if (status == RunStatus::Budget || status == RunStatus::Yield) {
            if (recorder_.arrived)
                break;
            continue;
        }
        steps_ += n.engine.steps() - start;
        return status == RunStatus::KeyWait ? Segment::Wait : status == RunStatus::Ended ? Segment::Ended : Segment::Error;
    }
    steps_ += n.engine.steps() - start;
    return Segment::Wait;
}

RouteFinding Explorer::finding(const Node& n, int scriptLine) const
{
    RouteFinding f;
    f.scriptLine = scriptLine;
    ScriptLineOrigin o = n.engine.place(scriptLine);
    f.page = o.page;
    f.pageLine = o.line;
    f.keys = n.keys;
    return f;
}

struct ChoiceFrame {
    Node node;
    int number = 0;
    int next = 1;
};

class DepthFirst : public Explorer {
public:
    using Explorer::Explorer;
    RouteReport run();

private:
    // Runs from n until a choice (pushed as a frame) or the end of the route.
    void follow(Node n, int choiceLine, int choiceKey);
    template <class Key>
    void addOnce(std::vector<RouteFinding>& list, std::set<Key>& keys, Key key, RouteFinding f)
    {
        if (keys.insert(key).second)
            list.push_back(std::move(f));
    }

    RouteReport report_;
    std::vector<ChoiceFrame> stack_;
    std::set<int> endingLines_, loopLines_;
    std::set<std::pair<int, int>> branchKeys_;
    std::set<std::tuple<int, int, std::string>> errorKeys_;
};

void DepthFirst::follow(Node n, int choiceLine, int choiceKey)
{
    int pagesBefore = n.engine.state().pagesEntered;
    for (;;) {
        Segment result = runSegment(n);
        // A key whose branch ran into an error is reported as that error.
        bool fellThrough = result != Segment::OutOfSteps && result != Segment::Error;
        if (choiceKey > 0 && n.engine.state().pagesEntered == pagesBefore && fellThrough) {
            RouteFinding f = finding(n, choiceLine);
            f.key = choiceKey;
            ScriptLineOrigin o = n.engine.origin(choiceLine);
            f.page = o.page;
            f.pageLine = o.line;
            addOnce(report_.missingBranches, branchKeys_, std::pair{choiceLine, choiceKey}, f);
        }
        choiceKey = 0;
        switch (result) {
        case Segment::OutOfSteps:
            outOfBudget_ = true;
            return;
        case Segment::Ended:
            return addOnce(report_.endings, endingLines_, n.engine.endLine(), finding(n, n.engine.endLine()));
        case Segment::Error: {
            RouteFinding f = finding(n, n.engine.error().scriptLine);
            f.error = n.engine.error();
            auto key = std::tuple{f.error.scriptLine, f.error.hspCode, f.error.subject};
            return addOnce(report_.errors, errorKeys_, key, f);
        }
        case Segment::Loop:
            return addOnce(report_.endlessLoops, loopLines_, n.engine.currentLine(), finding(n, n.engine.currentLine()));
        case Segment::Wait:
            break;
        }
        if (!budgetLeft()) {
            outOfBudget_ = true;
            return;
        }
        if (!firstVisit(n))
            return;
        const KeyWait& wait = n.engine.keyWait();
        if (!wait.choice) {
            press(n, kKeySpace);
            continue;
        }
        int number = std::min(wait.number, 9);
        if (number < 1) {
            // Keys above Number are ignored, so this choice waits for ever.
            RouteFinding f = finding(n, wait.scriptLine);
            f.error = PlayError{0, u"選択肢の数が 1 より小さいので、どのキーでも先へ進めません", {}, wait.scriptLine,
                                f.page, f.pageLine};
            auto key = std::tuple{wait.scriptLine, 0, std::string()};
            return addOnce(report_.errors, errorKeys_, key, f);
        }
        stack_.push_back(ChoiceFrame{std::move(n), number, 1});
        return;
    }
}

RouteReport DepthFirst::run()
{
    follow(Node(program_, lines_, budget_.gameFolder), 0, 0);
    while (!stack_.empty() && !outOfBudget_) {
        ChoiceFrame& top = stack_.back();
        if (top.next > top.number) {
            stack_.pop_back();
            continue;
        }
        int key = top.next++;
        Node child(top.node);
        int line = child.engine.keyWait().scriptLine;
        press(child, kKeyDigit1 + key - 1);
        follow(std::move(child), line, key);
    }
    const Program& p = *program_;
    for (std::size_t k = 0; k < p.labelPage.size(); ++k)
        if (p.labelPage[k] > 0 && p.labelStmt[k] >= 0)
            report_.pages.push_back(p.labelPage[k]);
    std::sort(report_.pages.begin(), report_.pages.end());
    for (int page : report_.pages)
        (recorder_.reached.count(page) ? report_.reached : report_.unreached).push_back(page);
    report_.compileProblems = p.problems;
    for (PlayError& e : report_.compileProblems) {
        if (lines_ && e.scriptLine >= 1 && e.scriptLine <= static_cast<int>(lines_->size())) {
            e.page = (*lines_)[e.scriptLine - 1].page;
            e.pageLine = (*lines_)[e.scriptLine - 1].line;
        }
    }
    report_.states = seen_.size();
    report_.steps = steps_;
    report_.complete = !outOfBudget_;
    return report_;
}

} // namespace

RouteReport exploreRoutes(std::shared_ptr<const Program> program, const ScriptLineTable* lines, const RouteBudget& budget)
{
    return DepthFirst(std::move(program), lines, budget).run();
}

Arrival findRoute(std::shared_ptr<const Program> program, int page, const RouteBudget& budget)
{
    Explorer x(std::move(program), nullptr, budget);
    x.recorder_.target = page;
    Arrival arrival;
    std::deque<Node> queue;
    auto settle = [&](Node& n, Segment result) {
        if (x.recorder_.arrived) {
            arrival.found = true;
            arrival.keys = n.keys;
            arrival.values = x.recorder_.values;
            return true;
        }
        if (result == Segment::Wait && x.firstVisit(n))
            queue.push_back(n);
        return false;
    };
    Node root(x.program_, nullptr, x.budget_.gameFolder);
    if (settle(root, x.runSegment(root)))
        return arrival.states = x.seen_.size(), arrival;
    while (!queue.empty()) {
        if (!x.budgetLeft()) {
            arrival.complete = false;
            break;
        }
        Node n = std::move(queue.front());
        queue.pop_front();
        const KeyWait& wait = n.engine.keyWait();
        int number = wait.choice ? std::min(wait.number, 9) : 1;
        for (int k = 1; k <= number; ++k) {
            Node child(n);
            x.press(child, wait.choice ? kKeyDigit1 + k - 1 : kKeySpace);
            if (settle(child, x.runSegment(child)))
                return arrival.states = x.seen_.size(), arrival;
        }
    }
    arrival.states = x.seen_.size();
    return arrival;
}

} // namespace velmora::player
