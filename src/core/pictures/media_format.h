#pragma once
// Whether the players' readers can decode a picture or sound file, told from
// the first bytes of the file. Pictures: BMP, JPEG, PNG, GIF and MAG; sounds:
// WAV (PCM) and standard MIDI files.
#include <cstddef>
#include <string_view>

namespace velmora {

enum class MediaKind { Picture, Sound };

// How many bytes from the start of a file decodableMedia needs at most.
inline constexpr std::size_t MediaHeadBytes = 4096;

// True when the head of a file (up to MediaHeadBytes from its start) is that
// of a format the readers of kind decode.
bool decodableMedia(MediaKind kind, std::string_view head);

} // namespace velmora
