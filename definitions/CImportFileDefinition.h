#pragma once

#include "framework/combos/CComboArrayHandler.h"
#include "framework/combos/CCustomComboArrayHandler.h"
#include "framework/editors/EditorController.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QComboBox;
class QTreeWidgetItem;

namespace Ui {
class frmImportFileDefinition;
}  // namespace Ui

namespace definitions {

// The controller of the data import rules editor: for each import file, its record actions
// (dltable), its order-by list (dlimport) and its record-selection criteria (imprecsel). Files
// are neither added nor deleted here; opening a file's rules makes the missing rows in memory,
// and Save writes all three in one transaction.
class CImportFileDefinition : public framework::EditorController {
public:
    explicit CImportFileDefinition(Ui::frmImportFileDefinition& ui);
    ~CImportFileDefinition() override;

    static framework::EditorProfile RulesProfile();

    void AddNewRecord() override {}
    void DeleteRecord() override {}
    void EditRecord() override;
    void SaveRecord(bool blnLeavingForm = false) override;

    // Appends the chosen order-by field to the order-by box.
    void AddOrderBy();
    // Adds a criterion for the chosen selection field; always true.
    bool AddTableElementToTheListImport();
    // Shows a criterion (the list item) in the inputs below the list.
    void PutRecordSelectionItemInFormImport(QTreeWidgetItem* item);
    // Stores the operator and value of the inputs in the criterion of the item.
    void PutFormInRecordSelectionItemImport(QTreeWidgetItem* item);
    // Deletes the chosen criterion once the user confirmed; always false.
    bool DeleteTableElementImport();

protected:
    void GetLookUpData() override;
    void SetComboHandlers() override;
    void GetViewData() override;
    QStringList ListRowTexts(adodb::Recordset& rs) const override;
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutFormInRs(adodb::Recordset& rs) override;
    bool AllOk() override;
    void SetMenuState(basMenu::MenuMode mode) override;

private:
    // The element found for a criterion: its id, field name and description.
    struct ChosenElement {
        QString id;
        QString field;
        QString description;
    };

    void SetFindAddUpdateCombos();
    void GetTableElements(const QString& fileId);
    void FillFieldCombo(framework::CCustomComboArrayHandler& handler, QComboBox& box, const QString& firstLine);
    void SetDefaultValues();
    bool IsTableSet(const QString& fileId) const;
    void PutRsDLImportInForm(adodb::Recordset& rs);
    void GetTableSetup();
    void PutFormInRsDLImport(adodb::Recordset& rs);
    bool WriteRules();
    ChosenElement GetTableElementInfoImport(const QString& elementId) const;
    void ShowRecordSelectionDataImport();
    void ClearRecordSelectionItemsImport();
    QTreeWidgetItem* CriterionItem(int position) const;

    Ui::frmImportFileDefinition& m_ui;
    QString m_selectedFileId;
    QString m_rulesKey;
    QString m_importSetupKey;
    framework::CCustomComboArrayHandler m_orderByCombo;
    framework::CCustomComboArrayHandler m_selectionCombo;
    framework::CComboArrayHandler m_operatorCombo;
    std::shared_ptr<adodb::Recordset> m_codesRs;
    std::shared_ptr<adodb::Recordset> m_elementsRs;
    std::shared_ptr<adodb::Recordset> m_rulesKeysRs;
    std::shared_ptr<adodb::Recordset> m_importSetupRs;
    std::shared_ptr<adodb::Recordset> m_criteriaRs;
    std::int16_t m_criterionPosition = 0;
    bool m_newRules = false;
    const QStringList m_addActionCodes{QString(), QStringLiteral("A"), QStringLiteral("S")};
    const QStringList m_updateActionCodes{QString(), QStringLiteral("U"), QStringLiteral("S")};
};

}  // namespace definitions
