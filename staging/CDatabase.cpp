/*
 * Maintains staging tables from the imptable definitions in the link database. The list shows each
 * definition with whether its table exists and the date it was made. Selecting one loads its name
 * and id into the form and into the CTableCreator, and asks the creator whether the table exists.
 * The action combo picks create, update or delete, and cboDatabaseAction_Click shows the one
 * button that fits both that choice and the table's state. DoDatabaseAction runs the action,
 * writes hastable and datacreate on the edit record, saves it and resets the combo. Add, delete
 * and cancel do nothing here.
 */
#include "staging/CDatabase.h"

#include "framework/editors/EditorForm.h"
#include "framework/editors/basMenu.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/editors/clsAllForms.h"
#include "framework/values/clsDateHandler.h"
#include "framework/combos/clsUITools.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/system/LocalTime.h"
#include "platform/ui/UiService.h"

#include "ui_frmDatabase.h"

#include <array>

namespace staging {

namespace {

const QString kClassName = QStringLiteral("CDatabase");

sys::Variant FieldValue(adodb::Recordset& rs, const QString& name)
{
    return framework::clsAllForms::ReturnFieldValue(rs.Fields().Item(name));
}

using framework::EditorFieldText;

void Tell(const QString& text, const QString& title)
{
    ui::UiService::current().msgBox(text, ui::MsgBox::Exclamation | ui::MsgBox::OKOnly, title);
}

bool Confirmed(const QString& question, const QString& title)
{
    // DefaultButton2 makes No the default button, so a bare Enter does not confirm an update or a
    // delete.
    return ui::UiService::current().msgBox(question,
                                           ui::MsgBox::Question | ui::MsgBox::YesNo | ui::MsgBox::DefaultButton2,
                                           title) == ui::MsgBoxResult::Yes;
}

}  // namespace

CDatabase::CDatabase(Ui::frmDatabase& ui) : EditorController(DatabaseProfile()), m_ui(ui)
{
    // Every change of selection, including the reset to the prompt after an action, works out
    // again which action button shows.
    QObject::connect(m_ui.cboDatabaseAction, &QComboBox::currentIndexChanged, m_ui.cboDatabaseAction,
                     [this] { cboDatabaseAction_Click(); });
}

framework::EditorProfile CDatabase::DatabaseProfile()
{
    framework::EditorProfile profile;
    profile.className = kClassName;
    profile.table = QStringLiteral("imptable");
    profile.keyField = QStringLiteral("itableid");
    profile.location = mdlMainFunc::DataLocation::LinkDatabase;
    profile.detailCaption = QStringLiteral("Selected Tarn Data Table");
    profile.listSetFields = QStringLiteral("itableid,tname,tdesc,txtname,iorder,hastable,datacreate");
    profile.listOrderBy = QStringLiteral("iorder");
    profile.firstInput = QStringLiteral("txtInput_0");
    return profile;
}

bool CDatabase::CanLeave()
{
    // Nothing on this form is ever pending, so leaving always succeeds; on the way out it switches
    // the global browse mode on.
    gblnBrowseMode = true;
    return true;
}

void CDatabase::SetComboHandlers()
{
    QComboBox& actions = *m_ui.cboDatabaseAction;
    actions.clear();
    // Index 0 is a prompt; indexes 1 to 3 are the action numbers that cboDatabaseAction_Click
    // compares against.
    actions.addItems({QStringLiteral("<Select Table Action>"), QStringLiteral("Create Table"),
                      QStringLiteral("Update Table"), QStringLiteral("Delete Table")});
    actions.setCurrentIndex(0);
}

QStringList CDatabase::ListRowTexts(adodb::Recordset& rs) const
{
    const bool hasTable = FieldValue(rs, QStringLiteral("hastable")).toBool();
    // The stored value itself: a Null date must show as no date, not as a default.
    const sys::Variant created = rs.Fields().Item(QStringLiteral("datacreate")).Value();
    return {EditorFieldText(rs, QStringLiteral("tname")), EditorFieldText(rs, QStringLiteral("tdesc")),
            hasTable ? QStringLiteral("Yes") : QStringLiteral("No"),
            gobjDateHandler->IsDateFieldEmpty(created) ? QString() : gobjDateHandler->RSDateInFORM(created, QString(), true)};
}

void CDatabase::SetMenuState(basMenu::MenuMode mode)
{
    const QTreeWidget* const list = List();
    // Databases are neither added nor deleted, and an edit is never cancelled: Save is offered
    // while one is selected, and the editor may always be left.
    basMenu::SetRecordCommands({.edit = list && list->topLevelItemCount() > 0,
                                .save = mode == basMenu::MenuMode::EditingMode,
                                .browsing = true,
                                .recordSelected = std::nullopt});
}

void CDatabase::PutRsInForm(adodb::Recordset& rs)
{
    RunStep(QStringLiteral("PutRsInForm"), [&] {
        m_ui.txtInput_0->setText(EditorFieldText(rs, QStringLiteral("tname")));
        m_ui.txtInput_2->setText(EditorFieldText(rs, QStringLiteral("tdesc")));
        m_iTableId = EditorFieldText(rs, QStringLiteral("itableid"));
        m_creator.SetTableName(EditorFieldText(rs, QStringLiteral("tname")));
        // What is offered follows the staging database itself; the row's flag may be stale.
        m_hasTable = m_creator.TableExists();
    });
    // Runs after the load, so the buttons follow the m_hasTable just checked against the staging
    // database.
    cboDatabaseAction_Click();
}

// No field is written from the form; RecordTableState writes the table fields. Clearing the id,
// the flag and the creator's table name leaves no table state from the previous row.
void CDatabase::PutFormInRs(adodb::Recordset&)
{
    m_iTableId.clear();
    m_hasTable = false;
    m_creator.SetTableName(QString());
}

void CDatabase::cboDatabaseAction_Click()
{
    RunStep(QStringLiteral("cboDatabaseAction_Click"), [&] {
        // When the UI tools object exists, its ListIdx maps the combo index. Otherwise the raw
        // index is used, with -1 (no selection) raised to 0, which matches no button.
        const int chosen = gobjUITools ? gobjUITools->ListIdx(m_ui.cboDatabaseAction->currentIndex())
                                       : std::max(m_ui.cboDatabaseAction->currentIndex(), 0);
        const std::array<QPushButton*, 3> buttons{m_ui.cmdAction_1, m_ui.cmdAction_2, m_ui.cmdAction_3};
        // Button k shows only when k is the chosen action and it fits the table's state: Create
        // (1) only when no table exists, Update (2) and Delete (3) only when one does. For
        // example, chosen 2 with m_hasTable false hides all three.
        for (int k = 1; k <= 3; ++k)
            buttons[k - 1]->setVisible(k == chosen && (k == 1 ? !m_hasTable : m_hasTable));
    });
}

void CDatabase::DoDatabaseAction(std::int16_t intSelectedAction)
{
    bool done = false;
    // done stays false when the action is declined or does not succeed, so nothing is saved and
    // the combo keeps its choice.
    RunStep(QStringLiteral("DoDatabaseAction"), [&] { done = RunAction(intSelectedAction); });
    if (!done)
        return;
    // SaveRecord stores the hastable and datacreate values that RecordTableState set. Resetting
    // the combo to the prompt then updates the buttons through the connection.
    SaveRecord(false);
    m_ui.cboDatabaseAction->setCurrentIndex(0);
}

bool CDatabase::RunAction(std::int16_t action)
{
    switch (action) {
    // Create asks for no confirmation; update and delete do, and a No answer returns false, so
    // nothing is recorded.
    case 1:
        if (!m_creator.CreateTable(m_iTableId))
            return false;
        Tell(QStringLiteral("Table created successfully."), QStringLiteral("Create table"));
        RecordTableState(true);
        return true;
    case 2:
        if (!Confirmed(QStringLiteral("Are you sure you want to update this table?"), QStringLiteral("Update table")))
            return false;
        // Rebuilt in place: the old table stays until the new one holds its rows.
        if (!m_creator.RebuildTable(m_iTableId))
            return false;
        Tell(QStringLiteral("Table updated successfully."), QStringLiteral("Update table"));
        RecordTableState(true);
        return true;
    case 3:
        if (!Confirmed(QStringLiteral("Are you sure you want to delete this table?"), QStringLiteral("Delete table")))
            return false;
        if (!m_creator.DeleteTable(true))
            return false;
        Tell(QStringLiteral("Table deleted successfully."), QStringLiteral("Delete table"));
        RecordTableState(false);
        return true;
    default:
        return false;
    }
}

void CDatabase::RecordTableState(bool hasTable)
{
    // Writes on the global edit record grsEditRecord, not on the list set. A created or rebuilt
    // table gets today's local date; a dropped one gets a Null date, which ListRowTexts shows as
    // no date.
    adodb::Fields& fields = grsEditRecord->Fields();
    fields.Item(QStringLiteral("datacreate"))
        .SetValue(hasTable ? sys::Variant(sys::LocalTime::now().date()) : sys::Variant::null());
    fields.Item(QStringLiteral("hastable")).SetValue(hasTable);
}

}  // namespace staging
