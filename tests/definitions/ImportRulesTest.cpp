// The data import rules editor on the shipped link database: the rules of a file without any,
// the order-by list, the record-selection criteria, what a save writes (all three tables or
// none), its two messages, and leaving.
#include "definitions/CImportFileDefinition.h"
#include "definitions/frmImportFileDefinition.h"
#include "tests/staging/StagingEditorFixture.h"

#include "framework/values/Globals.h"

#include "platform/adodb/provider/ProviderRegistry.h"
#include "platform/adodb/testing/FakeProvider.h"
#include "platform/component/ErrorNumbers.h"

#include <QApplication>
#include <QTest>

namespace {

using stagingtest::kLink;
using ui::MsgBoxResult;

// Direction value that the listed import files carry; the export file is stored with another value
// and does not appear in the list.
const QString kImport = QStringLiteral("4049114733198533");
// Record ids of the two listed files. kPupils holds the three elements and kBare has none.
const QString kPupils = QStringLiteral("10000000000000001");
const QString kBare = QStringLiteral("10000000000000002");
// Value that imprecsel.fldoperat holds for the "Equal To" operator, as the stored criteria later
// show.
const QString kEqualTo = QStringLiteral("4049000000090001");

// Puts rows on separate lines so that a multi-row comparison fails with one readable string. An
// empty list gives an empty string.
std::string Joined(const QStringList& rows)
{
    return rows.join(u'\n').toStdString();
}

class ImportRulesTest : public stagingtest::EditorTest<definitions::frmImportFileDefinition> {
protected:
    ImportRulesTest()
    {
        // Two import files: PUPILS with three elements (stored out of their order), listed
        // second, and one without elements; an export file that the editor does not list.
        AddFile(kPupils, QStringLiteral("Pupils Import"), 2, kImport);
        AddFile(kBare, QStringLiteral("Bare Import"), 0, kImport);
        AddFile(QStringLiteral("10000000000000003"), QStringLiteral("Pupils Export"), 1,
                QStringLiteral("4049114712207705"));
        // Inserted as E3, E1, E2 with de_order 3, 1, 2, so the field combos can only list them in
        // de_order if they sort on it.
        const char* const elements[][4] = {{"E3", "3", "GRADE", "Grade"},
                                           {"E1", "1", "PUPILID", "Pupil id"},
                                           {"E2", "2", "BORN", "Birth date"}};
        // Each value is pasted into the SQL text as it stands, so these fixed strings hold no
        // quotes.
        for (const auto& e : elements)
            Execute(kLink, QStringLiteral("INSERT INTO dlelement (de_recid, de_fileid, de_order, de_field, de_desc) "
                                          "VALUES ('%1', '%2', %3, '%4', '%5')")
                               .arg(QLatin1String(e[0]), kPupils, QLatin1String(e[1]), QLatin1String(e[2]),
                                    QLatin1String(e[3])));
    }
    // Writes one dlinkfile row. order goes into dl_order, which the list shows in its second
    // column; order 0 shows there as blank.
    void AddFile(const QString& id, const QString& description, int order, const QString& direction) const
    {
        // The two-string arg fills %1 and %2. The int order needs its own arg call for %3, and
        // direction then fills %4.
        Execute(kLink, QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc, dl_order, dl_direct) "
                                      "VALUES ('%1', '%2', %3, '%4')")
                           .arg(id, description)
                           .arg(order)
                           .arg(direction));
    }
    // Opens the rules of the listed file.
    void OpenRules(const QString& description) const
    {
        // findItems matches column 0 exactly, so only a file with that exact description is found.
        const auto items = Ui().lvwView->findItems(description, Qt::MatchExactly);
        // A fatal assertion in a helper returns only from the helper. The calling test keeps
        // running, with the failure recorded.
        ASSERT_EQ(items.size(), 1) << description.toStdString();
        Ui().lvwView->setCurrentItem(items[0]);
        Command("EditRecord");
        ASSERT_TRUE(RulesOpen());
    }
    // Edit state of the global menu flags: Save and Cancel are on, and Edit, New and Delete are
    // off.
    bool RulesOpen() const
    {
        return !gblnBrowseMode && gblnEditMode && gblnMenuSave && gblnMenuCancel && !gblnMenuEdit && !gblnMenuNew &&
               !gblnMenuDelete;
    }
    // Browse state: only Edit is on. New and Delete stay off in both states.
    bool ListShown() const
    {
        return gblnBrowseMode && gblnMenuEdit && !gblnEditMode && !gblnMenuSave && !gblnMenuCancel && !gblnMenuNew &&
               !gblnMenuDelete;
    }
    // findText matches exactly and case-sensitively. setCurrentIndex alone does not emit
    // activated.
    static void Choose(QComboBox& box, const QString& text)
    {
        const int index = box.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box.setCurrentIndex(index);
    }
    // Focus comes first so that the Return key reaches this control. Enter in the order-by or
    // selection-field combo adds like the button, and Enter elsewhere adds nothing.
    void PressEnterIn(QWidget& control) const
    {
        control.setFocus();
        QTest::keyClick(&control, Qt::Key_Return);
    }
    // Asks the controller whether the form may be left. This may show the Save Data box and run a
    // save.
    bool Leave() const { return Opened().Controller()->CanLeave(); }
    // Stored criteria as "fieldid|operator|value", ordered by fieldid so that the order does not
    // depend on insertion.
    QStringList Criteria() const
    {
        return Rows(kLink, QStringLiteral("SELECT fieldid, fldoperat, fldvalue FROM imprecsel ORDER BY fieldid"));
    }
    // The on-screen criteria as "description|field|operator|value", four columns per row, top to
    // bottom.
    QStringList CriteriaList() const
    {
        QStringList rows;
        for (int i = 0; i < Ui().lvwSelectImport->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* const item = Ui().lvwSelectImport->topLevelItem(i);
            rows << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(u'|');
        }
        return rows;
    }
};

TEST_F(ImportRulesTest, AFileWithoutRulesOpensWithDefaultsAndItsSaveWritesTheActionsAndSetupRows)
{
    Open();
    // Only the two import files appear; the export file added in the fixture is missing.
    EXPECT_EQ(ListColumn(0), (QStringList{QStringLiteral("Bare Import"), QStringLiteral("Pupils Import")}));
    EXPECT_EQ(ListColumn(1), (QStringList{QString(), QStringLiteral("2")}));
    // "No" for both because no dltable row exists yet. After a save the saved file turns "Yes".
    EXPECT_EQ(ListColumn(2), (QStringList{QStringLiteral("No"), QStringLiteral("No")}));
    EXPECT_TRUE(ListShown());
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Import Files List"));

    OpenRules(QStringLiteral("Pupils Import"));
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Selected Import File Table - Pupils Import"));
    // Defaults of a file without a dltable row.
    EXPECT_EQ(Ui().cboAddRecords->currentText(), QStringLiteral("Add NEW Records"));
    EXPECT_EQ(Ui().cboUpdateRecords->currentText(), QStringLiteral("Update MATCHING Records"));
    EXPECT_FALSE(Ui().chkDeleteAll->isChecked());
    EXPECT_TRUE(Ui().txtOrderByImport->text().isEmpty());
    EXPECT_EQ(Ui().lvwSelectImport->topLevelItemCount(), 0);
    EXPECT_FALSE(Ui().cmdDeleteSelectImport->isEnabled());
    EXPECT_FALSE(Ui().cmdSaveSelectImport->isEnabled());
    EXPECT_TRUE(Ui().cmdAddSelectImport->isEnabled());
    // Opening the rules puts focus on the selection-field combo.
    EXPECT_EQ(QApplication::focusWidget(), Ui().cboSelectImport);
    // The field combos list the elements in their order behind the "no field" line.
    QStringList fields;
    for (int i = 0; i < Ui().cboOrderByImport->count(); ++i)
        fields << Ui().cboOrderByImport->itemText(i);
    // Elements follow de_order 1, 2, 3 (PUPILID, BORN, GRADE) even though E3 was inserted first.
    EXPECT_EQ(fields, (QStringList{QStringLiteral("<Select Order By Field>"), QStringLiteral("Pupil id"),
                                   QStringLiteral("Birth date"), QStringLiteral("Grade")}));
    EXPECT_EQ(Ui().cboSelectImport->itemText(0), QStringLiteral("<Select Selection Field>"));
    EXPECT_EQ(Ui().cboOperatorImport->itemText(0), QString());
    // Greater than 0, not just found, so that "Equal To" is not the blank first line.
    EXPECT_GT(Ui().cboOperatorImport->findText(QStringLiteral("Equal To")), 0);

    // Cancel writes nothing.
    CancelConfirmed();
    EXPECT_TRUE(ListShown());
    // A cancelled session leaves dltable empty.
    EXPECT_TRUE(Rows(kLink, QStringLiteral("SELECT * FROM dltable")).isEmpty());
    EXPECT_EQ(ListColumn(2), (QStringList{QStringLiteral("No"), QStringLiteral("No")}));

    OpenRules(QStringLiteral("Pupils Import"));
    // Saving with nothing changed still writes both the dltable and dlimport rows.
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_TRUE(ListShown());
    const QStringList actions =
        Rows(kLink, QStringLiteral("SELECT dt_recid, dt_fileid, delaction, findaction, addaction, updaction FROM dltable"));
    ASSERT_EQ(actions.size(), 1);
    // Field 0 of the row is the generated dltable key.
    const QString rulesKey = actions[0].section(u'|', 0, 0);
    EXPECT_EQ(rulesKey.size(), 16);
    // From field 1 to the end: the file id, then delaction "S" for the unticked box, and then "C",
    // "A" and "U" for the default find, add and update choices.
    EXPECT_EQ(actions[0].section(u'|', 1), kPupils + QStringLiteral("|S|C|A|U"));
    // The setup row links to the dltable row through dltableid.
    const QStringList setup = Rows(kLink, QStringLiteral("SELECT dlimportid, dltableid, uidfield, orderby FROM dlimport"));
    ASSERT_EQ(setup.size(), 1);
    EXPECT_EQ(setup[0].section(u'|', 0, 0).size(), 16);
    // uidfield and orderby are empty, hence the trailing "||". A rulesKey of "K" gives "K||".
    EXPECT_EQ(setup[0].section(u'|', 1), rulesKey + QStringLiteral("||"));
    EXPECT_EQ(ListColumn(2), (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));
    // After a save the first file is selected, whatever file was saved.
    EXPECT_EQ(Ui().lvwView->currentItem(), Ui().lvwView->topLevelItem(0));

    // Opened again, the same rows are edited: a ticked box writes "D", no second row appears.
    OpenRules(QStringLiteral("Pupils Import"));
    Ui().chkDeleteAll->setChecked(true);
    // "Skip MATCHING Records" stores updaction "S".
    Choose(*Ui().cboUpdateRecords, QStringLiteral("Skip MATCHING Records"));
    Command("SaveRecord");
    // The same dltable key is updated: delaction is now "D" and updaction "S".
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dt_recid, delaction, addaction, updaction FROM dltable"))),
              (rulesKey + QStringLiteral("|D|A|S")).toStdString());
    // Still one setup row, so a second save does not add another.
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT * FROM dlimport")).size(), 1);
}

TEST_F(ImportRulesTest, StoredActionsAreReadInAnyCaseAndUnknownOnesStopTheSaveWithTheirMessage)
{
    // Stored in lower case ("d", "s") with an updaction "x" that matches no choice.
    Execute(kLink, QStringLiteral("INSERT INTO dltable (dt_recid, dt_fileid, delaction, findaction, addaction, "
                                  "updaction) VALUES ('20000000000000001', '%1', 'd', 'C', 's', 'x')")
                       .arg(kPupils));
    Open();
    // "Yes" already, because a dltable row exists even without a dlimport row.
    EXPECT_EQ(ListColumn(2), (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));
    OpenRules(QStringLiteral("Pupils Import"));
    // Only "D" ticks the box; the actions are found in any case.
    EXPECT_FALSE(Ui().chkDeleteAll->isChecked());
    // Lower-case "s" in addaction still selects the skip line.
    EXPECT_EQ(Ui().cboAddRecords->currentText(), QStringLiteral("Skip NEW Records"));
    // "x" matches no choice, so the combo stays on index 0. The save refuses that line.
    EXPECT_EQ(Ui().cboUpdateRecords->currentIndex(), 0);

    // Checks the title, the message and the control that gets focus. Only the update choice is
    // wrong here.
    ExpectSaveRefused(QStringLiteral("Missing Data"),
                      QStringLiteral("Please select criteria for updating existing records in Morvik Vosk."),
                      Ui().cboUpdateRecords);
    EXPECT_TRUE(RulesOpen());
    // After the refusal the form stays on tab index 1.
    EXPECT_EQ(Ui().SSTab1->currentIndex(), 1);
    Ui().cboAddRecords->setCurrentIndex(0);
    // With both combos on index 0, the add message appears, so the add choice is checked before
    // the update choice.
    ExpectSaveRefused(QStringLiteral("Missing Data"),
                      QStringLiteral("Please select criteria for adding new records in Morvik Vosk."),
                      Ui().cboAddRecords);
    // Nothing was written, and the missing setup row was not added.
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT delaction, addaction, updaction FROM dltable"))), "d|s|x");
    EXPECT_TRUE(Rows(kLink, QStringLiteral("SELECT * FROM dlimport")).isEmpty());

    // A file with actions but no setup row saves the setup row for the existing actions.
    Choose(*Ui().cboAddRecords, QStringLiteral("Add NEW Records"));
    Choose(*Ui().cboUpdateRecords, QStringLiteral("Update MATCHING Records"));
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    // The new setup row points at the existing dltable key, and no new dltable row is made.
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dltableid FROM dlimport"))), "20000000000000001");
}

TEST_F(ImportRulesTest, OrderByFieldsAreJoinedByCommasRepeatedAndCutAtTwoHundred)
{
    Open();
    OpenRules(QStringLiteral("Pupils Import"));
    // Reused after reopening, because the form keeps the same widgets.
    QLineEdit& orderBy = *Ui().txtOrderByImport;
    // The "no field" line adds nothing.
    Ui().cmdAddOrderByImport->click();
    EXPECT_EQ(orderBy.text(), QString());
    // "Grade" adds its field name GRADE, not its description.
    Choose(*Ui().cboOrderByImport, QStringLiteral("Grade"));
    Ui().cmdAddOrderByImport->click();
    // After an add, focus moves to the order-by text.
    EXPECT_EQ(QApplication::focusWidget(), &orderBy);
    Choose(*Ui().cboOrderByImport, QStringLiteral("Pupil id"));
    PressEnterIn(*Ui().cboOrderByImport);
    // Names are joined by a comma with no spaces.
    EXPECT_EQ(orderBy.text(), QStringLiteral("GRADE,PUPILID"));
    Choose(*Ui().cboOrderByImport, QStringLiteral("Grade"));
    Ui().cmdAddOrderByImport->click();
    // A field already in the list is added again.
    EXPECT_EQ(orderBy.text(), QStringLiteral("GRADE,PUPILID,GRADE"));
    // Enter elsewhere adds nothing.
    PressEnterIn(*Ui().cboUpdateRecords);
    EXPECT_EQ(orderBy.text(), QStringLiteral("GRADE,PUPILID,GRADE"));
    Command("SaveRecord");
    // dlimport.orderby stores the text as shown.
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT orderby FROM dlimport"))), "GRADE,PUPILID,GRADE");

    OpenRules(QStringLiteral("Pupils Import"));
    // Reopening reads orderby back into the text.
    EXPECT_EQ(orderBy.text(), QStringLiteral("GRADE,PUPILID,GRADE"));
    Choose(*Ui().cboOrderByImport, QStringLiteral("Birth date"));
    // Worked example: "GRADE,PUPILID,GRADE" is 19 characters and each add appends ",BORN" (5).
    // Thirty-six adds reach 199, so the 37th is cut after one character, and later adds leave 200.
    for (int i = 0; i < 60; ++i)
        Ui().cmdAddOrderByImport->click();
    EXPECT_EQ(orderBy.text().size(), 200);
    // The kept 200 characters are the start of the joined text.
    EXPECT_TRUE(orderBy.text().startsWith(QStringLiteral("GRADE,PUPILID,GRADE,BORN,BORN")));
    const QString longest = orderBy.text();
    Command("SaveRecord");
    // The full 200 characters are stored.
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT orderby FROM dlimport"))), longest.toStdString());
}

TEST_F(ImportRulesTest, CriteriaAreAddedStoredAsTypedAndDeletedOnlyWithTheSave)
{
    Open();
    OpenRules(QStringLiteral("Pupils Import"));
    // The "no field" line adds nothing.
    Ui().cmdAddSelectImport->click();
    EXPECT_EQ(Ui().lvwSelectImport->topLevelItemCount(), 0);

    // Two criteria are added, one by button and one by Enter.
    Choose(*Ui().cboSelectImport, QStringLiteral("Grade"));
    Ui().cmdAddSelectImport->click();
    Choose(*Ui().cboSelectImport, QStringLiteral("Birth date"));
    PressEnterIn(*Ui().cboSelectImport);
    // A new criterion has a blank operator and a blank value.
    EXPECT_EQ(CriteriaList(), (QStringList{QStringLiteral("Grade|GRADE||"), QStringLiteral("Birth date|BORN||")}));
    // The last one added is the chosen criterion.
    EXPECT_EQ(Ui().txtSelectedImport->text(), QStringLiteral("Birth date"));
    // Save and Delete for a criterion turn on once one is chosen.
    EXPECT_TRUE(Ui().cmdSaveSelectImport->isEnabled());
    EXPECT_TRUE(Ui().cmdDeleteSelectImport->isEnabled());

    // A value holding quotes and '#' is kept as typed (the import's filter builder quotes it).
    const QString hostile = QStringLiteral("O'Brien\" Or #1/1/2000# = '");
    Choose(*Ui().cboOperatorImport, QStringLiteral("Equal To"));
    // Leading and trailing spaces are trimmed, so the stored value is hostile exactly.
    Ui().txtValueImport->setText(QStringLiteral("  ") + hostile + QStringLiteral(" "));
    // This button updates the on-screen row only. The database changes on the form's save.
    Ui().cmdSaveSelectImport->click();
    // Row 1 is "Birth date", the criterion chosen last.
    EXPECT_EQ(CriteriaList()[1], QStringLiteral("Birth date|BORN|Equal To|") + hostile);

    // Chosen again, the first criterion keeps the blank operator, stored empty.
    Ui().lvwSelectImport->setCurrentItem(Ui().lvwSelectImport->topLevelItem(0));
    // setCurrentItem emits no itemClicked, so it is emitted here to load the row into the edit
    // fields.
    emit Ui().lvwSelectImport->itemClicked(Ui().lvwSelectImport->topLevelItem(0), 0);
    EXPECT_EQ(Ui().txtSelectedImport->text(), QStringLiteral("Grade"));
    // Index 0 is the blank operator line.
    EXPECT_EQ(Ui().cboOperatorImport->currentIndex(), 0);
    Ui().txtValueImport->setText(QStringLiteral("7"));
    Ui().cmdSaveSelectImport->click();
    Command("SaveRecord");
    // Stored by element record id: E2 (Birth date) with kEqualTo and the value, then E3 (Grade)
    // with an empty operator and "7".
    EXPECT_EQ(Joined(Criteria()), Joined(QStringList{QStringLiteral("E2|%1|%2").arg(kEqualTo, hostile),
                                                      QStringLiteral("E3||7")}));
    // Each criterion row carries the key of the one setup row.
    const QString setupKey = Rows(kLink, QStringLiteral("SELECT dlimportid FROM dlimport"))[0];
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT dlimportid FROM imprecsel")),
              (QStringList{setupKey, setupKey}));

    // Deleting asks; No keeps the criterion.
    OpenRules(QStringLiteral("Pupils Import"));
    ASSERT_EQ(CriteriaList().size(), 2);
    const QString chosen = Ui().txtSelectedImport->text();
    // The queued answer goes to the next message box.
    scripted.queueAnswer(MsgBoxResult::No);
    Ui().cmdDeleteSelectImport->click();
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Delete Record Selection Field"));
    EXPECT_TRUE(scripted.boxes()[0].prompt.startsWith(
        QStringLiteral("Are you sure you want to delete this record?\r\n\r\nField Decription: ") + chosen))
        << scripted.boxes()[0].prompt.toStdString();
    // Clears the recorded boxes so that later counts start at zero.
    scripted.clear();
    EXPECT_EQ(CriteriaList().size(), 2);
    // Each pass answers Yes once, leaving 1 criterion and then 0.
    for (int left = 1; left >= 0; --left) {
        scripted.queueAnswer(MsgBoxResult::Yes);
        Ui().cmdDeleteSelectImport->click();
        EXPECT_EQ(CriteriaList().size(), left);
    }
    scripted.clear();
    // With no criterion left, none is chosen and both criterion buttons are off.
    EXPECT_TRUE(Ui().txtSelectedImport->text().isEmpty());
    EXPECT_FALSE(Ui().cmdDeleteSelectImport->isEnabled());
    EXPECT_FALSE(Ui().cmdSaveSelectImport->isEnabled());
    // Only Save deletes; Cancel brings them back.
    EXPECT_EQ(Criteria().size(), 2);
    CancelConfirmed();
    OpenRules(QStringLiteral("Pupils Import"));
    EXPECT_EQ(CriteriaList().size(), 2);
    for (int i = 0; i < 2; ++i) {
        scripted.queueAnswer(MsgBoxResult::Yes);
        Ui().cmdDeleteSelectImport->click();
    }
    // Only this save removes the stored criteria.
    Command("SaveRecord");
    EXPECT_TRUE(Criteria().isEmpty());
}

TEST_F(ImportRulesTest, ACriterionWhoseElementIsGoneShowsNotSetAndStays)
{
    // Stored rules whose one criterion names fieldid "GONE", which matches no element of the file.
    Execute(kLink, QStringLiteral("INSERT INTO dltable (dt_recid, dt_fileid, delaction, findaction, addaction, "
                                  "updaction) VALUES ('20000000000000001', '%1', 'S', 'C', 'A', 'U')")
                       .arg(kPupils));
    Execute(kLink, QStringLiteral("INSERT INTO dlimport (dlimportid, dltableid, uidfield, orderby) "
                                  "VALUES ('30000000000000001', '20000000000000001', '', 'BORN')"));
    Execute(kLink, QStringLiteral("INSERT INTO imprecsel (dlimportid, imprecsid, fieldid, fldvalue, fldoperat) "
                                  "VALUES ('30000000000000001', '40000000000000001', 'GONE', 'x', '%1')")
                       .arg(kEqualTo));
    Open();
    OpenRules(QStringLiteral("Pupils Import"));
    // orderby is shown as stored, even though the stored text is not one picked from the combo.
    EXPECT_EQ(Ui().txtOrderByImport->text(), QStringLiteral("BORN"));
    // The description and field show "Not Set", while the operator is still resolved from its
    // stored value.
    EXPECT_EQ(CriteriaList(), (QStringList{QStringLiteral("Not Set|Not Set|Equal To|x")}));
    Command("SaveRecord");
    // Saving keeps fieldid "GONE" as it was.
    EXPECT_EQ(Joined(Criteria()), Joined(QStringList{QStringLiteral("GONE|%1|x").arg(kEqualTo)}));
}

TEST_F(ImportRulesTest, AFileWithoutElementsOffersNoFieldAndItsAddButtonsChangeNothing)
{
    Open();
    OpenRules(QStringLiteral("Bare Import"));
    // A file without elements gets one "No Records" line instead of a "<Select ...>" line.
    for (QComboBox* const box : {Ui().cboOrderByImport, Ui().cboSelectImport}) {
        ASSERT_EQ(box->count(), 1);
        EXPECT_EQ(box->itemText(0), QStringLiteral("No Records"));
    }
    Ui().cmdAddOrderByImport->click();
    Ui().cmdAddSelectImport->click();
    // Enter in the selection combo adds nothing either.
    PressEnterIn(*Ui().cboSelectImport);
    EXPECT_TRUE(Ui().txtOrderByImport->text().isEmpty());
    EXPECT_EQ(Ui().lvwSelectImport->topLevelItemCount(), 0);
}

TEST_F(ImportRulesTest, AFailingWriteLeavesTheRulesAsTheyWere)
{
    Open();
    OpenRules(QStringLiteral("Pupils Import"));
    Choose(*Ui().cboSelectImport, QStringLiteral("Grade"));
    Ui().cmdAddSelectImport->click();
    // Entries in both order-by and criteria, so the save reaches the imprecsel insert.
    Choose(*Ui().cboOrderByImport, QStringLiteral("Grade"));
    Ui().cmdAddOrderByImport->click();

    // The FoxPro provider behind a fake that refuses the criteria rows.
    auto fake = std::make_shared<adodb::testing::FakeProvider>(
        adodb::ProviderRegistry::instance().Registered(adodb::ProviderRegistry::Backend::FoxPro));
    {
        // Held inside the braces, so that scoped ends right after the save and the checks below
        // read through kLink.
        const adodb::testing::ScopedProvider scoped{fake, {adodb::ProviderRegistry::Backend::FoxPro}};
        // Statements starting with this text fail with the given error number and text.
        fake->FailStatement(QStringLiteral("INSERT INTO \"imprecsel\""), com::errors::Unspecified,
                            QStringLiteral("disk full"));
        // The dltable and dlimport rows come before the failing imprecsel insert.
        Command("SaveRecord");
    }
    ExpectBox(QStringLiteral("Data Connection"), QStringLiteral("Error saving fields for import records selection."));
    // One transaction is begun and rolled back, with no commit, so the earlier writes are undone.
    EXPECT_EQ(fake->TransactionLog(), (QStringList{"BEGIN", "ROLLBACK"}));
    for (const char* table : {"dltable", "dlimport", "imprecsel"})
        EXPECT_TRUE(Rows(kLink, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))).isEmpty()) << table;
    // Back to the list; the next opening reads what is stored.
    EXPECT_TRUE(ListShown());
    // The failed save returns to the list, and the file still shows "No".
    EXPECT_EQ(ListColumn(2), (QStringList{QStringLiteral("No"), QStringLiteral("No")}));
    OpenRules(QStringLiteral("Pupils Import"));
    EXPECT_TRUE(Ui().txtOrderByImport->text().isEmpty());
    // The unsaved order-by and criterion entries are gone after reopening.
    EXPECT_EQ(Ui().lvwSelectImport->topLevelItemCount(), 0);
}

TEST_F(ImportRulesTest, LeavingAsksOnlyForTrackedChangesAndARefusedSaveKeepsTheRulesOpen)
{
    Open();
    OpenRules(QStringLiteral("Pupils Import"));
    // The box is not tracked: leaving does not ask.
    Ui().chkDeleteAll->setChecked(true);
    // Leaving succeeds with no box shown, and the tick is lost unsaved.
    EXPECT_TRUE(Leave());
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_TRUE(Rows(kLink, QStringLiteral("SELECT * FROM dltable")).isEmpty());

    Open();
    OpenRules(QStringLiteral("Pupils Import"));
    // A tracked change onto the line that the save refuses.
    Ui().cboAddRecords->setCurrentIndex(0);
    // Yes answers Save Data; the refused save then shows Missing Data, so leaving fails.
    scripted.queueAnswer(MsgBoxResult::Yes);
    EXPECT_FALSE(Leave());
    ASSERT_EQ(scripted.boxes().size(), 2u);
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Save Data"));
    EXPECT_EQ(scripted.boxes()[1].title, QStringLiteral("Missing Data"));
    scripted.clear();
    // The rules stay open after the refused save.
    EXPECT_TRUE(RulesOpen());
    EXPECT_TRUE(Rows(kLink, QStringLiteral("SELECT * FROM dltable")).isEmpty());
    scripted.queueAnswer(MsgBoxResult::No);
    // No discards the change, and leaving succeeds with nothing written.
    EXPECT_TRUE(Leave());
    EXPECT_TRUE(Rows(kLink, QStringLiteral("SELECT * FROM dltable")).isEmpty());
}

TEST_F(ImportRulesTest, WithoutImportFilesNothingCanBeOpened)
{
    // Removes every file, so the list is empty.
    Execute(kLink, QStringLiteral("DELETE FROM dlinkfile"));
    Open();
    EXPECT_EQ(Ui().lvwView->topLevelItemCount(), 0);
    // With no file, none of these menu items is on.
    EXPECT_FALSE(gblnMenuEdit || gblnMenuNew || gblnMenuDelete || gblnMenuSave);
    Command("EditRecord");
    Command("AddNewRecord");
    Command("DeleteRecord");
    // Commands issued while disabled do not start editing.
    EXPECT_FALSE(gblnEditMode);
    EXPECT_TRUE(Leave());
    EXPECT_TRUE(scripted.boxes().empty());
}

}  // namespace
