// A batch write inserts new rows of one shape several a statement. What lands in the table, and
// the error of a batch with a row at fault anywhere among them, must be what one statement a row
// gives.
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/Recordset.h"
#include "tests/platform/adodb/SixColumnFixture.h"
#include "tests/support/RaisedError.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace adodb::suite {
namespace {

constexpr int kRows = 200;  // several full groups and a part of one

using FoxProGroupedInsertTest = SixColumnFixture;

// Row i of a batch: texts ASCII and not, blank, padded and empty, Nulls, and past row 64 a few
// rows with a field left unset, whose other shapes break the groups there.
void FillRow(Recordset& rs, int i)
{
    rs.AddNew();
    rs.Fields()["id"].SetValue(i);
    if (i != 70 && i != 71) {
        const sys::Variant codes[] = {QStringLiteral("C%1").arg(i), QStringLiteral("Zo\u00eb"), QString(),
                                      QStringLiteral("ab  "), sys::Variant::null()};
        rs.Fields()["code"].SetValue(codes[i % 5]);
    }
    rs.Fields()["n"].SetValue(i % 7 == 0 ? sys::Variant::null() : sys::Variant(i / 4.0 - 3));
    if (i != 75)
        rs.Fields()["d"].SetValue(QDate(1960, 2, 29).addDays(i * 97));
    rs.Fields()["ok"].SetValue(i % 2 == 0);
    rs.Fields()["memo"].SetValue(i % 3 == 0 ? QStringLiteral("m\u00e9mo %1").arg(i) : QStringLiteral("memo"));
}

TEST_F(FoxProGroupedInsertTest, RowsWrittenInOneBatchAreStoredAsRowsWrittenOneBatchEach)
{
    Create(QStringLiteral("together"));
    Create(QStringLiteral("apart"));
    auto together = OpenSet(QStringLiteral("together"));
    auto apart = OpenSet(QStringLiteral("apart"));
    for (int i = 1; i <= kRows; ++i) {
        FillRow(*together, i);
        FillRow(*apart, i);
        apart->UpdateBatch();
    }
    together->UpdateBatch();
    const QStringList stored = Stored(QStringLiteral("together"));
    EXPECT_EQ(stored.size(), kRows);
    EXPECT_EQ(stored, Stored(QStringLiteral("apart")));
}

TEST_F(FoxProGroupedInsertTest, ARowAtFaultAmongGroupedRowsRaisesWhatItRaisesAloneAndNothingIsStored)
{
    struct Case {
        const char* name;
        const char* idColumn;
        int clashesWith;  // the row whose id the faulty row takes; 0 for none
        std::function<void(Recordset&)> spoil;
    };
    const Case cases[] = {
        {"duplicate key", "id I PRIMARY KEY", 10, [](Recordset& rs) { rs.Fields()["id"].SetValue(10); }},
        {"duplicate key, the store keeps the rows before it", "id I PRIMARY KEY ON CONFLICT FAIL", 10,
         [](Recordset& rs) { rs.Fields()["id"].SetValue(10); }},
        {"duplicate key, the store ends the transaction", "id I PRIMARY KEY ON CONFLICT ROLLBACK", 10,
         [](Recordset& rs) { rs.Fields()["id"].SetValue(10); }},
        {"date beyond the store's years", "id I PRIMARY KEY", 0,
         [](Recordset& rs) { rs.Fields()["d"].SetValue(QDate(10000, 1, 1)); }},
    };
    constexpr int kFaulty = 100;  // inside the second group
    int tables = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString grouped = QStringLiteral("g%1").arg(++tables), alone = QStringLiteral("a%1").arg(tables);
        Create(grouped, QLatin1String(c.idColumn));
        Create(alone, QLatin1String(c.idColumn));
        m_cn->Execute(QStringLiteral("INSERT INTO %1 (id, code) VALUES (1000, 'kept')").arg(grouped), nullptr, 128);
        m_cn->Execute(QStringLiteral("INSERT INTO %1 (id, code) VALUES (1000, 'kept')").arg(alone), nullptr, 128);

        auto rs = OpenSet(grouped);
        for (int i = 1; i <= kRows; ++i) {
            FillRow(*rs, i);
            if (i == kFaulty)
                c.spoil(*rs);
        }
        const auto error = testsupport::errorRaisedBy([&] { rs->UpdateBatch(); });

        auto few = OpenSet(alone);
        if (c.clashesWith)
            FillRow(*few, c.clashesWith);
        FillRow(*few, kFaulty);
        c.spoil(*few);
        const auto expected = testsupport::errorRaisedBy([&] { few->UpdateBatch(); });

        ASSERT_TRUE(error && expected);
        EXPECT_EQ(error->number(), errors::IntegrityViolation);
        EXPECT_EQ(error->number(), expected->number());
        EXPECT_EQ(error->description().toStdString(),
                  QString(expected->description()).replace(alone, grouped).toStdString());
        EXPECT_EQ(Stored(grouped).size(), 1);
        EXPECT_EQ(rs->RecordCount(), kRows + 1);  // still pending, to be mended and written again

        rs->MoveLast();  // the rows in the order they were added
        for (int i = kRows; i > kFaulty; --i)
            rs->MovePrevious();
        rs->Fields()["id"].SetValue(kRows + 1);
        rs->Fields()["n"].SetValue(1.0);
        rs->Fields()["d"].SetValue(QDate(2000, 1, 1));
        rs->UpdateBatch();
        EXPECT_EQ(Stored(grouped).size(), kRows + 1);
    }
}

}  // namespace
}  // namespace adodb::suite
