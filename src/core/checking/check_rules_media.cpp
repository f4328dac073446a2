// Rules on the picture and sound files that command lines name: each must be
// in the scenario's folder under exactly that name, in a format the readers
// decode. Run only when the scenario has a folder (it was saved or opened).
#include "core/checking/check_rules.h"
#include "core/files/game_folder.h"
#include "core/text/path_utf8.h"
#include "core/text/text.h"

namespace velmora::rules {

namespace {

// The two sound commands are named and the remaining kinds count as pictures. A new command that
// names a sound has to be added here, or its file would be looked up as a picture.
MediaKind mediaKindOf(CommandKind kind)
{
    return kind == CommandKind::SoundEffect || kind == CommandKind::Bgm ? MediaKind::Sound : MediaKind::Picture;
}

// The path goes through UTF-8 to become the UTF-16 text that messages are joined from.
std::u16string folderName(const GameFolder& folder) { return fromUtf8(utf8FromPath(folder.path())); }

// Runs found on every named file with its look-up; one look-up per name.
template <typename Found>
void eachMedia(const ScenarioView& scenario, Found&& found)
{
    // A scenario without a folder has nothing to compare names with, so found is not called at
    // all.
    if (!scenario.folder)
        return;
    // Refreshed once before the loop, so that all look-ups of this run follow the same refresh.
    scenario.folder->refresh();
    const auto& pages = *scenario.pages;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Pages that are not to be reported are skipped before their look-ups, which saves that
        // work too.
        if (!scenario.reports(p))
            continue;
        for (const auto& media : pages[p]->media)
            found(static_cast<int>(p) + 1, media, scenario.folder->look(media.name, mediaKindOf(media.kind)));
    }
}

} // namespace

// Gives at most one report for each named file: the tests run from where the name points to
// whether the content can be read, and the first that fails ends the check.
void mediaFile(const ScenarioView& scenario, Reporter& report)
{
    eachMedia(scenario, [&](int page, const NamedArgument& media, const GameFolder::Lookup& found) {
        const auto what = mediaKindOf(media.kind) == MediaKind::Sound ? u"音のファイル" : u"画像ファイル";
        // Tested first because the next test would also catch a name that points outside, and its
        // message would wrongly tell the writer that the file is just absent.
        if (found.presence == GameFolder::Presence::Outside) {
            report.add(page, media.line, media.offset, media.length,
                       join({what, u"「", velmora::quoted(media.name, 40), u"」はシナリオのフォルダ「",
                             folderName(*scenario.folder),
                             u"」の外を指しています。ゲームはフォルダの外のファイルを読み込まないため、ここで止まります。"
                             u"ファイルをこのフォルダに置いて、フォルダの中の名前で書いてください。"}));
            return;
        }
        if (found.presence != GameFolder::Presence::Found) {
            report.add(page, media.line, media.offset, media.length,
                       join({what, u"「", velmora::quoted(media.name, 40), u"」がシナリオのフォルダ「",
                             folderName(*scenario.folder),
                             u"」にありません。ゲームはこのフォルダから読み込むため、ここで止まります。"
                             u"ファイルをこのフォルダに置くか、ファイル名を直してください。"}));
            return;
        }
        // This point is reached with presence Found, so decodable is consulted just for a file
        // that is there. The message lists the formats that fit the kind of media.
        if (!found.decodable)
            report.add(page, media.line, media.offset, media.length,
                       join({what, u"「", velmora::quoted(media.name, 40), u"」（フォルダ「", folderName(*scenario.folder),
                             mediaKindOf(media.kind) == MediaKind::Sound
                                 ? u"」）は読み込めない形式か、壊れています。WAV（PCM）かMIDIのファイルにしてください。"
                                 : u"」）は読み込めない形式か、壊れています。BMP・JPEG・PNG・GIF・MAGのどれかにしてください。"}));
    });
}

// Points out a name that differs from the one on disk in nothing but the case of its letters. It
// matters for games that are run on systems other than Windows.
void mediaFileCase(const ScenarioView& scenario, Reporter& report)
{
    eachMedia(scenario, [&](int page, const NamedArgument& media, const GameFolder::Lookup& found) {
        if (found.presence != GameFolder::Presence::CaseDiffers)
            return;
        // The mark lies on the name as written in the line, while the message quotes nameOnDisk,
        // the spelling to copy.
        report.add(page, media.line, media.offset, media.length,
                   join({u"フォルダ「", folderName(*scenario.folder), u"」にあるのは大文字と小文字だけが違う「",
                         found.nameOnDisk, u"」です。Windowsでは読み込めますが、ほかの環境では見つかりません。"
                         u"ファイル名をフォルダにあるとおりに書いてください。"}));
    });
}

} // namespace velmora::rules
