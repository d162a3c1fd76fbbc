#pragma once

#include <QTreeWidget>

namespace framework {

// The tree view of a form. The control-state engine leaves it alone, and the change tracker
// refuses it; a plain tree widget counts as a tree view as well.
class TreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit TreeView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
};

}  // namespace framework
