#include "framework/TreeView.h"

namespace framework {

TreeView::TreeView(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
}

}  // namespace framework
