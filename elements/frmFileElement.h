#pragma once

#include "framework/EditorForm.h"

#include "ui_frmFileElement.h"

namespace elements {

class CFileElement;
struct ElementEditorControls;

// The import element editor's form ("Import File - Element Definition"): the tree of import
// files on the left, the list of the chosen file's elements, and the element's detail on four
// tabs.
class frmFileElement : public framework::EditorForm {
    Q_OBJECT

public:
    frmFileElement();

    // The form's controls as the element controller takes them.
    static ElementEditorControls Controls(Ui::frmFileElement& ui);

    Ui::frmFileElement ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controller, or nullptr once the form unloaded.
    CFileElement* Element() const;
};

}  // namespace elements
