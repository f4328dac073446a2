// Saves a scenario with the core's writer, as the editor's 上書き保存 does:
// scenario_save_probe FROM.ssf TO.ssf. The kill test starts it and kills it.
#include <cstdio>

#include "core/files/scenario_file.h"
#include "core/text/text.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    velmora::Diagnostic error;
    auto data = velmora::readScenarioFile(argv[1], &error);
    if (!data || !velmora::writeScenarioFile(*data, argv[2], &error)) {
        std::fprintf(stderr, "%s\n", velmora::toUtf8(error.message).c_str());
        return 1;
    }
    return 0;
}
