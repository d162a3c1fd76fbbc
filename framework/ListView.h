#pragma once

#include <QTreeWidget>

namespace framework {

// The list view of a form (report mode): rows of columns, no tree. A tree view is a TreeView;
// both are tree widgets, and the class is what tells the control-state engine which is which.
class ListView : public QTreeWidget {
    Q_OBJECT
    Q_PROPERTY(bool hotTracking READ HotTracking WRITE SetHotTracking)

public:
    explicit ListView(QWidget* parent = nullptr);

    bool HotTracking() const { return m_hotTracking; }
    // Rows light up under the mouse while it is on.
    void SetHotTracking(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool m_hotTracking = false;
};

}  // namespace framework
