// Variables, the memory notepad, files and sound.
#include <algorithm>
#include <cstring>

#include "player/commands.h"
#include "player/engine.h"
#include "player/value_text.h"

namespace velmora::player {

namespace {

constexpr std::size_t kMaxBufferBytes = 4u << 20;
constexpr std::size_t kMaxArrayElements = 1u << 20;

int varSlot(const Stmt& s, std::size_t n) { return s.params()[n].value.var; }

// The bytes of a variable's element 0 onwards (bsave/bload): a string
// element's whole buffer, or the integers as little-endian bytes.
std::string variableBytes(const Variable& v, std::size_t element)
{
    if (v.isString)
        return v.strings[element];
    std::string out;
    for (std::size_t k = element; k < v.ints.size(); ++k)
        for (int b = 0; b < 4; ++b)
            out += static_cast<char>((static_cast<std::uint32_t>(v.ints[k]) >> (8 * b)) & 0xFF);
    return out;
}

void setVariableBytes(Variable& v, std::size_t element, std::string_view bytes)
{
    if (v.isString) {
        std::copy(bytes.begin(), bytes.end(), v.strings[element].begin());
        return;
    }
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        auto& word = reinterpret_cast<std::uint32_t&>(v.ints[element + k / 4]);
        int shift = 8 * static_cast<int>(k % 4);
        word = (word & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])) << shift);
    }
}

std::vector<std::string> noteLines(std::string_view text)
{
    // Lines end at CR (an LF after it belongs to the break).
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t cr = text.find('\r', start);
        if (cr == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, cr - start));
        start = cr + 1 < text.size() && text[cr + 1] == '\n' ? cr + 2 : cr + 1;
    }
    return lines;
}

int noteVariable(Engine& e)
{
    int var = e.state().noteVar;
    if (var < 0 || !e.state().vars[var].isString)
        e.fail(2, u"NoteSel でバッファを選んでいません");
    return var;
}

} // namespace

void cmdExist(Engine& e, const Stmt& s)
{
    auto bytes = e.host().readFile(e.stringParam(s, 0));
    e.state().strsize = bytes ? static_cast<std::int32_t>(bytes->size()) : -1;
}

void cmdBsave(Engine& e, const Stmt& s)
{
    // Without a size the whole buffer is written (for a string: its allocated size).
    std::string file = e.stringParam(s, 0);
    std::size_t element = 0;
    std::string bytes = variableBytes(e.varParam(s, 1, element), element);
    std::int32_t size = e.intParam(s, 2, -1);
    if (size >= 0 && static_cast<std::size_t>(size) < bytes.size())
        bytes.resize(size);
    if (!e.host().writeFile(file, bytes))
        e.fail(12, u"ファイルに書き込めません", file);
}

void cmdBload(Engine& e, const Stmt& s)
{
    // The file's bytes overwrite the start of the buffer; nothing marks their
    // end, so what the buffer held after them stays.
    std::string file = e.stringParam(s, 0);
    auto bytes = e.host().readFile(file);
    if (!bytes)
        e.fail(12, u"ファイルが見つかりません", file);
    std::size_t element = 0;
    Variable& v = e.varParam(s, 1, element);
    std::size_t room = variableBytes(v, element).size();
    std::int32_t size = e.intParam(s, 2, -1);
    if (size >= 0)
        room = std::min<std::size_t>(room, size);
    std::size_t n = std::min(room, bytes->size());
    setVariableBytes(v, element, std::string_view(*bytes).substr(0, n));
    e.state().strsize = static_cast<std::int32_t>(n);
}

void cmdNotesel(Engine& e, const Stmt& s)
{
    int var = varSlot(s, 0);
    if (!e.state().vars[var].isString)
        e.assign(var, 0, Engine::Value{true, 0, {}});
    e.state().noteVar = var;
}

void cmdNoteadd(Engine& e, const Stmt& s)
{
    // Appending to an empty buffer writes the line and CR LF; to a text that
    // does not end in a break, CR LF first.
    int var = noteVariable(e);
    std::string text = e.readString(e.state().vars[var], 0);
    std::string line = e.stringParam(s, 0);
    int index = e.intParam(s, 1, -1);
    bool overwrite = e.intParam(s, 2, 0) == 1;
    std::vector<std::string> lines = noteLines(text);
    if (index < 0 || index >= static_cast<int>(lines.size())) {
        if (!text.empty() && text.back() != '\n' && text.back() != '\r')
            text += "\r\n";
        text += line + "\r\n";
    } else {
        if (overwrite)
            lines[index] = line;
        else
            lines.insert(lines.begin() + index, line);
        text.clear();
        for (const auto& l : lines)
            text += l + "\r\n";
    }
    e.writeString(var, 0, text);
}

void cmdNoteget(Engine& e, const Stmt& s)
{
    // Lines are numbered from 0 (as HSP3 documents and as it says 2.61 did):
    // *DataLoad's "NoteGet Tmp,Cnt+1" therefore reads the next element's line.
    int var = noteVariable(e);
    std::vector<std::string> lines = noteLines(e.readString(e.state().vars[var], 0));
    int index = e.intParam(s, 1, 0);
    std::string line = index >= 0 && index < static_cast<int>(lines.size()) ? lines[index] : std::string();
    std::size_t element = 0;
    e.varParam(s, 0, element);
    e.assign(varSlot(s, 0), element, Engine::Value{true, 0, line});
}

void cmdStrlen(Engine& e, const Stmt& s)
{
    std::size_t element = 0;
    e.varParam(s, 0, element);
    e.assign(varSlot(s, 0), element, Engine::Value{false, static_cast<std::int32_t>(e.stringParam(s, 1).size()), {}});
}

void cmdStrmid(Engine& e, const Stmt& s)
{
    std::string src = e.stringParam(s, 1);
    std::int32_t start = e.intParam(s, 2, 0);
    std::int32_t len = std::max(0, e.intParam(s, 3, 0));
    std::string part;
    if (start == -1)
        part = src.substr(src.size() - std::min<std::size_t>(src.size(), len));
    else if (start >= 0 && static_cast<std::size_t>(start) < src.size())
        part = src.substr(start, len);
    std::size_t element = 0;
    Variable& dest = e.varParam(s, 0, element);
    int var = varSlot(s, 0);
    if (!dest.isString)
        e.assign(var, element, Engine::Value{true, 0, {}});
    // The result goes into the destination's buffer; when it fills the buffer
    // exactly no NUL follows (so *DataSave's Note2 holds exactly the text).
    std::string& buf = e.writableVar(var).strings[element];
    if (buf.size() < part.size())
        buf.resize(part.size(), '\0');
    std::copy(part.begin(), part.end(), buf.begin());
    if (part.size() < buf.size())
        buf[part.size()] = '\0';
}

void cmdStr(Engine& e, const Stmt& s)
{
    std::size_t element = 0;
    Variable& v = e.varParam(s, 0, element);
    if (!v.isString)
        e.assign(varSlot(s, 0), element, Engine::Value{true, 0, std::to_string(v.ints[element])});
}

void cmdInt(Engine& e, const Stmt& s)
{
    std::size_t element = 0;
    Variable& v = e.varParam(s, 0, element);
    if (v.isString)
        e.assign(varSlot(s, 0), element, Engine::Value{false, parseHspInt(e.readString(v, element)), {}});
}

void cmdDim(Engine& e, const Stmt& s)
{
    std::int32_t n = e.intParam(s, 1, 1);
    if (n < 1 || static_cast<std::size_t>(n) > kMaxArrayElements)
        e.fail(7, u"配列の大きさが正しくありません", std::to_string(n));
    Variable& v = e.writableVar(varSlot(s, 0));
    v.isString = false;
    v.strings.clear();
    v.ints.assign(n, 0);
}

void cmdAlloc(Engine& e, const Stmt& s)
{
    // At least 64 bytes, as old HSP gave.
    std::int32_t n = e.intParam(s, 1, 64);
    if (n < 0 || static_cast<std::size_t>(n) > kMaxBufferBytes)
        e.fail(20, u"バッファの大きさが正しくありません", std::to_string(n));
    Variable& v = e.writableVar(varSlot(s, 0));
    v.isString = true;
    v.ints.clear();
    v.strings.assign(1, std::string(std::max<std::int32_t>(n, 64), '\0'));
}

void cmdRnd(Engine& e, const Stmt& s)
{
    // A fixed sequence, so runs and route tests repeat exactly.
    std::int32_t n = e.intParam(s, 1, 100);
    std::uint32_t& r = e.state().random;
    r = r * 1103515245u + 12345u;
    std::int32_t value = n > 0 ? static_cast<std::int32_t>((r >> 16) % static_cast<std::uint32_t>(n)) : 0;
    std::size_t element = 0;
    e.varParam(s, 0, element);
    e.assign(varSlot(s, 0), element, Engine::Value{false, value, {}});
}

void cmdSndload(Engine& e, const Stmt& s)
{
    std::string file = e.stringParam(s, 0);
    if (!e.host().soundLoad(e.intParam(s, 1, 0), file, e.intParam(s, 2, 0))) {
        const auto problem = e.host().fileProblem(file);
        e.fail(12, problem.empty() ? u"サウンドファイルが見つかりません" : u"サウンドファイルを読めません（" + problem + u"）",
               file);
    }
}

void cmdSnd(Engine& e, const Stmt& s) { e.host().soundPlay(e.intParam(s, 0, 0)); }
void cmdSndoff(Engine& e, const Stmt&) { e.host().soundStop(); }

} // namespace velmora::player
