// Bringing a PO catalog up to the scenario: translations stay with their
// text through every restructuring, edited lines turn fuzzy, lines gone
// leave no active translation.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "core/text/page_line_reader.h"
#include "core/document/restructure.h"
#include "core/text/text.h"
#include "core/translation/po_merge.h"
#include "core/translation/po_reader.h"
#include "core/translation/po_writer.h"

namespace velmora::translation {
namespace {

// The time is passed in as a setting, so a merge gives the same catalog whenever the tests run.
const MergeSettings Settings{u"t.ssf", u"", u"2027-01-01 00:00+0000"};

std::vector<std::u16string> pagesOf(std::vector<std::u16string> pages)
{
    // Fills the unused slot 0, so the first page given becomes page 1 in places and references.
    pages.insert(pages.begin(), u"");
    return pages;
}

po::Catalog merged(const std::optional<po::Catalog>& old, const std::vector<std::u16string>& pages)
{
    // No old catalog means a first run, where all messages start untranslated.
    return mergeCatalog(old, scenarioStrings(pagesOf(pages)), Settings);
}

const po::Entry* find(const po::Catalog& catalog, std::u16string_view id, bool title = false)
{
    // The same text can be both a title and a text line, and having a context is what tells them
    // apart. Obsolete entries are found too, so callers check for that. The pointer goes into the
    // catalog's own entries and lasts as long as they stay unchanged.
    for (const auto& entry : catalog.entries)
        if (entry.id == id && entry.context.has_value() == title)
            return &entry;
    return nullptr;
}

// Every message translated as "T(id)", not fuzzy.
void translateAll(po::Catalog& catalog)
{
    // Obsolete entries keep the translation they had, which is what a returning line must get
    // back. A fuzzy entry is not active, so it is rewritten for its new id and loses the record of
    // its previous source.
    for (auto& entry : catalog.entries) {
        if (entry.obsolete || (entry.active() && entry.translation() == u"T(" + entry.id + u")"))
            continue;
        entry.setTranslation(u"T(" + entry.id + u")");
        entry.setFuzzy(false);
        entry.previousId.reset();
        entry.previousContext.reset();
    }
}

TEST(TranslationStrings, TextLinesAndTitlesWithEveryPlace)
{
    const auto strings = scenarioStrings(pagesOf({
        u"***タイトル：旅***\r\nはい。\r\n\r\n　\r\n***一時停止***\r\n ***見た目はコマンド***",
        u"はい。\r\n***タイトル：はい。***\r\n***タイトル：***\r\n***メモ***",
    }));
    // Strings come in order of first appearance, with repeats gathered as places. The empty line,
    // the one holding just an ideographic space, the other commands and the title without text
    // yield none.
    ASSERT_EQ(strings.size(), 4u);
    EXPECT_EQ(strings[0].kind, StringKind::Title);
    EXPECT_EQ(strings[0].text, u"旅");
    EXPECT_EQ(strings[1].text, u"はい。");
    EXPECT_EQ(strings[1].places, (std::vector<StringPlace>{{1, 2}, {2, 1}}));
    EXPECT_EQ(strings[2].text, u" ***見た目はコマンド***");
    EXPECT_EQ(strings[3].kind, StringKind::Title);
    EXPECT_EQ(strings[3].text, u"はい。");
    EXPECT_EQ(strings[3].places, (std::vector<StringPlace>{{2, 2}}));
}

TEST(TranslationMerge, KeepsEditsRetiresAndRevives)
{
    auto first = merged(std::nullopt, {u"おはよう、世界のみなさん。\r\nさようなら。\r\n未訳の行。\r\n***タイトル：題***"});
    translateAll(first);
    // Messages follow the order of the lines in the scenario, so index 2 is the third line and
    // index 0 the greeting.
    first.entries[2].setTranslation(u"");   // 未訳の行 stays untranslated
    first.entries[0].comments = {u" keep this"};

    const auto second = merged(first, {u"***タイトル：題***\r\nおはよう、世界の皆さん。\r\n新しい行だよ"});
    const auto* edited = find(second, u"おはよう、世界の皆さん。");
    ASSERT_TRUE(edited);
    EXPECT_TRUE(edited->fuzzy());
    EXPECT_EQ(edited->previousId, u"おはよう、世界のみなさん。");
    // The translation is still the one for the old wording: the merge carries it over for a
    // translator to adapt.
    EXPECT_EQ(edited->translation(), u"T(おはよう、世界のみなさん。)");
    EXPECT_EQ(edited->comments, std::vector<std::u16string>{u" keep this"});
    const auto* title = find(second, u"題", true);
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->active());
    EXPECT_EQ(title->references, std::vector<std::u16string>{u"1:1"});
    const auto* added = find(second, u"新しい行だよ");
    ASSERT_TRUE(added);
    // No old message is similar enough to lend its translation, so this one starts empty and not
    // fuzzy.
    EXPECT_TRUE(added->translation().empty());
    EXPECT_FALSE(added->fuzzy());
    const auto* gone = find(second, u"さようなら。");
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->obsolete);
    EXPECT_TRUE(gone->references.empty());
    EXPECT_FALSE(find(second, u"未訳の行。"));   // untranslated and gone: dropped
    // The edited line's old message lives on in the fuzzy one, as msgmerge does it.
    EXPECT_FALSE(find(second, u"おはよう、世界のみなさん。"));
    // The old line comes back: its translation is live again, not fuzzy.
    const auto third = merged(second, {u"さようなら。"});
    const auto* back = find(third, u"さようなら。");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->active());
    EXPECT_EQ(back->translation(), u"T(さようなら。)");
}

TEST(TranslationMerge, AFuzzyMessageStaysFuzzyWithItsPreviousSource)
{
    auto first = merged(std::nullopt, {u"とても長い一行の文章です。"});
    translateAll(first);
    const auto second = merged(first, {u"とても長い一行の文章でした。"});
    // This time the text matches exactly, which must not pass for approval: the message stays
    // fuzzy, and its previous source stays the wording that was translated, not the current one.
    const auto third = merged(second, {u"とても長い一行の文章でした。\r\n別の行"});
    const auto* entry = find(third, u"とても長い一行の文章でした。");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->fuzzy());
    EXPECT_EQ(entry->previousId, u"とても長い一行の文章です。");
}

TEST(TranslationMerge, SimilarityIsGettexts)
{
    EXPECT_DOUBLE_EQ(similarity(u"abcd", u"abcd"), 1.0);
    // Three characters in common, counted for both strings, over the joint length: 2 * 3 / 8 =
    // 0.75.
    EXPECT_DOUBLE_EQ(similarity(u"abcd", u"abxd"), 0.75);
    EXPECT_DOUBLE_EQ(similarity(u"", u"abc"), 0.0);
    // With a lower bound given, anything under it comes back as 0: one common letter gives 2 * 1 /
    // 9, about 0.22, far below 0.6.
    EXPECT_DOUBLE_EQ(similarity(u"a", u"abcdefgh", 0.6), 0.0);
}

// A random scenario of pages with text lines (some shared between pages), a
// title now and then, and jumps between the pages.
class RandomScenario {
public:
    explicit RandomScenario(unsigned seed) : random_(seed) {}

    ScenarioData make(int pages)
    {
        ScenarioData data;
        for (int p = 1; p <= pages; ++p) {
            data.entries.push_back(decimal(p) + u":");
            // The final page count is passed in before all pages exist, so a jump may lead to a
            // page that is still to come.
            data.texts.push_back(page(pages));
        }
        return data;
    }

    std::u16string page(int pages)
    {
        std::u16string text;
        const int lines = pick(1, 6);
        for (int i = 0; i < lines; ++i) {
            if (i)
                text += u"\r\n";
            // Five of the ten values make a fresh line, so about half the lines are unique. Titles
            // come from four texts and shared lines from three, few enough to vanish and turn up
            // again, which the check for revived messages needs.
            switch (pick(0, 9)) {
            case 0: text += u"***ページ移動：" + decimal(pick(1, pages)) + u"***"; break;
            case 1: text += u"***選択肢：" + decimal(pick(1, 3)) + u"->" + decimal(pick(1, pages)) + u"***"; break;
            case 2: text += u"***タイトル：第" + decimal(pick(1, 4)) + u"章***"; break;
            case 3: text += Shared[static_cast<std::size_t>(pick(0, 2))]; break;
            case 4: text += u""; break;
            default: text += freshLine(); break;
            }
        }
        return text;
    }

    // A line no other line has had.
    std::u16string freshLine() { return u"場面" + decimal(++counter_) + u"、少女は静かに歩いていった。"; }

    // The line with a few characters put in, so that it stays like itself.
    std::u16string edited(std::u16string_view line)
    {
        std::u16string text(line);
        // Any index from 0 to the size is valid for insert. The counter is shared with freshLine,
        // so an edited line can't equal an existing one and be taken for unchanged.
        text.insert(static_cast<std::size_t>(pick(0, static_cast<int>(text.size()))), u"《" + decimal(++counter_) + u"》");
        return text;
    }

    // Both bounds are included, so high must not be below low. The standard doesn't fix how the
    // distribution uses the generator, so the same seed can give other scenarios with another
    // standard library.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    static constexpr std::u16string_view Shared[] = {u"はい。", u"いいえ、ちがいます。", u"……。"};
    std::mt19937 random_;
    int counter_ = 0;
};

std::vector<std::u16string> slots(const ScenarioData& data)
{
    // Works on a copy, as restructure needs the texts without the extra slot.
    auto pages = data.texts;
    pages.insert(pages.begin(), u"");
    return pages;
}

using Key = std::pair<bool, std::u16string>;   // (title, text)

// Places are left out on purpose: a line that has only moved keeps its key and so counts as
// unchanged.
std::set<Key> keysOf(const std::vector<ScenarioString>& strings)
{
    std::set<Key> keys;
    for (const auto& s : strings)
        keys.insert({s.kind == StringKind::Title, s.text});
    return keys;
}

TEST(TranslationMerge, ThousandRestructuringsKeepEveryUnchangedLineAttached)
{
    // The catalog is carried from round to round. A round notes the strings, restructures and
    // edits the scenario, merges, passes the result through the PO format and compares it with the
    // strings now present, then translates everything again. The seed is fixed so that a failing
    // round can be repeated.
    RandomScenario make(20270105);
    auto data = make.make(8);
    auto catalog = mergeCatalog(std::nullopt, scenarioStrings(slots(data)), Settings);
    translateAll(catalog);
    int fuzzySeen = 0, obsoleteSeen = 0, revivedSeen = 0;
    for (int round = 0; round < 1000; ++round) {
        // Taken before any change. At this point translateAll has run, so all these strings have
        // an active translation that the merge has to keep.
        const auto before = keysOf(scenarioStrings(slots(data)));
        // Pages inserted, deleted and moved, their jumps renumbered.
        for (int step = make.pick(1, 3); step > 0; --step) {
            const int pageCount = static_cast<int>(data.texts.size());
            // Picks one of five operations by number; the cast has to follow if Restructure gains
            // or loses values.
            auto operation = static_cast<Restructure>(make.pick(0, 4));
            // Above 14 pages a step can only delete, which keeps the scenario small over a
            // thousand rounds.
            if (pageCount > 14)
                operation = Restructure::Delete;
            const int current = make.pick(1, pageCount);
            // An operation not possible at this page simply uses up the step.
            if (!canRestructure(operation, pageCount, current))
                continue;
            auto result = restructure(operation, data, current);
            ASSERT_TRUE(result);
            data = std::move(result->data);
            // An inserted page gets random content. This follows the move of the new data, so the
            // jumps on it range over the new page count, and currentPage counts from 1.
            if (operation == Restructure::InsertBefore || operation == Restructure::InsertAfter)
                data.texts[static_cast<std::size_t>(result->currentPage - 1)] =
                    make.page(static_cast<int>(data.texts.size()));
        }
        // Some lines edited.
        std::set<std::u16string> editedTexts;
        for (int edits = make.pick(0, 2); edits > 0; --edits) {
            auto& text = data.texts[static_cast<std::size_t>(make.pick(0, static_cast<int>(data.texts.size()) - 1))];
            // The reader hands out views, and text is cleared and rebuilt below, so the lines are
            // copied first.
            std::vector<std::u16string> lines;
            PageLineReader reader(text);
            std::u16string_view line;
            while (reader.next(line))
                lines.emplace_back(line);
            auto& chosen = lines[static_cast<std::size_t>(make.pick(0, static_cast<int>(lines.size()) - 1))];
            // In a short line such as はい。 the inserted mark would outweigh the text and similarity
            // might not find the old message. Commands are left whole.
            if (chosen.size() < 10 || chosen.starts_with(u"***"))
                continue;
            chosen = make.edited(chosen);
            // If a line is edited twice in a round, the wording in between stays in the set. That
            // does no harm, because the set is only asked about strings still in the scenario.
            editedTexts.insert(chosen);
            text.clear();
            for (std::size_t i = 0; i < lines.size(); ++i)
                text += (i ? u"\r\n" : u"") + lines[i];
        }

        const auto strings = scenarioStrings(slots(data));
        const auto now = keysOf(strings);
        // Through the file, as the next run reads it.
        const auto written = po::writeCatalog(mergeCatalog(catalog, strings, Settings));
        // Merging, writing and reading are checked together: the next round works with what was
        // read back, so a loss in the file format would show as well.
        auto read = po::readCatalog(written);
        ASSERT_TRUE(read.catalog) << toUtf8(read.errorMessage);
        catalog = std::move(*read.catalog);

        // The pointers go into catalog.entries, which must not grow or shrink until the checks
        // below are done.
        std::map<Key, const po::Entry*> live;
        for (const auto& entry : catalog.entries) {
            const Key key{entry.context.has_value(), entry.id};
            if (entry.obsolete) {
                ASSERT_FALSE(now.contains(key)) << "round " << round << ": " << toUtf8(entry.id);
                // The same message counts again in every round it stays obsolete.
                ++obsoleteSeen;
                continue;
            }
            // No translation of a line that is gone stays active.
            ASSERT_TRUE(now.contains(key)) << "round " << round << ": " << toUtf8(entry.id);
            live[key] = &entry;
        }
        // All live keys are known to be in now, so equal sizes mean that no string lacks a message
        // and the lookups below succeed.
        ASSERT_EQ(live.size(), now.size()) << "round " << round;
        for (const auto& string : strings) {
            const Key key{string.kind == StringKind::Title, string.text};
            const auto& entry = *live.at(key);
            std::vector<std::u16string> references;
            for (const auto place : string.places)
                references.push_back(referenceText(place));
            // Both the places and their order have to match, so references left from before the
            // pages moved would fail here.
            ASSERT_EQ(entry.references, references) << "round " << round;
            // Unchanged comes first, then edited, then active again. A string in none of these is
            // new; it may be untranslated or fuzzy, as fresh lines resemble each other, and
            // nothing is demanded of its translation.
            if (before.contains(key)) {
                ASSERT_TRUE(entry.active()) << "round " << round << ": " << toUtf8(string.text);
                ASSERT_EQ(entry.translation(), u"T(" + string.text + u")") << "round " << round;
            } else if (editedTexts.contains(string.text)) {
                ASSERT_TRUE(entry.fuzzy()) << "round " << round << ": " << toUtf8(string.text);
                ASSERT_FALSE(entry.translation().empty()) << "round " << round;
                // A fuzzy message has to show which wording its translation was made for.
                ASSERT_TRUE(entry.previousId) << "round " << round;
                ++fuzzySeen;
            } else if (entry.active()) {
                // A text that had gone and came back (a title or a shared
                // line on an inserted page) has its own old translation again.
                ASSERT_EQ(entry.translation(), u"T(" + string.text + u")") << "round " << round;
                ++revivedSeen;
            }
        }
        // Has to follow the checks, as it wipes out the fuzzy state they look at. It also sets up
        // the next round, whose first strings must all be active.
        translateAll(catalog);
        // Translators clear out obsolete messages now and then
        // (msgattrib --no-obsolete); the catalog would otherwise only grow.
        if (round % 100 == 99)
            std::erase_if(catalog.entries, [](const po::Entry& e) { return e.obsolete; });
    }
    // The rounds did exercise edits and lines that went.
    EXPECT_GT(fuzzySeen, 300);
    // Without these minimums the test could pass with hardly any edited, obsolete or revived
    // message ever being checked.
    EXPECT_GT(obsoleteSeen, 300);
    EXPECT_GT(revivedSeen, 10);
}

} // namespace
} // namespace velmora::translation
