/*
 * Maps a command's name to the row that says how its parameters are read and which function runs
 * it. findCommand turns a name into an index into the vector commandTable returns, and the caller
 * takes the row from there. Both the table and the name index are built once, on first use, and
 * stay unchanged afterwards, so an index remains valid for the whole run.
 */
#include "player/command_table.h"

#include <algorithm>
#include <unordered_map>

#include "player/commands.h"

namespace velmora::player {

namespace {

// Bit masks for the label and variable columns: p0 marks the first parameter, p1 the second. They
// can be combined with | when a command has several such parameters.
constexpr unsigned p0 = 1u, p1 = 2u;

} // namespace

// name, maxParams, label parameters, variable parameters, extra ignored, function.
const std::vector<CommandSpec>& commandTable()
{
    // A row's position is the number findCommand gives out, so inserting a row shifts the numbers
    // of those after it. In the button row, 2 and p1 mean at most two parameters, the second being
    // a label. Two names may share a function, as print and mes do.
    static const std::vector<CommandSpec> table = {
        {"goto", 1, p0, 0, false, cmdGoto},
        {"gosub", 1, p0, 0, false, cmdGosub},
        {"return", 0, 0, 0, false, cmdReturn},
        {"repeat", 2, 0, 0, false, cmdRepeat},
        {"loop", 0, 0, 0, false, cmdLoop},
        {"stop", 0, 0, 0, false, cmdStop},
        {"end", 0, 0, 0, false, cmdEnd},
        {"button", 2, p1, 0, false, cmdButton},
        {"objsize", 3, 0, 0, false, cmdObjsize},
        {"await", 2, 0, 0, false, cmdAwait},
        {"wait", 1, 0, 0, false, cmdWait},
        {"getkey", 2, 0, p0, false, cmdGetkey},
        {"dialog", 3, 0, 0, false, cmdDialog},
        {"screen", 6, 0, 0, false, cmdScreen},
        {"buffer", 4, 0, 0, false, cmdBuffer},
        {"bgscr", 6, 0, 0, false, cmdBgscr},
        {"gsel", 2, 0, 0, false, cmdGsel},
        {"chgdisp", 3, 0, 0, false, cmdChgdisp},
        {"gmode", 4, 0, 0, false, cmdGmode},
        {"pos", 2, 0, 0, false, cmdPos},
        {"color", 3, 0, 0, false, cmdColor},
        {"boxf", 4, 0, 0, false, cmdBoxf},
        {"line", 4, 0, 0, false, cmdLine},
        {"picload", 2, 0, 0, true, cmdPicload},
        {"gzoom", 8, 0, 0, false, cmdGzoom},
        {"gcopy", 5, 0, 0, false, cmdGcopy},
        {"title", 1, 0, 0, false, cmdTitle},
        {"font", 3, 0, 0, false, cmdFont},
        {"print", 1, 0, 0, false, cmdPrint},
        {"mes", 1, 0, 0, false, cmdPrint},
        {"text", 1, 0, 0, false, cmdText},
        {"exist", 1, 0, 0, false, cmdExist},
        {"bsave", 3, 0, p1, false, cmdBsave},
        {"bload", 3, 0, p1, false, cmdBload},
        {"notesel", 1, 0, p0, false, cmdNotesel},
        {"noteadd", 3, 0, 0, false, cmdNoteadd},
        {"noteget", 2, 0, p0, false, cmdNoteget},
        {"strlen", 2, 0, p0, false, cmdStrlen},
        {"strmid", 4, 0, p0, false, cmdStrmid},
        {"str", 1, 0, p0, false, cmdStr},
        {"int", 1, 0, p0, false, cmdInt},
        {"dim", 2, 0, p0, false, cmdDim},
        {"alloc", 2, 0, p0, false, cmdAlloc},
        {"rnd", 2, 0, p0, false, cmdRnd},
        {"sndload", 3, 0, 0, false, cmdSndload},
        {"snd", 1, 0, 0, false, cmdSnd},
        {"sndoff", 0, 0, 0, false, cmdSndoff},
    };
    return table;
}

// The match is exact, so the caller must lower the case first: "goto" gives 0, the first row, but
// "Goto" gives -1.
int findCommand(std::string_view lowerName)
{
    // Every identifier of a script is looked up here once it is read.
    static const std::unordered_map<std::string_view, int> byName = [] {
        // The keys only point at the name characters, which are string literals in the table and
        // so outlive the map. If a name appeared twice, emplace would keep the earlier row.
        std::unordered_map<std::string_view, int> names;
        const auto& table = commandTable();
        for (std::size_t i = 0; i < table.size(); ++i)
            names.emplace(table[i].name, static_cast<int>(i));
        return names;
    }();
    auto it = byName.find(lowerName);
    return it == byName.end() ? -1 : it->second;
}

} // namespace velmora::player
