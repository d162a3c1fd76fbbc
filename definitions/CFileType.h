#pragma once

#include "definitions/FileDefinitionController.h"

#include <QString>
#include <cstdint>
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
class CFileType : public FileDefinitionController<Ui::frmFileType> {
public:
    static constexpr const char* kDefaultImportFormatCodeId = "4049161008182533";
    static constexpr const char* kDefaultUsageCodeId = "4049114958627289";

    explicit CFileType(Ui::frmFileType& ui);

    static framework::EditorProfile FileTypeProfile();
    // The first line to read as stored from the text typed: a number rounded to the nearest
    // whole number (a half to the even one), 1 for anything below 1, for an empty text and for
    // one that is no number; nothing when the number does not fit a 16-bit integer.
    static std::optional<std::int16_t> StartLine(const QString& text);

protected:
    void GetLookUpData() override;
    void SetDefaults() override;
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutOrder(adodb::Recordset& rs, const QString& table) override;
    void PutOwnColumns(adodb::Recordset& rs) override;
    bool AllOk() override;
    void AfterSave(bool saved) override;

private:
    std::int16_t GetImportOrder(const QString& table) const { return TableOrder(table); }
    void CopyTableElements();
    void AddSystemField(adodb::Recordset& target, adodb::Recordset& field) const;
    // The length an element of a staging field starts with (see the definition).
    sys::Variant SeededLength(adodb::Recordset& field) const;
    // The code word of a code id of the form's code list; empty for an unknown id.
    QString CodeWord(const QString& codeId) const;
    void AddTableDefinition();
};

}  // namespace definitions
