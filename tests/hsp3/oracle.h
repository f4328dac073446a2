#pragma once
// OpenHSP's compiler (hspcmp) and console runtime (hsp3cl), built once from
// ../shared/openhsp into a cache outside the clone, to check HSP 3 scripts
// with HSP's own tools. Where the sources are not there the tests skip, with
// one line saying why; where VELMORA_CI is set (the CI run) they fail instead.
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::hsp3::testing {

struct Oracle {
    std::filesystem::path dir;   // holds hspcmp, hsp3cl and common/
    std::string unavailable;     // why not, when the tools cannot be had
};

// Built on first use; the same for the whole run.
const Oracle& oracle();

// Skips (or, under CI, fails) the current test when the tools are not there.
#define VELMORA_NEED_ORACLE()                                                              \
    do {                                                                                   \
        const auto& why = ::velmora::hsp3::testing::oracle().unavailable;                  \
        if (!why.empty()) {                                                                \
            if (std::getenv("VELMORA_CI"))                                                 \
                FAIL() << why;                                                             \
            GTEST_SKIP() << why;                                                           \
        }                                                                                  \
    } while (0)

// The stand-in header (UTF-8 in the source tree) as CP932 script bytes, CR LF.
const std::string& standInBytes();

struct Compiled {
    bool ok = false;
    std::string messages;   // what hspcmp printed
};
// Compiles each source (a .hsp file) into the .ax beside it, two at a time.
std::vector<Compiled> compileAll(const std::vector<std::filesystem::path>& sources);

// Runs an .ax in hsp3cl in its own folder, keys.txt there giving the keys;
// what it printed (stdout and stderr), without the runtime's GPIO notice.
std::string runScript(const std::filesystem::path& ax);
// The same for many, two at a time.
std::vector<std::string> runAll(const std::vector<std::filesystem::path>& axes);

// A fresh folder under the build's temporary folder.
std::filesystem::path freshFolder(const std::string& name);

} // namespace velmora::hsp3::testing
