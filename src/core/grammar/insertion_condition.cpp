/*
 * Builds the condition start line from its terms, with conditionText calling conditionTerm and
 * joinWord for each one in turn.
 */
#include "core/grammar/insertion_condition.h"

#include "core/grammar/command_markup.h"

namespace velmora::insertion {
namespace {

std::u16string_view joinWord(ConditionJoin join)
{
    switch (join) {
    case ConditionJoin::And: return u" And ";
    case ConditionJoin::Or: return u" Or ";
    case ConditionJoin::Done: break;
    }
    return {};
}

} // namespace

std::u16string conditionTerm(const ConditionTerm& term)
{
    std::u16string text = u"(" + term.left;
    // The range test comes before the cast, since -1 would turn into a huge index. Index 1 between
    // "A" and "5" gives "(A=>5)".
    if (term.operatorIndex >= 0 && term.operatorIndex < static_cast<int>(ConditionOperators.size()))
        text += ConditionOperators[static_cast<std::size_t>(term.operatorIndex)].written;
    text += term.right;
    text += u')';
    return text;
}

std::u16string conditionText(const std::vector<ConditionTerm>& terms)
{
    std::u16string text(markup::ConditionStart);
    for (const ConditionTerm& term : terms) {
        text += conditionTerm(term);
        // A term's position is not looked at, so the last one must carry Done to end without a
        // join word.
        text += joinWord(term.join);
    }
    text += markup::Close;
    text += markup::LineEnd;
    return text;
}

} // namespace velmora::insertion
