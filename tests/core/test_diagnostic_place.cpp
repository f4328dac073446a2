// Every kind of place a diagnostic can carry is worded by one function.
#include <gtest/gtest.h>

#include "core/checking/checker.h"
#include "core/diagnostic_place.h"
#include "core/files/scenario_file.h"
#include "core/text/text.h"

namespace velmora {
namespace {

Diagnostic at(int page, int line, int column, long long byteOffset = -1)
{
    Diagnostic d;
    d.page = page;
    d.line = line;
    d.column = column;
    d.byteOffset = byteOffset;
    d.message = u"内容";
    return d;
}

TEST(DiagnosticPlace, EveryKindOfPlace)
{
    const struct {
        Diagnostic diagnostic;
        std::u16string_view place;
    } cases[] = {
        {at(3, 5, 2), u"3ページ 5行目 2文字目"},
        {at(3, 5, 0), u"3ページ 5行目"},
        {at(3, 0, 4), u"3ページの見出し 4文字目"},
        {at(3, 0, 0), u"3ページ"},
        {at(0, 12, 0), u"12行目"},
        {at(0, 12, 7), u"12行目 7文字目"},
        {at(0, 0, 0, 119), u"120バイト目"},
        {at(0, 0, 0), u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toUtf8(describePlace(c.diagnostic)), toUtf8(c.place));
}

TEST(DiagnosticPlace, WholeMessageLeavesOutWhatIsMissing)
{
    EXPECT_EQ(toUtf8(describeDiagnostic(u"a.ssf", at(2, 1, 0))), "a.ssf: 2ページ 1行目: 内容");
    EXPECT_EQ(toUtf8(describeDiagnostic(u"", at(2, 1, 0))), "2ページ 1行目: 内容");
    EXPECT_EQ(toUtf8(describeDiagnostic(u"a.ssf", at(0, 0, 0))), "a.ssf: 内容");
}

// The producers keep the place in fields and out of the text, so the one
// wording is the only one a reader sees.
TEST(DiagnosticPlace, ProducersKeepThePlaceOutOfTheMessage)
{
    Diagnostic readError;
    EXPECT_FALSE(readScenario("2\r\n1:\r\n", &readError));
    EXPECT_GT(readError.line, 0);
    EXPECT_EQ(toUtf8(readError.message).find("行目"), std::string::npos) << toUtf8(readError.message);

    const auto findings = checkScenario({u"", u"***選択肢X3***"}, {u"1:"});
    ASSERT_FALSE(findings.empty());
    for (const auto& d : findings)
        EXPECT_EQ(toUtf8(d.message).find("行目:"), std::string::npos) << toUtf8(d.message);
}

} // namespace
} // namespace velmora
