// What the HSP 3 rewriter writes for HSP 2.x formulas, and what it refuses.
// hsp3_tests runs the rewritten formulas in HSP itself; these pin the text.
#include <gtest/gtest.h>

#include "core/text/text.h"
#include "generator/hsp3/expression_rewrite.h"

namespace velmora::hsp3 {
namespace {

// One formula and the exact text expected for it, both in UTF-8. They go through fromUtf8 for the
// call and toUtf8 for the comparison, so a mismatch prints readably.
struct Case {
    const char* hsp2;
    const char* hsp3;
};

TEST(Hsp3Rewrite, ConditionsKeepTheirHspTwoMeaning)
{
    // HSP 2.x works strictly from left to right, so the rewrite has to bracket: 1+2*3 is 9 there
    // and becomes (1+2)*3, which HSP 3 would otherwise read as 7. A read of D.1 becomes
    // ItemOf(D,1), and => and =< become >= and <=.
    const Case cases[] = {
        {"(D.1=1)", "(ItemOf(D,1)==1)"},
        {"(D.1=1) And (D.2=>3)", "(ItemOf(D,1)==1)&(ItemOf(D,2)>=3)"},
        {"A>1", "A>1"},
        {"1+2*3=9", "((1+2)*3)==9"},
        {"a=<b", "a<=b"},
        {"a!b", "(a!=b)!=0"},
        {"1!a", "1!=a"},
        {"dispx-215/2>0", "((ginfo_dispx-215)/2)>0"},
        {"s=\"x\\\"y\"", "s==\"x\\\"y\""},
        {"-a*-2", "(-a)*(-2)"},
        {"得点>=10", "得点>=10"},
        {"X.cnt", "ItemOf(X,cnt)"},
    };
    for (const auto& c : cases) {
        const auto r = rewriteCondition(fromUtf8(c.hsp2));
        // A refusal ends the test here with its reason, so the text of a refused formula is never
        // compared.
        ASSERT_TRUE(r.ok) << c.hsp2 << ": " << toUtf8(r.problem);
        EXPECT_EQ(toUtf8(r.text), c.hsp3) << c.hsp2;
    }
}

TEST(Hsp3Rewrite, CalculationsBecomeHspThreeStatements)
{
    // An element that is assigned is written X(2), one that is read ItemOf(X,2). In A+=2*3 the
    // right side is bracketed as a whole, so it is worked out before the addition. 4294967295 is
    // 2^32-1, which is -1 as a signed 32-bit integer.
    const Case cases[] = {
        {"D.1=D.1+1", "D(1)=ItemOf(D,1)+1"},
        {"A=1+2*3", "A=(1+2)*3"},
        {"A+=2*3", "A=A+(2*3)"},
        {"X.2-=1", "X(2)=ItemOf(X,2)-(1)"},
        {"A++:X.1--", "A++:X(1)=ItemOf(X,1)-1"},
        {"Str A", "A=str(A)"},
        {"Int X.3", "X(3)=int(ItemOf(X,3))"},
        {"StrLen N,S", "N=strlen(str(S))"},
        {"StrMid M,S,0,2", "StrMidText=str(S):M=strmid(StrMidText,0,2)"},
        {"If A=1 :B=2:Else:B=3", "If A==1 :B=2:Else:B=3"},
        {"", ""},
        {"A=$FF", "A=255"},
        {"A=4294967295", "A=(-1)"},
    };
    for (const auto& c : cases) {
        const auto r = rewriteCalculation(fromUtf8(c.hsp2));
        ASSERT_TRUE(r.ok) << c.hsp2 << ": " << toUtf8(r.problem);
        EXPECT_EQ(toUtf8(r.text), c.hsp3) << c.hsp2;
    }
}

TEST(Hsp3Rewrite, WhatCannotKeepItsMeaningIsRefusedWithAReason)
{
    for (const char* formula : {"mes \"x\"", "A=rnd(5)", "length=3", "A=1 ;note", "A=\"open", "A=1.5",
                                "A=B(1)", "A=X.1.2", "goto *Page1", "A&=1", "cnt=1", "A="}) {
        const auto r = rewriteCalculation(fromUtf8(formula));
        EXPECT_FALSE(r.ok) << formula << " gave " << toUtf8(r.text);
        EXPECT_FALSE(r.problem.empty()) << formula;
    }
    // A condition has to be one whole expression, so a second statement after a colon is refused
    // here, though a calculation may hold several. The empty text also differs: a calculation
    // accepts it, a condition does not.
    for (const char* condition : {"", "A=1 :mes 1", "(A=1", "not=1"}) {
        const auto r = rewriteCondition(fromUtf8(condition));
        EXPECT_FALSE(r.ok) << condition << " gave " << toUtf8(r.text);
    }
}

TEST(Hsp3Rewrite, TextThatCodePageCannotHoldIsLeftForTheWriterToName)
{
    // The emoji has no Shift_JIS code. The rewriter still reports success and hands the string
    // literal on unchanged.
    const auto r = rewriteCalculation(u"A=\"\U0001F600\"");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.text, u"A=\"\U0001F600\"");
}

} // namespace
} // namespace velmora::hsp3
