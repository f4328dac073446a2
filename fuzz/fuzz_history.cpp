// Random sequences of edits, page changes, undos and redos on a Document.
// Each input byte picks an action; some take the next byte as an argument.
//
// Besides not crashing, the history must hold: after every action the model
// keeps its invariants (page count, list, text store, the editor showing its
// page); undoing everything gives back the scenario the history started from
// byte for byte, and redoing everything the newest one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/document/scenario.h"
#include "core/text/text.h"

namespace {

using namespace velmora;

// The reply to the shrink question: act sets yes from an input byte just before it changes the
// page count box, so a run can both agree and refuse.
class Answer : public ShrinkQuestion {
public:
    bool confirmShrink() override { return yes; }
    bool yes = true;
};

// Past the end next() gives 0 instead of failing, so an action whose argument byte is missing
// still runs: a last byte of 3 inserts Pieces[0], "a".
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool more() const { return at < size; }
    std::uint8_t next() { return at < size ? data[at++] : 0; }
};

// What undo and redo have to restore; the current page and the selection are left out of the
// comparison.
struct State {
    std::vector<std::u16string> entries;
    std::vector<std::u16string> texts;
    bool operator==(const State&) const = default;
};

State stateOf(const Document& doc)
{
    const auto& texts = doc.scenario().pageTexts;
    // pageTexts is indexed by page number, so slot 0 belongs to no page and is skipped.
    return {doc.pageList(), {texts.begin() + 1, texts.end()}};
}

// Unlike assert, this still checks when NDEBUG is defined.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkInvariants(const Document& doc)
{
    const auto& s = doc.scenario();
    require(s.pageCount >= 1 && s.currentPage >= 1 && s.currentPage <= s.pageCount);
    // Three pages mean four texts. This and the range check above must come before currentPage is
    // used as an index below.
    require(s.pageTexts.size() == static_cast<std::size_t>(s.pageCount) + 1);
    require(doc.pageList().size() == static_cast<std::size_t>(s.pageCount));
    require(doc.pageStamps().size() == s.pageTexts.size());
    require(doc.editorText() == s.pageTexts[static_cast<std::size_t>(s.currentPage)]);
    // The end may equal the text's size, a caret after the last character. typeOne and backspace
    // rely on this, as replace and erase throw when the start lies past the end.
    require(doc.selectionStart() + doc.selectionLength() <= doc.editorText().size());
}

const std::u16string Pieces[] = {u"a", u"あ", u"\r\n", u"X", u"***一時停止***\r\n", u"***ページ移動：2***",
                                 u"***選択肢：1->3***", u"\U0001F600"};

// Hands over the whole text as it stands after the edit, with the caret behind the piece: "aX"
// with X selected and "a" typed becomes "aa", caret 2. Sizes count UTF-16 units, so the emoji
// moves the caret by two.
void typeOne(Document& doc, std::u16string_view piece)
{
    std::u16string text = doc.editorText();
    const std::size_t start = doc.selectionStart();
    text.replace(start, doc.selectionLength(), piece);
    doc.applyUserEdit(std::move(text), start + piece.size(), 0);
}

void backspace(Document& doc)
{
    std::u16string text = doc.editorText();
    std::size_t start = doc.selectionStart();
    std::size_t length = doc.selectionLength();
    // Without a selection one code unit goes, which can split a \r\n or a surrogate pair. At
    // offset 0 nothing is erased, yet the unchanged text is still submitted as an edit.
    if (length == 0 && start > 0) {
        --start;
        length = 1;
    }
    text.erase(start, length);
    doc.applyUserEdit(std::move(text), start, 0);
}

void replaceEvery(Document& doc, char16_t from, std::u16string_view to)
{
    std::vector<std::pair<int, std::u16string>> texts;
    for (int page = 1; page <= doc.scenario().pageCount; ++page) {
        std::u16string text = doc.scenario().pageTexts[static_cast<std::size_t>(page)];
        // The search resumes behind the inserted text; otherwise replacing "a" with "a" would
        // never end.
        for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
            text.replace(at, 1, to);
        texts.emplace_back(page, std::move(text));
    }
    doc.replacePageTexts(texts);
}

void act(Document& doc, Answer& answer, Input& in)
{
    const auto pageCount = doc.scenario().pageCount;
    switch (in.next() % 14) {
    case 0: typeOne(doc, Pieces[in.next() % std::size(Pieces)]); break;
    case 1: backspace(doc); break;
    case 2: {
        // The extra one keeps the modulus above zero on an empty page and lets a value reach the
        // text's end.
        const std::size_t size = doc.editorText().size() + 1;
        doc.setSelection(in.next() % size, in.next() % size);
        break;
    }
    case 3: doc.replaceSelection(Pieces[in.next() % std::size(Pieces)]); break;
    case 4: doc.selectEntry(in.next() % pageCount); break;
    case 5: doc.nextPage(); break;
    case 6: doc.previousPage(); break;
    case 7:
        answer.yes = in.next() % 2 == 0;
        doc.setPageCountBox(decimal(in.next() % 6 + 1));
        break;
    case 8:
        doc.beginHeadingEdit();
        doc.acceptHeading(Pieces[in.next() % 4]);
        break;
    case 9: doc.restructurePages(static_cast<Restructure>(in.next() % 5)); break;
    case 10: replaceEvery(doc, in.next() % 2 ? u'a' : u'X', Pieces[in.next() % 4]); break;
    // 0 to 7 takes in 0 and numbers beyond the last page; currentPage must stay in range all the
    // same.
    case 11: doc.setPageNumberBox(decimal(in.next() % 8)); break;
    case 12:
        for (int n = in.next() % 4 + 1; n > 0; --n)
            doc.undo();
        break;
    case 13:
        for (int n = in.next() % 4 + 1; n > 0; --n)
            doc.redo();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    Document doc;
    Answer answer;
    doc.setShrinkQuestion(&answer);
    doc.loadScenario({{u"1:序", u"2:", u"3:"}, {u"aX\r\n***ページ移動：3***", u"b", u"***選択肢：1->2***"}}, u"");
    const State start = stateOf(doc);
    Input in{data, size};
    while (in.more()) {
        act(doc, answer, in);
        checkInvariants(doc);
    }
    // The actions may stop after some undos, so the rest is redone first to reach the newest
    // state.
    while (doc.redo())
        checkInvariants(doc);
    const State newest = stateOf(doc);
    while (doc.undo())
        checkInvariants(doc);
    require(stateOf(doc) == start);
    require(!doc.isModified());
    while (doc.redo())
        checkInvariants(doc);
    require(stateOf(doc) == newest);
    return 0;
}
