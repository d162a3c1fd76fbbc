// Text widths of the embedded provider count characters, as SQLite's length() does: a character
// beyond U+FFFF (two UTF-16 units) is one character against C(n) and V(n), in the layer's own
// check, in C(n) blank-padding and in the FoxPro text functions.
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/values/ValueRules.h"
#include "tests/platform/adodb/FoxProFixture.h"
#include "tests/support/RaisedError.h"

#include <gtest/gtest.h>

namespace adodb::suite {
namespace {

// One character outside the first plane, which a QString holds as two UTF-16 units, so character
// and unit counts part.
const QString kEmoji = QStringLiteral("\U0001F600");

// "Ørsted" and then emoji up to the given number of characters.
QString Orsted(int characters)
{
    // Six one-unit characters and then emoji: Orsted(15) is 6 + 9 emoji, so 15 characters but 6 +
    // 18 = 24 UTF-16 units.
    return QStringLiteral("\u00d8rsted") + kEmoji.repeated(characters - 6);
}

// Each test gets a fresh container in its own temporary directory, so no rows carry over between
// tests.
class FoxProCharacterWidthTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("widths.dbc"));
        FoxProDatabase::CreateContainer(path);
        m_cn = OpenFoxPro(path);
        // Both text columns are 15 wide, the limit each test fills exactly or passes by one.
        m_cn->Execute(QStringLiteral("CREATE TABLE t (id I PRIMARY KEY, c C(15), v V(15))"), nullptr, 128);
    }

    // Ordered by id so the rows come back in the order Add wrote them; a writable set is
    // BatchOptimistic and holds changes until UpdateBatch.
    RecordsetPtr Rows(bool readOnly = true, CursorLocationEnum location = CursorLocationEnum::UseClient)
    {
        auto rs = std::make_shared<Recordset>();
        rs->SetCursorLocation(location);
        rs->SetLockType(readOnly ? LockTypeEnum::ReadOnly : LockTypeEnum::BatchOptimistic);
        rs->SetSource(QStringLiteral("SELECT id, c, v FROM t ORDER BY id"));
        rs->SetActiveConnection(m_cn);
        rs->Open();
        return rs;
    }

    // Adds a row of the text in both columns through a record set.
    void Add(int id, const QString& text)
    {
        const RecordsetPtr rs = Rows(false);
        rs->AddNew();
        rs->Fields()[0].SetValue(id);
        rs->Fields()[1].SetValue(text);
        rs->Fields()[2].SetValue(text);
        // Update ends the edit of the new row, and UpdateBatch then sends it to the store; under
        // BatchOptimistic nothing reaches the table without the second call.
        rs->Update();
        rs->UpdateBatch();
    }

    QTemporaryDir m_dir;
    ConnectionPtr m_cn;
};

TEST_F(FoxProCharacterWidthTest, CharactersBeyondTheFirstPlaneFillAColumnToItsLastPlace)
{
    // 15 characters take 24 UTF-16 units, so a unit count would refuse this row.
    Add(1, Orsted(15));  // an emoji at the column's last place
    Add(2, Orsted(13));
    // Both cursor locations must read the same values back.
    for (const CursorLocationEnum location : {CursorLocationEnum::UseClient, CursorLocationEnum::UseServer}) {
        SCOPED_TRACE(int(location));
        const RecordsetPtr rs = Rows(true, location);
        EXPECT_EQ(rs->Fields()[1].Value().toString(), Orsted(15));
        EXPECT_EQ(rs->Fields()[2].Value().toString(), Orsted(15));
        rs->MoveNext();
        // Only the C column is padded: 13 characters plus two blanks make 15, while V keeps its
        // 13.
        EXPECT_EQ(rs->Fields()[1].Value().toString(), Orsted(13) + QStringLiteral("  ")) << "padded to 15 characters";
        EXPECT_EQ(rs->Fields()[2].Value().toString(), Orsted(13));
    }

    // Only the first row, Orsted(15), is checked; SQLite's length() counts it as 15 characters in
    // both columns.
    auto lengths = m_cn->Execute(QStringLiteral("SELECT length(c), length(v) FROM t ORDER BY id"));
    EXPECT_EQ(lengths->Fields()[0].Value().toInt64(), 15);
    EXPECT_EQ(lengths->Fields()[1].Value().toInt64(), 15);
}

TEST_F(FoxProCharacterWidthTest, OneCharacterMoreIsTooLong)
{
    for (const int column : {1, 2}) {
        SCOPED_TRACE(column);
        const RecordsetPtr rs = Rows(false);
        rs->AddNew();
        rs->Fields()[0].SetValue(column);
        // Orsted(16) is 16 characters against a width of 15, and the set refuses it as the field
        // is written, before any write to the store.
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->Fields()[column].SetValue(Orsted(16)); }),
                  errors::DataOverflow);
    }
}

TEST_F(FoxProCharacterWidthTest, TextFunctionsCountCharacters)
{
    // Only c is set, so v stays null in this row.
    m_cn->Execute(QStringLiteral("INSERT INTO t (id, c) VALUES (1, '%1')").arg(Orsted(13)), nullptr, 128);
    auto rs = m_cn->Execute(QStringLiteral("SELECT PADR(c, 15, '*') AS r, PADL(v, 2, '*') AS l, \"LEFT\"(c, 7) AS a, "
                                           "\"RIGHT\"(c, 2) AS b, \"LEFT\"(c, 6) AS d, PADR(c, 8) AS e FROM t"));
    // c reaches PADR as 13 characters, so two '*' fill it to 15.
    EXPECT_EQ(rs->Fields()[0].Value().toString(), Orsted(13) + QStringLiteral("**"));
    EXPECT_EQ(rs->Fields()[1].Value().toString(), QStringLiteral("**"));
    // Seven characters are the six letters and one whole emoji, never half of its pair of units.
    EXPECT_EQ(rs->Fields()[2].Value().toString(), Orsted(7));
    EXPECT_EQ(rs->Fields()[3].Value().toString(), kEmoji + kEmoji);
    EXPECT_EQ(rs->Fields()[4].Value().toString(), QStringLiteral("\u00d8rsted"));
    // PADR to 8 cuts the 13 characters to 8 here.
    EXPECT_EQ(rs->Fields()[5].Value().toString(), Orsted(8));
}

// A server's wide-character column counts UTF-16 units, as SQL Server's nvarchar does; every
// other column counts characters.
TEST(ValueRulesTest, ALengthCountsAsTheColumnCounts)
{
    ColumnInfo characters;
    characters.name = QStringLiteral("c");
    characters.type = DataTypeEnum::VarChar;
    characters.definedSize = 15;
    ColumnInfo units = characters;
    units.type = DataTypeEnum::VarWChar;
    // Same width of 15, but counted in UTF-16 units rather than characters.
    units.sizeInUtf16Units = true;

    // 15 characters pass the character-counting column although they take 24 units.
    EXPECT_EQ(ValueRules::CheckedText(characters, Orsted(15)), Orsted(15));
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { ValueRules::CheckedText(characters, Orsted(16)); }),
              errors::DataOverflow);
    // 6 + 1 + 4 × 2 = 15 units, though only 11 characters.
    const QString fifteenUnits = QStringLiteral("\u00d8rsted") + QStringLiteral("x") + kEmoji.repeated(4);
    EXPECT_EQ(ValueRules::CheckedText(units, fifteenUnits), fifteenUnits);
    // Orsted(11) is 6 + 5 emoji: 11 characters, but 6 + 10 = 16 units, one over.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { ValueRules::CheckedText(units, Orsted(11)); }),
              errors::DataOverflow)
        << "11 characters in 16 units";
}

}  // namespace
}  // namespace adodb::suite
