// The parent-key and lookup checkers over staging tables made by each test.
#include "dataaccess/IcDataAccess.h"
#include "engine/import/CFKValidation.h"
#include "engine/import/CLookupValidation.h"
#include "framework/values/Globals.h"
#include "platform/adodb/recordset/Recordset.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/HostileValues.h"

#include <gtest/gtest.h>
#include <optional>

namespace enginetest {
namespace {

using engine::CFKValidation;
using engine::CLookupValidation;

// Each test gets fresh staging tables. Students has three rows, one with a quote in its key and
// one with a Null key. Schools stays empty. Terms is keyed by a date, one of them Null. Rooms is
// keyed by a whole number and fees by a number with two decimals.
class ParentKeyTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ExecuteStaging(QStringLiteral("CREATE TABLE students (REFID C(38) NOT NULL PRIMARY KEY, stud_id C(10))"));
        ExecuteStaging(QStringLiteral("CREATE TABLE schools (REFID C(38) NOT NULL PRIMARY KEY, sch_code C(8))"));
        // The doubled quote stores O'Neil, and row 3 leaves stud_id Null, which the empty-value
        // cases below match against.
        ExecuteStaging(QStringLiteral("INSERT INTO students VALUES ('1', 'S1'), ('2', 'O''Neil'), ('3', NULL)"));
        ExecuteStaging(QStringLiteral("CREATE TABLE terms (REFID C(38) NOT NULL PRIMARY KEY, t_start D)"));
        // The date is stored as 2001-03-04. The cases below expect it to be found from 03/04/2001,
        // month first, but not from 04/03/2001 or from this stored text.
        ExecuteStaging(QStringLiteral("INSERT INTO terms VALUES ('1', '2001-03-04'), ('2', NULL)"));
        ExecuteStaging(QStringLiteral("CREATE TABLE rooms (REFID C(38) NOT NULL PRIMARY KEY, r_no N(10,0))"));
        ExecuteStaging(QStringLiteral("INSERT INTO rooms VALUES ('1', 40)"));
        ExecuteStaging(QStringLiteral("CREATE TABLE fees (REFID C(38) NOT NULL PRIMARY KEY, f_rate N(10,2))"));
        ExecuteStaging(QStringLiteral("INSERT INTO fees VALUES ('1', 1.5)"));
    }
};

// Registration folds the table name to upper case and trims its blanks. A second AddFK for the
// same table adds nothing and keeps the first key column. Tables() lists names in the order they
// were first registered.
TEST_F(ParentKeyTest, TableIsRegisteredOnceWhateverItsSpelling)
{
    CFKValidation fk;
    fk.AddFK(QStringLiteral("STUDENTS"), QStringLiteral("STUD_ID"));
    fk.AddFK(QStringLiteral("  students "), QStringLiteral("REFID"));  // the second key column is ignored
    fk.AddFK(QStringLiteral("schools"), QStringLiteral("SCH_CODE"));
    EXPECT_EQ(fk.Tables(), (std::vector<QString>{"STUDENTS", "SCHOOLS"}));
    EXPECT_TRUE(fk.ParentExists(QStringLiteral("students"), QStringLiteral("S1")));
    // Refid '1' exists, but refid is not the registered key column, so this check must miss.
    EXPECT_FALSE(fk.ParentExists(QStringLiteral("students"), QStringLiteral("1"))) << "still keyed by stud_id";
    EXPECT_TRUE(trap.failures().empty());
}

// A parent's key is compared as its column holds it, as an id is: a text as the record-set filter
// compares it, a date by its date, a number by its value, an empty value by what is stored for it
// (Null for a date).
TEST_F(ParentKeyTest, ValuesCompareAsTheKeyColumnHoldsThem)
{
    CFKValidation fk;
    fk.AddFK(QStringLiteral("STUDENTS"), QStringLiteral("STUD_ID"));
    fk.AddFK(QStringLiteral("SCHOOLS"), QStringLiteral("SCH_CODE"));
    fk.AddFK(QStringLiteral("TERMS"), QStringLiteral("T_START"));
    fk.AddFK(QStringLiteral("ROOMS"), QStringLiteral("R_NO"));
    // Text keys match in any letter case and with trailing blanks, but not with leading ones.
    // Dates are read month first, so 3/4/2001 and 03/04/2001 both find 2001-03-04. Numbers match
    // by value, so 040 and 40.0 find 40 but forty finds nothing. An empty text finds the Null date
    // but not the Null text key.
    const struct {
        const char* name;
        const char* table;
        const char* value;
        bool exists;
    } cases[] = {
        {"present", "STUDENTS", "S1", true},
        {"other letter case", "students", "s1", true},
        {"trailing blanks", "STUDENTS", "S1   ", true},
        {"leading blank", "STUDENTS", " S1", false},
        {"quote is an ordinary character", "STUDENTS", "O'Neil", true},
        {"quote alone", "STUDENTS", "'", false},
        {"absent", "STUDENTS", "S9", false},
        {"empty value against a Null key", "STUDENTS", "", false},
        {"empty parent table", "SCHOOLS", "S1", false},
        {"a date as the file writes it", "TERMS", "03/04/2001", true},
        {"a date without leading zeros", "TERMS", "3/4/2001", true},
        {"day and month the other way", "TERMS", "04/03/2001", false},
        {"the stored date's text", "TERMS", "2001-03-04", false},
        {"an empty date against a Null key", "TERMS", "", true},
        {"a number", "ROOMS", "40", true},
        {"leading zeros", "ROOMS", "040", true},
        {"a point and a zero", "ROOMS", "40.0", true},
        {"another number", "ROOMS", "41", false},
        {"a word", "ROOMS", "forty", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fk.ParentExists(QString::fromUtf8(c.table), QString::fromUtf8(c.value)), c.exists) << c.name;
    // None of the misses counts as a failure, not even a word against a number column or a check
    // against the empty schools table.
    EXPECT_TRUE(trap.failures().empty());
}

// ValueKey turns an element's format into the key used to read values for that table. With the
// format 9999.99 the value keeps two decimals, so 1.50 finds the stored 1.5 and 1.51 does not.
TEST_F(ParentKeyTest, AValueIsReadAsItsElementReadsIt)
{
    CFKValidation fk;
    fk.AddFK(QStringLiteral("FEES"), QStringLiteral("F_RATE"));
    // With decimals in its element's format, a number keeps them.
    const std::optional<engine::IdPartKey> decimals =
        fk.ValueKey(QStringLiteral("fees"), {QStringLiteral("9999.99"), {}, {}});
    // Stops the test before the optional is dereferenced if no key was made.
    ASSERT_TRUE(decimals.has_value());
    EXPECT_TRUE(fk.ParentExists(QStringLiteral("FEES"), QStringLiteral("1.50"), *decimals));
    EXPECT_FALSE(fk.ParentExists(QStringLiteral("FEES"), QStringLiteral("1.51"), *decimals));
    // An unregistered table yields no key, and the check after it shows that no failure is
    // recorded for that either.
    EXPECT_FALSE(fk.ValueKey(QStringLiteral("TEACHERS"), {}).has_value()) << "not registered";
    EXPECT_TRUE(trap.failures().empty());
}

// An unknown table or column, including one whose name carries SQL, is refused at registration
// with exactly one failure. Every later ParentExists on that table then returns false and reports
// ObjectNotSet.
TEST_F(ParentKeyTest, NamesTheCatalogLacksNeverReachSqlAndLeaveNoData)
{
    const struct {
        const char* name;
        const char* table;
        const char* column;
        std::int32_t number;
    } cases[] = {
        {"missing table", "TEACHERS", "T_ID", com::errors::NoSuchTable},
        {"missing column", "STUDENTS", "T_ID", com::errors::ItemNotFound},
        {"SQL in the table name", "students; DROP TABLE students", "STUD_ID", com::errors::NoSuchTable},
        {"SQL in the column name", "STUDENTS", "stud_id FROM students --", com::errors::ItemNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The trap is shared by all loop passes, so failures are counted relative to the number
        // before this pass.
        const std::size_t before = trap.failures().size();
        CFKValidation fk;
        fk.AddFK(QString::fromUtf8(c.table), QString::fromUtf8(c.column));
        ASSERT_EQ(trap.failures().size(), before + 1);
        EXPECT_EQ(trap.failures().back().number, c.number);
        EXPECT_FALSE(fk.ParentExists(QString::fromUtf8(c.table), QStringLiteral("S1")));
        ASSERT_EQ(trap.failures().size(), before + 2) << "every later check is reported";
        EXPECT_EQ(trap.failures().back().number, com::errors::ObjectNotSet);
    }
    // The students rows are unchanged after the names carrying SQL, so neither name ran as a
    // statement. The Null stud_id reads back as an empty text.
    EXPECT_EQ(Rows(*QueryStaging(QStringLiteral("SELECT stud_id FROM students ORDER BY refid")), {"stud_id"}),
              (QStringList{"S1", "O'Neil", ""}));
    // The first recorded failure comes from registration and the second from the check that
    // followed it.
    EXPECT_EQ(Procedures(trap).first(), QStringLiteral("CFKValidation.AddFK"));
    EXPECT_EQ(Procedures(trap)[1], QStringLiteral("CFKValidation.ParentExists"));
}

// Checking a table that was never registered returns false and records a single ItemNotFound.
TEST_F(ParentKeyTest, UnregisteredTableIsReported)
{
    CFKValidation fk;
    EXPECT_FALSE(fk.ParentExists(QStringLiteral("STUDENTS"), QStringLiteral("S1")));
    ASSERT_EQ(trap.failures().size(), 1u);
    EXPECT_EQ(trap.failures()[0].number, com::errors::ItemNotFound);
}

// Parent keys are read once, when AddFK runs, so the row inserted afterwards is not seen.
// Registration must follow every staging write the check depends on.
TEST_F(ParentKeyTest, RowsAddedAfterRegistrationAreNotSeen)
{
    CFKValidation fk;
    fk.AddFK(QStringLiteral("STUDENTS"), QStringLiteral("STUD_ID"));
    ExecuteStaging(QStringLiteral("INSERT INTO students VALUES ('4', 'S4')"));
    EXPECT_FALSE(fk.ParentExists(QStringLiteral("STUDENTS"), QStringLiteral("S4")));
}

// The lookups table is made only when a test calls CreateLookups, so a test can run without it.
class LookupTest : public EngineFixture {
protected:
    void CreateLookups()
    {
        // The stored codes include '09' with its leading zero, O'B with a quote, and ' W' with a
        // stored leading blank.
        ExecuteStaging(QStringLiteral("CREATE TABLE lookups (REFID C(38) NOT NULL PRIMARY KEY, e_type C(20), "
                                      "e_code C(150), e_label C(50), e_statecode C(10), e_sequence N(5,0))"));
        ExecuteStaging(QStringLiteral("INSERT INTO lookups (refid, e_type, e_code) VALUES "
                                      "('1', 'GRADE', '09'), ('2', 'GRADE', 'K'), ('3', 'RACE', 'O''B'), "
                                      "('4', 'RACE', ' W')"));
    }
};

TEST_F(LookupTest, CodesAreFoundUnderTheirType)
{
    CreateLookups();
    const CLookupValidation lookup;
    // The type is trimmed and matched in any case. The code is matched in any case, trailing
    // blanks are ignored, and leading blanks count. A blank type passes when not required and
    // fails when required, without the table being read.
    const struct {
        const char* name;
        const char* type;
        const char* code;
        bool required;
        bool exists;
    } cases[] = {
        {"present", "GRADE", "09", true, true},
        {"type in lower case", "grade", "09", true, true},
        {"type with blanks around it", " GRADE ", "K", false, true},
        {"code of another type", "RACE", "09", true, false},
        {"code in lower case", "GRADE", "k", true, true},
        {"trailing blank", "GRADE", "K ", true, true},
        {"leading blank not stored", "GRADE", " K", true, false},
        {"leading blank stored", "RACE", " W", true, true},
        {"stored leading blank not given", "RACE", "W", true, false},
        {"quote", "RACE", "O'B", true, true},
        {"absent", "GRADE", "12", false, false},
        {"blank type, optional", "  ", "anything", false, true},
        {"blank type, required", "", "anything", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookup.LookupCodeExists(QString::fromUtf8(c.type), QString::fromUtf8(c.code), c.required), c.exists)
            << c.name;
    // No case records a failure, misses and the blank required type included.
    EXPECT_TRUE(trap.failures().empty());
}

// A code list whose code column holds numbers compares codes as numbers, as a filter on that
// column does: "09" finds the stored 9.
TEST_F(LookupTest, CodesOfANumberColumnAreFoundByTheirValue)
{
    ExecuteStaging(
        QStringLiteral("CREATE TABLE lookups (REFID C(38) NOT NULL PRIMARY KEY, e_type C(20), e_code N(5,0))"));
    ExecuteStaging(
        QStringLiteral("INSERT INTO lookups VALUES ('1', 'GRADE', 9), ('2', 'GRADE', 120), ('3', 'RACE', 7)"));
    const CLookupValidation lookup;
    // Codes are matched as numbers here. 9, 09 and 9.0 find 9, and 0120 finds 120. 90 misses, and
    // so does 7 under GRADE, while 07 finds RACE's 7. A word or an empty code finds nothing.
    const struct {
        const char* type;
        const char* code;
        bool exists;
    } cases[] = {
        {"GRADE", "9", true},     {"GRADE", "09", true},  {"GRADE", "9.0", true}, {"GRADE", "0120", true},
        {"grade", "009", true},   {"GRADE", "90", false}, {"GRADE", "7", false},  {"RACE", "07", true},
        {"GRADE", "nine", false}, {"GRADE", "", false},   {"RACE", "9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookup.LookupCodeExists(QString::fromUtf8(c.type), QString::fromUtf8(c.code), true), c.exists)
            << c.type << " " << c.code;
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(LookupTest, WithoutTheCodeListEveryTypedCheckIsReported)
{
    const CLookupValidation lookup;  // no lookups table
    // Building the checker without a lookups table records exactly one failure, from its
    // initialisation.
    ASSERT_EQ(Procedures(trap), QStringList{"CLookupValidation.Class_Initialize"});
    EXPECT_FALSE(lookup.LookupCodeExists(QStringLiteral("GRADE"), QStringLiteral("09"), false));
    EXPECT_TRUE(lookup.LookupCodeExists(QString(), QStringLiteral("09"), false)) << "a blank type needs no list";
    // Two failures are recorded: the constructor's, and the one from the GRADE check. The blank
    // type adds none.
    ASSERT_EQ(trap.failures().size(), 2u);
    EXPECT_EQ(trap.failures()[1].number, com::errors::ObjectNotSet);
    EXPECT_EQ(trap.failures()[1].procedure, QStringLiteral("LookupCodeExists"));
}

// Codes and parent keys are matched through in-memory indexes, never through a statement or a
// filter text: a hostile value finds its own row under its own type, and no other.
TEST_F(LookupTest, HostileCodesAndParentKeysAreFoundAsThemselvesOnly)
{
    CreateLookups();
    ExecuteStaging(QStringLiteral("CREATE TABLE parents (REFID C(38) NOT NULL PRIMARY KEY, p_key C(30))"));
    // The select asks for refid = 'zz', which matches no row. It yields an empty record set with
    // the table's columns, to which rows are then added.
    const auto addRows = [&](const QString& table, const QString& column, const QString& typeColumn) {
        const QString staging = StagingDatabase();
        const adodb::RecordsetPtr rows =
            gobjDataAccess->SelectRecord(staging, QString(), table, QStringLiteral("*"), QStringLiteral("refid"),
                                         QStringLiteral("zz"), QStringLiteral("="), adodb::DataTypeEnum::Char, false);
        // Refids start at 101, clear of '1' to '4' already in lookups.
        int refid = 100;
        for (const testsupport::HostileValue& hostile : testsupport::HostileValues()) {
            rows->AddNew();
            rows->Fields()[QStringLiteral("refid")].SetValue(QString::number(++refid));
            rows->Fields()[column].SetValue(hostile.value);
            // Parents has no type column, so an empty typeColumn skips setting one.
            if (!typeColumn.isEmpty())
                rows->Fields()[typeColumn].SetValue(QStringLiteral("HOSTILE"));
            rows->Update();
        }
        // All added rows are written in one call after the loop. A refusal fails the test here,
        // before any check runs.
        ASSERT_TRUE(gobjDataAccess->UpdateRecordSet(staging, QString(), rows));
    };
    addRows(QStringLiteral("lookups"), QStringLiteral("e_code"), QStringLiteral("e_type"));
    addRows(QStringLiteral("parents"), QStringLiteral("p_key"), QString());

    // Both checkers are built after the hostile rows exist. For fk this order is required, since
    // rows added after registration are not seen.
    const CLookupValidation lookup;
    CFKValidation fk;
    fk.AddFK(QStringLiteral("PARENTS"), QStringLiteral("P_KEY"));
    for (const testsupport::HostileValue& hostile : testsupport::HostileValues()) {
        SCOPED_TRACE(hostile.name);
        // Each hostile value must find its own row under HOSTILE, and only there.
        EXPECT_TRUE(lookup.LookupCodeExists(QStringLiteral("HOSTILE"), hostile.value, true));
        EXPECT_FALSE(lookup.LookupCodeExists(QStringLiteral("GRADE"), hostile.value, true));
        // A value one character longer misses, as does one with a character in front, so no value
        // matches as a pattern or a prefix.
        EXPECT_FALSE(lookup.LookupCodeExists(QStringLiteral("HOSTILE"), hostile.value + QStringLiteral("x"), true));
        EXPECT_TRUE(fk.ParentExists(QStringLiteral("PARENTS"), hostile.value));
        EXPECT_FALSE(fk.ParentExists(QStringLiteral("PARENTS"), QStringLiteral("x") + hostile.value));
    }
    // '09' exists only under GRADE, so the HOSTILE rows must not reach other types' codes.
    EXPECT_FALSE(lookup.LookupCodeExists(QStringLiteral("HOSTILE"), QStringLiteral("09"), true));
    EXPECT_TRUE(trap.failures().empty());
}

}  // namespace
}  // namespace enginetest
