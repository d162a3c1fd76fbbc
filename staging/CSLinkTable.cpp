/*
 * Edits the rows of the imptable catalogue in the link database through the EditorController base,
 * which is given a profile naming the table, its key, the list columns and the captions.
 * PutRsInForm and PutFormInRs move one record between the form's boxes and the recordset, and
 * AllOk must pass before a save. DeleteRow removes a table row together with every impfield row
 * carrying the same itableid. TableNameLeft proposes a description and a file name from the typed
 * name. The tname uniqueness check goes through m_tableName, a UniqueValue over imptable.
 */
#include "staging/CSLinkTable.h"

#include "dataaccess/IcStrBuild.h"
#include "dataaccess/ScopedConnection.h"
#include "framework/editors/EditorForm.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/controls/TextFit.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/provider/Transaction.h"
#include "platform/system/NumericText.h"
#include "platform/ui/UiService.h"
#include "staging/StagingName.h"

#include "ui_frmSLinkTable.h"


namespace staging {

namespace {

const QString kClassName = QStringLiteral("CSLinkTable");
const QString kTable = QStringLiteral("imptable");
const QString kKey = QStringLiteral("itableid");
const QString kFieldTable = QStringLiteral("impfield");
// Both the profile and the connection DeleteRow opens point at the link database, so this editor
// reads and writes nowhere else.
constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;

}  // namespace

// m_tableName looks at the tname column of imptable rows, told apart by itableid; AllOk asks it
// whether another row already holds a name.
CSLinkTable::CSLinkTable(Ui::frmSLinkTable& ui)
    : EditorController(SLinkTableProfile()), m_ui(ui),
      m_tableName{kLink, kTable, kKey, QStringLiteral("tname")}
{
}

framework::EditorProfile CSLinkTable::SLinkTableProfile()
{
    framework::EditorProfile profile;
    profile.className = kClassName;
    profile.table = kTable;
    profile.keyField = kKey;
    profile.location = kLink;
    profile.detailCaption = QStringLiteral("Selected Solvan Data File");
    profile.addingCaption = QStringLiteral("Adding NEW Solvan Data File");
    profile.deleteTitle = QStringLiteral("Delete Solvan Data File");
    profile.deleteWarning = QStringLiteral("WARNING: All Table Elements for this data file will be deleted too.");
    profile.deleteColumns = 2;
    // The list loads the key and the four shown columns; listFields sets the column order (name,
    // description, file name, order), and ordering by iorder shows tables in import order.
    profile.listSetFields = QStringLiteral("itableid,tname,tdesc,txtname,iorder");
    profile.listFields = {QStringLiteral("tname"), QStringLiteral("tdesc"), QStringLiteral("txtname"),
                          QStringLiteral("iorder")};
    profile.listOrderBy = QStringLiteral("iorder");
    profile.firstInput = QStringLiteral("txtInput_0");
    return profile;
}

bool CSLinkTable::IsTableName(const QString& name)
{
    return IsStagingName(name);
}

void CSLinkTable::TableNameLeft()
{
    // The name is taken untrimmed and in its typed case, although PutFormInRs stores it trimmed
    // and upper-cased; typing orders proposes "orders File" and "orders.csv".
    const QString name = m_ui.txtInput_0->text();
    if (name.isEmpty())
        return;
    // A proposal its box cannot hold whole is not made: it would be stored cut.
    const QString description = name + QStringLiteral(" File");
    // A box is filled only while empty, so text the user already typed is never replaced.
    if (m_ui.txtInput_2->text().isEmpty() && framework::HoldsWhole(*m_ui.txtInput_2, description))
        m_ui.txtInput_2->setText(description);
    const QString fileName = name + QStringLiteral(".csv");
    if (m_ui.txtInput_4->text().isEmpty() && framework::HoldsWhole(*m_ui.txtInput_4, fileName))
        m_ui.txtInput_4->setText(fileName);
}

void CSLinkTable::PutRsInForm(adodb::Recordset& rs)
{
    m_ui.txtInput_0->setText(framework::EditorFieldText(rs, QStringLiteral("tname")));
    m_ui.txtInput_2->setText(framework::EditorFieldText(rs, QStringLiteral("tdesc")));
    const QString order = framework::EditorFieldText(rs, QStringLiteral("iorder"));
    // A stored order that is empty or 0 is shown as 1, because AllOk refuses an order of zero;
    // such a row opens with a value that passes.
    m_ui.txtInput_3->setText(order.isEmpty() || order == QLatin1String("0") ? QStringLiteral("1") : order);
    m_ui.txtInput_4->setText(framework::EditorFieldText(rs, QStringLiteral("txtname")));
    m_ui.rtbInput->SetTextRTF(framework::EditorFieldText(rs, QStringLiteral("notes")));
}

void CSLinkTable::PutFormInRs(adodb::Recordset& rs)
{
    adodb::Fields& fields = rs.Fields();
    if (IsAdding())
        fields.Item(kKey).SetValue(NewSequentialID());
    // Stored trimmed and upper-cased, the same form in which AllOk checks uniqueness.
    fields.Item(QStringLiteral("tname")).SetValue(m_ui.txtInput_0->text().trimmed().toUpper());
    fields.Item(QStringLiteral("tdesc")).SetValue(m_ui.txtInput_2->text().trimmed());
    // The same NumberOrZero-then-value conversion that AllOk tests for zero, so what was checked
    // is what is stored.
    fields.Item(QStringLiteral("iorder"))
        .SetValue(sys::NumericText::value(framework::basApplication::NumberOrZero(m_ui.txtInput_3->text())));
    fields.Item(QStringLiteral("txtname")).SetValue(m_ui.txtInput_4->text().trimmed());
    fields.Item(QStringLiteral("notes")).SetValue(m_ui.rtbInput->TextRTF());
}

bool CSLinkTable::AllOk()
{
    const QString missing = QStringLiteral("Missing Data");
    const QString invalid = QStringLiteral("Invalid data");
    // Trimmed, so a name of spaces alone counts as missing.
    const QString name = m_ui.txtInput_0->text().trimmed();
    if (name.isEmpty()) {
        ShowInvalid(QStringLiteral("Please enter Table Name."), missing, m_ui.txtInput_0);
        return false;
    }
    // The name becomes the staging table's SQL name and its file's name.
    if (!IsTableName(name)) {
        ShowInvalid(QStringLiteral("Please enter a Table Name of letters, digits and underscores, starting with a letter."),
                    invalid, m_ui.txtInput_0);
        return false;
    }
    // Maintenance would otherwise rebuild or drop the program's own log and code tables.
    if (IsProgramTableName(name)) {
        ShowInvalid(QStringLiteral("Table Name %1 is used by the program itself. Please enter another Table Name.")
                        .arg(name.toUpper()),
                    invalid, m_ui.txtInput_0);
        return false;
    }
    // The upper-cased name is compared, matching the stored form; EditedRowKey(IsAdding()) names
    // the row to leave out, so a row saved again under its own name does not collide with itself.
    if (m_tableName.TakenByOtherRow(name.toUpper(), m_tableName.EditedRowKey(IsAdding()))) {
        ShowInvalid(QStringLiteral("Table Name %1 is already used by another Solvan Data File. "
                                   "Please enter another Table Name.")
                        .arg(name.toUpper()),
                    invalid, m_ui.txtInput_0);
        return false;
    }
    // An order that converts to 0 is refused as missing.
    if (sys::NumericText::value(framework::basApplication::NumberOrZero(m_ui.txtInput_3->text())) == 0) {
        ShowInvalid(QStringLiteral("Please set table Import Order."), missing, m_ui.txtInput_3);
        return false;
    }
    return true;
}

bool CSLinkTable::DeleteRow(const QString& key)
{
    // The table row and its field rows go together or not at all.
    const ui::WaitCursor hourglass;
    // The body answers true only after both deletes are committed and the connection is closed;
    // any other outcome leaves the answer to the trap.
    return framework::runTrapped(QStringLiteral("DeleteRecord"), kClassName, false, [&] {
        // One where clause on itableid serves both deletes, since impfield rows carry the same
        // itableid column as their table row.
        const QString where = gobjStrBuild->BuildSqlFieldAndValue(QString(), kKey, key);
        dwexado::ScopedConnection cn(*gobjDataAccess, mdlMainFunc::GetDL(kLink), mdlMainFunc::GetIC(kLink));
        {
            // The transaction lives in its own block so it ends before cn.Close() runs.
            adodb::Transaction transaction(cn->Session());
            cn->Execute(QStringLiteral("DELETE FROM ") + kTable + QStringLiteral(" WHERE ") + where, nullptr, 128);
            cn->Execute(QStringLiteral("DELETE FROM ") + kFieldTable + QStringLiteral(" WHERE ") + where, nullptr, 128);
            transaction.Commit();
        }
        cn.Close();
        return true;
    });
}

}  // namespace staging
