#pragma once

#include "framework/CComboArrayHandler.h"
#include "framework/CCustomComboArrayHandler.h"
#include "framework/EditorController.h"

#include <QMetaObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class frmFileType;
}  // namespace Ui

namespace definitions {

// The controller of the import file definition editor: import file definitions (dlinkfile rows
// of the import direction) with their staging table, description, location, file type,
// delimiter, first line to read and notes. The first save of a new file also gives it one
// element row per field of its staging table and its record actions row; deleting a file
// deletes those with it.
class CFileType : public framework::EditorController {
public:
    static constexpr const char* kImportDirectionCodeId = "4049114733198533";
    static constexpr const char* kDefaultSolvanFormatCodeId = "9049161008182533";
    static constexpr const char* kDefaultImportFormatCodeId = "4049161008182533";
    static constexpr const char* kDefaultUsageCodeId = "4049114958627289";

    explicit CFileType(Ui::frmFileType& ui);
    ~CFileType() override;

    static framework::EditorProfile FileTypeProfile();
    // The first line to read as stored from the text typed: a number rounded to the nearest
    // whole number (a half to the even one), 1 for anything below 1, for an empty text and for
    // one that is no number; nothing when the number does not fit a 16-bit integer.
    static std::optional<std::int16_t> StartLine(const QString& text);

    // The location button: a file dialog for the flat file of the chosen table.
    void SelectLocation();

protected:
    void GetLookUpData() override;
    void SetComboHandlers() override;
    void GetViewData() override;
    void SetDefaults() override;
    void LockForEdit() override;
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutFormInRs(adodb::Recordset& rs) override;
    bool AllOk() override;
    void AfterSave(bool saved) override;
    bool DeleteRow(const QString& key) override;

private:
    // A table chosen while adding proposes a description and a location.
    void cboTable_Click();
    std::int16_t GetImportOrder(const QString& table) const;
    QString GetImpTableInfo(const QString& table, const QString& column) const;
    QString GetFileLocation();
    QString ChosenTable();
    void CopyTableElements();
    void AddSystemField(adodb::Recordset& target, adodb::Recordset& field) const;
    void AddTableDefinition();

    Ui::frmFileType& m_ui;
    std::shared_ptr<adodb::Recordset> m_codesRs;
    std::shared_ptr<adodb::Recordset> m_tableListRs;
    framework::CCustomComboArrayHandler m_tableCombo;
    framework::CComboArrayHandler m_fileTypeCombo;
    framework::CComboArrayHandler m_delimiterCombo;
    QString m_newFileTable;
    QString m_newFileId;
    QMetaObject::Connection m_tableHook;
};

}  // namespace definitions
