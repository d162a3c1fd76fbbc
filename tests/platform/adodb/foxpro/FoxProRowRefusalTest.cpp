// A row the store refuses for a rule of its table's own is told so, in words that name the rule
// it broke; every other failure keeps the store's own words and is no refusal of the row.
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/adodb/foxpro/FoxProSession.h"
#include "tests/support/RaisedError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace adodb::suite {
namespace {

// Each case inserts one failing row through a prepared write, then checks whether the failure
// counts as a refusal of the row and which words describe it.
TEST(FoxProRowRefusalTest, ARefusedRowIsToldByTheRuleItBrokeAndAnyOtherFailureByTheStoresWords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("refusals.dbc"));
    FoxProDatabase::CreateContainer(path);
    foxpro::FoxProSession session(path, 15);
    // An unnamed check after b's own named ones, which SQLite names it after; an earlier build's
    // check that cannot take -9223372036854775808; triggers that fail on their own.
    session.Execute(QStringLiteral("CREATE TABLE r (id I, a N(5,0), b N(5,0), c C(4) NOT NULL, "
                                   "w N(19,0) CONSTRAINT \"earlier w\" CHECK (abs(w) < 1e19), CHECK (a < b))"));
    // Makes id 10, stored below, a duplicate for the unique-index case.
    session.Execute(QStringLiteral("CREATE UNIQUE INDEX one_id ON r (id)"));
    // Fires only for id 99 and aborts with its own message, which the case expects word for word
    // and not as a refusal.
    session.Execute(QStringLiteral("CREATE TRIGGER no99 BEFORE INSERT ON r WHEN NEW.id = 99 "
                                   "BEGIN SELECT RAISE(ABORT, 'no 99'); END"));
    // Fires only for id 98: abs of the lowest 64-bit integer fails inside the trigger with integer
    // overflow, an error of the trigger's, not the row's.
    session.Execute(QStringLiteral("CREATE TRIGGER no98 BEFORE INSERT ON r WHEN NEW.id = 98 "
                                   "BEGIN SELECT abs(-9223372036854775807 - 1); END"));
    session.Execute(QStringLiteral("INSERT INTO r (id, a, b, c, w) VALUES (10, 1, 2, 'x', 0)"));

    const QStringList columns{"id", "a", "b", "c", "w"};
    const std::vector<DataTypeEnum> types{DataTypeEnum::Integer, DataTypeEnum::Numeric, DataTypeEnum::Numeric,
                                          DataTypeEnum::Char, DataTypeEnum::Numeric};
    const auto insert = session.PrepareWrite(QStringLiteral("INSERT INTO r (id, a, b, c, w) VALUES (?, ?, ?, ?, ?)"),
                                             types, QStringLiteral("r"), columns);
    // abs of this value overflows, so the earlier check on w cannot judge the row at all, and the
    // case expects words that say so.
    const sys::Variant lowest(std::numeric_limits<std::int64_t>::min());
    struct Case {
        const char* name;
        Row row;
        bool named;  // refusals named
        bool refused;
        QString words;
    };
    const Case cases[] = {
        {"unnamed check", {1, 5, 3, QStringLiteral("x"), 0}, true, true, "CHECK constraint failed: a < b"},
        {"unnamed check, the store's words",
         {1, 5, 3, QStringLiteral("x"), 0},
         false,
         false,
         "CHECK constraint failed: numeric overflow in w"},
        {"required column", {2, 1, 2, sys::Variant::null(), 0}, true, true, "NOT NULL constraint failed: r.c"},
        {"unique index", {10, 3, 4, QStringLiteral("y"), 0}, true, true, "UNIQUE constraint failed: index one_id (id)"},
        {"earlier build's check",
         {3, 1, 2, QStringLiteral("x"), lowest},
         true,
         true,
         "CHECK constraint cannot judge the row: abs(w) < 1e19: integer overflow"},
        {"trigger's refusal", {99, 1, 2, QStringLiteral("x"), 0}, true, false, "no 99"},
        {"trigger's own error", {98, 1, 2, QStringLiteral("x"), 0}, true, false, "integer overflow"},
    };
    // All cases run in one transaction: each failed insert must leave nothing behind, so the
    // commit keeps only the row with id 10.
    session.BeginTransaction();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Naming is set per case: the same unnamed-check row is refused by its rule with naming
        // on, and keeps SQLite's words, which name the check after w's constraint, with it off.
        insert->NameRefusals(c.named);
        const auto error = testsupport::errorRaisedBy([&] { insert->Execute(c.row); });
        ASSERT_TRUE(error);
        EXPECT_TRUE(insert->FailedWithoutTrace());
        // Failures of the table's own constraints count as refusals; trigger failures do not, even
        // with naming on.
        EXPECT_EQ(insert->RefusedRow(), c.refused);
        EXPECT_EQ(error->description().toStdString(), c.words.toStdString());
    }
    session.Commit();
    Row row;
    // Only the first row remains, so no failed case was stored.
    EXPECT_TRUE(session.Query(QStringLiteral("SELECT count(*) FROM r"), {})->Fetch(row));
    EXPECT_EQ(row[0].toInt64(), 1);
}

}  // namespace
}  // namespace adodb::suite
