/*
 * Packs a game stopped at a key wait into a short byte string and rebuilds it on a copy of the
 * template. StateCodec::encode writes a fixed-size clock part, then the machine's registers,
 * stacks and whatever variables, windows and files differ from the template; decode reads the same
 * fields back in the same order. No field carries a tag, so each put function and its get
 * counterpart must change together. StateCodec::key hashes only what follows the clock part, so
 * one state reached at two different times gets one key. RouteNode and RouteHost are the playable
 * side, copied from node to node while sharing the picture sizes.
 */
#include "player/route_state.h"

#include <cstring>
#include <stdexcept>

namespace velmora::player {

namespace {

// Appends values to bytes in a variable-length form in which small numbers take one byte. Reader
// undoes it call for call. The unsigned and signed forms are not interchangeable: u(1) writes the
// byte 1, s(1) the byte 2.
class Writer {
public:
    std::string bytes;

    // Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes AC
    // 02. Ten bytes are enough for 64 bits.
    void u(std::uint64_t v)
    {
        if (v < 0x80) {
            bytes.push_back(static_cast<char>(v));
            return;
        }
        char b[10];
        std::size_t n = 0;
        for (; v >= 0x80; v >>= 7)
            b[n++] = static_cast<char>((v & 0x7F) | 0x80);
        b[n++] = static_cast<char>(v);
        bytes.append(b, n);
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short too: 0, -1, 1,
    // -2 become 0, 1, 2, 3.
    void s(std::int64_t v) { u((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    void text(std::string_view t)
    {
        u(t.size());
        bytes.append(t);
    }
    // A string buffer: its size, then its bytes up to the last one that is not NUL.
    void buffer(std::string_view b)
    {
        std::size_t n = b.find_last_not_of('\0');
        n = n == std::string_view::npos ? 0 : n + 1;
        u(b.size());
        text(b.substr(0, n));
    }
};

// Reads what Writer wrote, in the same order, and throws std::logic_error when the bytes end
// inside a value. It only views the bytes, so they must outlive it.
class Reader {
public:
    explicit Reader(std::string_view bytes) : b_(bytes) {}

    std::uint64_t u()
    {
        std::uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            if (at_ >= b_.size())
                throw std::logic_error("truncated route state");
            auto c = static_cast<unsigned char>(b_[at_++]);
            v |= static_cast<std::uint64_t>(c & 0x7F) << shift;
            if ((c & 0x80) == 0)
                return v;
        }
    }
    std::int64_t s()
    {
        std::uint64_t v = u();
        // The inverse of Writer::s: 5 gives 2 ^ -1, which is -3.
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    int i() { return static_cast<int>(s()); }
    std::string text()
    {
        std::size_t n = u();
        // at_ never passes the size, so the subtraction cannot wrap, while at_ + n could for a
        // huge n.
        if (n > b_.size() - at_)
            throw std::logic_error("truncated route state");
        std::string t(b_.substr(at_, n));
        at_ += n;
        return t;
    }
    std::string buffer()
    {
        std::size_t size = u();
        std::string t = text();
        t.resize(size, '\0');
        return t;
    }
    bool done() const { return at_ == b_.size(); }

private:
    std::string_view b_;
    std::size_t at_ = 0;
};

void putVariable(Writer& w, const Variable& v)
{
    w.u(v.isString);
    w.u(v.size());
    if (v.isString) {
        for (const std::string& s : v.strings)
            w.buffer(s);
    } else {
        for (std::int32_t i : v.ints)
            w.s(i);
    }
}

void getVariable(Reader& r, Variable& v)
{
    v.isString = r.u() != 0;
    std::size_t n = r.u();
    // The target holds the template's variable, perhaps of the other type, so both vectors are
    // emptied before one is filled.
    v.ints.clear();
    v.strings.clear();
    if (v.isString) {
        v.strings.reserve(n);
        for (std::size_t k = 0; k < n; ++k)
            v.strings.push_back(r.buffer());
    } else {
        v.ints.resize(n);
        for (auto& i : v.ints)
            i = static_cast<std::int32_t>(r.s());
    }
}

// The order of this list is the format: getWindow reads the same eighteen numbers one by one, then
// the font face and the buttons.
void putWindow(Writer& w, const WindowState& s)
{
    for (int v : {int(s.exists), static_cast<int>(s.kind), s.size.width, s.size.height, s.cx, s.cy, int(s.colour.r),
                  int(s.colour.g), int(s.colour.b), s.font.size, s.font.style, s.gmode, s.gx, s.gy, s.objWidth,
                  s.objHeight, s.objMinHeight, s.textSpeed})
        w.s(v);
    w.text(s.font.face);
    w.u(s.buttons.size());
    for (const Button& b : s.buttons) {
        w.text(b.caption);
        w.s(b.label);
    }
}

void getWindow(Reader& r, WindowState& s)
{
    s.exists = r.i() != 0;
    s.kind = static_cast<SurfaceKind>(r.i());
    s.size.width = r.i();
    s.size.height = r.i();
    s.cx = r.i();
    s.cy = r.i();
    s.colour.r = static_cast<std::uint8_t>(r.i());
    s.colour.g = static_cast<std::uint8_t>(r.i());
    s.colour.b = static_cast<std::uint8_t>(r.i());
    // Only the plain int fields can be filled through pointers; the flag, the enum and the colour
    // bytes above need their casts.
    for (int* v : {&s.font.size, &s.font.style, &s.gmode, &s.gx, &s.gy, &s.objWidth, &s.objHeight, &s.objMinHeight,
                   &s.textSpeed})
        *v = r.i();
    s.font.face = r.text();
    s.buttons.resize(r.u());
    for (Button& b : s.buttons) {
        b.caption = r.text();
        b.label = r.i();
    }
}

// The clock part has a fixed size so that the keyed part can be found. It
// holds what the game cannot observe: the clock and the count of pages passed.
constexpr std::size_t kClockBytes = 4 * sizeof(std::int64_t);

// Copies the number in the machine's own byte order, so these bytes are meant for the same kind of
// machine that wrote them.
void putFixed(std::string& out, std::int64_t v)
{
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.append(b, sizeof v);
}

std::int64_t getFixed(std::string_view bytes, std::size_t at)
{
    std::int64_t v = 0;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

} // namespace

RouteHost::RouteHost() : sizes_(std::make_shared<std::map<std::string, std::optional<Size>>>())
{
    setDrawing(false);
}

std::optional<Size> RouteHost::loadPicture(int id, std::string_view file, int mode, int x, int y)
{
    // A picture the game saved itself may change; only the folder's are kept.
    std::string name(file);
    if (writtenFiles().count(name))
        return HeadlessHost::loadPicture(id, file, mode, x, y);
    // A picture that cannot be loaded is remembered as well, as an empty size, and is not tried
    // again. Only the file name is the key; the other arguments matter just for the first load.
    auto it = sizes_->find(name);
    if (it == sizes_->end())
        it = sizes_->emplace(name, HeadlessHost::loadPicture(id, file, mode, x, y)).first;
    return it->second;
}

RouteNode::RouteNode(std::shared_ptr<const Program> program, const ScriptLineTable* lines)
    : engine(std::move(program), host, lines)
{
}

RouteNode::RouteNode(const RouteNode& other)
    : host(other.host), engine(other.engine), parent(other.parent), key(other.key)
{
    // The engine was copied from one that plays on other.host, so it has to be pointed at this
    // node's own host. assignFrom does the same after its copy.
    engine.setHost(host);
}

void RouteNode::assignFrom(RouteNode& other)
{
    host = other.host;
    engine.assignFrom(other.engine);
    engine.setHost(host);
    parent = other.parent;
    key = other.key;
}

std::string StateCodec::encode(const RouteNode& n, bool everyVariable) const
{
    const EngineState& s = n.engine.state();
    const EngineState& t = template_.engine.state();
    const std::vector<std::uint8_t>& written = n.engine.written();
    std::string out;
    out.reserve(256);
    // These four numbers fill kClockBytes exactly, and decode finds them at the offsets 0, 8, 16
    // and 24. A fifth would need a larger kClockBytes, or it would end up in the hashed part.
    putFixed(out, s.lastWaitEnd);
    putFixed(out, s.waitTarget);
    putFixed(out, n.host.now());
    putFixed(out, s.pagesEntered);
    Writer w;
    // The writer takes over the buffer with the clock part already in it, so all that follows is
    // appended behind it.
    w.bytes.swap(out);
    for (std::int64_t v : {std::int64_t(s.pc), std::int64_t(s.current), std::int64_t(s.stat), std::int64_t(s.strsize),
                           std::int64_t(s.noteVar), std::int64_t(s.random), std::int64_t(s.page),
                           std::int64_t(s.startRedirected)})
        w.s(v);
    w.u(s.calls.size());
    for (int c : s.calls)
        w.s(c);
    w.u(s.loops.size());
    for (const LoopRecord& l : s.loops) {
        w.s(l.body);
        w.s(l.counter);
        w.s(l.end);
        w.u(l.endless);
    }
    // Only what differs from the template, each with its index.
    for (std::size_t k = 0; k < s.vars.size(); ++k) {
        // A variable without its written flag is passed over without comparing its contents, which
        // spares long buffers. One beyond the template's variables is stored in any case.
        if (k < t.vars.size() && !everyVariable && k < written.size() && !written[k])
            continue;
        // A variable written and then set back to the template's value is left out, so both ways
        // of getting there give the same bytes.
        if (k < t.vars.size() && s.vars[k] == t.vars[k])
            continue;
        // The index is stored plus one because 0 ends the list. Windows do the same, and files
        // have a 1 before each entry for the same reason.
        w.u(k + 1);
        putVariable(w, s.vars[k]);
    }
    w.u(0);
    for (std::size_t k = 0; k < s.windows.size(); ++k) {
        if (s.windows[k] == t.windows[k])
            continue;
        w.u(k + 1);
        putWindow(w, s.windows[k]);
    }
    w.u(0);
    const auto& files = n.host.writtenFiles();
    const auto& templateFiles = template_.host.writtenFiles();
    for (const auto& [name, bytes] : files) {
        auto it = templateFiles.find(name);
        if (it != templateFiles.end() && it->second == bytes)
            continue;
        w.u(1);
        w.text(name);
        w.text(bytes);
    }
    w.u(0);
    // bytes is a member of w, not a local variable, so without std::move the return would copy it.
    return std::move(w.bytes);
}

// n must start as a copy of the template, since what equals the template is not in the bytes and
// is left untouched here.
void StateCodec::decode(std::string_view bytes, RouteNode& n) const
{
    if (bytes.size() < kClockBytes)
        throw std::logic_error("truncated route state");
    EngineState& s = n.engine.state();
    s.lastWaitEnd = getFixed(bytes, 0);
    s.waitTarget = getFixed(bytes, 8);
    // The template's clock is the earliest of all, so this sets it exactly.
    n.host.waitUntil(getFixed(bytes, 16));
    s.pagesEntered = static_cast<int>(getFixed(bytes, 24));
    Reader r(bytes.substr(kClockBytes));
    s.pc = r.i();
    s.current = r.i();
    s.stat = static_cast<std::int32_t>(r.s());
    s.strsize = static_cast<std::int32_t>(r.s());
    s.noteVar = r.i();
    s.random = static_cast<std::uint32_t>(r.s());
    s.page = r.i();
    s.startRedirected = r.i() != 0;
    s.calls.resize(r.u());
    for (int& c : s.calls)
        c = r.i();
    s.loops.resize(r.u());
    for (LoopRecord& l : s.loops) {
        l.body = r.i();
        l.counter = static_cast<std::int32_t>(r.s());
        l.end = static_cast<std::int32_t>(r.s());
        l.endless = r.u() != 0;
    }
    for (std::uint64_t k; (k = r.u()) != 0;) {
        // The variables may have grown past the template's number, so the vector grows to fit. The
        // number of windows does not grow, and an index beyond it is an error.
        if (k > s.vars.size())
            s.vars.resize(k);
        getVariable(r, n.engine.writableVar(static_cast<int>(k - 1)));
    }
    for (std::uint64_t k; (k = r.u()) != 0;) {
        if (k > s.windows.size())
            throw std::logic_error("bad window in route state");
        getWindow(r, s.windows[k - 1]);
    }
    while (r.u() != 0) {
        // The name is read in a statement of its own: two reads among the arguments of one call
        // could run in either order.
        std::string name = r.text();
        n.host.addFile(std::move(name), r.text());
    }
}

// Bytes must come from encode, as the first kClockBytes are skipped unread. Different states can
// in principle share a 64-bit key, so equal keys do not strictly prove equal states.
std::uint64_t StateCodec::key(std::string_view bytes)
{
    // Word by word with a multiply-rotate step and a final avalanche, so that
    // states a few bytes apart land far apart.
    auto fold = [](std::uint64_t h, std::uint64_t v) {
        h ^= v * 0x9E3779B97F4A7C15ull;
        h = (h << 27 | h >> 37) * 0xC2B2AE3D27D4EB4Full;
        return h;
    };
    // The length goes into the start value because the tail is padded with zeros: otherwise states
    // that differ only in zero bytes at the end could get the same key.
    std::uint64_t h = 0x243F6A8885A308D3ull ^ bytes.size();
    std::size_t at = kClockBytes;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t v;
        std::memcpy(&v, bytes.data() + at, 8);
        h = fold(h, v);
    }
    std::uint64_t tail = 0;
    // Gathers the last 0 to 7 bytes, lowest first. A keyed part of 13 bytes is one word and a tail
    // of 5.
    for (int shift = 0; at < bytes.size(); ++at, shift += 8)
        tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at])) << shift;
    h = fold(h, tail);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

} // namespace velmora::player
