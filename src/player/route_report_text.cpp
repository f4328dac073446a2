#include "player/route_report_text.h"

#include "core/text.h"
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

} // namespace

void printRouteReport(std::ostream& out, const RouteReport& r)
{
    out << "ページ: " << r.pages.size() << "、到達 " << r.reached.size() << "、未到達 " << r.unreached.size() << "\n"
        << "到達したページ: " << pagesText(r.reached) << "\n"
        << "到達しなかったページ: " << pagesText(r.unreached) << "\n";
    section(out, "終わり方", r.endings, [](const RouteFinding& f) { return "終了" + place(f); });
    section(out, "分岐のない選択肢のキー", r.missingBranches,
            [](const RouteFinding& f) { return "キー " + std::to_string(f.key) + " で次の行へ進みます" + place(f); });
    section(out, "実行時エラー", r.errors, [](const RouteFinding& f) { return toUtf8(describeError(f.error)); });
    section(out, "キー待ちのないループ", r.endlessLoops,
            [](const RouteFinding& f) { return "キーを待たずに回り続けます" + place(f); });
    out << "HSP 2.x が起動を拒む箇所: " << r.compileProblems.size() << "\n";
    for (const auto& e : r.compileProblems)
        out << "  " << toUtf8(describeError(e)) << "\n";
    out << "調べた状態: " << r.states << (r.complete ? "" : "（上限に達したため、調べ残しがあります）") << "\n";
}

void printRouteReportJson(std::ostream& out, const RouteReport& r)
{
    std::string problems = "[";
    for (std::size_t k = 0; k < r.compileProblems.size(); ++k)
        problems += (k ? "," : "") + jsonError(r.compileProblems[k]);
    problems += "]";
    out << "{\"pages\":" << jsonInts(r.pages) << ",\"reached\":" << jsonInts(r.reached)
        << ",\"unreached\":" << jsonInts(r.unreached) << ",\"endings\":" << jsonFindings(r.endings, false, false)
        << ",\"missingBranches\":" << jsonFindings(r.missingBranches, true, false)
        << ",\"errors\":" << jsonFindings(r.errors, false, true)
        << ",\"endlessLoops\":" << jsonFindings(r.endlessLoops, false, false) << ",\"compileProblems\":" << problems
        << ",\"states\":" << r.states << ",\"complete\":" << (r.complete ? "true" : "false") << "}\n";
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
