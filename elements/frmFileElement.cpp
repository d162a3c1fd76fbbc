#include "elements/frmFileElement.h"

#include "elements/CFileElement.h"
#include "platform/ui/Twips.h"

#include <QEvent>

namespace elements {

frmFileElement::frmFileElement() : EditorForm(framework::kElementEditorCommands)
{
    ui.setupUi(this);
    int column = 0;
    for (const int twips : {700, 3400, 900, 1800})
        ui.lvwView->setColumnWidth(column++, ui::twipsToPixels(twips));
    ui.cmdExpColl->setIcon(framework::ParentTree::ExpandButtonIcon(*ui.cmdExpColl, true));
    // Only the user's choices and clicks run these; code that sets a value runs what it needs.
    const auto forward = [this](auto step) {
        return [this, step] {
            if (CFileElement* const element = Element())
                (element->*step)();
        };
    };
    connect(ui.tvwList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (CFileElement* const element = Element())
            element->SetListViewFilter(node);
    });
    connect(ui.chkDetails, &QCheckBox::clicked, this, forward(&CFileElement::ShowTreeViewData));
    connect(ui.cmdExpColl, &QPushButton::clicked, this, forward(&CFileElement::ExpandCollapse));
    connect(ui.cboFieldName, &QComboBox::activated, this, forward(&CFileElement::SetSelectedField));
    connect(ui.chkParentKey, &QCheckBox::clicked, this, forward(&CFileElement::ParentKeyClicked));
    connect(ui.chkLookupType, &QCheckBox::clicked, this, forward(&CFileElement::LookupClicked));
    connect(ui.cboParentTable, &QComboBox::activated, this, forward(&CFileElement::ParentTableClicked));
    ui.tvwList->installEventFilter(this);
    Load(std::make_unique<CFileElement>(kImportElements, Controls(ui)));
}

ElementEditorControls frmFileElement::Controls(Ui::frmFileElement& ui)
{
    ElementEditorControls controls;
    controls.listFrame = ui.fraFrame_0;
    controls.detailFrame = ui.fraFrame_1;
    controls.treeFrame = ui.fraFrame_2;
    controls.tree = ui.tvwList;
    controls.details = ui.chkDetails;
    controls.expColl = ui.cmdExpColl;
    ElementControls& detail = controls.detail;
    detail.fieldName = ui.cboFieldName;
    detail.length = ui.txtLength;
    detail.description = ui.txtInput_0;
    detail.dataType = ui.cboDataType;
    detail.usage = ui.cboUsage;
    detail.valueFormat = ui.cboValueFormat;
    detail.valueType = ui.cboValueType;
    detail.value = ui.txtInput_1;
    detail.codes = ui.cboCodes;
    detail.solvanFormat = ui.cboSolvanFormat;
    detail.notes = ui.rtbInput;
    detail.uniqueId = ui.chkPK;
    detail.parentKey = ui.chkParentKey;
    detail.parentTable = ui.cboParentTable;
    detail.parentField = ui.cboParentField;
    detail.lookup = ui.chkLookupType;
    detail.lookupType = ui.cboLookupType;
    return controls;
}

CFileElement* frmFileElement::Element() const
{
    return static_cast<CFileElement*>(Controller());
}

bool frmFileElement::eventFilter(QObject* watched, QEvent* event)
{
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (watched == ui.tvwList && (focusIn || event->type() == QEvent::FocusOut) && Element())
        Element()->TreeFocusChanged(focusIn);
    return EditorForm::eventFilter(watched, event);
}

}  // namespace elements
