#pragma once
// The functions that run the commands; the table of command_table.cpp lists
// them. Grouped by topic in commands_*.cpp.
namespace velmora::player {

class Engine;
struct Stmt;

#define VELMORA_COMMAND(name) void name(Engine& e, const Stmt& s)

// Flow (commands_flow.cpp)
VELMORA_COMMAND(cmdGoto); VELMORA_COMMAND(cmdGosub); VELMORA_COMMAND(cmdReturn);
VELMORA_COMMAND(cmdRepeat); VELMORA_COMMAND(cmdLoop); VELMORA_COMMAND(cmdStop);
VELMORA_COMMAND(cmdEnd); VELMORA_COMMAND(cmdButton); VELMORA_COMMAND(cmdObjsize);
VELMORA_COMMAND(cmdAwait); VELMORA_COMMAND(cmdWait); VELMORA_COMMAND(cmdGetkey);
VELMORA_COMMAND(cmdDialog);
// Windows and drawing (commands_graphics.cpp)
VELMORA_COMMAND(cmdScreen); VELMORA_COMMAND(cmdBuffer); VELMORA_COMMAND(cmdBgscr);
VELMORA_COMMAND(cmdGsel); VELMORA_COMMAND(cmdChgdisp); VELMORA_COMMAND(cmdGmode);
VELMORA_COMMAND(cmdPos); VELMORA_COMMAND(cmdColor); VELMORA_COMMAND(cmdBoxf);
VELMORA_COMMAND(cmdLine); VELMORA_COMMAND(cmdPicload); VELMORA_COMMAND(cmdGzoom);
VELMORA_COMMAND(cmdGcopy); VELMORA_COMMAND(cmdTitle); VELMORA_COMMAND(cmdFont);
VELMORA_COMMAND(cmdPrint); VELMORA_COMMAND(cmdText);
// Data, files and sound (commands_data.cpp)
VELMORA_COMMAND(cmdExist); VELMORA_COMMAND(cmdBsave); VELMORA_COMMAND(cmdBload);
VELMORA_COMMAND(cmdNotesel); VELMORA_COMMAND(cmdNoteadd); VELMORA_COMMAND(cmdNoteget);
VELMORA_COMMAND(cmdStrlen); VELMORA_COMMAND(cmdStrmid); VELMORA_COMMAND(cmdStr);
VELMORA_COMMAND(cmdInt); VELMORA_COMMAND(cmdDim); VELMORA_COMMAND(cmdAlloc);
VELMORA_COMMAND(cmdRnd); VELMORA_COMMAND(cmdSndload); VELMORA_COMMAND(cmdSnd);
VELMORA_COMMAND(cmdSndoff);

#undef VELMORA_COMMAND

} // namespace velmora::player
