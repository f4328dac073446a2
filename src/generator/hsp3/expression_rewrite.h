#pragma once
// The formulas of calculation and condition lines, read as HSP 2.x reads
// them and written as HSP 3 text with the same meaning:
// - HSP 2.x works an expression out strictly from the left, so every step
//   but the last is put in parentheses ("1+2*3" becomes "(1+2)*3");
// - "=>" and "=<" become ">=" and "<="; "=" and "!" become "==" and "!=",
//   and a "!" whose left side may be a string gets "!=0" after it, since
//   HSP 3 gives -1, 0 or 1 there where HSP 2.x gives 1 or 0;
// - an array element that is read goes through the prelude's ItemOf, which
//   gives 0 for the elements 0 to 15 that HSP 2.x has without Dim;
// - csrx, csry, dispx and dispy become ginfo_cx, ginfo_cy, ginfo_dispx and
//   ginfo_dispy;
// - the statements Str, Int, StrLen and StrMid become assignments of the
//   HSP 3 functions str, int, strlen and strmid (whose source goes through
//   the prelude's variable StrMidText, as strmid takes a variable).
// A formula with anything else in it (another command, a variable whose name
// HSP 3 gives a meaning of its own, a literal that is not closed...) is not
// rewritten: the result says why, and the caller stops the script there
// rather than change what the line means.
#include <string>
#include <string_view>

namespace velmora::hsp3 {

struct Rewrite {
    bool ok = false;
    std::u16string text;      // when ok: the HSP 3 text
    std::u16string problem;   // when not: why, in Japanese, for the author
};

// The condition of a condition line (an expression).
Rewrite rewriteCondition(std::u16string_view condition);
// The formula of a calculation line: statements separated by ":".
Rewrite rewriteCalculation(std::u16string_view formula);

} // namespace velmora::hsp3
