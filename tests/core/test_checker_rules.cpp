// One case per rule: a small scenario and exactly the findings it must give,
// with rule, severity, page, line and column range.
#include "core/checking/checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/text.h"

namespace velmora {
namespace {

// Runs the scenario checker over a table of small scenarios and compares everything it reports
// with the findings listed for each. One parameterized test does the work: it builds the page
// texts and page entries the checker takes, copies the findings that come back into Expected
// values, and compares the two vectors as a whole. A missing, extra or reordered finding therefore
// fails the row, and a row with an empty list shows that the rules stay silent. Message wording is
// not compared, only that a message exists.
struct Expected {
    // A view that owns nothing; in the table it points at string literals, which live as long as
    // the program.
    std::string_view rule;
    Severity severity;
    int page, line, column, endColumn;
    // EXPECT_EQ on the vectors needs this; being defaulted, it also covers a field added later.
    bool operator==(const Expected&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Expected. Without it a failed comparison would show the raw bytes of the struct.
void PrintTo(const Expected& e, std::ostream* os)
{
    *os << e.rule << " sev " << static_cast<int>(e.severity) << " p" << e.page << " l" << e.line << " c"
        << e.column << "-" << e.endColumn;
}

struct RuleCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<std::u16string> pages;     // page 1 first
    // May be shorter than pages; a page beyond its end gets an empty heading.
    std::vector<std::u16string> headings;  // empty: no headings
    // Order matters. The rows list findings by page, line and start column: page_target_no_star
    // has the finding at column 10 before the one at column 11.
    std::vector<Expected> expected;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

constexpr auto E = Severity::Error;
constexpr auto W = Severity::Warning;
constexpr auto N = Severity::Note;

class CheckerRule : public testing::TestWithParam<RuleCase> {};

TEST_P(CheckerRule, ReportsExactlyTheExpectedFindings)
{
    const auto& c = GetParam();
    // The empty first element shifts the pages so that page n is texts[n]. The entries have no
    // such filler, so page n belongs to entries[n - 1]. One page without a heading gives texts
    // {"", page} and entries {"1:"}.
    std::vector<std::u16string> texts = {u""};
    std::vector<std::u16string> entries;
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
        texts.push_back(c.pages[i]);
        // An entry is the page number, a colon and the heading. Heading columns do not count that
        // prefix: for "1:見出し😀" the emoji is expected at column 4, its place in the heading alone.
        entries.push_back(decimal(static_cast<long long>(i) + 1) + u":" + (i < c.headings.size() ? c.headings[i] : u""));
    }
    std::vector<Expected> got;
    for (const auto& f : checkScenarioFindings(texts, entries)) {
        const auto& d = f.diagnostic;
        // The braces fill Expected by position. The last four values are plain ints, so swapping
        // two of them, here or in the struct, would still compile.
        got.push_back({f.rule, d.severity, d.page, d.line, d.column, d.endColumn});
        // EXPECT rather than ASSERT, so the loop goes on and the full list is still compared
        // below.
        EXPECT_FALSE(d.message.empty()) << f.rule;
    }
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckerRule, testing::Values(
    // Errors.
    RuleCase{"too_short", {u"前置き\r\n***計算：A"}, {}, {{"too-short", E, 1, 2, 1, 8}}},
    RuleCase{"too_short_quick_save_on", {u"***クイックセーブON1***"}, {}, {{"too-short", E, 1, 1, 1, 17}}},
    RuleCase{"page_target_question_mark", {u"***選択肢X1***\r\n***選択肢：1->?***"}, {},
             {{"page-target", E, 1, 2, 11, 12}}},
    RuleCase{"page_target_not_a_number", {u"***ページ移動：abc***"}, {}, {{"page-target", E, 1, 1, 10, 13}}},
    RuleCase{"page_target_full_width_digits", {u"***ページ移動：１***"}, {}, {{"page-target", E, 1, 1, 10, 11}}},
    RuleCase{"page_target_empty", {u"***ページ移動：***"}, {}, {{"page-target", E, 1, 1, 10, 13}}},
    RuleCase{"page_target_no_star", {u"***ページ移動：12"}, {},
             {{"page-target", E, 1, 1, 10, 12}, {"missing-close", W, 1, 1, 11, 12}}},
    RuleCase{"page_target_leading_zero", {u"***ページ移動：02***", u""}, {}, {{"page-target", E, 1, 1, 10, 12}}},
    RuleCase{"missing_page", {u"***ページ移動：5***", u""}, {}, {{"missing-page", E, 1, 1, 10, 11}}},
    RuleCase{"missing_page_zero_branch", {u"***選択肢X1***\r\n***選択肢：1->0***"}, {},
             {{"missing-page", E, 1, 2, 11, 12}}},
    RuleCase{"unmappable", {u"絵文字😀です"}, {}, {{"unmappable", E, 1, 1, 4, 6}}},
    RuleCase{"unmappable_after_ascii", {u"abcdefghijk😀\r\nok"}, {}, {{"unmappable", E, 1, 1, 12, 14}}},
    RuleCase{"unmappable_in_heading", {u"本文"}, {u"見出し😀"}, {{"unmappable", E, 1, 0, 4, 6}}},
    RuleCase{"double_quote", {u"彼は\"やあ\"と言った"}, {},
             {{"double-quote", E, 1, 1, 3, 4}, {"double-quote", E, 1, 1, 6, 7}}},
    RuleCase{"double_quote_late_in_line", {u"一\r\nabcdefghijklmnopqrstu\"v"}, {}, {{"double-quote", E, 1, 2, 22, 23}}},
    RuleCase{"double_quote_in_heading", {u""}, {u"\"序\""},
             {{"double-quote", E, 1, 0, 1, 2}, {"double-quote", E, 1, 0, 3, 4}}},
    RuleCase{"numeric_text_speed_with_statement", {u"***文章表示速度：30:mes 22222***"}, {},
             {{"numeric-argument", E, 1, 1, 11, 23}}},
    RuleCase{"numeric_font_size", {u"***フォント：ＭＳ ゴシック；１６；ノーマル***"}, {},
             {{"numeric-argument", E, 1, 1, 17, 19}}},
    RuleCase{"numeric_picture_height", {u"***背景画像：a.bmp；640X4x0***"}, {},
             {{"picture-numbers", W, 1, 1, 15, 22}, {"numeric-argument", E, 1, 1, 19, 22}}},
    RuleCase{"numeric_custom_color", {u"***背景色：自作色(0；A；0)***"}, {},
             {{"color", W, 1, 1, 8, 18}, {"numeric-argument", E, 1, 1, 14, 15}}},
    // Writes past the end of an array: an error in HSP 2.x, a longer array in HSP 3.
    RuleCase{"array_end", {u"***計算：D.100=1:A=2:X.16+=1***"}, {},
             {{"array-end", E, 1, 1, 7, 12}, {"array-end", E, 1, 1, 19, 23}}},
    RuleCase{"array_end_inside", {u"***計算：D.99=1:X.15++:得点.3=D.200:Y.(20)=1***"}, {}, {}},
    RuleCase{"array_end_with_dim", {u"***計算：Dim X,50:X.20=1***"}, {}, {}},
    RuleCase{"numeric_accepts_sign_and_blanks", {u"***フォント：ＭＳ ゴシック； -3 ；ノーマル***\r\n***文章表示速度：***"}, {}, {}},
    // Warnings.
    RuleCase{"unknown_head", {u"***メモ***"}, {}, {{"unknown-head", W, 1, 1, 1, 9}}},
    RuleCase{"unknown_head_mark_alone", {u"文\r\n***"}, {}, {{"unknown-head", W, 1, 2, 1, 4}}},
    RuleCase{"leading_blank", {u" ***一時停止***"}, {}, {{"leading-blank", W, 1, 1, 1, 2}}},
    RuleCase{"leading_ideographic_space", {u"\u3000\t***終了***"}, {}, {{"leading-blank", W, 1, 1, 1, 3}}},
    RuleCase{"full_width_mark", {u"＊＊＊一時停止＊＊＊"}, {}, {{"full-width-mark", W, 1, 1, 1, 4}}},
    RuleCase{"lower_case_x", {u"***選択肢x3***"}, {}, {{"lower-case-x", W, 1, 1, 7, 8}}},
    RuleCase{"ascii_colon", {u"***計算:A=1***"}, {}, {{"ascii-colon", W, 1, 1, 6, 7}}},
    RuleCase{"ascii_colon_in_branch", {u"***選択肢X1***\r\n***選択肢:1->1***"}, {},
             {{"choice-branches", W, 1, 1, 1, 12}, {"ascii-colon", W, 1, 2, 7, 8}}},
    RuleCase{"full_width_letters", {u"***ＢＧＭ：a.mid***"}, {}, {{"full-width-letters", W, 1, 1, 4, 7}}},
    RuleCase{"text_after_close", {u"***一時停止***ここまで"}, {}, {{"text-after-close", W, 1, 1, 11, 15}}},
    RuleCase{"missing_close_run_to_end", {u"***タイトル：Game"}, {}, {{"missing-close", W, 1, 1, 10, 13}}},
    RuleCase{"missing_close_color", {u"***文字色：赤"}, {}, {{"missing-close", W, 1, 1, 8, 9}}},
    RuleCase{"choice_count_two_digits", {u"***選択肢X12***"}, {}, {{"choice-count", W, 1, 1, 8, 10}}},
    RuleCase{"choice_count_zero", {u"***選択肢X0***"}, {}, {{"choice-count", W, 1, 1, 8, 9}}},
    RuleCase{"choice_branches_too_few", {u"***選択肢X2***\r\n***選択肢：1->1***"}, {},
             {{"choice-branches", W, 1, 1, 1, 12}}},
    RuleCase{"choice_branches_wrong_key", {u"***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：3->1***"}, {},
             {{"choice-branches", W, 1, 1, 1, 12}}},
    RuleCase{"quick_save_slot_off_zero", {u"***クイックセーブOFF0***"}, {}, {{"quick-save-slot", W, 1, 1, 14, 15}}},
    RuleCase{"quick_save_slot_on_two_digits", {u"***クイックセーブON12：q***"}, {},
             {{"quick-save-slot", W, 1, 1, 13, 15}}},
    RuleCase{"effect_digit", {u"***背景画像：a.bmp；640X480；効果5***"}, {}, {{"effect-digit", W, 1, 1, 22, 26}}},
    RuleCase{"picture_numbers_lower_case_x", {u"***背景画像：a.bmp；640x480***"}, {},
             {{"picture-numbers", W, 1, 1, 15, 22}}},
    RuleCase{"picture_numbers_character", {u"***キャラクター：a.bmp；10x20；30X40***"}, {},
             {{"numeric-argument", E, 1, 1, 17, 25}, {"picture-numbers", W, 1, 1, 17, 28}}},
    RuleCase{"color_not_a_preset", {u"***文字色：ピンク***"}, {}, {{"color", W, 1, 1, 8, 11}}},
    RuleCase{"color_custom_with_commas", {u"***背景色：自作色(10,20,30)***"}, {}, {{"color", W, 1, 1, 8, 21}}},
    RuleCase{"color_custom_out_of_range", {u"***文字色：自作色(300；0；0)***"}, {}, {{"color", W, 1, 1, 8, 20}}},
    RuleCase{"font_style_number", {u"***フォント：ＭＳ ゴシック；12；5***"}, {}, {{"font-style", W, 1, 1, 20, 21}}},
    RuleCase{"font_style_no_separators", {u"***フォント：ＭＳ ゴシック***"}, {}, {{"font-style", W, 1, 1, 9, 16}}},
    RuleCase{"backslash", {u"価格は\\1000"}, {}, {{"backslash", W, 1, 1, 4, 5}}},
    RuleCase{"backslash_in_argument", {u"***BGM：bgm\\town.mid***"}, {}, {{"backslash-in-argument", W, 1, 1, 11, 12}}},
    RuleCase{"quote_in_argument", {u"***タイトル：a\"b***"}, {},
             {{"double-quote", E, 1, 1, 10, 11}, {"quote-in-argument", W, 1, 1, 10, 11}}},
    RuleCase{"arrow_comparison_in_condition", {u"***条件開始：(A=>3)***\r\n***条件終了***"}, {},
             {{"arrow-comparison", W, 1, 1, 11, 13}}},
    RuleCase{"arrow_comparison_in_calculation", {u"***計算：B=(A=<3)***"}, {}, {{"arrow-comparison", W, 1, 1, 11, 13}}},
    RuleCase{"arrow_comparison_right_way_round", {u"***計算：B=(A>=3)+(A<=1)***"}, {}, {}},
    RuleCase{"unseen_text_before_page_move", {u"一\r\n\r\n二\r\n***ページ移動：1***"}, {},
             {{"unseen-text", W, 1, 1, 1, 2}}},
    RuleCase{"unseen_text_before_background", {u"***一時停止***\r\n読めない\r\n***背景画像：a.bmp；640X480***\r\n***一時停止***"}, {},
             {{"unseen-text", W, 1, 2, 1, 5}}},
    RuleCase{"seen_text_with_waits", {u"一\r\n***一時停止***\r\n***ページ移動：1***\r\n二\r\n***擬似改ページ***\r\n"
                                       u"三\r\n***背景画像：a.bmp；640X480；効果1***\r\n***背景色：黒***"}, {}, {}},
    RuleCase{"seen_text_printed_slowly", {u"***文章表示速度：30***\r\n一\r\n***ページ移動：1***"}, {}, {}},
    RuleCase{"after_end", {u"一\r\n***終了***\r\n\r\n残り\r\n***ページ移動：1***"}, {}, {{"after-end", W, 1, 4, 1, 3}}},
    RuleCase{"after_end_in_condition", {u"***条件開始：(A=1)***\r\n***終了***\r\n***条件終了***\r\n続き\r\n***一時停止***"}, {}, {}},
    RuleCase{"load_without_save", {u"***セーブ：one***\r\n***クイックセーブON1：quick***\r\n***ロード：ONE***\r\n"
                                    u"***ロード：quick***\r\n***ロード：two***"}, {},
             {{"load-without-save", W, 1, 5, 8, 11}}},
    // Notes.
    RuleCase{"open_condition", {u"***条件開始：(A=1)***\r\n文"}, {}, {{"open-condition", N, 1, 1, 1, 17}}},
    RuleCase{"bgm_in_condition", {u"***条件開始：(A=1)***\r\n***BGM：a.mid***\r\n***条件終了***"}, {},
             {{"bgm-in-condition", N, 1, 2, 1, 16}}},
    RuleCase{"unreachable", {u"一", u"二", u""}, {}, {{"unreachable", N, 2, 0, 0, 0}}},
    RuleCase{"unreachable_behind_unreached_page", {u"一", u"***ページ移動：3***", u"三"}, {},
             {{"unreachable", N, 2, 0, 0, 0}, {"unreachable", N, 3, 0, 0, 0}}}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
