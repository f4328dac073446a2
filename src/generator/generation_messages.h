#pragma once
// The Japanese texts of generation failures. The place (page, line, column)
// travels in the Diagnostic, not in the text.
#include <string>
#include <string_view>

namespace velmora::generation_messages {

std::u16string commandLineTooShort(std::u16string_view commandLine);
// An argument that must be a number (name says which: "速度", "幅"...) is not one.
std::u16string argumentNotANumber(std::u16string_view name, std::u16string_view argument);
std::u16string unmappableCharacter(char32_t character);
std::u16string cannotWriteScript();
std::u16string cannotCreateScript();
// The same with the reason the file system gave, in Japanese words.
std::u16string cannotWriteScript(std::u16string_view reason);
std::u16string cannotCreateScript(std::u16string_view reason);
// The script's line table could not be written; neither file was replaced.
std::u16string cannotWriteLineTable(std::u16string_view reason);

} // namespace velmora::generation_messages
