/*
 * Helpers shared by the import and export file definition editors, all working against the link
 * database that LinkDL and LinkIC resolve. FileDefinitionProfile and FilesOfDirection set up an
 * editor and its list. BindFileCombos attaches three combos to their handlers and fills them from
 * the record sets given. ToInteger, TableInfo and SetField convert, look up and write column
 * values. DeleteFileWithRows and ChooseLocation carry out the two actions with side effects: a
 * delete across three tables in one transaction, and the location dialog, which calls
 * TellInvalidLocation when it refuses a path.
 */
#include "definitions/FileDefinitionSteps.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "dataaccess/ScopedConnection.h"
#include "definitions/DatabaseFiles.h"
#include "framework/combos/CComboArrayHandler.h"
#include "framework/combos/CCustomComboArrayHandler.h"
#include "framework/editors/EditorProfile.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/controls/TextFit.h"
#include "framework/values/basApplication.h"
#include "framework/editors/clsAllForms.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/provider/Transaction.h"
#include "platform/system/NumericText.h"
#include "platform/ui/UiService.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>
#include <cmath>
#include <limits>

namespace definitions::filedef {

namespace {

// Every data-access helper here reads the link database, so its data source and catalogue always
// come from this one location.
constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;

}  // namespace

// Looked up through mdlMainFunc on every call rather than kept here.
QString LinkDL()
{
    return mdlMainFunc::GetDL(kLink);
}

QString LinkIC()
{
    return mdlMainFunc::GetIC(kLink);
}

// Only the captions vary with the word. Both editors share the dlinkfile table keyed by dl_fileid,
// list description and location in dl_order, and start input at cboTable.
framework::EditorProfile FileDefinitionProfile(const QString& className, const QString& word)
{
    framework::EditorProfile profile;
    profile.className = className;
    profile.table = QStringLiteral("dlinkfile");
    profile.keyField = QStringLiteral("dl_fileid");
    profile.location = kLink;
    profile.detailCaption = QStringLiteral("Selected Solvan %1 File").arg(word);
    profile.addingCaption = QStringLiteral("Adding NEW Solvan %1 File").arg(word);
    profile.deleteTitle = QStringLiteral("Delete Solvan %1 File").arg(word);
    profile.deleteWarning = QStringLiteral("WARNING: All Tables and Elements for this file will be deleted too.");
    profile.deleteColumns = 2;
    profile.listFields = {QStringLiteral("dl_desc"), QStringLiteral("dllocation")};
    profile.listOrderBy = QStringLiteral("dl_order");
    profile.firstInput = QStringLiteral("cboTable");
    return profile;
}

// The where text holds only the dl_direct comparison, built with Char typing so the code id is
// compared as text and not as a number.
std::shared_ptr<adodb::Recordset> FilesOfDirection(const char* directionCodeId)
{
    const QString where = gobjStrBuild->BuildSqlFieldAndValue(QString(), QStringLiteral("dl_direct"),
                                                              QLatin1String(directionCodeId), adodb::DataTypeEnum::Char,
                                                              QStringLiteral("="), QStringLiteral("AND"));
    return gobjDataAccess->SelectRecordWhere(LinkDL(), LinkIC(), QStringLiteral("dlinkfile"), QStringLiteral("*"), where,
                                             true, true, QStringLiteral("dl_order"));
}

// Each handler is given its combo and its fields or code type before PutMyCodesIn reads any rows.
// A null record set skips only that fill, so the combo stays bound but empty.
void BindFileCombos(const FileCombos& handlers, QComboBox* table, QComboBox* fileType, QComboBox* delimiter,
                    const std::shared_ptr<adodb::Recordset>& tables, const std::shared_ptr<adodb::Recordset>& codes)
{
    handlers.table.SetMyComboBox(table);
    handlers.table.SetMyComboIdField(QStringLiteral("tname"));
    handlers.table.SetMyComboNameField(QStringLiteral("tname"));
    handlers.table.SetMyComboDescriptionField(QStringLiteral("tdesc"));
    handlers.fileType.SetMyComboBox(fileType);
    handlers.fileType.SetMyCodeTypeName(QStringLiteral("ATYPE"));
    handlers.delimiter.SetMyComboBox(delimiter);
    handlers.delimiter.SetMyCodeTypeName(QStringLiteral("FDELIMETER"));
    if (tables)
        handlers.table.PutMyCodesIn(*tables);
    // The file type and the delimiter read the same codes record set and differ only by the code
    // type name set on each.
    if (codes) {
        handlers.fileType.PutMyCodesIn(*codes);
        handlers.delimiter.PutMyCodesIn(*codes);
    }
}

// Looks the column up by name in the current row. The name is taken as Latin-1 text.
void SetField(adodb::Recordset& rs, const char* name, const sys::Variant& value)
{
    rs.Fields().Item(QLatin1String(name)).SetValue(value);
}

// The default cursor guard is held for as long as the message box is up, so the box is not shown
// under a wait cursor.
void TellDataConnection(const QString& message)
{
    const ui::DefaultCursor pointer;
    ui::UiService::current().msgBox(message, ui::MsgBox::OKOnly | ui::MsgBox::Exclamation,
                                    QStringLiteral("Data Connection"));
}

// nearbyint rounds in the current rounding mode, by default to the nearest even: "2.5" gives 2,
// "3.5" gives 4, "-32768.4" gives -32768 and "40000" gives nullopt. The range test is negated so a
// NaN result also gives nullopt.
std::optional<std::int16_t> ToInteger(const QString& text)
{
    const double rounded = std::nearbyint(sys::NumericText::value(framework::basApplication::NumberOrZero(text)));
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

// Empty for a null set, a blank name or no rows. Otherwise it scans from the first row and
// compares tname, case-insensitively, with the trimmed name. The recordset is left on the matched
// row, or at EOF when none matches, so callers must not rely on its former position.
QString TableInfo(const std::shared_ptr<adodb::Recordset>& tables, const QString& table, const QString& column)
{
    if (!tables || table.trimmed().isEmpty() || tables->RecordCount() == 0)
        return {};
    for (tables->MoveFirst(); !tables->IsEOF(); tables->MoveNext())
        if (EditorFieldText(*tables, QStringLiteral("tname")).compare(table.trimmed(), Qt::CaseInsensitive) == 0)
            return EditorFieldText(*tables, column);
    return {};
}

// The three deletes run in the order file row, tables, elements, all keyed by the same value.
// Commit is reached only after all three have executed.
bool DeleteFileWithRows(const QString& key, const QString& className)
{
    const ui::WaitCursor hourglass;
    return framework::runTrapped(QStringLiteral("DeleteRecord"), className, false, [&] {
        // The connection is closed explicitly, after the transaction's block has ended, so the
        // commit happens while the connection is open.
        dwexado::ScopedConnection cn(*gobjDataAccess, LinkDL(), LinkIC());
        {
            adodb::Transaction transaction(cn->Session());
            for (const auto& [table, column] : {std::pair{"dlinkfile", "dl_fileid"}, std::pair{"dltable", "dt_fileid"},
                                                std::pair{"dlelement", "de_fileid"}}) {
                // Each table names its file id column differently, so the condition is rebuilt for
                // each table.
                const QString where = gobjStrBuild->BuildSqlFieldAndValue(QString(), QLatin1String(column), key);
                // Executed with ExecuteNoRecords, since a DELETE returns no rows.
                cn->Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(table), where), nullptr,
                            static_cast<int>(adodb::ExecuteOptionEnum::ExecuteNoRecords));
            }
            transaction.Commit();
        }
        cn.Close();
        return true;
    });
}

void ChooseLocation(QLineEdit& location, const LocationRequest& request)
{
    const QString previous = location.text().trimmed();
    // The starting folder is the default folder when the box is empty, else the folder of the
    // current path: "C:/data/in.csv" starts in "C:/data".
    const QString folder = previous.isEmpty() ? request.defaultFolder : QFileInfo(previous).absolutePath();
    ui::FileDialogRequest dialog;
    dialog.parent = request.parent;
    dialog.caption = request.caption;
    // With a proposed name the dialog opens at folder/name, for example "C:/data/out.csv". Without
    // one it opens at the folder alone.
    dialog.directory = request.fileName.isEmpty() ? folder : folder + u'/' + request.fileName;
    dialog.filter = QStringLiteral("Text Files (*.csv *.txt)");
    // The dialog only names the file: the import reads it, the export writes it when it runs.
    dialog.confirmOverwrite = false;
    const QString chosen = ui::UiService::current().getSaveFileName(dialog);
    if (chosen.isEmpty())
        return;  // cancelled: the location stays
    // A database file is never a flat file, and a path the location column cannot hold would be
    // cut.
    if (IsDatabaseFile(chosen) || !framework::HoldsWhole(location, chosen)) {
        TellInvalidLocation(request.parent);
        // Puts back the trimmed previous text, so whitespace that the box held before is dropped
        // here too.
        location.setText(previous);
        return;
    }
    // Stored exactly as the dialog returned it.
    location.setText(chosen);
}

void TellInvalidLocation(QWidget* parent)
{
    // With no parent, the box gets an empty title.
    ui::UiService::current().msgBox(QStringLiteral("Invalid File Location."),
                                    ui::MsgBox::OKOnly | ui::MsgBox::Exclamation,
                                    parent ? parent->windowTitle() : QString());
}

}  // namespace definitions::filedef
