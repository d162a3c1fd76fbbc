#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

class QToolBox;
class QToolButton;
class QVBoxLayout;

// The navigation list bar: numbered tabs (from 1) of named items with pictures and tool tips.
// A click on an item raises ItemClick with its tab number and name.
class ListBar : public QWidget {
    Q_OBJECT
public:
    explicit ListBar(QWidget* parent = nullptr);

    // Adds a tab and returns its number.
    int AddTab(const QString& caption, const QString& toolTip);
    void AddItem(int tabNumber, const QString& name, const QString& toolTip, const QIcon& picture);

    void SetBackColor(const QColor& color);
    QColor BackColor() const { return m_backColor; }

    int TabCount() const;
    QString TabCaption(int tabNumber) const;
    QString TabToolTip(int tabNumber) const;
    void SetCurrentTab(int tabNumber);
    QStringList ItemNames(int tabNumber) const;
    // The item's button, or nullptr.
    QToolButton* Item(int tabNumber, const QString& name) const;

signals:
    void ItemClick(int tabNumber, const QString& itemName);

private:
    void applyColors();

    QToolBox* m_toolBox;
    QColor m_backColor{57, 64, 69};
};
