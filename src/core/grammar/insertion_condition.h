#pragma once
// The condition that the condition dialog (Form10) assembles term by term.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::insertion {

struct ConditionOperator {
    std::u16string_view shown;    // the full-width sign in the drop-down list
    std::u16string_view written;  // the HSP operator in the term
};

// In the order of the drop-down list.
inline constexpr std::array<ConditionOperator, 6> ConditionOperators = {{
    {u"＞", u">"},
    {u"≧", u"=>"},   // equals sign first: HSP 2 reads "=>" as greater or equal
    {u"＜", u"<"},
    {u"≦", u"<="},
    {u"＝", u"="},
    {u"≠", u"!"},
}};

// How a term is joined to the next one: しかも, または, or 完了 (the last term).
enum class ConditionJoin { And, Or, Done };

struct ConditionTerm {
    std::u16string left;
    int operatorIndex = -1;   // into ConditionOperators; -1 (or out of range) writes no operator
    std::u16string right;
    ConditionJoin join = ConditionJoin::Done;
};

// "(" + left + operator + right + ")"
std::u16string conditionTerm(const ConditionTerm& term);

// The condition start line: the terms in order, each followed by " And ",
// " Or " or nothing as its join says, within "***条件開始：" … "***" + CR LF.
std::u16string conditionText(const std::vector<ConditionTerm>& terms);

} // namespace velmora::insertion
