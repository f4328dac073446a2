/*
 * Lets the tests compile and run generated scripts with OpenHSP's own hspcmp and hsp3cl. The first
 * call of oracle() builds both tools into a cache folder that lasts beyond the test run, or notes
 * why they are unavailable, which callers need to check before they compile or run anything.
 * Scripts are then written to a folder from freshFolder, compiled with compileAll and run with
 * runAll, two at a time. Every tool is started through shell(), which gives back its output and
 * exit status.
 */
#include "oracle.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/text/cp932.h"
#include "core/text/text.h"

namespace velmora::hsp3::testing {

namespace {

// The single quotes stop the shell from splitting a path at blanks or expanding a $ in it.
std::string quotedPath(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Runs a shell command; its output (stdout and stderr) and exit status.
std::pair<int, std::string> shell(const std::string& command)
{
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return {-1, "cannot start: " + command};
    char buffer[4096];
    // The output is read to its end before pclose, because a child that fills the pipe would
    // otherwise wait for a reader.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code: an exit with 1 has to be unpacked first. A
    // shell ended by a signal has no exit code and counts as -1, the same as one that could not be
    // started.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

Oracle build()
{
    Oracle o;
    const std::filesystem::path sources = std::filesystem::path(VELMORA_SHARED_DIR) / "openhsp";
    // Missing sources are a reason to skip, not an error, so the build is not tried and dir stays
    // empty.
    if (!std::filesystem::exists(sources / "build.sh")) {
        o.unavailable = "OpenHSP's sources are not in " + sources.string() +
                        ": the checks of HSP 3 scripts with hspcmp and hsp3cl are skipped";
        return o;
    }
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset, so the choice falls to the next one and at
    // last to the temporary folder.
    const std::filesystem::path root = cache && *cache ? std::filesystem::path(cache)
                                       : home && *home ? std::filesystem::path(home) / ".cache"
                                                       : std::filesystem::temp_directory_path();
    o.dir = root / "openhsp-456fd2c";
    // The folder has to exist before flock runs, because flock creates its lock file in it.
    std::filesystem::create_directories(root);
    // Another test run (another clone) may be building it at the same time.
    const auto [status, output] = shell("flock " + quotedPath(root / "openhsp-456fd2c.lock") + " " +
                                        quotedPath(sources / "build.sh") + " " + quotedPath(o.dir));
    // The compiler's messages become the reason. dir is already set by now, so only unavailable
    // tells whether the tools can be used.
    if (status != 0)
        o.unavailable = "OpenHSP could not be built: " + output;
    return o;
}

// Runs job(0..count-1) on two threads.
template <class Job>
void twoAtATime(std::size_t count, Job job)
{
    // Each next++ hands out a different index, so no job runs twice, and whichever thread is free
    // takes the next one. The calling thread works too, and join makes sure that all jobs are done
    // on return.
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t k; (k = next++) < count;)
            job(k);
    };
    std::thread other(worker);
    worker();
    other.join();
}

} // namespace

const Oracle& oracle()
{
    // The static is initialised on the first call only, and C++ makes other threads wait for it,
    // so one test run builds at most once.
    static const Oracle built = build();
    return built;
}

const std::string& standInBytes()
{
    static const std::string bytes = [] {
        std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/hsp3/standin.hsp", std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string crlf;
        for (char c : text) {
            if (c == '\n')
                crlf += '\r';
            crlf += c;
        }
        std::string out;
        encodeCp932(fromUtf8(crlf), out);
        return out;
    }();
    return bytes;
}

std::vector<Compiled> compileAll(const std::vector<std::filesystem::path>& sources)
{
    // The vector has its full size before the threads start. Each job writes only its own element,
    // so no lock is needed and the results keep the order of the sources.
    std::vector<Compiled> results(sources.size());
    const auto& o = oracle();
    twoAtATime(sources.size(), [&](std::size_t k) {
        // The compiler runs inside the script's folder and gets only the file name, so relative
        // names resolve there. The slash after the common folder is added by hand because the path
        // itself does not end with one.
        const auto [status, output] =
            shell("cd " + quotedPath(sources[k].parent_path()) + " && " + quotedPath(o.dir / "hspcmp") +
                  " --compath=" + quotedPath(o.dir / "common") + "/ " + quotedPath(sources[k].filename()));
        results[k] = {status == 0, output};
    });
    return results;
}

std::string runScript(const std::filesystem::path& ax)
{
    // A script that waits or loops forever is stopped after 20 seconds, so it cannot hang the test
    // run. The exit status is not passed on; callers judge by the output alone.
    auto [status, output] = shell("cd " + quotedPath(ax.parent_path()) + " && timeout 20 " +
                                  quotedPath(oracle().dir / "hsp3cl") + " " + quotedPath(ax.filename()));
    constexpr std::string_view Notice = "gpiod initalize failed.";
    // hsp3cl can print this notice about the machine, which is not part of the script's output. It
    // is cut out together with the line breaks behind it, so the notice, CR LF and abc leave just
    // abc.
    if (const auto at = output.find(Notice); at != std::string::npos) {
        auto end = at + Notice.size();
        while (end < output.size() && (output[end] == '\r' || output[end] == '\n'))
            ++end;
        output.erase(at, end - at);
    }
    return output;
}

std::vector<std::string> runAll(const std::vector<std::filesystem::path>& axes)
{
    std::vector<std::string> results(axes.size());
    twoAtATime(axes.size(), [&](std::size_t k) { results[k] = runScript(axes[k]); });
    return results;
}

std::filesystem::path freshFolder(const std::string& name)
{
    const auto dir = std::filesystem::path(VELMORA_BINARY_DIR) / "hsp3-oracle" / name;
    // Clearing the folder first keeps a compiled script from an earlier run from being taken for a
    // new one. Two tests must not use the same name at once, as the second would delete the first
    // one's files.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace velmora::hsp3::testing
