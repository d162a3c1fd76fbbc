#include "staging/frmTarnCodes.h"

#include "platform/ui/Twips.h"
#include "staging/CTarnCodes.h"

#include <QEvent>

namespace staging {

frmTarnCodes::frmTarnCodes() : EditorForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    int column = 0;
    for (const int twips : {1764, 5821, 1764, 1147})
        ui.lvwView->setColumnWidth(column++, ui::twipsToPixels(twips));
    // The tree's handlers reach the controller while it lives (it goes when the form unloads).
    const auto tree = [this]() -> CodeTypeTree* {
        return Controller() ? &static_cast<CTarnCodes*>(Controller())->Tree() : nullptr;
    };
    connect(ui.tvwList, &QTreeWidget::itemClicked, this, [tree](QTreeWidgetItem* node) {
        if (CodeTypeTree* t = tree())
            t->SetListViewFilter(node);
    });
    connect(ui.chkDetails, &QCheckBox::clicked, this, [tree] {
        if (CodeTypeTree* t = tree())
            t->ShowTreeViewData();
    });
    connect(ui.cmdExpColl, &QPushButton::clicked, this, [tree] {
        if (CodeTypeTree* t = tree())
            t->ExpandCollapse();
    });
    ui.tvwList->installEventFilter(this);
    Load(std::make_unique<CTarnCodes>(ui));
}

bool frmTarnCodes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.tvwList && Controller()) {
        CodeTypeTree& tree = static_cast<CTarnCodes*>(Controller())->Tree();
        if (event->type() == QEvent::FocusIn)
            tree.FocusIn();
        else if (event->type() == QEvent::FocusOut)
            tree.FocusOut();
    }
    return EditorForm::eventFilter(watched, event);
}

}  // namespace staging
