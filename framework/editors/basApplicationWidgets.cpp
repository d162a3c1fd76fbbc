/*
 * Works on the editors' widgets. It builds the delete question from every column of a list's
 * current row. It drives the notes toolbar, which toggles bold, italic and underline over the
 * selection or runs font, colour and spell checking on the notes box. It also expands a tree,
 * colours a node and collapses a list's headers into one. The tree and header helpers run inside
 * runTrapped or runReported with the procedure name and this module's name.
 */
#include "framework/editors/basApplicationWidgets.h"

#include "framework/values/ErrorTrapHook.h"
#include "framework/values/basApplication.h"
#include "framework/values/Globals.h"
#include "platform/ui/widgets/OleColor.h"
#include "libraries/DwexSpell/DWEXSpellCheck.h"
#include "platform/component/ClassRegistry.h"
#include "platform/component/ComError.h"
#include "platform/ui/UiService.h"

#include <QAction>
#include <QColorDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <functional>

namespace framework::basApplication {

namespace {

const QString kModule = QStringLiteral("basApplication");

}  // namespace

QString GetDeleteMessage(const QTreeWidget& list, std::int16_t columnsToShow)
{
    const QTreeWidgetItem* item = list.currentItem();
    // With no current row this throws ObjectNotSet, naming this procedure, instead of returning a
    // message.
    if (!item)
        throw com::ComError(com::errors::ObjectNotSet, kModule + QStringLiteral(".GetDeleteMessage"));
    QStringList headers;
    QStringList texts;
    // Every column's header and text are gathered; DeleteMessageText chooses, through
    // columnsToShow, how many of them the question shows.
    for (int column = 0; column < list.columnCount(); ++column) {
        headers << list.headerItem()->text(column);
        texts << item->text(column);
    }
    return DeleteMessageText(headers, texts, columnsToShow);
}

namespace {

// Whether every character of the selection (or the typing position) already has the style.
bool wholeSelectionHas(const QTextCursor& selection, const std::function<bool(const QTextCharFormat&)>& has)
{
    // With no selection the answer is the format at the typing position alone.
    if (!selection.hasSelection())
        return has(selection.charFormat());
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    for (QTextBlock block = selection.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = fragment.position();
            const int to = from + fragment.length();
            // A fragment counts if it overlaps the selection at all: for a selection 5..9 a
            // fragment 0..6 is tested, while one starting at 9 is skipped.
            if (to <= start || from >= end)
                continue;
            if (!has(fragment.charFormat()))
                return false;
        }
    }
    return true;
}

// Bold, italic or underline: off when the whole selection has it, else on for all of it; the
// button shows the state the selection is left in.
void toggleStyle(QAction& button, QTextEdit& box, const std::function<bool(const QTextCharFormat&)>& has,
                 const std::function<void(QTextCharFormat&, bool)>& set)
{
    QTextCursor cursor = box.textCursor();
    // For a half-bold selection has fails on some fragment, so on is true and the whole selection
    // becomes bold; a fully bold one turns plain.
    const bool on = !wholeSelectionHas(cursor, has);
    QTextCharFormat format;
    set(format, on);
    cursor.mergeCharFormat(format);
    // Merging into the current format as well makes text typed next follow the new state, even
    // with no selection.
    box.mergeCurrentCharFormat(format);
    button.setCheckable(true);
    button.setChecked(on);
}

void chooseFont(QTextEdit& box)
{
    QFontDialog dialog(&box);
    QFont font = box.currentFont();
    // The dialog opens on the current size and style but the box's own font family; only family
    // and point size are applied from it.
    font.setFamily(box.font().family());
    dialog.setCurrentFont(font);
    if (ui::UiService::current().execDialog(dialog) != QDialog::Accepted)
        return;
    QTextCharFormat format;
    format.setFontFamilies({dialog.currentFont().family()});
    format.setFontPointSize(dialog.currentFont().pointSizeF());
    box.textCursor().mergeCharFormat(format);
    box.mergeCurrentCharFormat(format);
}

void chooseColour(QTextEdit& box)
{
    QColorDialog dialog(&box);
    // The dialog always opens on black, whatever colour the selection has.
    dialog.setCurrentColor(Qt::black);
    if (ui::UiService::current().execDialog(dialog) != QDialog::Accepted)
        return;
    QTextCharFormat format;
    format.setForeground(dialog.currentColor());
    box.textCursor().mergeCharFormat(format);
    box.mergeCurrentCharFormat(format);
}

// A checker of the spell-check library, made by its class name for this one check.
void checkSpelling(QTextEdit& box)
{
    // A new checker is made for each click and checks the box at once.
    const auto checker = com::ClassRegistry::instance().createObjectAs<dwexspell::DWEXSpellCheck>(
        dwexspell::DWEXSpellCheck::ProgId);
    checker->SpellNow(&box, true);
}

}  // namespace

void RichTextToolbarClick(QAction& Button, QTextEdit& rtbInput)
{
    // The action's object name picks the step; an unknown name falls through every test and does
    // nothing.
    const QString key = Button.objectName();
    if (key == QLatin1String("bold"))
        toggleStyle(
            Button, rtbInput, [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; },
            [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    else if (key == QLatin1String("italic"))
        toggleStyle(
            Button, rtbInput, [](const QTextCharFormat& f) { return f.fontItalic(); },
            [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
    else if (key == QLatin1String("underline"))
        toggleStyle(
            Button, rtbInput, [](const QTextCharFormat& f) { return f.fontUnderline(); },
            [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
    else if (key == QLatin1String("font"))
        chooseFont(rtbInput);
    else if (key == QLatin1String("spell"))
        checkSpelling(rtbInput);
    else if (key == QLatin1String("color"))
        chooseColour(rtbInput);
}

void ExpandCollapseTree(QTreeWidget& tree, bool expand)
{
    runTrapped(QStringLiteral("ExpandCollapseTree"), kModule, false, [&] {
        // The tree is hidden while every item, children included, is expanded or collapsed, so it
        // redraws once.
        tree.setVisible(false);
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            (*it)->setExpanded(expand);
        tree.setVisible(true);
        return true;
    });
}

bool SetTreeViewNode(QTreeWidgetItem* node)
{
    if (!node)
        return false;
    return runTrapped(QStringLiteral("SetTreeViewNode"), kModule, false, [&] {
        const bool selected = node->isSelected();
        const QColor back = ui::toQColor(selected ? glngSelectedNodeBackColor : ui::rgbColor(255, 255, 255));
        const QColor text = selected ? QColor(Qt::white) : QColor(Qt::black);
        // At least column 0 is coloured, even when the node reports no columns.
        for (int column = 0; column < std::max(1, node->columnCount()); ++column) {
            node->setBackground(column, back);
            node->setForeground(column, text);
        }
        return true;
    });
}

void RemoveListViewHeaders(QTreeWidget& list, const QString& header)
{
    runReported(QStringLiteral("RemoveListViewHeaders"), kModule, [&] {
        list.setColumnCount(1);
        list.setHeaderLabels({header});
        // The single section takes the list's width as it is at this moment.
        list.header()->resizeSection(0, list.width());
    });
}

}  // namespace framework::basApplication
