/*
 * Exercises the basApplication helpers that act on Qt widgets: the delete prompt read from a
 * list's selected row, collapsing list headers, and the rich-text toolbar's style, font, colour,
 * spell and print buttons. It also covers tree expansion and the colours of a selected tree node.
 * Dialogs are answered by ScriptedUi handlers, queued in the order the clicks open them. The spell
 * checker is supplied through the class registry.
 */
#include "framework/editors/basApplicationWidgets.h"

#include "framework/values/Globals.h"
#include "libraries/DwexSpell/DWEXSpellCheck.h"
#include "platform/component/ClassRegistry.h"
#include "platform/component/ComError.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QColorDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace app = framework::basApplication;

TEST(basApplicationWidgetsTest, DeleteMessageReadsTheSelectedRowOfAList)
{
    QTreeWidget list;
    list.setHeaderLabels({QStringLiteral("Table"), QStringLiteral("Description")});
    auto* first = new QTreeWidgetItem(&list, {QStringLiteral("STUDENT"), QStringLiteral("Students")});
    new QTreeWidgetItem(&list, {QStringLiteral("COURSE"), QString()});
    // With no current row a ComError is thrown; asking for three columns of a two-column list
    // throws as well.
    EXPECT_THROW(app::GetDeleteMessage(list, 2), com::ComError);
    list.setCurrentItem(first);
    // Each requested column becomes a line of header label, colon and that row's cell text, after
    // the fixed question and a blank line.
    EXPECT_EQ(app::GetDeleteMessage(list, 2),
              QStringLiteral("Are you sure you want to delete this record?\r\n\r\nTable: STUDENT\r\nDescription: Students"));
    EXPECT_THROW(app::GetDeleteMessage(list, 3), com::ComError);
}

TEST(basApplicationWidgetsTest, RemoveListViewHeadersLeavesOneFullWidthHeader)
{
    QTreeWidget list;
    list.resize(420, 200);
    list.setHeaderLabels({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    app::RemoveListViewHeaders(list, QStringLiteral("Import Data Error"));
    ASSERT_EQ(list.columnCount(), 1);
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Import Data Error"));
    // The single remaining section is as wide as the 420-pixel list.
    EXPECT_EQ(list.header()->sectionSize(0), 420);
}

namespace {

// A notes box holding "one two three" with the given span selected.
struct NotesBox {
    NotesBox()
    {
        box.setPlainText(QStringLiteral("one two three"));
        // Selects "one two", positions 0 to 6, and leaves "three" unselected.
        Select(0, 7);
    }
    void Select(int from, int to)
    {
        QTextCursor cursor(box.document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
    }
    QTextCharFormat FormatAt(int position) const
    {
        QTextCursor cursor(box.document());
        // A cursor's charFormat is that of the character before its position, so position + 1
        // reads the character at position.
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
    // The toolbar helper takes its command from the action's objectName; checked records the state
    // it leaves on the button.
    void Click(const char* key)
    {
        QAction button;
        button.setObjectName(QLatin1String(key));
        app::RichTextToolbarClick(button, box);
        checked = button.isChecked();
    }
    QTextEdit box;
    bool checked = false;
};

}  // namespace

TEST(basApplicationWidgetsTest, StyleButtonsSwitchOffOnlyAWholeStyledSelection)
{
    NotesBox notes;
    notes.Click("bold");
    EXPECT_TRUE(notes.checked);
    EXPECT_EQ(notes.FormatAt(0).fontWeight(), QFont::Bold);
    EXPECT_EQ(notes.FormatAt(6).fontWeight(), QFont::Bold);
    // Position 9 is the h of "three", outside the first selection.
    EXPECT_EQ(notes.FormatAt(9).fontWeight(), QFont::Normal);
    // "two three", partly bold, becomes bold throughout.
    notes.Select(4, 13);
    notes.Click("bold");
    EXPECT_TRUE(notes.checked);
    EXPECT_EQ(notes.FormatAt(11).fontWeight(), QFont::Bold);
    // Bold throughout: switched off.
    notes.Click("bold");
    EXPECT_FALSE(notes.checked);
    EXPECT_EQ(notes.FormatAt(4).fontWeight(), QFont::Normal);
    EXPECT_EQ(notes.FormatAt(0).fontWeight(), QFont::Bold);

    notes.Click("italic");
    EXPECT_TRUE(notes.FormatAt(5).fontItalic());
    notes.Click("underline");
    EXPECT_TRUE(notes.FormatAt(5).fontUnderline());
    notes.Click("italic");
    EXPECT_FALSE(notes.FormatAt(5).fontItalic());
    EXPECT_TRUE(notes.FormatAt(5).fontUnderline());

    // Print must leave the document's content and formatting untouched.
    const QString before = notes.box.toHtml();
    notes.Click("print");
    EXPECT_EQ(notes.box.toHtml(), before);
}

TEST(basApplicationWidgetsTest, FontAndColourComeFromTheirDialogsAndACancelChangesNothing)
{
    ui::ScriptedUi scripted;
    NotesBox notes;
    QColor offered;
    scripted.queueDialog([](QDialog& dialog) {
        auto& fonts = dynamic_cast<QFontDialog&>(dialog);
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPointSize(18);
        fonts.setCurrentFont(chosen);
        return int(QDialog::Accepted);
    });
    notes.Click("font");
    EXPECT_EQ(notes.FormatAt(2).fontPointSize(), 18);
    // The selection still covers positions 0 to 6, so position 2 takes the chosen font and
    // position 9 does not.
    EXPECT_EQ(notes.FormatAt(2).fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_NE(notes.FormatAt(9).fontPointSize(), 18);

    scripted.queueDialog([&](QDialog& dialog) {
        auto& colours = dynamic_cast<QColorDialog&>(dialog);
        offered = colours.currentColor();
        colours.setCurrentColor(Qt::blue);
        return int(QDialog::Accepted);
    });
    notes.Click("color");
    // The dialog is offered black here, the colour of the plain text.
    EXPECT_EQ(offered, QColor(Qt::black));
    EXPECT_EQ(notes.FormatAt(2).foreground().color(), QColor(Qt::blue));

    const QString before = notes.box.toHtml();
    scripted.queueDialog([](QDialog&) { return int(QDialog::Rejected); });
    notes.Click("font");
    scripted.queueDialog([](QDialog&) { return int(QDialog::Rejected); });
    notes.Click("color");
    EXPECT_EQ(notes.box.toHtml(), before);
    // Zero pending handlers shows that every queued handler was used, the cancelled ones included.
    EXPECT_EQ(scripted.pendingDialogs(), 0);
}

namespace {

// Knows every word but "teh", which the user replaces by "the".
class OneTypoEngine : public spelling::SpellEngine {
public:
    std::unique_ptr<spelling::SpellSession> openSession() override
    {
        ++opened;
        return std::make_unique<Session>();
    }
    int opened = 0;

private:
    class Session : public spelling::SpellSession {
    public:
        // Only "teh" is misspelt, and consult always answers Replace with "the".
        bool checkWord(const QString& word) override { return word != QLatin1String("teh"); }
        spelling::ConsultResult consult(const QString&) override
        {
            return {spelling::ConsultCode::Replace, QStringLiteral("the")};
        }
    };
};

}  // namespace

TEST(basApplicationWidgetsTest, SpellMakesTheCheckerByItsClassNameForOneCheck)
{
    using dwexspell::DWEXSpellCheck;
    const auto engine = std::make_shared<OneTypoEngine>();
    int made = 0;
    // The factory counts how often the checker is made. Each spell click is expected to make a new
    // one and to open one session.
    com::ClassRegistry::instance().registerClass(DWEXSpellCheck::ProgId, DWEXSpellCheck::ClassId, [&] {
        ++made;
        return std::make_shared<DWEXSpellCheck>(engine);
    });
    NotesBox notes;
    notes.box.setPlainText(QStringLiteral("teh fox"));
    notes.Click("spell");
    // The second click finds "the fox" correct, yet still makes its own checker.
    notes.Click("spell");
    // Unregistered right after the clicks, because the factory captures this test's locals by
    // reference.
    com::ClassRegistry::instance().unregisterClass(DWEXSpellCheck::ProgId);
    EXPECT_EQ(notes.box.toPlainText(), QStringLiteral("the fox"));
    EXPECT_EQ(made, 2);
    EXPECT_EQ(engine->opened, 2);
}

TEST(basApplicationWidgetsTest, ExpandCollapseTreeReachesEveryNodeAndShowsTheTreeAgain)
{
    QTreeWidget tree;
    auto* parent = new QTreeWidgetItem(&tree, {QStringLiteral("T1")});
    auto* child = new QTreeWidgetItem(parent, {QStringLiteral("C1")});
    new QTreeWidgetItem(child, {QStringLiteral("G1")});
    new QTreeWidgetItem(&tree, {QStringLiteral("T2")});
    tree.show();
    // T1 has a child and a grandchild, so expanding must reach below the top level. The tree must
    // be visible again after both calls.
    app::ExpandCollapseTree(tree, true);
    EXPECT_TRUE(parent->isExpanded() && child->isExpanded());
    EXPECT_TRUE(tree.isVisible());
    app::ExpandCollapseTree(tree, false);
    EXPECT_FALSE(parent->isExpanded() || child->isExpanded());
    EXPECT_TRUE(tree.isVisible());
}

TEST(basApplicationWidgetsTest, SetTreeViewNodeColoursBySelection)
{
    glngSelectedNodeBackColor = ui::rgbColor(127, 168, 46);
    QTreeWidget tree;
    auto* chosen = new QTreeWidgetItem(&tree, {QStringLiteral("T1")});
    auto* other = new QTreeWidgetItem(&tree, {QStringLiteral("T2")});
    chosen->setSelected(true);
    // A null node returns false; real nodes return true whether they are selected or not.
    EXPECT_FALSE(app::SetTreeViewNode(nullptr));
    EXPECT_TRUE(app::SetTreeViewNode(chosen));
    EXPECT_TRUE(app::SetTreeViewNode(other));
    // The selected node takes glngSelectedNodeBackColor with white text; the other node gets white
    // behind black.
    EXPECT_EQ(chosen->background(0).color(), QColor(127, 168, 46));
    EXPECT_EQ(chosen->foreground(0).color(), QColor(Qt::white));
    EXPECT_EQ(other->background(0).color(), QColor(Qt::white));
    EXPECT_EQ(other->foreground(0).color(), QColor(Qt::black));
}
