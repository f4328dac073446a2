/*
 * Builds the command lines for background images and characters, plus the placement read-out. The
 * plain and the effect background line share one body up to the size, and the line builders finish
 * with closeLine, which adds the closing mark and the line end. File names go in unchanged and
 * sizes are not checked.
 */
#include "core/grammar/insertion_picture.h"

#include "core/grammar/command_markup.h"
#include "core/grammar/insertion_number.h"

namespace velmora::insertion {
namespace {

// a + "X" + b
std::u16string pair(int first, int second)
{
    return decimal(first) + markup::SizeSeparator + decimal(second);
}

// Takes the line by value so that a finished local string can be moved in rather than copied.
std::u16string closeLine(std::u16string line)
{
    line += markup::Close;
    line += markup::LineEnd;
    return line;
}

// Left unclosed so that the effect variant can still add its field after the size.
std::u16string backgroundImageBody(std::u16string_view fileName, PictureSize size)
{
    std::u16string line(markup::BackgroundImageStart);
    line += fileName;
    line += markup::FullSemicolon;
    line += pair(size.width, size.height);
    return line;
}

} // namespace

std::u16string backgroundImageCommand(std::u16string_view fileName, PictureSize size)
{
    return closeLine(backgroundImageBody(fileName, size));
}

std::u16string backgroundImageEffectCommand(std::u16string_view fileName, PictureSize size,
                                            std::u16string_view effect, bool clearToBlack)
{
    std::u16string line = backgroundImageBody(fileName, size);
    line += markup::FullSemicolon;
    line += markup::EffectWord;
    line += effect;
    // The letter follows the digit directly, so effect "3" becomes "3B".
    if (clearToBlack)
        line += u'B';
    return closeLine(std::move(line));
}

std::u16string characterCommand(std::u16string_view fileName, CharacterCorner corner, PictureSize size)
{
    std::u16string line(markup::CharacterStart);
    line += fileName;
    line += markup::FullSemicolon;
    line += pair(corner.x, corner.y);
    line += markup::FullSemicolon;
    line += pair(size.width, size.height);
    return closeLine(std::move(line));
}

std::u16string characterReadout(CharacterCorner corner)
{
    return u"(" + decimal(corner.x) + u"," + decimal(corner.y) +
           u")   キャラクターを表示する場所を指定して、決定ボタンを押して下さい。";
}

} // namespace velmora::insertion
