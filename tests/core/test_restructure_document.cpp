/*
 * Checks page restructuring through Document, where the step acts on the page shown and the boxes,
 * the list selection and the editor text must follow it. Each test starts from a loaded three-page
 * scenario with its last page shown. Steps can be undone one by one, the latest first, until an
 * edit ends that.
 */
#include <gtest/gtest.h>

#include "core/document/scenario.h"

namespace velmora {
namespace {

// Page 1 jumps to 3, page 2 to 1 and page 3 to 2.
ScenarioData story()
{
    return {{u"1:序章", u"2:", u"3:結末"},
            {u"序\r\n***ページ移動：3***", u"***選択肢X1***\r\n***選択肢：1->1***", u"***ページ移動：2***"}};
}

class DocumentRestructure : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.loadScenario(story(), u"/tmp/a.ssf");
        // Shows page 3, the page the steps below start from; being the last, it has no room to
        // move down.
        doc.setPageNumberBox(u"3");
    }
    Document doc;
};

TEST_F(DocumentRestructure, MoveUpShowsTheMovedPageWithRenumberedEntries)
{
    ASSERT_TRUE(doc.restructurePages(Restructure::MoveUp));
    EXPECT_EQ(doc.pageList(), (std::vector<std::u16string>{u"1:序章", u"2:結末", u"3:"}));
    EXPECT_EQ(doc.scenario().currentPage, 2);
    EXPECT_EQ(doc.pageNumberBox(), u"2");
    EXPECT_EQ(doc.selectedEntry(), 1);
    // Old pages 2 and 3 swap numbers, so the moved page's jump to 2 now reads 3, and page 1's jump
    // to 3 reads 2.
    EXPECT_EQ(doc.editorText(), u"***ページ移動：3***");
    EXPECT_EQ(doc.scenario().pageTexts[1], u"序\r\n***ページ移動：2***");
    EXPECT_EQ(doc.scenario().currentFilePath, u"/tmp/a.ssf");
    EXPECT_TRUE(doc.isModified());
}

TEST_F(DocumentRestructure, UndoRestoresTheScenarioExactly)
{
    const ScenarioData before = doc.scenarioData();
    ASSERT_TRUE(doc.restructurePages(Restructure::InsertBefore));
    // Deletes the empty page just inserted, so the count goes 3, 4, 3 and the two undos walk it
    // back through 4.
    ASSERT_TRUE(doc.restructurePages(Restructure::Delete));
    EXPECT_EQ(doc.scenario().pageCount, 3);
    ASSERT_TRUE(doc.undoRestructure());
    EXPECT_EQ(doc.scenario().pageCount, 4);
    ASSERT_TRUE(doc.undoRestructure());
    EXPECT_EQ(doc.scenarioData().entries, before.entries);
    EXPECT_EQ(doc.scenarioData().texts, before.texts);
    EXPECT_EQ(doc.scenario().currentPage, 3);
    EXPECT_EQ(doc.pageCountBox(), u"3");
    EXPECT_EQ(doc.editorText(), u"***ページ移動：2***");
    EXPECT_FALSE(doc.canUndoRestructure());
}

TEST_F(DocumentRestructure, AnEditAfterTheStepEndsItsUndo)
{
    ASSERT_TRUE(doc.restructurePages(Restructure::InsertAfter));
    EXPECT_TRUE(doc.canUndoRestructure());
    doc.setEditorText(u"新しい場面");
    EXPECT_FALSE(doc.canUndoRestructure());
    EXPECT_FALSE(doc.undoRestructure());
    EXPECT_EQ(doc.editorText(), u"新しい場面");
}

TEST_F(DocumentRestructure, AStepThatDoesNotApplyChangesNothing)
{
    Diagnostics dangling;
    // A refused step must leave no undo entry either, or a later undo would have nothing real to
    // take back.
    EXPECT_FALSE(doc.restructurePages(Restructure::MoveDown, &dangling));
    EXPECT_EQ(doc.scenarioData().texts, story().texts);
    EXPECT_FALSE(doc.canUndoRestructure());
    ASSERT_TRUE(doc.restructurePages(Restructure::Delete, &dangling));
    ASSERT_EQ(dangling.size(), 1u);   // page 1's move to page 3
    EXPECT_EQ(dangling[0].page, 1);
    EXPECT_EQ(dangling[0].line, 2);
}

} // namespace
} // namespace velmora
