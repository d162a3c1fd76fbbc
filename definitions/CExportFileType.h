#pragma once

#include "definitions/FileDefinitionController.h"

#include <QString>

namespace Ui {
class frmExportFileType;
}  // namespace Ui

namespace definitions {

// The controller of the export file definition editor: export file definitions (dlinkfile rows
// of the export direction) with their staging table, description, location, file type,
// delimiter, header line flag and notes. Only staging tables that an import file loads can be
// chosen; the first save of a new file gives it a copy of that import file's elements.
class CExportFileType : public FileDefinitionController<Ui::frmExportFileType> {
public:
    explicit CExportFileType(Ui::frmExportFileType& ui);

    // The table list: one row per import file, its staging table's catalogue row followed by
    // the import file's key, in the tables' order.
    static QString TableListSql();

protected:
    void GetLookUpData() override;
    void SetDefaults() override;
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutOrder(adodb::Recordset& rs, const QString& table) override;
    void PutOwnColumns(adodb::Recordset& rs) override;
    void AfterSave(bool saved) override;

private:
    std::int16_t GetExportOrder(const QString& table) const { return TableOrder(table); }
    QString GetImportFileId(const QString& table) const;
    void CopyTableElements();
};

}  // namespace definitions
