#pragma once
// The HSP 3 target: a script that HSP 3 (OpenHSP 3.7) compiles and runs as
// HSP 2.x runs the HSP 2.x script. Its prelude (prelude.cpp) and the
// translators of the kinds whose statements differ (translate_*.cpp) live
// here; every other kind is written as the HSP 2.x target writes it.
#include "generator/script_target.h"

namespace velmora {

class Hsp3Target final : public ScriptTarget {
public:
    // pageCount: the pages of the scenario, so that a jump to any other,
    // which HSP 3 refuses to compile, can be written as a stop instead.
    explicit Hsp3Target(int pageCount) : pageCount_(pageCount) {}

    std::span<const std::u16string_view> preludeLines() const override;
    TranslateResult translate(const CommandLine& line, LinePrefix& prefix, LineSink& out) const override;
    std::u16string refusal(const CommandLine& line) const override;

private:
    int pageCount_;
};

} // namespace velmora
