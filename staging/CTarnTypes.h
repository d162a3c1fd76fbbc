#pragma once

#include "framework/editors/EditorController.h"
#include "staging/UniqueValue.h"

namespace Ui {
class frmTarnTypes;
}  // namespace Ui

namespace staging {

// The controller of the code type editor: the staging database's code types (types). Codes,
// translation items and elements name a type by its Type Id, so the Type Id is unique.
class CTarnTypes : public framework::EditorController {
public:
    explicit CTarnTypes(Ui::frmTarnTypes& ui);

    static framework::EditorProfile TarnTypesProfile();

protected:
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutFormInRs(adodb::Recordset& rs) override;
    bool AllOk() override;

private:
    Ui::frmTarnTypes& m_ui;
    const UniqueValue m_typeId;
};

}  // namespace staging
