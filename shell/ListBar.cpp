/*
 * Implements a navigation bar as a QToolBox whose pages each hold a column of tool buttons. Tabs
 * are numbered from 1 outside and mapped to the toolbox's 0-based indexes inside, so a number out
 * of range reaches an index the toolbox does not have. Each button keeps its item name in a
 * property, and the lookups read the name from there. All colours come from one style sheet built
 * from m_backColor, whose tab and hover shades are derived from it.
 */
#include "shell/ListBar.h"

#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// ItemNames and Item find each button's name through this property, not through the button's text.
const char* const kItemName = "listBarItemName";

}  // namespace

ListBar::ListBar(QWidget* parent) : QWidget(parent), m_toolBox(new QToolBox(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBox);
    // The style sheet is applied once with the default colour (57, 64, 69), so the bar is coloured
    // before any SetBackColor call.
    applyColors();
}

int ListBar::AddTab(const QString& caption, const QString& toolTip)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("listBarPage"));
    auto* items = new QVBoxLayout(page);
    items->setContentsMargins(6, 10, 6, 10);
    items->setSpacing(6);
    // The trailing stretch keeps the items packed at the top. AddItem inserts each new button just
    // before it.
    items->addStretch();
    const int index = m_toolBox->addItem(page, caption);
    m_toolBox->setItemToolTip(index, toolTip);
    // Turns the toolbox's 0-based index into a 1-based tab number: the first tab added returns 1.
    return index + 1;
}

void ListBar::AddItem(int tabNumber, const QString& name, const QString& toolTip, const QIcon& picture)
{
    // A tab number that maps to no page gives a null widget, and nothing is added. For example,
    // tab 0 maps to index -1.
    QWidget* page = m_toolBox->widget(tabNumber - 1);
    if (!page)
        return;
    auto* button = new QToolButton(page);
    button->setObjectName(QStringLiteral("listBarItem"));
    button->setProperty(kItemName, name);
    button->setText(name);
    button->setToolTip(toolTip);
    button->setIcon(picture);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* items = static_cast<QVBoxLayout*>(page->layout());
    // The stretch is always the last layout entry. With two buttons already present, count() is 3
    // and the new button goes in at 2, below the others and above the stretch.
    items->insertWidget(items->count() - 1, button);
    // The tab number and name are captured by value, so a click reports the values the button was
    // added with.
    connect(button, &QToolButton::clicked, this, [this, tabNumber, name] { emit ItemClick(tabNumber, name); });
}

void ListBar::SetBackColor(const QColor& color)
{
    // A style sheet set again is applied again to every item, even when it reads the same.
    if (color == m_backColor)
        return;
    // The colour is stored before applyColors runs because applyColors reads m_backColor.
    m_backColor = color;
    applyColors();
}

int ListBar::TabCount() const
{
    return m_toolBox->count();
}

QString ListBar::TabCaption(int tabNumber) const
{
    return m_toolBox->itemText(tabNumber - 1);
}

QString ListBar::TabToolTip(int tabNumber) const
{
    return m_toolBox->itemToolTip(tabNumber - 1);
}

void ListBar::SetCurrentTab(int tabNumber)
{
    m_toolBox->setCurrentIndex(tabNumber - 1);
}

QStringList ListBar::ItemNames(int tabNumber) const
{
    QStringList names;
    // A tab number with no page returns an empty list.
    if (QWidget* page = m_toolBox->widget(tabNumber - 1))
        for (const QToolButton* button : page->findChildren<QToolButton*>(QStringLiteral("listBarItem")))
            names << button->property(kItemName).toString();
    return names;
}

QToolButton* ListBar::Item(int tabNumber, const QString& name) const
{
    // When two buttons share a name, the first one findChildren returns wins. An unknown tab or
    // name gives nullptr.
    if (QWidget* page = m_toolBox->widget(tabNumber - 1))
        for (QToolButton* button : page->findChildren<QToolButton*>(QStringLiteral("listBarItem")))
            if (button->property(kItemName).toString() == name)
                return button;
    return nullptr;
}

void ListBar::applyColors()
{
    const QString back = m_backColor.name();
    // QColor::lighter(135) gives a 35% brighter shade for the tab headers, and lighter(160) gives
    // a 60% brighter shade for the selected tab and the hovered item.
    const QString tab = m_backColor.lighter(135).name();
    const QString hover = m_backColor.lighter(160).name();
    // The selectors #listBarPage and #listBarItem match the object names set in AddTab and
    // AddItem. In the sheet, %1 is the base colour, %2 the tab shade and %3 the hover shade.
    setStyleSheet(QStringLiteral(
                      "QToolBox { background: %1; }"
                      "QToolBox::tab { background: %2; color: white; font-weight: bold; padding: 5px;"
                      " border: 1px solid %1; }"
                      "QToolBox::tab:selected { background: %3; }"
                      "QWidget#listBarPage { background: %1; }"
                      "QToolButton#listBarItem { color: white; background: transparent; border: 1px solid transparent;"
                      " border-radius: 4px; padding: 4px; }"
                      "QToolButton#listBarItem:hover { background: %3; border-color: %2; }"
                      "QToolButton#listBarItem:pressed { background: %2; }")
                      .arg(back, tab, hover));
}
