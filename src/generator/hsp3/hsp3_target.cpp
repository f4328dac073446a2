/*
 * Sends each command line, by its kind, to an HSP 3 translator or on to the HSP 2.x target when
 * the statement needs no change. The prefix passes through both, and a rewritten condition is
 * stored in it for the lines that follow. After a Refused result, refusal finds the reason by
 * rewriting the same formula again.
 */
#include "generator/hsp3/hsp3_target.h"

#include "generator/hsp2/hsp2_target.h"
#include "generator/hsp3/expression_rewrite.h"
#include "generator/hsp3/prelude.h"
#include "generator/hsp3/translators.h"

namespace velmora {

std::span<const std::u16string_view> Hsp3Target::preludeLines() const
{
    return hsp3::preludeLines();
}

TranslateResult Hsp3Target::translate(const CommandLine& line, LinePrefix& prefix, LineSink& out) const
{
    using K = CommandKind;
    switch (line.kind) {
    case K::StopMusic: return hsp3::translateStopMusic(line, prefix, out);
    case K::SoundEffect: return hsp3::translateSoundEffect(line, prefix, out);
    case K::Bgm: return hsp3::translateBgm(line, prefix, out);
    case K::TextSpeed: return hsp3::translateTextSpeed(line, prefix, out);
    case K::ConditionStart: return hsp3::translateConditionStart(line, prefix, out);
    case K::Calculation: return hsp3::translateCalculation(line, prefix, out);
    case K::Character: return hsp3::translateCharacter(line, prefix, out);
    case K::BackgroundImage: return hsp3::translateBackgroundImage(line, prefix, out);
    case K::PageMove:
    case K::ChoiceBranch:
        // With pageCount_ at 12, "12" goes on to the HSP 2.x target, while "13", "0", "07" and "?"
        // become a BrokenJump call.
        if (!hsp3::isPageOf(line[Field::Target], pageCount_))
            return hsp3::translateBrokenJump(line, prefix, out);
        break;
    default:
        break;
    }
    return hsp2Target().translate(line, prefix, out);
}

std::u16string Hsp3Target::refusal(const CommandLine& line) const
{
    // Any kind but ConditionStart is read as a calculation here, and problem is filled only when
    // the rewrite fails.
    const auto argument = line[Field::Tail];
    const auto rewrite = line.kind == CommandKind::ConditionStart ? hsp3::rewriteCondition(argument)
                                                                  : hsp3::rewriteCalculation(argument);
    return u"HSP 3 のスクリプトには書けません: " + rewrite.problem;
}

} // namespace velmora
