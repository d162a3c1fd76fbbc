/*
 * Builds and drops tables of the staging database tarn through a repair component that the
 * constructor creates by class name. The constructor also reads the field definitions of all
 * staging tables once, joined to codes for each field's type. CreateTable filters that list to one
 * itableid, CreateFieldList turns each remaining row into a column clause, and MakeTable opens the
 * database, hands the clauses over with REFID as key column, and closes it again. CreateTable,
 * RebuildTable, DeleteTable and TableExists all work on m_tableName, so SetTableName comes first;
 * a blank or program-owned name is refused before any database work.
 */
#include "staging/CTableCreator.h"

#include "dataaccess/IcDataAccess.h"
#include "framework/values/CEnvironment.h"
#include "framework/values/Globals.h"
#include "framework/values/StagingCatalog.h"
#include "framework/values/basApplication.h"
#include "framework/values/RecordReading.h"
#include "framework/editors/clsAllForms.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/repair/crepair.h"
#include "platform/ui/UiService.h"
#include "staging/StagingName.h"

#include <cmath>

namespace staging {

namespace {

const QString kClassName = QStringLiteral("CTableMaker");
const QString kDatabaseName = QStringLiteral("tarn");
// Passed as the key column to CreateDbcTable; it matches the first column CreateFieldList writes.
const QString kKeyColumn = QStringLiteral("REFID");
const QString kInvalidData = QStringLiteral("Invalid data");

void Warn(const QString& text, const QString& title)
{
    ui::UiService::current().msgBox(text, ui::MsgBox::Exclamation | ui::MsgBox::OKOnly, title);
}

using framework::EditorFieldText;

}  // namespace

// The field list is read only here, so definitions edited after this object exists are not seen by
// it.
CTableCreator::CTableCreator()
    : m_repair(com::ClassRegistry::instance().createObjectAs<dwexrepair::_crepair>(dwexrepair::crepair::ProgId))
{
    GetFieldList();
}

CTableCreator::~CTableCreator() = default;

void CTableCreator::GetFieldList()
{
    framework::runTrapped(QStringLiteral("GetFieldList"), kClassName, [&] {
        constexpr auto link = mdlMainFunc::DataLocation::LinkDatabase;
        // Ordering by iorder gives the table's columns in field order; the inner join leaves out
        // any field whose if_dtype has no matching codes row.
        m_fieldList = gobjDataAccess->CustomSqlRs(
            mdlMainFunc::GetDL(link), mdlMainFunc::GetIC(link),
            QStringLiteral("SELECT Impfield.ifieldid, Impfield.itableid, Impfield.ename, Impfield.if_length, Codes.code as "
                           "FieldType FROM impfield INNER JOIN codes ON Impfield.if_dtype = Codes.code_id ORDER BY "
                           "Impfield.iorder"),
            true);
        // A failed query or one with no rows leaves m_fieldListFound false, and CreateTable then
        // refuses every table.
        m_fieldListFound = m_fieldList && m_fieldList->RecordCount() > 0;
    });
}

bool CTableCreator::CreateTable(const QString& strITableId)
{
    bool created = false;
    framework::runTrapped(QStringLiteral("CreateTable"), kClassName, [&] {
        created = false;
        if (m_tableName.isEmpty()) {
            Warn(QStringLiteral("Table name cannot be blank."), kInvalidData);
            return;
        }
        if (RefusedAsProgramTable())
            return;
        if (!m_fieldListFound) {
            Warn(QStringLiteral("Field list cannot be found."), kInvalidData);
            return;
        }
        m_iTableId = strITableId;
        // The filter is first cleared, then set to this table's rows, so RecordCount and
        // CreateFieldList see only them.
        m_fieldList->SetFilter(QString());
        m_fieldList->SetFilter(adodb::FilterCriteria::Equals(QStringLiteral("itableid"), strITableId));
        if (m_fieldList->RecordCount() == 0) {
            Warn(QStringLiteral("Field list for this table was not created."), kInvalidData);
            return;
        }
        // No drop first: the repair component replaces an existing table only once the new
        // one has been built and filled.
        created = MakeTable(m_tableName);
    });
    return created;
}

bool CTableCreator::RebuildTable(const QString& strITableId)
{
    // These checks run outside any error trap; CreateTable then repeats the name and program-table
    // checks inside its own.
    if (m_tableName.isEmpty()) {
        Warn(QStringLiteral("Table name cannot be blank."), kInvalidData);
        return false;
    }
    if (RefusedAsProgramTable())
        return false;
    if (!FileExists(m_tableName)) {
        Warn(QStringLiteral("Table does not exists in database."), kInvalidData);
        return false;
    }
    return CreateTable(strITableId);
}

bool CTableCreator::RefusedAsProgramTable() const
{
    if (!IsProgramTableName(m_tableName))
        return false;
    Warn(QStringLiteral("Table ") + m_tableName + QStringLiteral(" belongs to the program and cannot be changed."),
         kInvalidData);
    return true;
}

bool CTableCreator::TableExists()
{
    // An empty name answers false without asking the catalog.
    return !m_tableName.isEmpty() && FileExists(m_tableName);
}

bool CTableCreator::OpenStagingDatabase(const QString& action)
{
    // The folder is passed with a trailing slash, followed by the database name.
    if (m_repair->OpenDbc(gobjEnvironment->TarnFolder() + u'/', kDatabaseName))
        return true;
    Warn(QStringLiteral("Database '") + gobjEnvironment->TarnDBC() + QStringLiteral("' cannot be opened."),
         gstrMsgBoxTitle + QStringLiteral(" - ") + action);
    return false;
}

bool CTableCreator::MakeTable(const QString& name)
{
    bool made = false;
    framework::runTrapped(QStringLiteral("MakeTable"), kClassName, [&] {
        made = false;
        if (!OpenStagingDatabase(QStringLiteral("Create Table")))
            return;
        // The component's answer counts too: after a rebuild the table is there either way.
        const bool created = m_repair->CreateDbcTable(name, CreateFieldList(), kKeyColumn);
        // Success needs both the component's answer and the table actually being found afterwards.
        made = created && FileExists(name);
        if (!made)
            Warn(QStringLiteral("Error creating table (") + name + QStringLiteral(")."),
                 gstrMsgBoxTitle + QStringLiteral(" - Create Table ") + name);
        // Closed after success or failure alike; if opening failed, the lambda has already
        // returned and nothing is closed.
        m_repair->CloseDbc();
    });
    return made;
}

QString CTableCreator::CreateFieldList()
{
    QString list;
    framework::runTrapped(QStringLiteral("CreateFieldList"), kClassName, [&] {
        list.clear();
        adodb::Recordset& rs = *m_fieldList;
        // For each field row the type code becomes a letter, if_length is rounded to the nearest
        // integer, and ConvertFieldLength gives a width, where 0 means no width is written; a row
        // city of letter C and width 30 gives CITY C(30) NULL.
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            const QString letter = framework::basApplication::ConvertFieldType(EditorFieldText(rs, QStringLiteral("FieldType")));
            const double length = framework::clsAllForms::ReturnFieldValue(rs.Fields().Item(QStringLiteral("if_length"))).toDouble();
            const std::int16_t width =
                framework::basApplication::ConvertFieldLength(letter, static_cast<std::int16_t>(std::nearbyint(length)));
            QString clause = EditorFieldText(rs, QStringLiteral("ename")) + u' ' + letter;
            if (width != 0)
                clause += u'(' + QString::number(width) + u')';
            // Each clause is upper-cased whole, name and type alike, and joined to the list with a
            // comma.
            list = framework::basApplication::AppendString(list, clause.toUpper() + QStringLiteral(" NULL"),
                                                           QStringLiteral(","));
        }
        // REFID is put first and is the only NOT NULL column, for example REFID C(38) NOT
        // NULL,CITY C(30) NULL.
        list = QStringLiteral("REFID C(38) NOT NULL,") + list;
    });
    return list;
}

bool CTableCreator::DeleteTable(bool blnHandleDBC)
{
    bool dropped = false;
    framework::runTrapped(QStringLiteral("DeleteTable"), kClassName, [&] {
        dropped = false;
        if (m_tableName.isEmpty()) {
            Warn(QStringLiteral("Table name cannot be blank."), kInvalidData);
            return;
        }
        if (RefusedAsProgramTable())
            return;
        // A missing table is reported and answers false only when this call manages the database
        // itself; when the caller does, it answers true silently.
        if (!FileExists(m_tableName)) {
            if (blnHandleDBC)
                Warn(QStringLiteral("Table does not exists in database."), kInvalidData);
            dropped = !blnHandleDBC;  // nothing to drop
            return;
        }
        if (blnHandleDBC && !OpenStagingDatabase(QStringLiteral("Delete Table")))
            return;
        dropped = m_repair->DropDbcTable(m_tableName);
        // The database is closed only when this call opened it; otherwise the caller's open stays.
        if (blnHandleDBC)
            m_repair->CloseDbc();
    });
    return dropped;
}

bool CTableCreator::FileExists(const QString& name)
{
    bool exists = false;
    framework::runTrapped(QStringLiteral("FileExists"), kClassName, [&] {
        // The trap makes a catalog that cannot be read answer false.
        exists = framework::StagingTableExists(name);
    });
    return exists;
}

}  // namespace staging
