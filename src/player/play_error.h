#pragma once
// A run-time or compile-time error of a script, with its place.
#include <string>

namespace velmora::player {

struct PlayError {
    int hspCode = 0;          // the HSP error number (2 syntax, 6 type, 7 index, 8 label, ...)
    std::u16string message;   // Japanese, without the place
    std::string subject;      // CP932 text the message is about (a label, a command), may be empty
    int scriptLine = 0;       // from 1; 0 when none
    int page = 0;             // scenario page and line from the script-line table; 0 when unknown
    int pageLine = 0;
};

} // namespace velmora::player
