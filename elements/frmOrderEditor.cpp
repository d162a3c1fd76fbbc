/*
 * Sets up the order editor form from a kind's captions and its tree wiring. Each of the three
 * derived forms passes its kind to the base, then loads the matching controller over the same ui.
 */
#include "elements/frmOrderEditor.h"

#include "elements/COrderEditor.h"
#include "elements/OrderControllers.h"
#include "platform/ui/Twips.h"

#include <QStyle>

namespace elements {

frmOrderEditor::frmOrderEditor(const OrderEditorKind& kind) : TreeListForm(framework::kOrderEditorCommands)
{
    ui.setupUi(this);
    setWindowTitle(kind.windowCaption);
    ui.fraFrame_0->setTitle(kind.treeCaption);
    // The two order columns at their widths; the description takes the rest of the list.
    ui.lvwView->setColumnWidth(0, ui::twipsToPixels(1200));
    ui.lvwView->setColumnWidth(1, ui::twipsToPixels(1500));
    ui.cmdUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui.cmdDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ConnectParentTree(*ui.tvwList, *ui.chkDetails, *ui.cmdExpColl);
}

frmElementOrder::frmElementOrder() : frmOrderEditor(ImportElementOrder())
{
    // The controller builds its kind again from ImportElementOrder, so the form's captions and the
    // controller's rows both come from that one function.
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
