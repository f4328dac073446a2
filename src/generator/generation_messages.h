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

} // namespace velmora::generation_messages
