/*
 * Turns the finished result of a route search into Japanese text or JSON on a stream. The two
 * report printers walk the same lists in the same order: the text one passes each kind of finding
 * to section with a small function that words its heading, the JSON one passes it to writeFindings
 * with flags for the extra members. Values, coverage and reading figures follow only when the
 * parts ask for them. Text goes to the stream piece by piece, while JSON is built in a JsonWriter
 * and written once its outer object is closed. Nothing is kept between calls.
 */
#include "player/route_report_text.h"

#include "core/text/json_writer.h"
#include "core/text/text.h"
#include "player/player_text.h"
#include "player/route_reading_text.h"

namespace velmora::player {

namespace {

// Joins page numbers with single spaces: {1, 4, 7} gives "1 4 7". An empty list gives a word for
// none, so that the label before it is never left bare.
std::string pagesText(const std::vector<int>& pages)
{
    std::string out;
    for (int p : pages)
        out += (out.empty() ? "" : " ") + std::to_string(p);
    return out.empty() ? "なし" : out;
}

std::string place(const RouteFinding& f) { return toUtf8(describePlace(f.scriptLine, f.page, f.pageLine)); }

// One kind of finding: the count, then a row per finding with its heading and the keys that lead
// there. The count is printed even when it is 0. head is a plain function pointer, so a lambda
// passed here must not capture anything.
void section(std::ostream& out, const char* title, const std::vector<RouteFinding>& list,
             std::string (*head)(const RouteFinding&))
{
    out << title << ": " << list.size() << "\n";
    for (const auto& f : list)
        out << "  " << head(f) << " ← " << keysText(f.keys) << "\n";
}

// Writes a bare object, so the caller must have made room for a value first: writeFindings does it
// with key("error"), the compile problems with an open array.
void writeError(JsonWriter& json, const PlayError& e)
{
    json.beginObject()
        .field("scriptLine", e.scriptLine)
        .field("page", e.page)
        .field("line", e.pageLine)
        .field("code", e.hspCode)
        .field("message", e.message)
        .field("subject", showBytes(e.subject))
        .endObject();
}

// The member name is an array with one object per finding. "key" is the single key of the finding
// itself and "keys" the whole route to it, so both can stand in one object. The flags keep "key"
// and "error" out of the kinds for which the callers do not want them.
void writeFindings(JsonWriter& json, std::string_view name, const std::vector<RouteFinding>& list, bool withKey,
                   bool withError)
{
    json.key(name).beginArray();
    for (const auto& f : list) {
        json.beginObject().field("scriptLine", f.scriptLine).field("page", f.page).field("line", f.pageLine);
        if (withKey)
            json.field("key", f.key);
        if (withError) {
            json.key("error");
            writeError(json, f.error);
        }
        json.key("keys").array(f.keys).endObject();
    }
    json.endArray();
}

// Writes the member "stoppedBy", with null for a search that no limit stopped. The names are part
// of the report's format, so a new RouteStop needs its own case; without one it falls through to
// the null at the end and reads as not stopped.
void writeStop(JsonWriter& json, RouteStop stop)
{
    json.key("stoppedBy");
    switch (stop) {
    case RouteStop::None: json.value(nullptr); return;
    case RouteStop::States: json.value("states"); return;
    case RouteStop::Steps: json.value("steps"); return;
    case RouteStop::Time: json.value("time"); return;
    case RouteStop::Memory: json.value("memory"); return;
    case RouteStop::Cancelled: json.value("cancelled"); return;
    }
    json.value(nullptr);
}

std::string completeness(const RouteReport& r)
{
    switch (r.stoppedBy) {
    case RouteStop::States: return "（状態の上限に達したため、調べ残しがあります）";
    case RouteStop::Steps: return "（実行する文の上限に達したため、調べ残しがあります）";
    case RouteStop::Time: return "（時間の上限に達したため、調べ残しがあります）";
    case RouteStop::Memory: return "（メモリの上限に達したため、調べ残しがあります）";
    case RouteStop::Cancelled: return "（取り消したため、調べ残しがあります）";
    case RouteStop::None: break;
    }
    return r.complete ? "（すべての道を調べました）" : "（キーを待たない長い実行を打ち切ったため、調べ残しがあります）";
}

std::string lineText(int page, int line) { return "ページ " + std::to_string(page) + " の " + std::to_string(line) + " 行目"; }

void printValues(std::ostream& out, const RouteReport& r)
{
    out << "到着時の変数の値: " << r.values.size() << "\n";
    // The number of distinct values can be smaller than the range: a variable seen only as 0 and 3
    // prints minimum 0, maximum 3 and 2 values.
    for (const auto& v : r.values)
        out << "  ページ " << v.page << ": " << toUtf8(showBytes(v.variable)) << " 最小 " << v.min << "、最大 " << v.max
            << "、" << v.distinct << " 通り\n";
    out << "いつも同じ側になる条件: " << r.deadConditions.size() << "\n";
    for (const auto& d : r.deadConditions)
        out << "  " << lineText(d.page, d.line) << (d.neverTrue ? " の条件は一度も成り立ちません" : " の条件はいつも成り立ちます")
            << " ← " << keysText(d.keys) << "\n";
}

void printCoverage(std::ostream& out, const RouteReport& r)
{
    out << "表示されない文章の行: " << r.unshownLines.size() << "\n";
    // Prints one row per run of entries with the same page. The outer loop has no step of its own;
    // the inner one moves k on, at least once since the first entry matches its own page. Entries
    // (2,5), (2,9), (4,1) give a row for page 2 with 5 and 9, then one for page 4 with 1. Only
    // neighbours are joined, so a page whose entries are apart gets several rows.
    for (std::size_t k = 0; k < r.unshownLines.size();) {
        int page = r.unshownLines[k].page;
        out << "  ページ " << page << ":";
        for (; k < r.unshownLines.size() && r.unshownLines[k].page == page; ++k)
            out << " " << r.unshownLines[k].line;
        out << " 行目\n";
    }
    out << "ページごとの表示された文章の行:\n";
    for (const auto& c : r.coverage)
        out << "  ページ " << c.page << ": " << c.shown << "/" << c.textLines << "\n";
}

} // namespace

// The limits come from budget and not from the report, so it must be the budget the search ran
// with. The result is also empty when long runs were cut off but no limit was reached, so an empty
// text does not mean that the report is complete.
std::string routeStopText(const RouteReport& r, const RouteBudget& budget)
{
    switch (r.stoppedBy) {
    case RouteStop::States: return "状態の上限 " + std::to_string(budget.states) + " に達しました";
    case RouteStop::Steps: return "実行する文の上限 " + std::to_string(budget.totalSteps) + " に達しました";
    // The cast drops the fraction: 90.5 seconds prints as 90.
    case RouteStop::Time: return "時間の上限 " + std::to_string(static_cast<long long>(budget.seconds)) + " 秒に達しました";
    case RouteStop::Memory:
        // Shifting by 20 divides by 1048576 and rounds down: 536870912 bytes print as 512.
        return "メモリの上限 " + std::to_string(budget.memoryBytes >> 20) + " MB に達しました";
    case RouteStop::Cancelled: return "取り消しました";
    case RouteStop::None: break;
    }
    return {};
}

void printRouteReport(std::ostream& out, const RouteReport& r, RouteReportParts parts)
{
    out << "ページ: " << r.pages.size() << "、到達 " << r.reached.size() << "、未到達 " << r.unreached.size();
    // Pages not yet reached are counted and listed only for an incomplete search; the JSON form
    // has their member in either case.
    if (!r.complete)
        out << "、未確認 " << r.notYetReached.size();
    out << "\n"
        << "到達したページ: " << pagesText(r.reached) << "\n"
        << "到達しなかったページ: " << pagesText(r.unreached) << "\n";
    // What an incomplete search did not get to is not proved unreachable.
    if (!r.complete)
        out << "調べ終わっていないため、まだ着いていないページ: " << pagesText(r.notYetReached) << "\n";
    section(out, "終わり方", r.endings, [](const RouteFinding& f) { return "終了" + place(f); });
    section(out, "抜け出せない停止", r.traps,
            [](const RouteFinding& f) { return "押せるボタンのない Stop で止まったままになります" + place(f); });
    section(out, "分岐のない選択肢のキー", r.missingBranches,
            [](const RouteFinding& f) { return "キー " + std::to_string(f.key) + " で次の行へ進みます" + place(f); });
    // The heading is the error's own description, without place(f) as in the other kinds.
    section(out, "実行時エラー", r.errors, [](const RouteFinding& f) { return toUtf8(describeError(f.error)); });
    section(out, "キー待ちのないループ", r.endlessLoops,
            [](const RouteFinding& f) { return "同じ状態に戻り、キーを待たずに回り続けます" + place(f); });
    section(out, "キーを待たない長い実行", r.longRuns,
            [](const RouteFinding& f) { return "文の上限までキーを待たずに動き続けました" + place(f); });
    // Compile problems are PlayErrors without a route, so they cannot go through section and have
    // no keys after them.
    out << "HSP 2.x が起動を拒む箇所: " << r.compileProblems.size() << "\n";
    for (const auto& e : r.compileProblems)
        out << "  " << toUtf8(describeError(e)) << "\n";
    if (parts.values)
        printValues(out, r);
    if (parts.coverage)
        printCoverage(out, r);
    if (parts.reading)
        printReading(out, r.reading, parts.speed);
    out << "調べた状態: " << r.states << "、キー " << r.depth << " 個まで" << completeness(r) << "\n";
}

// The members of the findings are present even when their lists are empty. Those of values,
// coverage and reading are left out altogether when not asked for, so a reader can tell "not
// asked" from "none found".
void printRouteReportJson(std::ostream& out, const RouteReport& r, RouteReportParts parts)
{
    JsonWriter json;
    json.beginObject();
    json.key("pages").array(r.pages).key("reached").array(r.reached).key("unreached").array(r.unreached);
    json.key("notYetReached").array(r.notYetReached);
    writeFindings(json, "endings", r.endings, false, false);
    writeFindings(json, "traps", r.traps, false, false);
    writeFindings(json, "missingBranches", r.missingBranches, true, false);
    writeFindings(json, "errors", r.errors, false, true);
    writeFindings(json, "endlessLoops", r.endlessLoops, false, false);
    writeFindings(json, "longRuns", r.longRuns, false, false);
    json.key("compileProblems").beginArray();
    for (const auto& e : r.compileProblems)
        writeError(json, e);
    json.endArray();
    if (parts.values) {
        json.key("values").beginArray();
        for (const auto& v : r.values)
            json.beginObject()
                .field("page", v.page)
                .field("variable", showBytes(v.variable))
                .field("min", v.min)
                .field("max", v.max)
                .field("distinct", v.distinct)
                .endObject();
        json.endArray().key("deadConditions").beginArray();
        for (const auto& d : r.deadConditions)
            json.beginObject()
                .field("page", d.page)
                .field("line", d.line)
                .field("never", d.neverTrue ? "true" : "false")   // a string, as readers of the report expect
                .key("keys")
                .array(d.keys)
                .endObject();
        json.endArray();
    }
    if (parts.coverage) {
        json.key("unshownLines").beginArray();
        for (const auto& l : r.unshownLines)
            json.beginObject().field("page", l.page).field("line", l.line).endObject();
        json.endArray().key("coverage").beginArray();
        for (const auto& c : r.coverage)
            json.beginObject().field("page", c.page).field("textLines", c.textLines).field("shown", c.shown).endObject();
        json.endArray();
    }
    if (parts.reading)
        writeReadingJson(json, r.reading, parts.speed);
    json.field("states", r.states).field("depth", r.depth);
    writeStop(json, r.stoppedBy);
    json.field("complete", r.complete).endObject();
    out << json.text() << "\n";
}

// When no way was found, the note tells a search that ended early from one that looked everywhere;
// only the latter means that the page cannot be reached.
void printArrival(std::ostream& out, int page, const Arrival& a)
{
    if (!a.found) {
        out << "ページ " << page << " へ行く道は見つかりませんでした"
            << (a.complete ? "" : "（上限に達したため、調べ残しがあります）") << "\n";
        return;
    }
    out << "ページ " << page << " へ: " << keysText(a.keys) << "\n到着時の変数:";
    for (const auto& [name, value] : a.values)
        out << " " << toUtf8(showBytes(name)) << "=" << value;
    out << (a.values.empty() ? " なし\n" : "\n");
}

// Has the same members whether or not a way was found, so readers should look at "found" before
// using "keys" and "values".
void printArrivalJson(std::ostream& out, int page, const Arrival& a)
{
    JsonWriter json;
    json.beginObject().field("page", page).field("found", a.found).key("keys").array(a.keys).key("values").beginObject();
    for (const auto& [name, value] : a.values)
        json.field(toUtf8(showBytes(name)), value);
    // The first endObject closes "values", which the chain above left open; "complete" then
    // belongs to the outer object.
    json.endObject().field("complete", a.complete).endObject();
    out << json.text() << "\n";
}

} // namespace velmora::player
