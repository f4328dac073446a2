// Jumps, loops, waits, input and the start-up buttons.
#include <algorithm>

#include "player/commands.h"
#include "player/engine.h"

namespace velmora::player {

void cmdGoto(Engine& e, const Stmt& s) { e.jumpLabel(s.params()[0].label()); }
void cmdGosub(Engine& e, const Stmt& s) { e.gosubLabel(s.params()[0].label()); }
void cmdReturn(Engine& e, const Stmt&) { e.returnFromSub(); }
void cmdRepeat(Engine& e, const Stmt& s) { e.startRepeat(s); }
void cmdLoop(Engine& e, const Stmt&) { e.loopBack(); }
void cmdEnd(Engine& e, const Stmt&) { e.end(); }

void cmdStop(Engine& e, const Stmt&)
{
    // The script waits until a button is clicked, which jumps to its label.
    // With no button on any window nothing can ever continue it.
    std::vector<std::string> captions;
    std::vector<int> labels;
    for (const WindowState& w : e.state().windows) {
        if (!w.exists)
            continue;
        for (const Button& b : w.buttons) {
            captions.push_back(b.caption);
            labels.push_back(b.label);
        }
    }
    int chosen = captions.empty() ? -1 : e.host().chooseButton(captions);
    if (captions.empty())
        return e.stopForEver();
    if (chosen < 0 || chosen >= static_cast<int>(labels.size()))
        return e.end();
    e.jumpLabel(labels[chosen]);
}

void cmdButton(Engine& e, const Stmt& s)
{
    WindowState& w = e.window();
    w.buttons.push_back(Button{e.stringParam(s, 0), s.params().size() > 1 ? s.params()[1].label() : -1});
    if (w.buttons.back().label < 0)
        e.fail(8, u"Button にラベルがありません");
    w.cy += std::max(w.objHeight, w.objMinHeight);
}

void cmdObjsize(Engine& e, const Stmt& s)
{
    WindowState& w = e.window();
    w.objWidth = e.intParam(s, 0, 64);
    w.objHeight = e.intParam(s, 1, 24);
    w.objMinHeight = e.intParam(s, 2, 0);
}

void cmdAwait(Engine& e, const Stmt& s)
{
    // await n waits until n ms after the end of the previous wait; without a
    // parameter it waits 0 ms and only lets the picture be shown.
    std::int64_t target = e.state().lastWaitEnd + e.intParam(s, 0, 0);
    e.host().present();
    e.waitUntil(std::max(target, e.host().clockMs()));
}

void cmdWait(Engine& e, const Stmt& s)
{
    e.host().present();
    e.waitUntil(e.host().clockMs() + static_cast<std::int64_t>(e.intParam(s, 0, 100)) * 10);
}

void cmdGetkey(Engine& e, const Stmt& s)
{
    std::size_t element = 0;
    Variable& v = e.varParam(s, 0, element);
    (void)v;
    bool down = e.host().keyDown(e.intParam(s, 1, 1));
    e.assign(s.params()[0].value.var, element, Engine::Value{false, down ? 1 : 0, {}});
}

void cmdDialog(Engine& e, const Stmt& s)
{
    int type = e.intParam(s, 1, 0);
    if (type < 0 || type > 3)
        e.fail(2, u"この種類の Dialog はサポートしていません", std::to_string(type));
    e.state().stat = e.host().dialog(e.stringParam(s, 0), type, e.stringParam(s, 2));
}

} // namespace velmora::player
