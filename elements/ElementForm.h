#pragma once

#include "elements/CFileElement.h"
#include "framework/trees/TreeListForm.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace elements {

// The base of the import and the export element forms, over their generated controls: the
// list's column widths, the user's tree, Details, expand and field choices handed to the
// controller, the tree's focus changes, and the controls the controller
// takes (the export form has no import format and no validation tab; an editor adds those it
// has).
class ElementForm : public framework::TreeListForm {
public:
    ElementForm() : TreeListForm(framework::kElementEditorCommands) {}

protected:
    template <class FormUi>
    void WireElementControls(FormUi& ui)
    {
        int column = 0;
        for (const int twips : {700, 3400, 900, 1800})
            ui.lvwView->setColumnWidth(column++, ui::twipsToPixels(twips));
        ConnectParentTree(*ui.tvwList, *ui.chkDetails, *ui.cmdExpColl);
        // Only the user's choices and clicks run these; code that sets a value runs what it needs.
        Forward(ui.cboFieldName, &QComboBox::activated, &CFileElement::SetSelectedField);
    }

    // A signal of a control runs a step of the element controller, while there is one.
    template <class Control, class Signal>
    void Forward(Control* control, Signal signal, void (CFileElement::*step)())
    {
        connect(control, signal, this, [this, step] {
            if (CFileElement* const element = Element())
                (element->*step)();
        });
    }

    template <class FormUi>
    static ElementEditorControls CommonControls(FormUi& ui)
    {
        ElementEditorControls controls;
        controls.tree = {
            ui.tvwList, ui.chkDetails, ui.cmdExpColl, ui.fraFrame_0, {ui.fraFrame_0, ui.fraFrame_1, ui.fraFrame_2}};
        ElementControls& detail = controls.detail;
        detail.fieldName = ui.cboFieldName;
        detail.length = ui.txtLength;
        detail.description = ui.txtInput_0;
        detail.dataType = ui.cboDataType;
        detail.usage = ui.cboUsage;
        detail.valueType = ui.cboValueType;
        detail.value = ui.txtInput_1;
        detail.codes = ui.cboCodes;
        detail.solvanFormat = ui.cboSolvanFormat;
        detail.notes = ui.rtbInput;
        return controls;
    }

    // The controller, or nullptr once the form unloaded.
    CFileElement* Element() const { return static_cast<CFileElement*>(Controller()); }
};

}  // namespace elements
