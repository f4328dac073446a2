// Names that HSP 3 gives a meaning of its own: its commands, functions,
// system variables and keywords, the macros of its standard header
// (hspdef.as) and the routines of our HSP 3 prelude. A formula of an HSP 2
// scenario that uses one as a variable would mean something else there.
#include "generator/hsp3/reserved_names.h"

#include <algorithm>
#include <array>

namespace velmora::hsp3 {

namespace {

// The names stand in ascending order of character code, because isReservedName searches by halves
// and a misplaced entry could hide itself or its neighbours. The underscore sorts after digits but
// before small letters, so "_break" comes first, "dir_win" stands before "dirinfo" and "m_pi"
// before "mcall"; a shorter name precedes its longer forms, as "length" does "length2". The size
// has to change with each name added or removed: too small a size does not compile, and too large
// a one leaves empty views at the end, which sort before every name and break the order.
constexpr std::array<std::string_view, 388> Names = {{
    "_break", "_continue", "abs", "absf", "alloc", "and", "assert", "atan", "await", "axobj", "bcopy",
    "bgscr", "bload", "bmpsave", "boxf", "break", "brokenjump", "brokenplace", "bsave", "buffer", "button",
    "callfunc", "case", "celbitmap", "celdiv", "celid_auto", "celid_reuse", "celload", "celput", "celputm",
    "chdir", "chdpm", "chgdisp", "chkbox", "circle", "clrobj", "cls", "cnt", "cnvatos", "cnvstoa", "cnvstow",
    "cnvwtos", "color", "combox", "comevarg", "comevdisp", "comevent", "comres", "continue", "cos", "ddim",
    "default", "deg2rad", "delcom", "delete", "delmod", "devcontrol", "devinfo", "devinfoi", "devprm",
    "dialog", "dim", "dimtype", "dir_cmdline", "dir_cur", "dir_desktop", "dir_exe", "dir_mydoc", "dir_sys",
    "dir_tv", "dir_win", "dirinfo", "dirlist", "do", "double", "dup", "dupptr", "ease_bounce_in",
    "ease_bounce_inout", "ease_bounce_out", "ease_cubic_in", "ease_cubic_inout", "ease_cubic_out",
    "ease_linear", "ease_loop", "ease_quad_in", "ease_quad_inout", "ease_quad_out", "ease_quartic_in",
    "ease_quartic_inout", "ease_quartic_out", "ease_shake_in", "ease_shake_inout", "ease_shake_out", "else",
    "end", "err", "exec", "exgoto", "exist", "expf", "font", "font_antialias", "font_bold", "font_italic",
    "font_normal", "font_strikeout", "font_underline", "for", "foreach", "gcopy", "getease", "geteasef",
    "getkey", "getpath", "getreq", "getstr", "gettime", "gfilter", "ginfo", "ginfo_accelx", "ginfo_accely",
    "ginfo_accelz", "ginfo_act", "ginfo_b", "ginfo_cx", "ginfo_cy", "ginfo_dispx", "ginfo_dispy", "ginfo_g",
    "ginfo_gyrox", "ginfo_gyroy", "ginfo_gyroz", "ginfo_intid", "ginfo_mesx", "ginfo_mesy", "ginfo_mx",
    "ginfo_my", "ginfo_newid", "ginfo_paluse", "ginfo_r", "ginfo_sel", "ginfo_sizex", "ginfo_sizey",
    "ginfo_sx", "ginfo_sy", "ginfo_vx", "ginfo_vy", "ginfo_winx", "ginfo_winy", "ginfo_wx1", "ginfo_wx2",
    "ginfo_wy1", "ginfo_wy2", "gmode", "gmode_add", "gmode_alpha", "gmode_gdi", "gmode_mem", "gmode_pixela",
    "gmode_rgb0", "gmode_rgb0alpha", "gmode_sub", "gmulcolor", "gosub", "goto", "gradf", "grect", "groll",
    "grotate", "gsel", "gsquare", "gsquare_grad", "gzoom", "hdc", "hinstance", "hspstat", "hspver",
    "hsvcolor", "httpinfo", "httpload", "hwnd", "if", "input", "instr", "int", "iparam", "itemarray",
    "itemindex", "itemof", "layerobj", "ldim", "length", "length2", "length3", "length4", "libptr", "limit",
    "limitf", "line", "listbox", "logf", "logmes", "logmesv", "logmesva", "loop", "looplev", "lparam",
    "lpeek", "lpoke", "m_pi", "mcall", "mci", "memcpy", "memexpand", "memfile", "memset", "mes", "mesbox",
    "mesopt_gmode", "mesopt_light", "mesopt_nocr", "mesopt_outline", "mesopt_shadow", "mkdir", "mmload",
    "mmpan", "mmplay", "mmstat", "mmstop", "mmvol", "mouse", "mousew", "mousex", "mousey", "mref", "msgothic",
    "msmincho", "mtinfo", "mtlist", "newcom", "newlab", "newmod", "next", "not", "noteadd", "notedel",
    "notefind", "notefind_first", "notefind_instr", "notefind_match", "noteget", "noteinfo", "noteload",
    "notemax", "notesave", "notesel", "notesize", "noteunsel", "objcolor", "objenable", "objimage", "objinfo",
    "objinfo_bmscr", "objinfo_hwnd", "objinfo_mode", "objlayer_bg", "objlayer_cmddraw", "objlayer_cmdinit",
    "objlayer_cmdprmd", "objlayer_cmdprmi", "objlayer_cmdprms", "objlayer_cmdterm", "objlayer_cmdtime",
    "objlayer_info_axis", "objlayer_info_size", "objlayer_max", "objlayer_min", "objlayer_multi",
    "objlayer_normal", "objlayer_posteff", "objmode", "objmode_guifont", "objmode_normal", "objmode_usecolor",
    "objmode_usefont", "objprm", "objsel", "objsize", "objskip", "on", "onclick", "oncmd", "onerror",
    "onexit", "onkey", "or", "palcolor", "palette", "peek", "pget", "picload", "poke", "pos", "powf", "print",
    "pset", "querycom", "rad2deg", "randomize", "redraw", "refdval", "refstr", "repeat", "return", "rgbcolor",
    "rnd", "run", "sarrayconv", "screen", "screen_fixedsize", "screen_frame", "screen_hide", "screen_normal",
    "screen_palette", "screen_tool", "sdim", "sendmsg", "setcls", "setease", "setreq", "sin", "slowat",
    "slowbyte", "slowcopy", "slowprint", "slowsize", "slowtext", "sortget", "sortnote", "sortstr", "sortval", "split",
    "sqrt", "stat", "stick", "stop", "str", "strexchange", "strf", "strlen", "strmid", "strmidtext", "strrep", "strsize",
    "strtrim", "sublev", "swbreak", "swend", "switch", "syscolor", "sysfont", "sysinfo", "system", "tan",
    "textwait", "thismod", "title", "until", "varprop", "varprop_log", "varprop_logarray", "varprop_xtype",
    "varprop_xvalue", "varptr", "varsize", "vartype", "varuse", "viewcalc", "wait", "wend", "while", "width",
    "winobj", "wparam", "wpeek", "wpoke", "xor",
}};

} // namespace

// Expects one whole name that the caller has already folded, since nothing here changes its case:
// "itemof" gives true, but "ItemOf" gives false because no entry has a capital. The match is
// exact, so "mousex" is found and "mousez" is not, and an empty name gives false. True means only
// that the name is listed. "str", "int", "strlen" and "strmid" are in the table although the
// formula rewriting accepts them as statements, so a caller must handle such permitted uses
// itself. "csrx" and "dispx" are not listed and give false.
bool isReservedName(std::string_view lowerName)
{
    // Each step halves the range, so 388 names need about nine comparisons and one more to test
    // for equality. The comparison is the plain less-than of string_view, which is the order the
    // table is written in; the search does not check that order, and a name out of place would be
    // reported as free without any error. Repeated entries would do no harm, as only presence is
    // asked for.
    return std::binary_search(Names.begin(), Names.end(), lowerName);
}

} // namespace velmora::hsp3
