// The import file definition editor on the shipped link database: a new file's defaults and the
// seeding of its elements and record actions, start lines, its messages, the location dialog,
// the file type and delimiter, and the delete with the rows that belong to the file.
#include "definitions/CFileType.h"
#include "definitions/frmFileType.h"
#include "tests/definitions/FileDefinitionFixture.h"

#include "framework/values/CEnvironment.h"
#include "framework/values/Globals.h"

#include "platform/component/ErrorNumbers.h"

#include <QApplication>
#include <QTest>
#include <functional>

namespace {

using ui::MsgBoxResult;

// Rows as one text, readable in a failure's message.
std::string Joined(const QStringList& rows)
{
    return rows.join(u'\n').toStdString();
}
using definitions::CFileType;
// Every statement and query in these tests goes to the link database through this location.
constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;
// The dl_direct value that a file saved by this editor carries. A row with any other value is left
// out of the editor's list, as the list test shows with its 'Outgoing' row.
const QString kImport = QStringLiteral("4049114733198533");
// Key of the staging table the constructor adds. Each of its fields stores it in itableid, which
// makes them that table's fields.
const QString kPupilsId = QStringLiteral("00000000-0000-4000-8000-0000000000A1");

// The tests run against the shipped link database. Each one starts from the rows the constructor
// adds.
class FileTypeTest : public definitionstest::FileDefinitionTest<definitions::frmFileType> {
protected:
    // Runs before each test body, so every test sees PUPILS with its three fields. The table's
    // iorder of 2 is what a first save copies into dl_order.
    FileTypeTest()
    {
        // A staging table with three fields, stored out of their order.
        Execute(kLink, QStringLiteral("INSERT INTO imptable (itableid, tname, tdesc, iorder, txtname) "
                                      "VALUES ('%1', 'PUPILS', 'Pupil Records', 2, 'Pupils.csv')")
                           .arg(kPupilsId));
        // Columns per row: field key, iorder, name, description and data type. The rows go in with
        // iorder 3, 1, 2, so seeding must sort by iorder to give PUPILID, BORN, GRADE.
        const char* const fields[][5] = {{"F3", "3", "GRADE", "Grade", "4049000000040004"},
                                         {"F1", "1", "PUPILID", "Pupil id", "4049000000040001"},
                                         {"F2", "2", "BORN", "Birth date", "4049000000040002"}};
        // %4 appears twice, so fname and ename get the same name. Every field gets length 8 and
        // the RTF note that a seeded element copies into de_notes.
        for (const auto& f : fields)
            Execute(kLink, QStringLiteral("INSERT INTO impfield (ifieldid, itableid, iorder, fname, ename, if_length, "
                                          "if_dtype, edesc, notes) VALUES ('%1', '%2', %3, '%4', '%4', 8, '%5', '%6', "
                                          "'{\\rtf1 n}')")
                               .arg(QLatin1String(f[0]), kPupilsId, QLatin1String(f[1]), QLatin1String(f[2]),
                                    QLatin1String(f[4]), QLatin1String(f[3])));
    }

    // Adds and saves a file of the PUPILS table with the description and start line given.
    void AddPupilsFile(const QString& description, const QString& startLine = QStringLiteral("1"))
    {
        // AddNewRecord comes first because choosing the table only proposes values while a new
        // record is being added.
        Command("AddNewRecord");
        // Choosing the table proposes "Pupil Records Import" and a location. The next line
        // overwrites the proposed description.
        ChooseTable(QStringLiteral("Pupil Records"));
        Ui().txtInput_0->setText(description);
        Ui().txtInput_2->setText(startLine);
        // A saved record leaves the form browsing, so the helper can be called again straight away
        // for a second file.
        Command("SaveRecord");
    }
    // Expected locations are built from whatever environment is installed in gobjEnvironment, so
    // they follow that folder rather than a fixed path.
    QString ImportFolder() const { return gobjEnvironment->FilesToImportFolder(); }
};

TEST_F(FileTypeTest, ANewFileStartsEmptyAndTheTableProposesDescriptionAndLocation)
{
    Open();
    Command("AddNewRecord");
    ASSERT_TRUE(Editing());
    // Entry 0 of the table box is an empty entry, which is why ChooseTable starts searching at
    // index 1.
    EXPECT_EQ(Ui().cboTable->currentIndex(), 0);
    EXPECT_EQ(Ui().cboTable->itemText(0), QString());
    EXPECT_EQ(Ui().txtInput_2->text(), QStringLiteral("1"));
    EXPECT_FALSE(Ui().chkAutoImport->isChecked());
    EXPECT_TRUE(Ui().chkAutoImport->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), Ui().cboTable);
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Adding NEW Solvan Import File"));

    ChooseTable(QStringLiteral("Pupil Records"));
    // The proposed description is the table's description plus " Import".
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("Pupil Records Import"));
    // The default file name keeps its letter case.
    EXPECT_EQ(Ui().txtInput_1->text(), ImportFolder() + QStringLiteral("/Pupils.csv"));

    // What the user typed stays when another table is chosen.
    Ui().txtInput_0->setText(QStringLiteral("Mine"));
    // Once the user has typed values, choosing another table replaces neither the description nor
    // the location.
    Ui().txtInput_1->setText(QStringLiteral("/data/Mine.TXT"));
    ChooseTable(QStringLiteral("Lookups File"));
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("Mine"));
    EXPECT_EQ(Ui().txtInput_1->text(), QStringLiteral("/data/Mine.TXT"));
    // No message box is raised anywhere in adding or choosing.
    EXPECT_TRUE(scripted.boxes().empty());
}

TEST_F(FileTypeTest, TheFirstSaveSeedsTheElementsAndRecordActionsOnce)
{
    Open();
    AddPupilsFile(QStringLiteral("Pupils"));
    ASSERT_TRUE(Browsing());
    EXPECT_TRUE(scripted.boxes().empty());
    const QString id = FileId(QStringLiteral("Pupils"));
    // FileId gives an empty text unless exactly one row has that description, so this also rules
    // out a duplicate save.
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dl_table, dl_order, dl_dbc, dl_autoei, dl_direct, dl_type, dl_delim, "
                                         "dl_start, dllocation, dl_object FROM dlinkfile"))), Joined(QStringList{QStringLiteral("PUPILS|2|TARN|False|%1|||1|%2/Pupils.csv|TABLE").arg(kImport, ImportFolder())}));

    const QString elements = QStringLiteral(
        "SELECT de_order, de_field, de_soform, de_table, de_length, de_desc, de_dtype, de_usage, de_value, de_vtype, "
        "de_code, de_format, de_notes, isuniqueid, isparentid, tparent, tpfield, islookup, typeid FROM dlelement "
        "WHERE de_fileid = '%1' ORDER BY de_order").arg(id);
    // Elements are numbered 1 to 3 in iorder. Each one copies its field's name, length,
    // description, data type and notes, and PUPILS goes into de_table.
    const QStringList seeded{
        QStringLiteral("1|PUPILID|9049161008182533|PUPILS|8|Pupil id|4049000000040001|4049114958627289||||"
                       "4049161008182533|{\\rtf1 n}|False|False|||False|"),
        QStringLiteral("2|BORN|9049161008182533|PUPILS|8|Birth date|4049000000040002|4049114958627289||||"
                       "4049161008182533|{\\rtf1 n}|False|False|||False|"),
        QStringLiteral("3|GRADE|9049161008182533|PUPILS|8|Grade|4049000000040004|4049114958627289||||"
                       "4049161008182533|{\\rtf1 n}|False|False|||False|")};
    EXPECT_EQ(Joined(Rows(kLink, elements)), Joined(seeded));
    const QString actions =
        QStringLiteral("SELECT delaction, findaction, addaction, updaction FROM dltable WHERE dt_fileid = '%1'").arg(id);
    // The first save also writes exactly one record-action row, holding S, C, A and U.
    EXPECT_EQ(Joined(Rows(kLink, actions)), Joined(QStringList{QStringLiteral("S|C|A|U")}));
    // Seeding writes no import rule.
    EXPECT_TRUE(Rows(kLink, QStringLiteral("SELECT * FROM dlimport")).isEmpty());
    // Keys of the seeded rows are all different.
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT DISTINCT de_recid FROM dlelement")).size(), 3);

    // Saving it again as an edit seeds nothing, keeps table and key, and takes the order anew.
    Execute(kLink, QStringLiteral("UPDATE imptable SET iorder = 7 WHERE tname = 'PUPILS'"));
    Open();
    Select(QStringLiteral("Pupils"));
    Command("EditRecord");
    ASSERT_TRUE(Editing());
    // While editing, the table can't be changed, and focus starts on the description.
    EXPECT_FALSE(Ui().cboTable->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_0);
    Ui().txtInput_0->setText(QStringLiteral("Pupils again"));
    Command("SaveRecord");
    ASSERT_TRUE(Browsing());
    // The key is unchanged, the order is now 7, and the description change is saved. There is
    // still exactly one file row.
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dl_fileid, dl_table, dl_order FROM dlinkfile"))), Joined(QStringList{id + QStringLiteral("|PUPILS|7")}));
    // The edit adds or changes no elements and no second action row.
    EXPECT_EQ(Joined(Rows(kLink, elements)), Joined(seeded));
    EXPECT_EQ(Rows(kLink, actions).size(), 1);
}

// A date field left without a length (its staging column holds a date whatever the length) seeds
// an element of the eight digits mmddyyyy, not one of length 0 that takes no character of a
// fixed-width line; every other field, and a date with a length of its own, keeps its length.
TEST_F(FileTypeTest, ADateFieldWithoutALengthSeedsTheLengthOfADatesDigits)
{
    // Every shipped field now has length 0. The two added fields share BORN's data type; LEFT has
    // a length of 10 and SEEN has NULL.
    Execute(kLink, QStringLiteral("UPDATE impfield SET if_length = 0"));
    Execute(kLink, QStringLiteral("INSERT INTO impfield (ifieldid, itableid, iorder, fname, ename, if_length, if_dtype, "
                                  "edesc) VALUES ('F4', '%1', 4, 'LEFT', 'LEFT', 10, '4049000000040002', 'Left on'), "
                                  "('F5', '%1', 5, 'SEEN', 'SEEN', NULL, '4049000000040002', 'Seen on')")
                       .arg(kPupilsId));
    Open();
    AddPupilsFile(QStringLiteral("Pupils"));
    ASSERT_TRUE(Browsing());
    // BORN (0) and SEEN (NULL) become 8, LEFT keeps 10, and PUPILID and GRADE, whose data types
    // differ, stay 0.
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT de_field, de_length FROM dlelement WHERE de_fileid = '%1' "
                                                "ORDER BY de_order")
                                     .arg(FileId(QStringLiteral("Pupils"))))),
              Joined(QStringList{"PUPILID|0", "BORN|8", "GRADE|0", "LEFT|10", "SEEN|8"}));
}

TEST_F(FileTypeTest, ATableWithoutFieldsOrCatalogueRowGivesAFileWithoutElements)
{
    // A table that has no fields at all.
    Execute(kLink, QStringLiteral("INSERT INTO imptable (itableid, tname, tdesc, iorder, txtname) "
                                  "VALUES ('00000000-0000-4000-8000-0000000000B1', 'EMPTY', 'No Fields', 3, 'e.csv')"));
    Open();
    Command("AddNewRecord");
    ChooseTable(QStringLiteral("No Fields"));
    Command("SaveRecord");
    ASSERT_TRUE(Browsing());
    EXPECT_TRUE(Rows(kLink, QStringLiteral("SELECT * FROM dlelement")).isEmpty());
    // Even without elements, the save writes one action row with its add action.
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT addaction FROM dltable"))), Joined(QStringList{QStringLiteral("A")}));
    EXPECT_TRUE(scripted.boxes().empty());
}

TEST_F(FileTypeTest, ElementsAndActionsFollowOnlyAWrittenFileAndOneFailingLeavesTheOther)
{
    Open();
    // From here until the test ends, statements go through the fake, as the refusals below show.
    const definitionstest::WatchedDatabase watched;
    adodb::testing::FakeProvider* const fake = watched.fake.get();
    // Only the first insert into dlinkfile is refused: the second save below does write the file.
    fake->FailStatement(QStringLiteral("INSERT INTO \"dlinkfile\""), com::errors::IntegrityViolation,
                        QStringLiteral("refused"), 1);
    AddPupilsFile(QStringLiteral("Pupils"));
    // The refused insert shows up as one recorded failure from SaveRecord, and the form stays in
    // editing.
    ASSERT_EQ(trap.failures().size(), 1u);
    EXPECT_EQ(trap.failures()[0].procedure, QStringLiteral("SaveRecord"));
    EXPECT_TRUE(Editing());
    // With the file row refused, neither elements nor actions are written.
    for (const char* table : {"dlinkfile", "dlelement", "dltable"})
        EXPECT_TRUE(Rows(kLink, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))).isEmpty()) << table;

    // Saved again, the file is written and seeded once; elements that cannot be written leave
    // the record actions to be written all the same.
    fake->FailStatement(QStringLiteral("INSERT INTO \"dlelement\""), com::errors::IntegrityViolation,
                        QStringLiteral("refused"), 1);
    // This save writes the file, but its first element insert is refused.
    Command("SaveRecord");
    EXPECT_TRUE(Browsing());
    ASSERT_EQ(trap.failures().size(), 2u);
    // The element failure is reported from CopyTableElements in CFileType, not from SaveRecord,
    // and the save still ends in browsing.
    EXPECT_EQ(trap.failures()[1].procedure, QStringLiteral("CopyTableElements"));
    EXPECT_EQ(trap.failures()[1].className, QStringLiteral("CFileType"));
    const QString id = FileId(QStringLiteral("Pupils"));
    ASSERT_FALSE(id.isEmpty());
    // No element is written at all after the refusal.
    EXPECT_TRUE(Rows(kLink, QStringLiteral("SELECT * FROM dlelement")).isEmpty());
    // The action row is written anyway, for the new file's key.
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dt_fileid FROM dltable"))), id.toStdString());
}

TEST(FileTypeStartLine, TextsBecomeWholeLinesFromOneAndTooLargeOnesAreRefused)
{
    // Halves round to the even line: 2.5 gives 2 and 3.5 gives 4. Empty, non-numeric, zero,
    // negative and part-numeric texts ("12abc") give 1. After rounding, a value above 32767 or
    // below the int16 range gives no value: -40000 is refused, while -5 gives 1.
    const std::pair<const char*, std::optional<std::int16_t>> cases[] = {
        {"", 1},       {"0", 1},        {"abc", 1},           {"-5", 1},          {"2.5", 2},
        {"3.5", 4},    {" 7 ", 7},      {"1.49", 1},          {"32767", 32767},   {"32767.4", 32767},
        {"32768", {}}, {"1e9", {}},     {"-40000", {}},       {"12abc", 1}};
    for (const auto& [text, line] : cases)
        EXPECT_EQ(CFileType::StartLine(QLatin1String(text)), line) << text;
}

TEST_F(FileTypeTest, StartLinesAreStoredRoundedAndShownAsOneWhenNone)
{
    Open();
    AddPupilsFile(QStringLiteral("Half"), QStringLiteral("2.5"));
    AddPupilsFile(QStringLiteral("Letters"), QStringLiteral("abc"));
    // "2.5" is stored as 2 and "abc" as 1.
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dl_desc, dl_start FROM dlinkfile ORDER BY dl_desc"))), Joined((QStringList{QStringLiteral("Half|2"), QStringLiteral("Letters|1")})));

    // A line beyond the integer's range is refused before anything is written.
    Command("AddNewRecord");
    ChooseTable(QStringLiteral("Pupil Records"));
    Ui().txtInput_2->setText(QStringLiteral("40000"));
    Command("SaveRecord");
    // 40000 doesn't fit, so the save stops with this message.
    ExpectBox(QStringLiteral("Invalid data"), QStringLiteral("Please enter a Start Line from 1 to 32767."));
    EXPECT_TRUE(Editing());
    EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_2);
    // Nothing is written for the refused record; only the two earlier files remain.
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT dl_desc FROM dlinkfile")).size(), 2);
    Command("CancelChanges");  // answered with its default, No
    // Clears the cancel prompt so later box checks see only new messages.
    scripted.clear();

    // A stored 0 shows as 1.
    Execute(kLink, QStringLiteral("UPDATE dlinkfile SET dl_start = 0"));
    Open();
    Select(QStringLiteral("Half"));
    Command("EditRecord");
    // The stored 0 is shown as 1 when the record is edited.
    EXPECT_EQ(Ui().txtInput_2->text(), QStringLiteral("1"));
}

TEST_F(FileTypeTest, MissingTableOrDescriptionIsRefusedWithItsMessage)
{
    Open();
    Command("AddNewRecord");
    // The table is checked before the description, so an empty record reports the table first.
    Command("SaveRecord");
    ExpectBox(QStringLiteral("Missing Data"), QStringLiteral("Please select Table."));
    EXPECT_EQ(QApplication::focusWidget(), Ui().cboTable);
    ChooseTable(QStringLiteral("Pupil Records"));
    // A description of spaces alone counts as missing.
    Ui().txtInput_0->setText(QStringLiteral("   "));
    Command("SaveRecord");
    ExpectBox(QStringLiteral("Missing Data"), QStringLiteral("Please enter File Description."));
    EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_0);
    EXPECT_TRUE(Editing());
    // Neither refused save writes a row.
    EXPECT_TRUE(Rows(kLink, QStringLiteral("SELECT * FROM dlinkfile")).isEmpty());
}

TEST_F(FileTypeTest, TheListHoldsImportFilesOnlyAndARecordKeepsItsDelimiter)
{
    Open();
    Command("AddNewRecord");
    ChooseTable(QStringLiteral("Pupil Records"));
    // Picks the type and delimiter by their visible texts.
    Ui().cboFileType->setCurrentIndex(Ui().cboFileType->findText(QStringLiteral("Delimited")));
    Ui().cboDelimeter->setCurrentIndex(Ui().cboDelimeter->findText(QStringLiteral("Tab")));
    // Another file type empties the delimiter choice.
    Ui().cboFileType->setCurrentIndex(Ui().cboFileType->findText(QStringLiteral("Fixed Width (SDF)")));
    // Leaving Delimited resets the delimiter to its empty entry 0, so the values must be chosen
    // again before saving.
    EXPECT_EQ(Ui().cboDelimeter->currentIndex(), 0);
    Ui().cboFileType->setCurrentIndex(Ui().cboFileType->findText(QStringLiteral("Delimited")));
    Ui().cboDelimeter->setCurrentIndex(Ui().cboDelimeter->findText(QStringLiteral("Tab")));
    Command("SaveRecord");
    // The type and delimiter are stored as their keys, not their texts.
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dl_type, dl_delim FROM dlinkfile"))), Joined(QStringList{QStringLiteral("4049000000020002|4049000000030002")}));

    // A row with another dl_direct value, which must not appear in the list.
    Execute(kLink, QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc, dl_direct) "
                                  "VALUES ('1', 'Outgoing', '4049114712207705')"));
    Open();
    // The list's first column shows descriptions and its second shows locations, here for the
    // saved file only.
    EXPECT_EQ(ListColumn(0), QStringList{QStringLiteral("Pupil Records Import")});
    EXPECT_EQ(ListColumn(1), QStringList{ImportFolder() + QStringLiteral("/Pupils.csv")});
    Command("EditRecord");
    // Loading shows the stored table by its description, and the stored type and delimiter by
    // their texts.
    EXPECT_EQ(Ui().cboTable->currentText(), QStringLiteral("Pupil Records"));
    EXPECT_EQ(Ui().cboFileType->currentText(), QStringLiteral("Delimited"));
    EXPECT_EQ(Ui().cboDelimeter->currentText(), QStringLiteral("Tab"));
}

TEST_F(FileTypeTest, AProposalItsBoxCannotHoldWholeIsRefusedNeverCut)
{
    const QString longDescription = QStringLiteral("D").repeated(100);
    Execute(kLink, QStringLiteral("INSERT INTO imptable (itableid, tname, tdesc, iorder, txtname) "
                                  "VALUES ('00000000-0000-4000-8000-0000000000A2', 'LONGDESC', '%1', 3, 'Long.csv')")
                       .arg(longDescription));
    // Program folders whose proposed location ("<folder>/importfiles/Pupils.csv") is 4,096
    // characters long, the most the box holds, and one character longer.
    const QString fits = QStringLiteral("/") + QStringLiteral("f").repeated(4072);
    const QString tooDeep = fits + QLatin1Char('g');
    // Keeps the installed environment so it can be put back after each choice.
    const std::shared_ptr<CEnvironment> shipped = gobjEnvironment;
    // Installs an environment for the given folder only while the table is chosen. The proposal
    // uses that folder and every later step uses the shipped one.
    const auto chooseWithin = [&](const QString& programFolder, const QString& table) {
        gobjEnvironment = std::make_shared<CEnvironment>(programFolder);
        ChooseTable(table);
        gobjEnvironment = shipped;
    };
    Open();

    Command("AddNewRecord");
    chooseWithin(fits, QStringLiteral("Pupil Records"));
    EXPECT_EQ(Ui().txtInput_1->text(), fits + QStringLiteral("/importfiles/Pupils.csv"));
    // A location of exactly 4096 characters is proposed whole, with no message.
    EXPECT_EQ(Ui().txtInput_1->text().size(), 4096);
    EXPECT_TRUE(scripted.boxes().empty());
    // Leaves the new record so the next AddNewRecord starts fresh.
    CancelConfirmed();

    // The location refused: the user is told and picks another; the description still comes.
    Command("AddNewRecord");
    chooseWithin(tooDeep, QStringLiteral("Pupil Records"));
    ExpectBox(QStringLiteral("Import File Definition"), QStringLiteral("Invalid File Location."));
    // The location that is too long is left empty, not cut. The description is still proposed.
    EXPECT_EQ(Ui().txtInput_1->text(), QString());
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("Pupil Records Import"));
    const QString picked = dir.filePath(QStringLiteral("importfiles/Pupils.csv"));
    scripted.queueFileName(picked);
    // The dialog returns the queued name, which fills the location before the save.
    Ui().cmdLocation->click();
    Command("SaveRecord");
    ASSERT_TRUE(Browsing());
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dllocation FROM dlinkfile WHERE dl_table = 'PUPILS'"))),
              picked.toStdString());

    // The description refused: the user is asked for one; the location still comes.
    scripted.clear();
    Command("AddNewRecord");
    // The proposal from the 100-character description doesn't fit its box, so no description is
    // proposed and the user is asked for one.
    ChooseTable(longDescription);
    ExpectBox(QStringLiteral("Missing Data"), QStringLiteral("Please enter File Description."));
    EXPECT_EQ(Ui().txtInput_0->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_0);
    // The location is still proposed from the table's file name.
    EXPECT_EQ(Ui().txtInput_1->text(), ImportFolder() + QStringLiteral("/Long.csv"));
    Ui().txtInput_0->setText(QStringLiteral("Long Import"));
    Command("SaveRecord");
    ASSERT_TRUE(Browsing());
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dl_desc FROM dlinkfile WHERE dl_table = 'LONGDESC'"))),
              "Long Import");
}

TEST_F(FileTypeTest, LoadingARecordProposesNothing)
{
    Execute(kLink, QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_table, dl_desc, dl_direct, dllocation) "
                                  "VALUES ('1', 'PUPILS', 'Bare', '%1', '')").arg(kImport));
    Open();
    // Loading a record with an empty location doesn't trigger the table's proposal.
    Command("EditRecord");
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Ui().txtInput_1->text(), QString());
}

// A location longer than 254 characters, typed or picked with "...", is taken whole and saved
// whole.
TEST_F(FileTypeTest, ALongLocationIsTakenAndSavedWhole)
{
    // One folder name of 300 characters, so each location is longer than 254 characters.
    const QString deep = dir.filePath(QStringLiteral("incoming/") + QStringLiteral("d").repeated(300));
    const struct {
        const char* how;
        QString location;
        std::function<void(const QString&)> give;
    } cases[] = {
        {"typed", deep + QStringLiteral("/typed.csv"),
         [&](const QString& location) {
             Ui().txtInput_1->clear();
             // Types the location one character at a time, as a user would, instead of setting it
             // directly.
             QTest::keyClicks(Ui().txtInput_1, location);
         }},
        {"picked", deep + QStringLiteral("/picked.csv"),
         [&](const QString& location) {
             // The click takes the queued name as the dialog's answer.
             scripted.queueFileName(location);
             Ui().cmdLocation->click();
         }},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Clearing each round keeps one case's boxes and requests from the other's checks.
        scripted.clear();
        Command("AddNewRecord");
        ChooseTable(QStringLiteral("Pupil Records"));
        Ui().txtInput_0->setText(QStringLiteral("Pupils ") + QLatin1String(c.how));
        c.give(c.location);
        EXPECT_TRUE(scripted.boxes().empty());
        // The location is taken whole, with no message.
        EXPECT_EQ(Ui().txtInput_1->text(), c.location);
        Command("SaveRecord");
        ASSERT_TRUE(Browsing());
        EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dllocation FROM dlinkfile WHERE dl_desc = 'Pupils %1'")
                                         .arg(QLatin1String(c.how)))),
                  c.location.toStdString());
    }
}

TEST_F(FileTypeTest, TheLocationDialogKeepsCaseAndRefusesTheDatabases)
{
    Open();
    Command("AddNewRecord");
    // The location button is on the settings tab.
    Ui().SSTab1->setCurrentWidget(Ui().tabSettings);
    QTest::mouseClick(Ui().cmdLocation, Qt::LeftButton);
    // Without a table there is no proposal to start from, so the message appears and no dialog
    // opens.
    ExpectBox(QStringLiteral("Missing Data"), QStringLiteral("Please select Table."));
    EXPECT_TRUE(scripted.fileRequests().empty());

    ChooseTable(QStringLiteral("Pupil Records"));
    const QString proposed = Ui().txtInput_1->text();
    // Cancelled: the location stays, without a message.
    Ui().cmdLocation->click();
    ASSERT_EQ(scripted.fileRequests().size(), 1u);
    EXPECT_EQ(scripted.fileRequests()[0].caption, QStringLiteral("Select Import File Location"));
    // The dialog starts at the current proposal. It doesn't ask about overwriting, since the file
    // is only read.
    EXPECT_EQ(scripted.fileRequests()[0].directory, ImportFolder() + QStringLiteral("/Pupils.csv"));
    EXPECT_FALSE(scripted.fileRequests()[0].confirmOverwrite);
    EXPECT_EQ(Ui().txtInput_1->text(), proposed);
    EXPECT_TRUE(scripted.boxes().empty());

    const QString chosen = dir.filePath(QStringLiteral("Incoming/Pupils.TXT"));
    scripted.queueFileName(chosen);
    Ui().cmdLocation->click();
    // The chosen path is taken as it is, with its letter case kept.
    EXPECT_EQ(Ui().txtInput_1->text(), chosen);

    const QString tarn = mdlMainFunc::GetDL(mdlMainFunc::DataLocation::StagingDatabase);
    const QString slink = mdlMainFunc::GetDL(kLink);
    // Each of these, including one written with "..", is refused with the same message and leaves
    // the earlier choice in place.
    for (const QString& database : {slink, tarn + QStringLiteral("-wal"), tarn + QStringLiteral("-journal"),
                                    dir.filePath(QStringLiteral("data/tarn/../slink/slink.dbc-shm"))}) {
        scripted.clear();
        scripted.queueFileName(database);
        Ui().cmdLocation->click();
        ExpectBox(QStringLiteral("Import File Definition"), QStringLiteral("Invalid File Location."));
        EXPECT_EQ(Ui().txtInput_1->text(), chosen) << database.toStdString();
    }
    // A path longer than the box holds (longer than any path the system opens) is refused too,
    // never cut.
    scripted.clear();
    // "/data/" (6) plus 4087 letters plus ".csv" (4) is 4097 characters, one more than the box
    // holds.
    scripted.queueFileName(QStringLiteral("/data/") + QStringLiteral("d").repeated(4087) + QStringLiteral(".csv"));
    Ui().cmdLocation->click();
    ExpectBox(QStringLiteral("Import File Definition"), QStringLiteral("Invalid File Location."));
    EXPECT_EQ(Ui().txtInput_1->text(), chosen);
    // Another file beside a database is a location like any other.
    scripted.queueFileName(tarn + QStringLiteral(".csv"));
    Ui().cmdLocation->click();
    EXPECT_EQ(Ui().txtInput_1->text(), tarn + QStringLiteral(".csv"));
}

TEST_F(FileTypeTest, DeleteRemovesTheFileWithItsActionsAndElementsAndLeavesItsRules)
{
    Open();
    AddPupilsFile(QStringLiteral("Gone"));
    AddPupilsFile(QStringLiteral("Kept"));
    const QString gone = FileId(QStringLiteral("Gone"));
    // The action row of the file to be deleted. The rule added below hangs from it.
    const QString actionId = Rows(kLink, QStringLiteral("SELECT dt_recid FROM dltable WHERE dt_fileid = '%1'").arg(gone))[0];
    // An import rule with one record selection under it. The delete below leaves both.
    Execute(kLink, QStringLiteral("INSERT INTO dlimport (dlimportid, dltableid, uidfield, orderby) "
                                  "VALUES ('77', '%1', '', 'GRADE')").arg(actionId));
    Execute(kLink, QStringLiteral("INSERT INTO imprecsel (dlimportid, imprecsid, fieldid, fldvalue, fldoperat) "
                                  "VALUES ('77', '78', '', '10', '')"));
    Open();
    Select(QStringLiteral("Gone"));
    // Answers the delete prompt with Yes.
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("DeleteRecord");
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Delete Solvan Import File"));
    // The prompt opens with the usual question and ends with a warning about the file's tables and
    // elements.
    EXPECT_TRUE(scripted.boxes()[0].prompt.startsWith(QStringLiteral("Are you sure you want to delete this record?")));
    EXPECT_TRUE(scripted.boxes()[0].prompt.endsWith(
        QStringLiteral("\r\n\r\nWARNING: All Tables and Elements for this file will be deleted too.")));
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dl_desc FROM dlinkfile"))), Joined(QStringList{QStringLiteral("Kept")}));
    const QString kept = FileId(QStringLiteral("Kept"));
    // Only the kept file's elements and actions remain.
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT DISTINCT de_fileid FROM dlelement"))), Joined(QStringList{kept}));
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dt_fileid FROM dltable"))), Joined(QStringList{kept}));
    // The import rule and its selection survive, though the action they belonged to is gone.
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dlimportid FROM dlimport"))), Joined(QStringList{QStringLiteral("77")}));
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT imprecsid FROM imprecsel"))), Joined(QStringList{QStringLiteral("78")}));
    EXPECT_EQ(ListColumn(0), QStringList{QStringLiteral("Kept")});
}

TEST_F(FileTypeTest, AFailedDeleteOfTheElementsKeepsTheFileAndItsActionsToo)
{
    Open();
    AddPupilsFile(QStringLiteral("Pupils"));
    const definitionstest::WatchedDatabase watched;
    adodb::testing::FakeProvider* const fake = watched.fake.get();
    // Every delete from dlelement is refused here.
    fake->FailStatement(QStringLiteral("DELETE FROM dlelement"), com::errors::IntegrityViolation, QStringLiteral("refused"));
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("DeleteRecord");
    ASSERT_EQ(trap.failures().size(), 1u);
    EXPECT_EQ(trap.failures()[0].procedure, QStringLiteral("DeleteRecord"));
    // The deletes run in one transaction, and the refusal rolls it back.
    EXPECT_EQ(fake->TransactionLog(), (QStringList{"BEGIN", "ROLLBACK"}));
    // After the rollback, the file, its one action and its three elements are all still there.
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT * FROM dlinkfile")).size(), 1);
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT * FROM dltable")).size(), 1);
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT * FROM dlelement")).size(), 3);
    // The list still shows the file.
    EXPECT_EQ(ListColumn(0), QStringList{QStringLiteral("Pupils")});
}

}  // namespace
