#pragma once
// The text in front of every statement line of a page: eight spaces, or eight
// spaces + "If " + condition + " :" while a condition is open. Only the two
// condition commands change it; the generator makes it plain at every page.
#include <string>
#include <string_view>

namespace velmora {

class LinePrefix {
public:
    static constexpr std::u16string_view Plain = u"        ";

    LinePrefix();

    std::u16string_view text() const { return text_; }
    bool isConditional() const { return text_.size() != Plain.size(); }
    // Changes whenever the text may have changed, so a writer can keep the
    // text's bytes between lines.
    unsigned version() const { return version_; }

    void setPlain();
    // Replaces any open condition: conditions do not nest.
    void setCondition(std::u16string_view condition);

private:
    std::u16string text_;
    unsigned version_ = 0;
};

} // namespace velmora
