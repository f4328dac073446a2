/*
 * Writes a reading report as text for people and as JSON, with the same figures in both. Each
 * starts with the ways to the endings, then uses playthroughs to reduce them to one shortest and
 * one longest figure, given as a share of the story's characters, and lists the characters of each
 * page. If the search was not exact, figures are marked as bounds: by a suffix in the text, by a
 * field in the JSON.
 */
#include "player/route_reading_text.h"

#include <algorithm>
#include <cstdio>

#include "core/text/text.h"
#include "player/player_text.h"

namespace velmora::player {

namespace {

std::string fixed(double value, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

// A story without characters gives 0 instead of a division by zero; 150 of 600 gives 0.25. The
// result is not capped at 1.
double share(std::int64_t characters, std::int64_t story)
{
    return story > 0 ? static_cast<double>(characters) / static_cast<double>(story) : 0.0;
}

std::string percent(std::int64_t characters, std::int64_t story)
{
    return fixed(story > 0 ? 100.0 * static_cast<double>(characters) / static_cast<double>(story) : 0.0, 1);
}

// A figure of a search cut short: the shortest way found is at most as long
// as the true shortest, the longest at least.
std::string routeText(const ReadingRoute& r, int speed, const char* bound)
{
    // bound is appended to strings and must not be null; an exact figure passes "". For 1000
    // characters at speed 500 with 30000 ms of slow text, the minutes are 2 + 0.5, shown as 2.50.
    return std::to_string(r.characters) + " 字" + bound + "・" + minutesText(r.minutes(speed)) + " 分" + bound + " ← " +
           keysText(r.keys);
}

void writeRoute(JsonWriter& json, const ReadingRoute& r, int speed, const char* bound)
{
    json.beginObject()
        .field("characters", r.characters)
        .key("minutes")
        .decimal(r.minutes(speed), 2)
        .key("keys")
        .array(r.keys);
    // Here null, not "", means exact, and the field is left out.
    if (bound)
        json.field("bound", bound);
    json.endObject();
}

} // namespace

// Takes the smallest shortest and the largest longest way over all endings. Without endings both
// stay empty, which the callers have to handle.
Playthroughs playthroughs(const ReadingReport& r)
{
    Playthroughs p;
    bool bounded = true;
    for (const EndingReading& e : r.endings) {
        // value_or puts in the ending's own figure the first time, so no starting value is needed.
        p.shortest = std::min(p.shortest.value_or(e.shortest.characters), e.shortest.characters);
        if (e.longest)
            p.longest = std::max(p.longest.value_or(e.longest->characters), e.longest->characters);
        else
            bounded = false;
    }
    // One ending without a longest way removes the maximum of the others: 800 and none give none,
    // not 800.
    if (!bounded)
        p.longest.reset();
    return p;
}

std::string minutesText(double minutes) { return fixed(minutes, 2); }

void printReading(std::ostream& out, const ReadingReport& r, int speed)
{
    const char* atMost = r.exact ? "" : "以下";
    const char* atLeast = r.exact ? "" : "以上";
    out << "読む量（1 分に " << speed << " 字として）: 終わり方 " << r.endings.size()
        << (r.exact ? "" : "（調べ終わっていないため、見つかった道の範囲の値です）") << "\n";
    for (const EndingReading& e : r.endings) {
        out << "  終了" << toUtf8(describePlace(e.scriptLine, e.page, e.line)) << "\n"
            << "    最短 " << routeText(e.shortest, speed, atMost) << "\n";
        if (e.longest)
            out << "    最長 " << routeText(*e.longest, speed, atLeast) << "\n";
        else
            out << "    最長 限りなし（文章を表示するループを、終わる前に何度でも回れます）\n";
    }
    out << "物語全体の文字数: " << r.storyCharacters << "\n";
    const Playthroughs p = playthroughs(r);
    if (p.shortest)
        out << "最短の通しプレイで表示される割合: " << percent(*p.shortest, r.storyCharacters)
            << "%" << atMost << "\n";
    // An empty longest has two causes. With a shortest figure present, some ending has no limit;
    // without one there are no endings, and nothing is printed.
    if (p.longest)
        out << "最長の通しプレイで表示される割合: " << percent(*p.longest, r.storyCharacters)
            << "%" << atLeast << "\n";
    else if (p.shortest)
        out << "最長の通しプレイで表示される割合: 限りなし\n";
    out << "ページごとの文字数:\n";
    for (const PageCharacters& page : r.pages)
        out << "  ページ " << page.page << ": " << page.characters << "\n";
}

void writeReadingJson(JsonWriter& json, const ReadingReport& r, int speed)
{
    // The shortest way found can only be too long, so it is an upper bound; the longest can only
    // be too short, a lower one.
    const char* upper = r.exact ? nullptr : "upper";
    const char* lower = r.exact ? nullptr : "lower";
    json.key("reading").beginArray();
    for (const EndingReading& e : r.endings) {
        json.beginObject().field("scriptLine", e.scriptLine).field("page", e.page).field("line", e.line);
        json.key("shortest");
        writeRoute(json, e.shortest, speed, upper);
        // The key is written in either case, with null for no longest way, whereas "unbounded"
        // appears only when true.
        json.key("longest");
        if (e.longest)
            writeRoute(json, *e.longest, speed, lower);
        else
            json.value(nullptr);
        if (e.unbounded)
            json.field("unbounded", true);
        json.endObject();
    }
    json.endArray();
    const Playthroughs p = playthroughs(r);
    json.key("readingStory").beginObject().field("speed", speed).field("characters", r.storyCharacters);
    json.key("pages").beginArray();
    for (const PageCharacters& page : r.pages)
        json.beginObject().field("page", page.page).field("characters", page.characters).endObject();
    json.endArray().key("shortestShare");
    // Null means that there is no ending to take a share from, or for the longest also that one is
    // without limit; 0 would be a real figure.
    if (p.shortest)
        json.decimal(share(*p.shortest, r.storyCharacters), 4);
    else
        json.value(nullptr);
    json.key("longestShare");
    if (p.longest)
        json.decimal(share(*p.longest, r.storyCharacters), 4);
    else
        json.value(nullptr);
    json.field("exact", r.exact).endObject();
}

std::string keysText(const KeySequence& keys)
{
    if (keys.empty())
        return "(キーなし)";
    std::string out;
    // out is empty only before the first key, so the space goes between words: "SPACE" and "2"
    // give "SPACE 2".
    for (const auto& k : keys)
        out += (out.empty() ? "" : " ") + k;
    return out;
}

} // namespace velmora::player
