// The code helper and the code translator over the shipped databases.
#include "engine/codes/CCodeHelper.h"
#include "engine/codes/CCodeTranslator.h"
#include "engine/run/EngineGlobals.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using engine::CCodeHelper;
using engine::CCodeTranslator;
using engine::RecentTranslations;

// The fixture supplies the trap whose failures the tests check, and helpers that run SQL against
// the link and staging databases.
class CodeHelperTest : public EngineFixture {};

TEST_F(CodeHelperTest, ShippedCodeIdsGiveTheirWordsAndColumns)
{
    const CCodeHelper helper;
    // HasSetupCode is checked before any lookup; with setup present, ErrorMessage is empty.
    ASSERT_TRUE(helper.HasSetupCode());
    EXPECT_EQ(helper.ErrorMessage(), QString());
    const struct {
        const char* name;
        const char* id;
        const char* column;
        bool trim;
        QString expected;
    } cases[] = {
        {"import direction", "4049114733198533", "code", true, "FIMPORT"},
        {"export direction", "4049114712207705", "code", true, "FEXPORT"},
        {"default import format", "4049161008182533", "code", true, "NCASE"},
        {"default Solvan format", "9049161008182533", "code", true, "THESAME"},
        {"blanks around the id", "  4049114733198533  ", "code", true, "FIMPORT"},
        {"id padded as stored", "4049114733198533 ", "code", true, "FIMPORT"},
        {"code type word", "4049114733198533", "ctype", true, "FDIRECTION"},
        {"column name in any case", "4049114733198533", "CDESC", true, "Import File"},
        {"untrimmed code as stored", "4049114733198533", "code", false, QString("FIMPORT").leftJustified(20)},
        {"code id", "4049114733198533", "code_id", true, "4049114733198533"},
        {"unknown id", "1111111111111111", "code", true, ""},
        {"blank id", "   ", "code", true, ""},
        {"empty id", "", "code", true, ""},
    };
    // The id is trimmed before lookup, and the column name matches in any letter case. With trim
    // false, the stored value keeps its width-20 padding. Unknown, blank and empty ids give an
    // empty string and are not trapped, as the check below confirms.
    for (const auto& c : cases)
        EXPECT_EQ(helper.GetCodeValue(c.id, c.column, c.trim), c.expected) << c.name;
    // The one-argument form gives the same answer as the "code" column trimmed.
    EXPECT_EQ(helper.GetCodeValue(QStringLiteral("4049114733198533")), QStringLiteral("FIMPORT")) << "defaults";
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(CodeHelperTest, UnknownColumnIsReportedAndGivesNothing)
{
    const CCodeHelper helper;
    // An unknown column gives an empty string and exactly one trapped failure, numbered 3265 and
    // raised in GetCodeValue.
    EXPECT_EQ(helper.GetCodeValue(QStringLiteral("4049114733198533"), QStringLiteral("type_id")), QString());
    ASSERT_EQ(trap.failures().size(), 1u);
    EXPECT_EQ(trap.failures()[0].number, 3265);
    EXPECT_EQ(Procedures(trap), QStringList{"CCodeHelper.GetCodeValue"});
}

TEST_F(CodeHelperTest, WithoutCodesTheSetupIsMissing)
{
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"no codes", "DELETE FROM Codes"},
        {"no code joins a type", "DELETE FROM Types"},
    };
    // Each case changes the link database first and then builds a fresh helper, so the helper sees
    // the change. Emptying Types alone is enough to lose setup, so a code without a type counts as
    // missing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExecuteLink(QString::fromLatin1(c.sql));
        const CCodeHelper helper;
        EXPECT_FALSE(helper.HasSetupCode());
        EXPECT_EQ(helper.ErrorMessage(), QStringLiteral("MORVIK Solvan import setup data was not found."));
        EXPECT_EQ(helper.GetCodeValue(QStringLiteral("4049114733198533")), QString());
    }
    // A missing setup is reported only through ErrorMessage, not through the trap.
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(CodeHelperTest, UnreadableCodesAreReportedAsMissingSetup)
{
    // With the table gone the read itself fails. That failure is trapped in GetCodeData, yet the
    // helper still reports the same missing-setup message.
    ExecuteLink(QStringLiteral("DROP TABLE Codes"));
    const CCodeHelper helper;
    EXPECT_FALSE(helper.HasSetupCode());
    EXPECT_EQ(helper.ErrorMessage(), CCodeHelper::NoSetupMessage);
    EXPECT_EQ(Procedures(trap), QStringList{"CCodeHelper.GetCodeData"});
}

class CodeTranslatorTest : public EngineFixture {
protected:
    // Adds translation items in table order: code type, file-side value, Solvan-side value.
    void AddItems(std::initializer_list<std::array<const char*, 3>> items)
    {
        // Each row gets a new refid from m_key, and single quotes are doubled for the SQL literal,
        // so O'Neil is written as 'O''Neil'. The item's three strings go to typeid, importid and
        // solvanid in that order.
        for (const auto& item : items) {
            ExecuteStaging(QStringLiteral("INSERT INTO codetrans (refid, typeid, importid, solvanid) "
                                          "VALUES ('%1', '%2', '%3', '%4')")
                               .arg(++m_key)
                               .arg(QString::fromUtf8(item[0]).replace("'", "''"),
                                    QString::fromUtf8(item[1]).replace("'", "''"),
                                    QString::fromUtf8(item[2]).replace("'", "''")));
        }
    }

private:
    // Kept across AddItems calls in one test, so later rows never reuse a refid.
    int m_key = 0;
};

TEST_F(CodeTranslatorTest, TranslatesBothWaysAndTheFirstItemWins)
{
    AddItems({{"T1", "A", "X"},
              {"T1", "A", "Y"},
              {"T1", "B", "X"},
              {"T2", "A", "Z"},
              {"T1", "O'Neil", "ONEIL"},
              {"GENDER", "m", "Male"}});
    const CCodeTranslator translator;
    const struct {
        const char* name;
        const char* type;
        const char* value;
        const char* toSolvan;
        const char* toExport;
    } cases[] = {
        {"blank code type", "", " A ", "A", "A"},
        {"blanks around the value", "T1", "  A  ", "X", "A"},
        {"first item of a file value wins", "T1", "A", "X", "A"},
        {"first item of a Solvan value wins", "T1", "X", "X", "A"},
        {"second Solvan value of a file value", "T1", "Y", "Y", "A"},
        {"other code type", "T2", "A", "Z", "A"},
        {"code type without the value", "T2", "B", "B", "B"},
        {"unknown code type", "T9", "A", "A", "A"},
        {"all-blank value", "T1", "   ", "", ""},
        {"quote in the value", "T1", "O'Neil", "ONEIL", "O'Neil"},
        {"quote without an item", "T1", "D'Arcy", "D'Arcy", "D'Arcy"},
        {"letter case ignored", "gender", "M", "Male", "M"},
        {"letter case ignored back", "Gender", "MALE", "MALE", "m"},
        {"code type with blanks", " T1 ", "B", "X", "B"},
    };
    // ImportToSolvan maps a file value to its Solvan value, and SolvanToExport maps back. For "A"
    // under T1, both X and Y match, and the first row inserted gives X. Going back, "X" comes from
    // A and from B, and again the first row gives A. A value with no item, or a blank or unknown
    // code type, comes back only trimmed. Letter case is ignored on lookup, but the stored form is
    // returned, so "MALE" gives "m".
    for (const auto& c : cases) {
        EXPECT_EQ(translator.ImportToSolvan(c.type, c.value), QString::fromUtf8(c.toSolvan)) << c.name;
        EXPECT_EQ(translator.SolvanToExport(c.type, c.value), QString::fromUtf8(c.toExport)) << c.name;
    }
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(CodeTranslatorTest, AFieldsRecentValuesTranslateAsEveryValueDoes)
{
    AddItems({{"T1", "A", "X"}, {"T1", "B", "Y"}, {"T1", "C", "Z"}, {"T1", "D", "W"}, {"T1", "E", "V"}});
    const CCodeTranslator translator;
    // RecentTranslations answers for one code type. The value list repeats values, changes their
    // case and exceeds the number it keeps, so every answer is checked against the translator's
    // own.
    RecentTranslations field(translator.ImportCodeType(QStringLiteral("T1")));
    // More values than are kept, again and again, in another case, with blanks, and without items.
    const char* values[] = {"A", "B", "A", "C", "D", "E", "A", "F", " B ", "a", "b", "F", "", "  ",
                            "E", "D", "C", "B", "A", "F", "G", "F", "a", "A"};
    for (const char* value : values) {
        // The value stands in a longer text, as a field stands in its line.
        const QString line = QStringLiteral("<") + QString::fromLatin1(value) + QStringLiteral(">");
        // The view leaves out the angle brackets, so the field must translate only the view's
        // characters.
        const QStringView held = QStringView(line).mid(1, line.size() - 2);
        EXPECT_EQ(field.ImportToSolvan(held).toString(),
                  translator.ImportToSolvan(QStringLiteral("T1"), QString::fromLatin1(value)))
            << value;
    }
}

TEST_F(CodeTranslatorTest, WithoutItemsEveryValueComesBackTrimmed)
{
    // With no items, every value is just trimmed and nothing is trapped.
    const CCodeTranslator empty;
    EXPECT_EQ(empty.ImportToSolvan(QStringLiteral("T1"), QStringLiteral("  A ")), QStringLiteral("A"));
    EXPECT_EQ(empty.SolvanToExport(QStringLiteral("T1"), QStringLiteral(" X")), QStringLiteral("X"));
    EXPECT_TRUE(trap.failures().empty());

    // An unreadable table is trapped in GetData, but translation still falls back to trimming.
    ExecuteStaging(QStringLiteral("DROP TABLE codetrans"));
    const CCodeTranslator unreadable;
    EXPECT_EQ(unreadable.ImportToSolvan(QStringLiteral("T1"), QStringLiteral(" A ")), QStringLiteral("A"));
    EXPECT_EQ(Procedures(trap), QStringList{"CCodeTranslator.GetData"});
}

TEST_F(CodeTranslatorTest, EachRunWorksOnTheTablesAsTheyStoodWhenItBegan)
{
    AddItems({{"T1", "A", "X"}});
    // RenewCodeObjects builds the global helper and translator from the tables as they stand now.
    // The later insert and update stay invisible until the next renewal.
    engine::RenewCodeObjects();
    ASSERT_NE(gobjCodeHelper, nullptr);
    ASSERT_NE(gobjCodeTranslator, nullptr);
    AddItems({{"T1", "B", "W"}});
    ExecuteLink(QStringLiteral("UPDATE Codes SET code = 'FIMPORTED' WHERE code_id = '4049114733198533'"));
    EXPECT_EQ(gobjCodeTranslator->ImportToSolvan(QStringLiteral("T1"), QStringLiteral("B")), QStringLiteral("B"));
    EXPECT_EQ(gobjCodeHelper->GetCodeValue(QStringLiteral("4049114733198533")), QStringLiteral("FIMPORT"));

    engine::RenewCodeObjects();
    EXPECT_EQ(gobjCodeTranslator->ImportToSolvan(QStringLiteral("T1"), QStringLiteral("B")), QStringLiteral("W"));
    EXPECT_EQ(gobjCodeHelper->GetCodeValue(QStringLiteral("4049114733198533")), QStringLiteral("FIMPORTED"));
}

}  // namespace
}  // namespace enginetest
