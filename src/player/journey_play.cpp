#include "player/journey_play.h"

#include "core/text.h"
#include "player/play_session.h"

namespace velmora::player {

namespace {

bool isGameText(std::u16string_view line)
{
    return line.starts_with(u"文章: ") || line.starts_with(u"タイトル: ") || line.starts_with(u"ダイアログ「");
}

std::u16string withoutScriptLine(const std::u16string& line)
{
    constexpr std::u16string_view Head = u"（スクリプト ";
    std::u16string_view v(line);
    if (isGameText(v) || !v.ends_with(u"）"))
        return line;
    std::size_t open = v.rfind(Head);
    if (open == std::u16string_view::npos)
        return line;
    std::size_t at = open + Head.size();
    while (at < v.size() && v[at] >= u'0' && v[at] <= u'9')
        ++at;
    std::u16string_view rest = v.substr(at);
    if (rest == u" 行目）")
        return std::u16string(v.substr(0, open));
    if (rest.starts_with(u" 行目、"))
        return std::u16string(v.substr(0, open)) + u"（" + std::u16string(rest.substr(4));
    return line;
}

} // namespace

std::optional<std::vector<KeyWord>> parseKeyWords(std::u16string_view text)
{
    std::vector<KeyWord> keys;
    std::string words = toUtf8(text);
    std::size_t at = 0;
    while (at < words.size()) {
        std::size_t start = words.find_first_not_of(' ', at);
        if (start == std::string::npos)
            break;
        std::size_t end = words.find(' ', start);
        if (end == std::string::npos)
            end = words.size();
        auto key = parseKeyWord(std::string_view(words).substr(start, end - start));
        if (!key)
            return std::nullopt;
        keys.push_back(*key);
        at = end;
    }
    return keys;
}

std::vector<std::u16string> journeyTranscript(std::vector<std::u16string> transcript)
{
    for (auto& line : transcript)
        line = withoutScriptLine(line);
    return transcript;
}

JourneyPlay playJourney(std::shared_ptr<const Program> program, const ScriptLineTable* lines, const Journey& journey,
                        const std::filesystem::path& gameFolder, std::int64_t maxSteps)
{
    JourneyPlay play;
    auto keys = parseKeyWords(journey.keys);
    if (!keys)
        return play;
    PlaySession session(std::move(program), lines, PlayOptions{journey.startPage, *keys, maxSteps});
    if (!gameFolder.empty())
        session.host().setGameFolder(gameFolder);
    play.played = true;
    play.transcript = journeyTranscript(session.run().transcript);
    return play;
}

} // namespace velmora::player
