#pragma once
// A unified diff of two lists of lines, as `diff -u` writes it: a "---" and a
// "+++" line naming the two sides, then hunks "@@ -a,b +c,d @@" of lines
// starting with " ", "-" or "+", with up to `context` unchanged lines around
// each change. Empty when the lists are equal.
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

std::vector<std::u16string> unifiedDiff(const std::vector<std::u16string>& before,
                                        const std::vector<std::u16string>& after, std::u16string_view beforeName,
                                        std::u16string_view afterName, int context = 3);

} // namespace velmora
