#include "player/route_report_text.h"

#include "core/text/text.h"
#include "player/player_text.h"

namespace velmora::player {

namespace {

std::string keysText(const KeySequence& keys)
{
    if (keys.empty())
        return "(キーなし)";
    std::string out;
    for (const auto& k : keys)
        out += (out.empty() ? "" : " ") + k;
    return out;
}

std::string pagesText(const std::vector<int>& pages)
{
    std::string out;
    for (int p : pages)
        out += (out.empty() ? "" : " ") + std::to_string(p);
    return out.empty() ? "なし" : out;
}

std::string place(const RouteFinding& f) { return toUtf8(describePlace(f.scriptLine, f.page, f.pageLine)); }

void section(std::ostream& out, const char* title, const std::vector<RouteFinding>& list,
             std::string (*head)(const RouteFinding&))
{
    out << title << ": " << list.size() << "\n";
    for (const auto& f : list)
        out << "  " << head(f) << " ← " << keysText(f.keys) << "\n";
}

std::string json(std::string_view s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else
            out += c;
    }
    return out + "\"";
}

std::string jsonKeys(const KeySequence& keys)
{
    std::string out = "[";
    for (std::size_t k = 0; k < keys.size(); ++k)
        out += (k ? "," : "") + json(keys[k]);
    return out + "]";
}

std::string jsonInts(const std::vector<int>& v)
{
    std::string out = "[";
    for (std::size_t k = 0; k < v.size(); ++k)
        out += (k ? "," : "") + std::to_string(v[k]);
    return out + "]";
}

std::string jsonError(const PlayError& e)
{
    return "{\"scriptLine\":" + std::to_string(e.scriptLine) + ",\"page\":" + std::to_string(e.page) +
           ",\"line\":" + std::to_string(e.pageLine) + ",\"code\":" + std::to_string(e.hspCode) +
           ",\"message\":" + json(toUtf8(e.message)) + ",\"subject\":" + json(toUtf8(showBytes(e.subject))) + "}";
}

std::string jsonFindings(const std::vector<RouteFinding>& list, bool withKey, bool withError)
{
    std::string out = "[";
    for (std::size_t k = 0; k < list.size(); ++k) {
        const auto& f = list[k];
        out += std::string(k ? "," : "") + "{\"scriptLine\":" + std::to_string(f.scriptLine) +
               ",\"page\":" + std::to_string(f.page) + ",\"line\":" + std::to_string(f.pageLine);
        if (withKey)
            out += ",\"key\":" + std::to_string(f.key);
        if (withError)
            out += ",\"error\":" + jsonError(f.error);
        out += ",\"keys\":" + jsonKeys(f.keys) + "}";
    }
    return out + "]";
}

std::string stopName(RouteStop stop)
{
    switch (stop) {
    case RouteStop::None: return "null";
    case RouteStop::States: return "\"states\"";
    case RouteStop::Steps: return "\"steps\"";
    case RouteStop::Time: return "\"time\"";
    case RouteStop::Memory: return "\"memory\"";
    case RouteStop::Cancelled: return "\"cancelled\"";
    }
    return "null";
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

std::string routeStopText(const RouteReport& r, const RouteBudget& budget)
{
    switch (r.stoppedBy) {
    case RouteStop::States: return "状態の上限 " + std::to_string(budget.states) + " に達しました";
    case RouteStop::Steps: return "実行する文の上限 " + std::to_string(budget.totalSteps) + " に達しました";
    case RouteStop::Time: return "時間の上限 " + std::to_string(static_cast<long long>(budget.seconds)) + " 秒に達しました";
    case RouteStop::Memory:
        return "メモリの上限 " + std::to_string(budget.memoryBytes >> 20) + " MB に達しました";
    case RouteStop::Cancelled: return "取り消しました";
    case RouteStop::None: break;
    }
    return {};
}

void printRouteReport(std::ostream& out, const RouteReport& r, RouteReportParts parts)
{
    out << "ページ: " << r.pages.size() << "、到達 " << r.reached.size() << "、未到達 " << r.unreached.size() << "\n"
        << "到達したページ: " << pagesText(r.reached) << "\n"
        << "到達しなかったページ: " << pagesText(r.unreached) << "\n";
    section(out, "終わり方", r.endings, [](const RouteFinding& f) { return "終了" + place(f); });
    section(out, "抜け出せない停止", r.traps,
            [](const RouteFinding& f) { return "押せるボタンのない Stop で止まったままになります" + place(f); });
    section(out, "分岐のない選択肢のキー", r.missingBranches,
            [](const RouteFinding& f) { return "キー " + std::to_string(f.key) + " で次の行へ進みます" + place(f); });
    section(out, "実行時エラー", r.errors, [](const RouteFinding& f) { return toUtf8(describeError(f.error)); });
    section(out, "キー待ちのないループ", r.endlessLoops,
            [](const RouteFinding& f) { return "同じ状態に戻り、キーを待たずに回り続けます" + place(f); });
    section(out, "キーを待たない長い実行", r.longRuns,
            [](const RouteFinding& f) { return "文の上限までキーを待たずに動き続けました" + place(f); });
    out << "HSP 2.x が起動を拒む箇所: " << r.compileProblems.size() << "\n";
    for (const auto& e : r.compileProblems)
        out << "  " << toUtf8(describeError(e)) << "\n";
    if (parts.values)
        printValues(out, r);
    if (parts.coverage)
        printCoverage(out, r);
    out << "調べた状態: " << r.states << "、キー " << r.depth << " 個まで" << completeness(r) << "\n";
}

void printRouteReportJson(std::ostream& out, const RouteReport& r, RouteReportParts parts)
{
    std::string problems = "[";
    for (std::size_t k = 0; k < r.compileProblems.size(); ++k)
        problems += (k ? "," : "") + jsonError(r.compileProblems[k]);
    problems += "]";
    out << "{\"pages\":" << jsonInts(r.pages) << ",\"reached\":" << jsonInts(r.reached)
        << ",\"unreached\":" << jsonInts(r.unreached) << ",\"endings\":" << jsonFindings(r.endings, false, false)
        << ",\"traps\":" << jsonFindings(r.traps, false, false)
        << ",\"missingBranches\":" << jsonFindings(r.missingBranches, true, false)
        << ",\"errors\":" << jsonFindings(r.errors, false, true)
        << ",\"endlessLoops\":" << jsonFindings(r.endlessLoops, false, false)
        << ",\"longRuns\":" << jsonFindings(r.longRuns, false, false) << ",\"compileProblems\":" << problems;
    if (parts.values) {
        out << ",\"values\":[";
        for (std::size_t k = 0; k < r.values.size(); ++k) {
            const auto& v = r.values[k];
            out << (k ? "," : "") << "{\"page\":" << v.page << ",\"variable\":" << json(toUtf8(showBytes(v.variable)))
                << ",\"min\":" << v.min << ",\"max\":" << v.max << ",\"distinct\":" << v.distinct << "}";
        }
        out << "],\"deadConditions\":[";
        for (std::size_t k = 0; k < r.deadConditions.size(); ++k) {
            const auto& d = r.deadConditions[k];
            out << (k ? "," : "") << "{\"page\":" << d.page << ",\"line\":" << d.line << ",\"never\":\""
                << (d.neverTrue ? "true" : "false") << "\",\"keys\":" << jsonKeys(d.keys) << "}";
        }
        out << "]";
    }
    if (parts.coverage) {
        out << ",\"unshownLines\":[";
        for (std::size_t k = 0; k < r.unshownLines.size(); ++k)
            out << (k ? "," : "") << "{\"page\":" << r.unshownLines[k].page << ",\"line\":" << r.unshownLines[k].line
                << "}";
        out << "],\"coverage\":[";
        for (std::size_t k = 0; k < r.coverage.size(); ++k)
            out << (k ? "," : "") << "{\"page\":" << r.coverage[k].page << ",\"textLines\":" << r.coverage[k].textLines
                << ",\"shown\":" << r.coverage[k].shown << "}";
        out << "]";
    }
    out << ",\"states\":" << r.states << ",\"depth\":" << r.depth << ",\"stoppedBy\":" << stopName(r.stoppedBy)
        << ",\"complete\":" << (r.complete ? "true" : "false") << "}\n";
}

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

void printArrivalJson(std::ostream& out, int page, const Arrival& a)
{
    out << "{\"page\":" << page << ",\"found\":" << (a.found ? "true" : "false") << ",\"keys\":" << jsonKeys(a.keys)
        << ",\"values\":{";
    for (std::size_t k = 0; k < a.values.size(); ++k)
        out << (k ? "," : "") << json(toUtf8(showBytes(a.values[k].first))) << ":" << a.values[k].second;
    out << "},\"complete\":" << (a.complete ? "true" : "false") << "}\n";
}

} // namespace velmora::player
