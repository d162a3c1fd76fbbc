#include "definitions/CFileType.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "dataaccess/ScopedConnection.h"
#include "definitions/DatabaseFiles.h"
#include "framework/CEnvironment.h"
#include "framework/EditorForm.h"
#include "framework/Globals.h"
#include "framework/basApplication.h"
#include "framework/clsAllForms.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/Field.h"
#include "platform/adodb/Fields.h"
#include "platform/adodb/Recordset.h"
#include "platform/adodb/Transaction.h"
#include "platform/system/NumericText.h"
#include "platform/ui/UiService.h"

#include "ui_frmFileType.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace definitions {

namespace {

const QString kClassName = QStringLiteral("CFileType");
const QString kTable = QStringLiteral("dlinkfile");
const QString kKey = QStringLiteral("dl_fileid");
constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;
constexpr auto kChar = adodb::DataTypeEnum::Char;

QString LinkDL()
{
    return mdlMainFunc::GetDL(kLink);
}

QString LinkIC()
{
    return mdlMainFunc::GetIC(kLink);
}

QString FieldText(adodb::Recordset& rs, const QString& name)
{
    return framework::clsAllForms::ReturnFieldValue(rs.Fields().Item(name)).toString().trimmed();
}

void SetField(adodb::Recordset& rs, const char* name, const sys::Variant& value)
{
    rs.Fields().Item(QLatin1String(name)).SetValue(value);
}

void TellDataConnection(const QString& message)
{
    const ui::DefaultCursor pointer;
    ui::UiService::current().msgBox(message, ui::MsgBox::OKOnly | ui::MsgBox::Exclamation,
                                    QStringLiteral("Data Connection"));
}

// A whole number as the platform converts to a 16-bit integer: to the nearest, a half to the
// even neighbour; nothing outside the integer's range.
std::optional<std::int16_t> ToInteger(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

// Keeps the controller's change handlers quiet while it fills the form itself.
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

}  // namespace

CFileType::CFileType(Ui::frmFileType& ui) : EditorController(FileTypeProfile()), m_ui(ui)
{
    // The table combo's change reaches the controller; it goes with the controller.
    m_tableHook = QObject::connect(m_ui.cboTable, &QComboBox::currentIndexChanged, m_ui.cboTable,
                                   [this] { cboTable_Click(); });
}

CFileType::~CFileType()
{
    QObject::disconnect(m_tableHook);
}

framework::EditorProfile CFileType::FileTypeProfile()
{
    framework::EditorProfile profile;
    profile.className = kClassName;
    profile.table = kTable;
    profile.keyField = kKey;
    profile.location = kLink;
    profile.detailCaption = QStringLiteral("Selected Solvan Import File");
    profile.addingCaption = QStringLiteral("Adding NEW Solvan Import File");
    profile.deleteTitle = QStringLiteral("Delete Solvan Import File");
    profile.deleteWarning = QStringLiteral("WARNING: All Tables and Elements for this file will be deleted too.");
    profile.deleteColumns = 2;
    profile.listFields = {QStringLiteral("dl_desc"), QStringLiteral("dllocation")};
    profile.listOrderBy = QStringLiteral("dl_order");
    profile.firstInput = QStringLiteral("cboTable");
    return profile;
}

std::optional<std::int16_t> CFileType::StartLine(const QString& text)
{
    const std::optional<std::int16_t> line =
        ToInteger(sys::NumericText::value(framework::basApplication::NumberOrZero(text)));
    if (!line)
        return std::nullopt;
    return std::max<std::int16_t>(*line, 1);
}

void CFileType::GetLookUpData()
{
    m_codesRs = gobjDataAccess->CustomSqlRs(LinkDL(), LinkIC(), framework::CComboArrayHandler::CodeListSql(), true);
    m_tableListRs = gobjDataAccess->AllTableRecords(LinkDL(), LinkIC(), QStringLiteral("imptable"), QStringLiteral("*"),
                                                    true, true, QStringLiteral("iorder"));
}

void CFileType::SetComboHandlers()
{
    m_tableCombo.SetMyComboBox(m_ui.cboTable);
    m_tableCombo.SetMyComboIdField(QStringLiteral("tname"));
    m_tableCombo.SetMyComboNameField(QStringLiteral("tname"));
    m_tableCombo.SetMyComboDescriptionField(QStringLiteral("tdesc"));
    m_fileTypeCombo.SetMyComboBox(m_ui.cboFileType);
    m_fileTypeCombo.SetMyCodeTypeName(QStringLiteral("ATYPE"));
    m_delimiterCombo.SetMyComboBox(m_ui.cboDelimeter);
    m_delimiterCombo.SetMyCodeTypeName(QStringLiteral("FDELIMETER"));
    if (m_tableListRs)
        m_tableCombo.PutMyCodesIn(*m_tableListRs);
    if (m_codesRs) {
        m_fileTypeCombo.PutMyCodesIn(*m_codesRs);
        m_delimiterCombo.PutMyCodesIn(*m_codesRs);
    }
}

void CFileType::GetViewData()
{
    const QString where = gobjStrBuild->BuildSqlFieldAndValue(QString(), QStringLiteral("dl_direct"),
                                                              QLatin1String(kImportDirectionCodeId), kChar,
                                                              QStringLiteral("="), QStringLiteral("AND"));
    SetListSet(gobjDataAccess->SelectRecordWhere(LinkDL(), LinkIC(), kTable, QStringLiteral("*"), where, true, true,
                                                 QStringLiteral("dl_order")));
}

void CFileType::SetDefaults()
{
    const FillingForm filling(FormReady(), [this](bool ready) { SetFormReady(ready); });
    for (QComboBox* const combo : {m_ui.cboTable, m_ui.cboFileType, m_ui.cboDelimeter})
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    m_ui.chkAutoImport->setChecked(false);
    m_ui.txtInput_2->setText(QStringLiteral("1"));
}

void CFileType::LockForEdit()
{
    // The table of an existing file stays what it was.
    m_ui.cboTable->setEnabled(false);
    m_ui.SSTab1->setCurrentWidget(m_ui.tabTable);
    m_ui.txtInput_0->setFocus();
}

void CFileType::PutRsInForm(adodb::Recordset& rs)
{
    const FillingForm filling(FormReady(), [this](bool ready) { SetFormReady(ready); });
    adodb::Fields& fields = rs.Fields();
    m_tableCombo.SetSelectedCodeId(fields.Item(QStringLiteral("dl_table")));
    m_ui.txtInput_0->setText(FieldText(rs, QStringLiteral("dl_desc")));
    m_ui.chkAutoImport->setChecked(framework::clsAllForms::ReturnFieldValue(fields.Item(QStringLiteral("dl_autoei"))).toBool());
    // The file type empties the delimiter when it changes, so the delimiter comes after it.
    m_fileTypeCombo.SetSelectedCodeId(fields.Item(QStringLiteral("dl_type")));
    m_delimiterCombo.SetSelectedCodeId(fields.Item(QStringLiteral("dl_delim")));
    const QString start = FieldText(rs, QStringLiteral("dl_start"));
    m_ui.txtInput_2->setText(start.isEmpty() || start == QLatin1String("0") ? QStringLiteral("1") : start);
    m_ui.txtInput_1->setText(FieldText(rs, QStringLiteral("dllocation")));
    m_ui.rtbInput->SetTextRTF(FieldText(rs, QStringLiteral("dl_notes")));
}

void CFileType::PutFormInRs(adodb::Recordset& rs)
{
    if (IsAdding()) {
        m_newFileTable = ChosenTable();
        m_newFileId = NewUniqueKey();
        SetField(rs, "dl_fileid", m_newFileId);
        SetField(rs, "dl_table", m_newFileTable);
    }
    SetField(rs, "dl_order", static_cast<int>(GetImportOrder(ChosenTable())));
    SetField(rs, "dl_dbc", "TARN");
    SetField(rs, "dl_desc", m_ui.txtInput_0->text().trimmed());
    SetField(rs, "dl_autoei", m_ui.chkAutoImport->isChecked());
    SetField(rs, "dl_direct", kImportDirectionCodeId);
    SetField(rs, "dl_type", m_fileTypeCombo.GetSelectedCodeId());
    SetField(rs, "dl_delim", m_delimiterCombo.GetSelectedCodeId());
    // AllOk refused a start line that does not fit.
    SetField(rs, "dl_start", static_cast<int>(StartLine(m_ui.txtInput_2->text()).value_or(1)));
    SetField(rs, "dllocation", m_ui.txtInput_1->text().trimmed());
    SetField(rs, "dl_notes", m_ui.rtbInput->TextRTF());
    SetField(rs, "dl_object", "TABLE");
}

bool CFileType::AllOk()
{
    const QString missing = QStringLiteral("Missing Data");
    // An existing file keeps its table whatever the list of tables now holds.
    if (IsAdding() && m_ui.cboTable->currentIndex() < 1) {
        ShowInvalid(QStringLiteral("Please select Table."), missing, m_ui.cboTable);
        return false;
    }
    if (m_ui.txtInput_0->text().trimmed().isEmpty()) {
        ShowInvalid(QStringLiteral("Please enter File Description."), missing, m_ui.txtInput_0);
        return false;
    }
    if (!StartLine(m_ui.txtInput_2->text())) {
        ShowInvalid(QStringLiteral("Please enter a Start Line from 1 to 32767."), QStringLiteral("Invalid data"),
                    m_ui.txtInput_2);
        return false;
    }
    return true;
}

void CFileType::AfterSave(bool saved)
{
    // A new file gets its elements and record actions once its own row is written; one failing
    // does not stop the other.
    if (!IsAdding() || !saved)
        return;
    RunStep(QStringLiteral("CopyTableElements"), [&] { CopyTableElements(); });
    RunStep(QStringLiteral("AddTableDefinition"), [&] { AddTableDefinition(); });
}

bool CFileType::DeleteRow(const QString& key)
{
    // The file, its record actions and its elements go together or not at all.
    const ui::WaitCursor hourglass;
    return framework::runTrapped(QStringLiteral("DeleteRecord"), kClassName, false, [&] {
        dwexado::ScopedConnection cn(*gobjDataAccess, LinkDL(), LinkIC());
        {
            adodb::Transaction transaction(*cn.get());
            for (const auto& [table, column] : {std::pair{"dlinkfile", "dl_fileid"}, std::pair{"dltable", "dt_fileid"},
                                                std::pair{"dlelement", "de_fileid"}}) {
                const QString where = gobjStrBuild->BuildSqlFieldAndValue(QString(), QLatin1String(column), key);
                cn->Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(table), where), nullptr,
                            static_cast<int>(adodb::ExecuteOptionEnum::ExecuteNoRecords));
            }
            transaction.Commit();
        }
        cn.Close();
        return true;
    });
}

void CFileType::SelectLocation()
{
    RunStep(QStringLiteral("SelectLocation"), [&] {
        const QString table = ChosenTable();
        if (table.isEmpty()) {
            ShowInvalid(QStringLiteral("Please select Table."), QStringLiteral("Missing Data"), m_ui.cboTable);
            return;
        }
        const QString previous = m_ui.txtInput_1->text().trimmed();
        const QString folder = previous.isEmpty() ? gobjEnvironment->FilesToImportFolder()
                                                  : QFileInfo(previous).absolutePath();
        const QString fileName = GetImpTableInfo(table, QStringLiteral("txtname"));
        ui::FileDialogRequest request;
        request.parent = Form();
        request.caption = QStringLiteral("Select Import File Location");
        request.directory = fileName.isEmpty() ? folder : folder + u'/' + fileName;
        request.filter = QStringLiteral("Text Files (*.csv *.txt)");
        request.confirmOverwrite = false;  // the file is read, never written
        const QString chosen = ui::UiService::current().getSaveFileName(request);
        if (chosen.isEmpty())
            return;  // cancelled: the location stays
        // A database file is never a flat file, and a path the location column cannot hold
        // would be cut.
        if (IsDatabaseFile(chosen) || chosen.size() > m_ui.txtInput_1->maxLength()) {
            ui::UiService::current().msgBox(QStringLiteral("Invalid File Location."),
                                            ui::MsgBox::OKOnly | ui::MsgBox::Exclamation,
                                            Form() ? Form()->windowTitle() : QString());
            m_ui.txtInput_1->setText(previous);
            return;
        }
        m_ui.txtInput_1->setText(chosen);
    });
}

void CFileType::cboTable_Click()
{
    if (!FormReady() || m_ui.cboTable->currentIndex() < 1)
        return;
    if (m_ui.txtInput_0->text().trimmed().isEmpty())
        m_ui.txtInput_0->setText(m_ui.cboTable->currentText() + QStringLiteral(" Import"));
    if (m_ui.txtInput_1->text().trimmed().isEmpty())
        m_ui.txtInput_1->setText(GetFileLocation());
}

QString CFileType::ChosenTable()
{
    return m_tableCombo.GetSelectedCodeId();
}

std::int16_t CFileType::GetImportOrder(const QString& table) const
{
    const QString order = GetImpTableInfo(table, QStringLiteral("iorder"));
    return ToInteger(sys::NumericText::value(framework::basApplication::NumberOrZero(order))).value_or(0);
}

QString CFileType::GetImpTableInfo(const QString& table, const QString& column) const
{
    // As a record-set filter on the name compares: letter case and trailing blanks aside.
    if (!m_tableListRs || table.trimmed().isEmpty() || m_tableListRs->RecordCount() == 0)
        return {};
    adodb::Recordset& tables = *m_tableListRs;
    for (tables.MoveFirst(); !tables.IsEOF(); tables.MoveNext())
        if (FieldText(tables, QStringLiteral("tname")).compare(table.trimmed(), Qt::CaseInsensitive) == 0)
            return FieldText(tables, column);
    return {};
}

QString CFileType::GetFileLocation()
{
    if (!m_ui.txtInput_1->text().trimmed().isEmpty())
        return {};
    const QString table = m_ui.cboTable->currentIndex() > 0 ? m_ui.cboTable->currentText() : QString();
    const QString fileName = GetImpTableInfo(ChosenTable(), QStringLiteral("txtname"));
    if (table.isEmpty() || fileName.isEmpty())
        return {};
    return gobjEnvironment->FilesToImportFolder() + u'/' + fileName;
}

void CFileType::CopyTableElements()
{
    const QString tableId = GetImpTableInfo(m_newFileTable, QStringLiteral("itableid"));
    if (tableId.isEmpty())
        return;
    const auto fields = gobjDataAccess->SelectRecord(LinkDL(), LinkIC(), QStringLiteral("impfield"), QStringLiteral("*"),
                                                     QStringLiteral("itableid"), tableId, QStringLiteral("="), kChar,
                                                     true, true, QStringLiteral("iorder"));
    // The file's own elements: a file that has some already is seeded no more.
    const auto target = gobjDataAccess->SelectRecord(LinkDL(), LinkIC(), QStringLiteral("dlelement"),
                                                     QStringLiteral("*"), QStringLiteral("de_fileid"), m_newFileId,
                                                     QStringLiteral("="), kChar, false);
    if (target->RecordCount() > 0 || fields->RecordCount() == 0)
        return;
    for (fields->MoveFirst(); !fields->IsEOF(); fields->MoveNext())
        AddSystemField(*target, *fields);
    if (!gobjDataAccess->UpdateRecordSet(LinkDL(), LinkIC(), target))
        TellDataConnection(QStringLiteral("Error saving element list."));
}

void CFileType::AddSystemField(adodb::Recordset& target, adodb::Recordset& field) const
{
    adodb::Fields& from = field.Fields();
    target.AddNew();
    SetField(target, "de_recid", NewUniqueKey());
    SetField(target, "de_fileid", m_newFileId);
    SetField(target, "de_order", from.Item(QStringLiteral("iorder")).Value());
    SetField(target, "de_soform", kDefaultSolvanFormatCodeId);
    SetField(target, "de_table", m_newFileTable);
    SetField(target, "de_field", from.Item(QStringLiteral("ename")).Value());
    SetField(target, "de_length", from.Item(QStringLiteral("if_length")).Value());
    SetField(target, "de_desc", from.Item(QStringLiteral("edesc")).Value());
    SetField(target, "de_dtype", from.Item(QStringLiteral("if_dtype")).Value());
    SetField(target, "de_usage", kDefaultUsageCodeId);
    SetField(target, "de_value", "");
    SetField(target, "de_vtype", "");
    SetField(target, "de_code", "");
    SetField(target, "de_format", kDefaultImportFormatCodeId);
    SetField(target, "de_notes", from.Item(QStringLiteral("notes")).Value());
    SetField(target, "isuniqueid", false);
    SetField(target, "isparentid", false);
    SetField(target, "tparent", "");
    SetField(target, "tpfield", "");
    SetField(target, "islookup", false);
    SetField(target, "typeid", "");
    target.Update();
}

void CFileType::AddTableDefinition()
{
    const auto actions = gobjDataAccess->SelectRecord(LinkDL(), LinkIC(), QStringLiteral("dltable"), QStringLiteral("*"),
                                                      QStringLiteral("dt_fileid"), m_newFileId, QStringLiteral("="),
                                                      kChar, false);
    if (actions->RecordCount() > 0)
        return;
    actions->AddNew();
    SetField(*actions, "dt_recid", NewUniqueKey());
    SetField(*actions, "dt_fileid", m_newFileId);
    SetField(*actions, "delaction", "S");
    SetField(*actions, "findaction", "C");
    SetField(*actions, "addaction", "A");
    SetField(*actions, "updaction", "U");
    actions->Update();
    if (!gobjDataAccess->UpdateRecordSet(LinkDL(), LinkIC(), actions))
        TellDataConnection(QStringLiteral("Error saving table definition."));
}

}  // namespace definitions
