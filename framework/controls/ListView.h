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
    // The list's own painting (its frame) and then the mark of the focus on it.
    bool event(QEvent* event) override;

private:
    bool m_hotTracking = false;
};

}  // namespace framework
