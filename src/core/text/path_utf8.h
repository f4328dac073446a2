#pragma once
// Paths to and from UTF-8 text. A std::filesystem::path made from a
// std::string reads its bytes in the system's narrow encoding, which on
// Windows is the ANSI code page (a Japanese file name comes out garbled or
// throws); these go through std::u8string, so UTF-8 stays UTF-8 everywhere.
#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& path);

} // namespace velmora
