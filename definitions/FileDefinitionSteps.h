#pragma once

#include "framework/values/RecordReading.h"
#include "platform/system/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace adodb {
class Recordset;
}  // namespace adodb

namespace framework {
class CComboArrayHandler;
class CCustomComboArrayHandler;
struct EditorProfile;
}  // namespace framework

// Steps the import and the export file definition editors share: reading and writing columns,
// the catalogue of staging tables, the location dialog and the delete of a file with its rows.
namespace definitions::filedef {

// Fixed code ids written into the definitions.
inline constexpr const char* kImportDirectionCodeId = "4049114733198533";
inline constexpr const char* kExportDirectionCodeId = "4049114712207705";
inline constexpr const char* kDefaultSolvanFormatCodeId = "9049161008182533";

// The link database, where the definitions live.
QString LinkDL();
QString LinkIC();

// The profile of a file definition editor; the word ("Import" or "Export") names the kind of
// file in its captions and delete title.
framework::EditorProfile FileDefinitionProfile(const QString& className, const QString& word);
// The file definitions of one direction (dl_direct's code id), in dl_order, read-only.
std::shared_ptr<adodb::Recordset> FilesOfDirection(const char* directionCodeId);

// The three combos of a file definition: the staging table (bound to tname, showing tdesc), the
// file type and the delimiter, filled from the table list and the code list.
struct FileCombos {
    framework::CCustomComboArrayHandler& table;
    framework::CComboArrayHandler& fileType;
    framework::CComboArrayHandler& delimiter;
};
void BindFileCombos(const FileCombos& handlers, QComboBox* table, QComboBox* fileType, QComboBox* delimiter,
                    const std::shared_ptr<adodb::Recordset>& tables, const std::shared_ptr<adodb::Recordset>& codes);

// The trimmed value of a column as the editors read it.
using framework::EditorFieldText;
void SetField(adodb::Recordset& rs, const char* name, const sys::Variant& value);
// A write of rows that belong to a file failed: told with the data connection title.
void TellDataConnection(const QString& message);
// A number text as a 16-bit integer converts it: to the nearest, a half to the even neighbour;
// nothing outside the integer's range.
std::optional<std::int16_t> ToInteger(const QString& text);

// A column of the first row of a table list whose tname is the table, compared as a record-set
// filter compares (letter case and trailing blanks aside); "" when none.
QString TableInfo(const std::shared_ptr<adodb::Recordset>& tables, const QString& table, const QString& column);

// Deletes the file definition row with its record actions and elements, in one transaction on
// one connection: all go or none. Runs under the error trap with the class name given.
bool DeleteFileWithRows(const QString& key, const QString& className);

// The location dialog of a file definition: a save dialog that asks no overwrite question,
// starting in the folder of the previous location (else the default folder) at the proposed
// file name. The chosen path is put in the box as chosen; a database file, or a path longer
// than the box holds, is refused with "Invalid File Location." and the previous text stays.
struct LocationRequest {
    QWidget* parent = nullptr;
    QString caption;
    QString defaultFolder;
    QString fileName;
};
void ChooseLocation(QLineEdit& location, const LocationRequest& request);
// "Invalid File Location.", titled with the editor's caption.
void TellInvalidLocation(QWidget* parent);

// Keeps a controller's change handlers quiet while it fills the form itself.
class FillingForm {
public:
    FillingForm(bool ready, std::function<void(bool)> set) : m_ready(ready), m_set(std::move(set)) { m_set(false); }
    ~FillingForm() { m_set(m_ready); }
    FillingForm(const FillingForm&) = delete;
    FillingForm& operator=(const FillingForm&) = delete;

private:
    bool m_ready;
    std::function<void(bool)> m_set;
};

}  // namespace definitions::filedef
