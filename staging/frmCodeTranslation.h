#pragma once

#include "framework/trees/TreeListForm.h"

#include "ui_frmCodeTranslation.h"

namespace staging {

// The data translation item editor's form ("Data Values Translation Table"): the tree of code
// types, the translation items of the chosen type, and the item's description, Solvan id and
// import id. Letters typed into the Solvan Id box are upper-cased as they are typed.
class frmCodeTranslation : public framework::TreeListForm {
    Q_OBJECT

public:
    frmCodeTranslation();

    Ui::frmCodeTranslation ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace staging
