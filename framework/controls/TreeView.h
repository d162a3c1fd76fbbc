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
    // The list's own painting (its frame) and then the mark of the focus on it.
    bool event(QEvent* event) override;
};

}  // namespace framework
