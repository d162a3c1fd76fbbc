#pragma once

#include "framework/trees/TreeListController.h"

namespace Ui {
class frmCodeTranslation;
}  // namespace Ui

namespace staging {

// The controller of the data translation item editor: the translation items (codetrans) of the
// code type chosen in the tree, each pairing a flat-file value with its Solvan value.
class CCodeTranslation : public framework::TreeListController {
public:
    explicit CCodeTranslation(Ui::frmCodeTranslation& ui);

    static framework::EditorProfile CodeTranslationProfile();

protected:
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutFormInRs(adodb::Recordset& rs) override;
    bool AllOk() override;

private:
    Ui::frmCodeTranslation& m_ui;
};

}  // namespace staging
