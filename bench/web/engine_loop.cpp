// The engine's tight loop, timed: a counter that runs the given number of
// statements (10,000,000 by default) and prints how long the engine took.
// The same source is built natively (bench_web runs it in process) and with
// Emscripten for Node.js, whose V8 is the engine of Chromium's WebAssembly.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "player/engine.h"
#include "player/headless_host.h"
#include "player/script_program.h"

#ifndef VELMORA_ENGINE_LOOP_LIBRARY
int main(int argc, char** argv)
{
    using namespace velmora::player;
    const long long statements = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
    // Four statements a pass: the sum, the test, the jump back and the label.
    const std::string script =
        "a=0\n*top\na=a+1\nif a<" + std::to_string(statements / 4) + " : goto *top\nend\n";
    auto program = compileScript(script);
    HeadlessHost host;
    Engine engine(program, host);
    const auto started = std::chrono::steady_clock::now();
    RunStatus status;
    do
        status = engine.run(1 << 20);
    while (status == RunStatus::Budget || status == RunStatus::Yield);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%lld statements in %.6f s%s\n", static_cast<long long>(engine.steps()), seconds,
                status == RunStatus::Ended ? "" : " (did not end)");
    return status == RunStatus::Ended ? 0 : 1;
}
#endif
