#include "elements/frmOrderEditor.h"

#include "elements/COrderEditor.h"
#include "elements/OrderControllers.h"
#include "framework/ParentTree.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QStyle>

namespace elements {

frmOrderEditor::frmOrderEditor(const OrderEditorKind& kind) : EditorForm(framework::kOrderEditorCommands)
{
    ui.setupUi(this);
    setWindowTitle(kind.windowCaption);
    ui.fraFrame_0->setTitle(kind.treeCaption);
    // The two order columns at their widths; the description takes the rest of the list.
    ui.lvwView->setColumnWidth(0, ui::twipsToPixels(1200));
    ui.lvwView->setColumnWidth(1, ui::twipsToPixels(1500));
    ui.cmdExpColl->setIcon(framework::ParentTree::ExpandButtonIcon(*ui.cmdExpColl, true));
    ui.cmdUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui.cmdDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    connect(ui.tvwList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (COrderEditor* const order = Order())
            order->SetListViewFilter(node);
    });
    connect(ui.chkDetails, &QCheckBox::clicked, this, [this] {
        if (COrderEditor* const order = Order())
            order->DetailsClicked();
    });
    connect(ui.cmdExpColl, &QPushButton::clicked, this, [this] {
        if (COrderEditor* const order = Order())
            order->ExpandCollapse();
    });
    ui.tvwList->installEventFilter(this);
}

COrderEditor* frmOrderEditor::Order() const
{
    return static_cast<COrderEditor*>(Controller());
}

bool frmOrderEditor::eventFilter(QObject* watched, QEvent* event)
{
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (watched == ui.tvwList && (focusIn || event->type() == QEvent::FocusOut) && Order())
        Order()->TreeFocusChanged(focusIn);
    return EditorForm::eventFilter(watched, event);
}

frmElementOrder::frmElementOrder() : frmOrderEditor(ImportElementOrder())
{
    Load(std::make_unique<CElementReorder>(ui));
}

frmExportElementOrder::frmExportElementOrder() : frmOrderEditor(ExportElementOrder())
{
    Load(std::make_unique<CExportElementReorder>(ui));
}

frmSLinkFieldOrder::frmSLinkFieldOrder() : frmOrderEditor(SLinkFieldOrder())
{
    Load(std::make_unique<CSLinkFieldReorder>(ui));
}

}  // namespace elements
