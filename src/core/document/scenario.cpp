#include "core/document/scenario.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

#include "core/text/page_line_reader.h"
#include "core/text/text.h"

namespace velmora {

namespace {

constexpr int MaxPage = 32767;

std::atomic<std::size_t> copies{0};   // whole-scenario copies, for tests (a worker may copy too)

// Position (from 1) of the colon that ends an entry's page number: the first
// of positions 2 to 5 that holds ":", else 6. The search never reaches a colon
// in the heading, because the number's colon comes first; for a five-digit
// number it ends with 6, which is again where its colon stands.
std::size_t numberColon(std::u16string_view entry)
{
    for (std::size_t p = 2; p <= 5; ++p)
        if (entry.size() >= p && entry[p - 1] == u':')
            return p;
    return 6;
}

std::u16string bareEntry(int page)
{
    return decimal(page) + u":";
}

// The page-number box names a page when its number, rounded, is from 1 to
// 32767; any other text is left standing and ignored.
std::optional<int> pageNumberIn(std::u16string_view box)
{
    double value = 0;
    if (!readBoxNumber(box, value) || value < 1 || value > MaxPage)
        return std::nullopt;
    return static_cast<int>(value);
}

// The page-count box counts pages only with a whole number from 1 to 32767,
// so the shrink step can never empty the list.
std::optional<int> pageCountIn(std::u16string_view box)
{
    long long value = 0;
    if (!readBoxWholeNumber(box, value) || value < 1 || value > MaxPage)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

Document::Document() = default;

// --- Editor

std::u16string Document::selectedText() const
{
    return editorText_.substr(selStart_, selLength_);
}

void Document::setEditorText(std::u16string text)
{
    if (text == editorText_)
        return;
    StepScope step(*this, StepKind::Edit);
    steps_.breakTyping();
    ++editorResets_;
    editorText_ = std::move(text);
    selStart_ = 0;
    selLength_ = 0;
    if (view_)
        view_->editorChanged();
    onEditorChanged();
}

void Document::setSelection(std::size_t start, std::size_t length)
{
    start = std::min(start, editorText_.size());
    length = std::min(length, editorText_.size() - start);
    if (start == selStart_ && length == selLength_)
        return;
    // The caret moved away: typing from here is a new step.
    steps_.breakTyping();
    selStart_ = start;
    selLength_ = length;
    if (view_)
        view_->editorChanged();
}

void Document::applyUserEdit(std::u16string text, std::size_t selStart, std::size_t selLength)
{
    StepScope step(*this, StepKind::Typing);
    bool changed = text != editorText_;
    editorText_ = std::move(text);
    selStart_ = std::min(selStart, editorText_.size());
    selLength_ = std::min(selLength, editorText_.size() - selStart_);
    if (view_)
        view_->editorChanged();
    if (changed)
        onEditorChanged();
}

void Document::replaceSelection(std::u16string_view text)
{
    StepScope step(*this, StepKind::Edit);
    std::u16string replaced = editorText_.substr(0, selStart_);
    replaced += text;
    replaced += std::u16string_view(editorText_).substr(selStart_ + selLength_);
    bool changed = replaced != editorText_;
    editorText_ = std::move(replaced);
    selStart_ += text.size();
    selLength_ = 0;
    if (view_)
        view_->editorChanged();
    if (changed)
        onEditorChanged();
}

// --- Boxes

void Document::setPageNumberBox(std::u16string text)
{
    if (text == pageNumberBox_)
        return;
    StepScope step(*this, StepKind::PageCount);
    pageNumberBox_ = std::move(text);
    if (view_)
        view_->pageNumberBoxChanged();
    onPageNumberChanged();
}

void Document::setPageCountBox(std::u16string text)
{
    if (text == pageCountBox_)
        return;
    StepScope step(*this, StepKind::PageCount);
    pageCountBox_ = std::move(text);
    if (view_)
        view_->pageCountBoxChanged();
    onPageCountChanged();
}

// --- Page list

void Document::selectEntry(int index)
{
    if (index < 0 || index >= static_cast<int>(pageList_.size()))
        return;
    StepScope step(*this, StepKind::PageCount);
    if (selectedEntry_ != index) {
        selectedEntry_ = index;
        if (view_)
            view_->pageListSelectionChanged();
    }
    onPageListClick();
}

std::u16string Document::beginHeadingEdit()
{
    if (selectedEntry_ < 0)
        return {};
    const std::u16string& entry = pageList_[selectedEntry_];
    headingStart_ = static_cast<int>(numberColon(entry));
    return entry.size() > static_cast<std::size_t>(headingStart_) ? entry.substr(headingStart_) : std::u16string();
}

bool Document::acceptHeading(std::u16string_view heading)
{
    if (heading.empty() || selectedEntry_ < 0)
        return false;
    // The number is rebuilt from the list position, not copied from the entry.
    std::u16string entry = bareEntry(selectedEntry_ + 1);
    entry += heading;
    if (entry != pageList_[selectedEntry_]) {
        StepScope step(*this, StepKind::Heading);
        applyAndRecord(PageOp{PageOp::Kind::Entry, selectedEntry_ + 1, 0, pageList_[selectedEntry_], std::move(entry), {}, {}});
        modified_ = true;
        if (view_)
            view_->pageListChanged();
    }
    return true;
}

// --- Rules

void Document::onEditorChanged()
{
    std::u16string* slot = currentSlot();
    if (!slot || *slot == editorText_)
        return;
    recordText(scenario_.currentPage, *slot, editorText_, caretPosition());
    pages_.setText(scenario_.currentPage, editorText_);
    modified_ = true;
}

void Document::onPageNumberChanged()
{
    // Shows the page that was current when the rule started: callers that move
    // change currentPage first, and this is what shows their page when the
    // box's text turns out not to name one.
    showCurrentPage();
    std::optional<int> number = pageNumberIn(pageNumberBox_);
    if (!number)
        return;
    scenario_.currentPage = static_cast<std::int16_t>(*number);
    if (scenario_.pageCount < scenario_.currentPage)
        growToCurrentPage();
    // Without an entry for the page an enclosing command has yet to extend the
    // list; it shows the page itself.
    if (scenario_.currentPage > static_cast<int>(pageList_.size()))
        return;
    selectEntry(scenario_.currentPage - 1);
    showCurrentPage();
}

void Document::growToCurrentPage()
{
    setPageCount(scenario_.currentPage);
    // The count box's rule finds the count equal; it sizes the store and sets
    // the page box to the canonical number, whose nested rule ends for want of
    // an entry.
    setPageCountBox(decimal(scenario_.pageCount));
    pages_.fitTexts();
    extendPageList();
}

void Document::onPageCountChanged()
{
    std::optional<int> count = pageCountIn(pageCountBox_);
    if (!count)
        return;
    pages_.fitTexts();
    if (*count > scenario_.pageCount) {
        growPageCount(*count);
        return;
    }
    if (*count < scenario_.pageCount) {
        if (!askShrink()) {
            // The box's own rule runs again, finds the count equal and changes nothing.
            setPageCountBox(decimal(scenario_.pageCount));
            return;
        }
        shrinkPages();
    }
    settlePageCount(*count);
}

void Document::growPageCount(int count)
{
    setPageCount(count);
    extendPageList();
    pages_.fitTexts();
    showCurrentPage();
}

void Document::settlePageCount(int count)
{
    setPageCount(std::max(count, 1));
    if (scenario_.currentPage > scenario_.pageCount)
        scenario_.currentPage = scenario_.pageCount;
    setPageNumberBox(decimal(scenario_.currentPage));
    pages_.fitTexts();
}

bool Document::askShrink()
{
    return shrinkQuestion_ && shrinkQuestion_->confirmShrink();
}

void Document::onPageListClick()
{
    if (selectedEntry_ < 0)
        return;
    // A copy: the rules that setting the box runs may replace the list.
    std::u16string entry = pageList_[selectedEntry_];
    std::size_t p = numberColon(entry);
    setPageNumberBox(entry.substr(0, p - 1));
}

// --- Operations

void Document::showCurrentPage()
{
    if (const std::u16string* slot = currentSlot())
        setEditorText(*slot);
}

void Document::extendPageList()
{
    std::size_t before = pageList_.size();
    if (before < static_cast<std::size_t>(scenario_.pageCount)) {
        // The new pages are empty: what a shrink dropped was cleared with them.
        const auto added = static_cast<std::size_t>(scenario_.pageCount) - before;
        std::vector<std::u16string> entries;
        for (std::size_t k = 1; k <= added; ++k)
            entries.push_back(bareEntry(static_cast<int>(before + k)));
        addOp(PageOp{PageOp::Kind::Insert, static_cast<int>(before) + 1, 0, {}, {}, std::move(entries),
                     std::vector<std::u16string>(added)});
        pages_.touchStructure();
    }
    for (int k = static_cast<int>(before) + 1; k <= scenario_.pageCount; ++k)
        pageList_.push_back(bareEntry(k));
    if (pageList_.size() != before) {
        modified_ = true;
        if (view_)
            view_->pageListChanged();
    }
}

void Document::shrinkPages()
{
    long long n = 0;
    if (!readBoxWholeNumber(pageCountBox_, n))
        return;
    auto m = static_cast<long long>(pageList_.size());
    if (std::max(n, 0LL) < m) {
        PageOp op{PageOp::Kind::Remove, static_cast<int>(std::max(n, 0LL)) + 1, 0, {}, {}, {}, {}};
        for (long long k = std::max(n, 0LL); k < m; ++k) {
            op.entries.push_back(pageList_[static_cast<std::size_t>(k)]);
            const auto slot = static_cast<std::size_t>(k + 1);
            op.texts.push_back(slot < scenario_.pageTexts.size() ? scenario_.pageTexts[slot] : std::u16string());
        }
        addOp(std::move(op));
        pages_.touchStructure();
    }
    // Hidden while the entries go, so a view does not repaint once per entry.
    pageListVisible_ = false;
    if (view_)
        view_->pageListVisibilityChanged(false);
    for (long long k = std::max(n, 0LL); k < m; ++k) {
        pageList_.pop_back();
        if (static_cast<std::size_t>(k + 1) < scenario_.pageTexts.size())
            scenario_.pageTexts[k + 1].clear();
    }
    modified_ = true;
    if (view_)
        view_->pageListChanged();
    if (selectedEntry_ >= static_cast<int>(pageList_.size())) {
        selectedEntry_ = -1;
        if (view_)
            view_->pageListSelectionChanged();
    }
    pageListVisible_ = true;
    if (view_)
        view_->pageListVisibilityChanged(true);
}

void Document::setPageCount(int count)
{
    if (count == scenario_.pageCount)
        return;
    scenario_.pageCount = static_cast<std::int16_t>(count);
    modified_ = true;
}

void Document::setPageList(std::vector<std::u16string> entries)
{
    pageList_ = std::move(entries);
    if (view_)
        view_->pageListChanged();
    if (selectedEntry_ != -1) {
        selectedEntry_ = -1;
        if (view_)
            view_->pageListSelectionChanged();
    }
}

std::u16string* Document::currentSlot()
{
    auto page = static_cast<std::size_t>(scenario_.currentPage);
    if (scenario_.currentPage < 0 || page >= scenario_.pageTexts.size())
        return nullptr;
    return &scenario_.pageTexts[page];
}

// --- Commands

void Document::previousPage()
{
    StepScope step(*this, StepKind::PageCount);
    scenario_.currentPage = static_cast<std::int16_t>(std::max(scenario_.currentPage - 1, 1));
    setPageNumberBox(decimal(scenario_.currentPage));
    selectEntry(scenario_.currentPage - 1);
}

void Document::nextPage()
{
    StepScope step(*this, StepKind::PageCount);
    // There is no page number beyond the largest 16-bit one.
    if (scenario_.currentPage >= MaxPage)
        return;
    scenario_.currentPage = static_cast<std::int16_t>(scenario_.currentPage + 1);
    if (scenario_.currentPage > scenario_.pageCount) {
        setPageCount(scenario_.currentPage);
        setPageCountBox(decimal(scenario_.pageCount));
        // The box's rule has sized the store already; this only matters if the
        // box happened to show the new count, when no rule ran.
        pages_.fitTexts();
        extendPageList();
    }
    setPageNumberBox(decimal(scenario_.currentPage));
    selectEntry(scenario_.currentPage - 1);
}

void Document::newScenario()
{
    steps_.pause();
    scenario_.currentPage = 1;
    scenario_.pageCount = 1;
    scenario_.pageTexts.assign(2, std::u16string());
    setPageCountBox(u"1");
    setEditorText(std::u16string());
    setPageNumberBox(u"1");
    scenario_.currentFilePath.clear();
    setPageList({bareEntry(1)});
    startHistory();
    modified_ = false;
}

void Document::loadScenario(ScenarioData data, std::u16string filePath)
{
    std::size_t count = std::max(data.entries.size(), data.texts.size());
    count = std::clamp<std::size_t>(count, 1, MaxPage);
    data.entries.resize(count);
    data.texts.resize(count);

    steps_.pause();
    scenario_.currentPage = 1;
    scenario_.currentFilePath = std::move(filePath);
    setPageList({});
    scenario_.pageCount = static_cast<std::int16_t>(count);
    pages_.fitTexts();
    std::vector<std::u16string> entries;
    entries.reserve(count);
    for (std::size_t k = 1; k <= count; ++k) {
        // An entry that lacks its number would send a click to another page.
        std::u16string prefix = bareEntry(static_cast<int>(k));
        std::u16string& entry = data.entries[k - 1];
        entries.push_back(entry.starts_with(prefix) ? std::move(entry) : prefix + entry);
        scenario_.pageTexts[k] = std::move(data.texts[k - 1]);
    }
    pageList_ = std::move(entries);
    if (view_)
        view_->pageListChanged();
    setPageNumberBox(u"1");
    setPageCountBox(decimal(scenario_.pageCount));
    showCurrentPage();
    startHistory();
    modified_ = false;
}

ScenarioData Document::scenarioData() const
{
    ++copies;
    ScenarioData data;
    data.entries.assign(pageList_.begin(), pageList_.end());
    data.texts.assign(scenario_.pageTexts.begin() + 1, scenario_.pageTexts.end());
    return data;
}

void Document::setCurrentFilePath(std::u16string path)
{
    scenario_.currentFilePath = std::move(path);
}

void Document::showPageLine(int page, int line)
{
    StepScope step(*this, StepKind::PageCount);
    page = std::clamp(page, 1, static_cast<int>(scenario_.pageCount));
    setPageNumberBox(decimal(page));
    if (selectedEntry_ != page - 1)
        selectEntry(page - 1);
    auto [start, length] = lineRange(editorText_, line);
    setSelection(start, length);
    if (view_)
        view_->editorFocusRequested();
}

std::size_t Document::scenarioCopies() { return copies; }

} // namespace velmora
