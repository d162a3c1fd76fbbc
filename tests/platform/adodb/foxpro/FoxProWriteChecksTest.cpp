// Batch writes check their values as they are bound and spare the store its own checks only for
// rows that surely pass them: whatever the store would refuse is still refused, with the store's
// own number and message, and leaves the table as it was.
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/rows/ColumnStore.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/foxpro/BoundValue.h"
#include "platform/adodb/foxpro/ColumnChecks.h"
#include "platform/adodb/foxpro/FoxProSession.h"
#include "platform/adodb/foxpro/SqliteHandles.h"
#include "platform/adodb/foxpro/StoredCellBinder.h"
#include "platform/adodb/foxpro/WriteChecks.h"
#include "tests/platform/adodb/FoxProFixture.h"
#include "tests/support/RaisedError.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace adodb::suite {
namespace {

class FoxProWriteChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("checks.dbc"));
        FoxProDatabase::CreateContainer(m_path);
        m_session = std::make_unique<foxpro::FoxProSession>(m_path, 15);
        m_session->Execute(QStringLiteral("CREATE TABLE t (id I PRIMARY KEY, code C(5), n N(5,2), d D, ts T, ok L, "
                                          "memo M, b B, y Y, f F(6,1), v V(8))"));
        m_session->Execute(QStringLiteral("INSERT INTO t (id, code, n) VALUES (1, 'A1', 1.5)"));
    }

    // The refusal of a plain SQL text, as every writer meets it.
    std::optional<com::ComError> PlainRefusal(const QString& sql)
    {
        return testsupport::errorRaisedBy([&] { m_session->Execute(sql); });
    }

    QStringList Rows()
    {
        auto cursor = m_session->Query(QStringLiteral("SELECT id, code, n FROM t ORDER BY id"));
        QStringList rows;
        for (Row row; cursor->Fetch(row);)
            rows << QStringLiteral("%1 %2 %3").arg(row[0].toString(), row[1].toString().trimmed(), row[2].toString());
        return rows;
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<ProviderSession> m_session;
};

// What the batch writer prepares: values straight into their columns.
std::unique_ptr<ProviderStatement> PrepareInsert(ProviderSession& session, const QString& table,
                                                 const QStringList& columns, const std::vector<DataTypeEnum>& types)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return session.PrepareWrite(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                types, table, columns);
}

// The CREATE text of a table, as the store keeps it.
QString TableSql(sqlite3* raw, const QString& table)
{
    sqlite3_stmt* rawStatement = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT sql FROM sqlite_master WHERE name = ?1", -1, &rawStatement, nullptr)
        != SQLITE_OK)
        return {};
    const foxpro::StatementHandle statement(rawStatement);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(rawStatement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(rawStatement) != SQLITE_ROW)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rawStatement, 0)));
}

// The first row of PRAGMA integrity_check.
std::string IntegrityOf(sqlite3* raw)
{
    sqlite3_stmt* rawCheck = nullptr;
    if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &rawCheck, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(raw);
    const foxpro::StatementHandle check(rawCheck);
    if (sqlite3_step(rawCheck) != SQLITE_ROW)
        return sqlite3_errmsg(raw);
    return reinterpret_cast<const char*>(sqlite3_column_text(rawCheck, 0));
}

TEST_F(FoxProWriteChecksTest, BatchStatementRefusesOverlongAndWrongTypedValuesAsPlainSqlDoes)
{
    auto insert = PrepareInsert(*m_session, QStringLiteral("t"), {"id", "code", "n"},
                                {DataTypeEnum::Integer, DataTypeEnum::Char, DataTypeEnum::Numeric});
    struct Case {
        Row values;
        const char* plain;
    };
    const Case cases[] = {
        {{sys::Variant(2), sys::Variant("ABCDEF"), sys::Variant(1.0)},
         "INSERT INTO t (id, code, n) VALUES (2, 'ABCDEF', 1)"},
        {{sys::Variant(2), sys::Variant("A"), sys::Variant("abc")},
         "INSERT INTO t (id, code, n) VALUES (2, 'A', 'abc')"},
        {{sys::Variant(2), sys::Variant("A"), sys::Variant(100.0)},
         "INSERT INTO t (id, code, n) VALUES (2, 'A', 100.0)"},
        {{sys::Variant(1), sys::Variant("ABCDEF"), sys::Variant(1.0)},
         "INSERT INTO t (id, code, n) VALUES (1, 'ABCDEF', 1)"},
    };
    // The same values as a set stores them, bound from its cells as the batch writer binds them.
    std::vector<QByteArray> texts;
    const auto cellsOf = [&texts](const Row& values) {
        std::vector<StoredCell> cells(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            StoredCell& cell = cells[i];
            if (values[i].kind() == sys::Variant::Kind::String) {
                cell.kind = StoredCell::Kind::Text;
                cell.utf8 = std::string_view(texts.emplace_back(values[i].toString().toUtf8()));
                cell.ascii = true;
            } else if (values[i].kind() == sys::Variant::Kind::Integer) {
                cell.kind = StoredCell::Kind::Integer;
                cell.word = values[i].toInt64();
            } else {
                cell.kind = StoredCell::Kind::Real;
                cell.real = values[i].toDouble();
            }
        }
        return cells;
    };
    m_session->BeginTransaction();
    insert->Execute({sys::Variant(3), sys::Variant("fits"), sys::Variant(99.99)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        const auto plain = PlainRefusal(QString::fromLatin1(c.plain));
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->number(), errors::IntegrityViolation);
        for (const bool fromCells : {false, true}) {
            SCOPED_TRACE(fromCells ? "from cells" : "from values");
            const auto batch = testsupport::errorRaisedBy([&] {
                if (fromCells)
                    insert->ExecuteStored(cellsOf(c.values));
                else
                    insert->Execute(c.values);
            });
            ASSERT_TRUE(batch);
            EXPECT_EQ(batch->number(), plain->number());
            EXPECT_EQ(batch->description(), plain->description());
        }
    }
    m_session->Rollback();
    EXPECT_EQ(Rows(), QStringList{"1 A1 1.5"});
}

// A real held in a cell is stored or refused in each number column and a memo as plain SQL
// stores or refuses it, the infinities and the reals past a column's range too: the reals the
// binder takes as surely fitting are those the column takes.
TEST_F(FoxProWriteChecksTest, ARealCellIsStoredOrRefusedAsPlainSqlInEveryColumnThatTakesReals)
{
    const std::pair<const char*, DataTypeEnum> columns[] = {{"n", DataTypeEnum::Numeric},
                                                            {"f", DataTypeEnum::Numeric},
                                                            {"y", DataTypeEnum::Currency},
                                                            {"b", DataTypeEnum::Double},
                                                            {"memo", DataTypeEnum::LongVarChar}};
    const std::pair<double, const char*> reals[] = {{0.5, "0.5"},
                                                    {-99999.5, "-99999.5"},
                                                    {1e300, "1e300"},
                                                    {std::numeric_limits<double>::infinity(), "9e999"},
                                                    {-std::numeric_limits<double>::infinity(), "-9e999"}};
    m_session->BeginTransaction();
    int id = 10;
    for (const auto& [column, type] : columns) {
        const QString name = QString::fromLatin1(column);
        auto insert = PrepareInsert(*m_session, QStringLiteral("t"), {"id", name}, {DataTypeEnum::Integer, type});
        const auto stored = [&](int row) {
            auto cursor = m_session->Query(QStringLiteral("SELECT quote(%1) FROM t WHERE id = %2").arg(name).arg(row));
            Row values;
            return cursor->Fetch(values) ? values[0].toString().toStdString() : std::string("none");
        };
        for (const auto& [real, literal] : reals) {
            SCOPED_TRACE(std::string(column) + " " + literal);
            const auto plain = PlainRefusal(
                QStringLiteral("INSERT INTO t (id, %1) VALUES (%2, %3)").arg(name).arg(id).arg(QLatin1String(literal)));
            std::vector<StoredCell> cells(2);
            cells[0] = StoredCell::OfInteger(id + 1);
            cells[1].kind = StoredCell::Kind::Real;
            cells[1].real = real;
            const auto batch = testsupport::errorRaisedBy([&] { insert->ExecuteStored(cells); });
            ASSERT_EQ(bool(plain), bool(batch));
            if (plain) {
                EXPECT_EQ(batch->number(), plain->number());
                EXPECT_EQ(batch->description(), plain->description());
            }
            EXPECT_EQ(stored(id + 1), stored(id));
            id += 2;
        }
    }
    m_session->Rollback();
}

// A day held as its count is bound as its date's text for the column's type: stored as plain SQL
// stores that text, or refused as plain SQL refuses it.
TEST_F(FoxProWriteChecksTest, ADayCellIsStoredOrRefusedAsPlainSqlWithItsDateText)
{
    struct Case {
        const char* column;
        DataTypeEnum type;
        std::int64_t day;  // from 1970-01-01
        const char* text;
    };
    const Case cases[] = {
        {"d", DataTypeEnum::DBDate, -719162, "0001-01-01"},
        {"d", DataTypeEnum::DBDate, 2932896, "9999-12-31"},
        {"ts", DataTypeEnum::DBTimeStamp, -719162, "0001-01-01 00:00:00"},
        {"ts", DataTypeEnum::DBTimeStamp, 11016, "2000-02-29 00:00:00"},
        {"ts", DataTypeEnum::DBTimeStamp, 2932896, "9999-12-31 00:00:00"},
        {"d", DataTypeEnum::DBTimeStamp, 0, "1970-01-01 00:00:00"},  // a date column holds no time
        {"d", DataTypeEnum::DBDate, 2932897, "10000-01-01"},         // past the years a date holds
        {"code", DataTypeEnum::Char, 0, "1970-01-01"},               // longer than the column
        {"v", DataTypeEnum::VarChar, -1, "1969-12-31"},
        {"memo", DataTypeEnum::LongVarChar, 47541, "2100-03-01"},
    };
    std::int64_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.text);
        const QString column = QLatin1String(c.column);
        const std::int64_t plainId = ++id, cellId = ++id;
        const auto plain = PlainRefusal(QStringLiteral("INSERT INTO t (id, %1) VALUES (%2, '%3')")
                                            .arg(column)
                                            .arg(plainId)
                                            .arg(QLatin1String(c.text)));
        auto insert = PrepareInsert(*m_session, QStringLiteral("t"), {QStringLiteral("id"), column},
                                    {DataTypeEnum::Integer, c.type});
        StoredCell cells[2];
        cells[0].kind = StoredCell::Kind::Integer;
        cells[0].word = cellId;
        cells[1].kind = StoredCell::Kind::Day;
        cells[1].word = c.day;
        const auto batch = testsupport::errorRaisedBy([&] { insert->ExecuteStored(cells); });
        EXPECT_EQ(batch.has_value(), plain.has_value());
        if (plain && batch) {
            EXPECT_EQ(batch->number(), plain->number());
            EXPECT_EQ(batch->description(), plain->description());
        }
        if (plain || batch)
            continue;
        auto stored = m_session->Query(QStringLiteral("SELECT quote(%1) FROM t WHERE id IN (%2, %3) ORDER BY id")
                                           .arg(column)
                                           .arg(plainId)
                                           .arg(cellId));
        const QString quoted = u'\'' + QLatin1String(c.text) + u'\'';
        int rows = 0;
        for (Row row; stored->Fetch(row); ++rows)
            EXPECT_EQ(row[0].toString().toStdString(), quoted.toStdString());
        EXPECT_EQ(rows, 2);
    }
}

// Several rows a statement bind each value by the way of its own column: a fixed-length text
// loses its trailing blanks, a varying one keeps them, and a text too long for its column is
// refused as plain SQL refuses it, in whichever row it stands.
TEST_F(FoxProWriteChecksTest, RowsOfOneStatementBindEachValueByItsOwnColumn)
{
    const QStringList columns{"id", "code", "v", "memo", "d"};
    const std::vector<DataTypeEnum> types{DataTypeEnum::Integer, DataTypeEnum::Char, DataTypeEnum::VarChar,
                                          DataTypeEnum::LongVarChar, DataTypeEnum::DBDate};
    constexpr int kRows = 3;
    QStringList tuples, names;
    std::vector<DataTypeEnum> rowTypes;
    for (int r = 0; r < kRows; ++r) {
        tuples << QStringLiteral("(?, ?, ?, ?, ?)");
        names << columns;
        rowTypes.insert(rowTypes.end(), types.begin(), types.end());
    }
    auto grouped =
        m_session->PrepareWrite(QStringLiteral("INSERT INTO t (%1) VALUES %2")
                                    .arg(columns.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", "))),
                                rowTypes, QStringLiteral("t"), names);
    auto single = PrepareInsert(*m_session, QStringLiteral("t"), columns, types);
    // Row r of a first id: texts padded and not, and a day.
    const auto cellsOf = [](int firstId, const char* overlongCode) {
        static const char* const codes[] = {"ab  ", "c", "de   "};
        static const char* const texts[] = {"xy  ", "v ", ""};
        static const char* const memos[] = {"m ", "memo", "a much longer memo"};
        std::vector<StoredCell> cells;
        for (int r = 0; r < kRows; ++r) {
            const auto text = [](std::string_view utf8) {
                StoredCell cell;
                cell.kind = StoredCell::Kind::Text;
                cell.utf8 = utf8;
                cell.ascii = true;
                return cell;
            };
            StoredCell id, day;
            id.kind = StoredCell::Kind::Integer;
            id.word = firstId + r;
            day.kind = StoredCell::Kind::Day;
            day.word = 11000 + r;
            cells.insert(cells.end(), {id, text(r == 1 && overlongCode ? overlongCode : codes[r]), text(texts[r]),
                                       text(memos[r]), day});
        }
        return cells;
    };
    const auto storedRows = [&](int firstId) {
        auto cursor = m_session->Query(QStringLiteral("SELECT quote(code), quote(v), quote(memo), quote(d) FROM t "
                                                      "WHERE id BETWEEN %1 AND %2 ORDER BY id")
                                           .arg(firstId)
                                           .arg(firstId + kRows - 1));
        QStringList rows;
        for (Row row; cursor->Fetch(row);)
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString());
        return rows;
    };
    m_session->BeginTransaction();
    grouped->ExecuteStored(cellsOf(10, nullptr));
    const std::vector<StoredCell> apart = cellsOf(20, nullptr);
    for (int r = 0; r < kRows; ++r)
        single->ExecuteStored(
            std::span<const StoredCell>(apart).subspan(std::size_t(r) * columns.size(), columns.size()));
    EXPECT_EQ(storedRows(10).size(), kRows);
    EXPECT_EQ(storedRows(10), storedRows(20));
    EXPECT_EQ(storedRows(10).front().toStdString(), "'ab' 'xy  ' 'm ' '2000-02-13'");

    const auto plain = PlainRefusal(QStringLiteral("INSERT INTO t (id, code) VALUES (31, 'ABCDEF')"));
    ASSERT_TRUE(plain);
    const auto batch = testsupport::errorRaisedBy([&] { grouped->ExecuteStored(cellsOf(30, "ABCDEF")); });
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->number(), plain->number());
    EXPECT_EQ(batch->description(), plain->description());
    EXPECT_EQ(storedRows(30), QStringList());
    m_session->Rollback();
}

// A text cell told bare (plain ASCII, no blank at its end) is bound to a fixed-length column as
// it stands: it is stored, and refused when too long, exactly as the same text not told so.
TEST_F(FoxProWriteChecksTest, ATextToldBareIsStoredAndRefusedAsTheSameTextNotToldBare)
{
    auto insert =
        PrepareInsert(*m_session, QStringLiteral("t"), {"id", "code"}, {DataTypeEnum::Integer, DataTypeEnum::Char});
    const auto cellsOf = [](int id, std::string_view code, bool bare) {
        StoredCell key, text;
        key.kind = StoredCell::Kind::Integer;
        key.word = id;
        text.kind = StoredCell::Kind::Text;
        text.utf8 = code;
        text.ascii = true;
        text.padded = true;
        text.padWidth = 5;
        text.bareAscii = bare;
        return std::vector<StoredCell>{key, text};
    };
    const auto stored = [&](int id) {
        auto cursor = m_session->Query(QStringLiteral("SELECT quote(code) FROM t WHERE id = %1").arg(id));
        Row row;
        return cursor->Fetch(row) ? row[0].toString().toStdString() : std::string("none");
    };
    const std::string_view codes[] = {"a", "ABCDE", "ABCDEF", "ABCDEFGHIJ"};
    m_session->BeginTransaction();
    int id = 10;
    for (const std::string_view code : codes) {
        const auto told = testsupport::errorRaisedBy([&] { insert->ExecuteStored(cellsOf(id, code, true)); });
        const auto notTold = testsupport::errorRaisedBy([&] { insert->ExecuteStored(cellsOf(id + 1, code, false)); });
        ASSERT_EQ(bool(told), bool(notTold)) << code;
        if (told) {
            EXPECT_EQ(told->number(), notTold->number()) << code;
            EXPECT_EQ(told->description(), notTold->description()) << code;
        }
        EXPECT_EQ(stored(id), stored(id + 1)) << code;
        id += 2;
    }
    EXPECT_EQ(stored(10), "'a'");
    EXPECT_EQ(stored(14), "none");
    m_session->Rollback();
}

TEST_F(FoxProWriteChecksTest, ARefusedRowFailsTheWholeRecordSetBatchAndTheTableStaysAsItWas)
{
    auto cn = OpenFoxPro(m_path);
    auto rs = std::make_shared<Recordset>();
    rs->SetCursorLocation(CursorLocationEnum::UseClient);
    rs->SetLockType(LockTypeEnum::BatchOptimistic);
    rs->Open(QStringLiteral("SELECT id, code, n, d FROM t"), cn);
    const std::pair<const char*, sys::Variant> refusedAtWrite[] = {
        {"code", "ABCDEF"}, {"n", "abc"}, {"n", 100.0}, {"d", "31/01/2005"}};
    for (const auto& [field, value] : refusedAtWrite) {
        rs->AddNew();
        rs->Fields()["id"].SetValue(rs->RecordCount() + 10);
        EXPECT_NE(testsupport::errorNumberRaisedBy([&, field = field, &value = value] { rs->Fields()[field].SetValue(value); }), 0) << field;
    }
    // The field takes a date beyond the year 9999, the store does not.
    const std::pair<const char*, sys::Variant> refusedByStore[] = {{"d", QDate(10000, 1, 1)}};
    for (const auto& [field, value] : refusedByStore) {
        rs->AddNew();
        rs->Fields()["id"].SetValue(rs->RecordCount() + 10);
        rs->Fields()[field].SetValue(value);
        const auto error = testsupport::errorRaisedBy([&] { rs->UpdateBatch(); });
        ASSERT_TRUE(error) << field;
        EXPECT_EQ(error->number(), errors::IntegrityViolation) << field;
        EXPECT_TRUE(error->description().contains(QStringLiteral(" %1").arg(QLatin1String(field))))
            << error->description().toStdString();
        EXPECT_EQ(Rows(), QStringList{"1 A1 1.5"});
        rs->CancelBatch();
    }
    cn->Close();
}

TEST_F(FoxProWriteChecksTest, ATablesOwnConstraintsTriggersAndDefaultsAreStillMet)
{
    m_session->Execute(QStringLiteral("CREATE TABLE own (code C(5) CHECK (code <> 'BAD'), n N(4,0))"));
    m_session->Execute(QStringLiteral("CREATE TABLE defaulted (code C(5), x C(2) DEFAULT 'abc')"));
    m_session->Execute(QStringLiteral("CREATE TABLE fired (code C(5))"));
    m_session->Execute(QStringLiteral("CREATE TABLE log (v C(2))"));
    m_session->Execute(QStringLiteral("CREATE TRIGGER logged AFTER INSERT ON fired BEGIN "
                                      "INSERT INTO log (v) VALUES ('too long'); END"));
    struct Case {
        const char* table;
        sys::Variant code;
    };
    const Case cases[] = {{"own", "BAD"}, {"defaulted", "A"}, {"fired", "A"}};
    m_session->BeginTransaction();
    for (const Case& c : cases) {
        auto insert = PrepareInsert(*m_session, QLatin1String(c.table), {"code"}, {DataTypeEnum::Char});
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { insert->Execute({c.code}); }), errors::IntegrityViolation)
            << c.table;
    }
    m_session->Rollback();

    // Only a table whose constraints are just its types' lets fitting rows skip the store's.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(m_path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const foxpro::DatabaseHandle db(raw);
    const std::vector<foxpro::BoundValue> fitting = {foxpro::BoundValue::From(sys::Variant("A"), DataTypeEnum::Char)};
    for (const char* table : {"own", "defaulted", "fired"})
        EXPECT_FALSE(foxpro::WriteChecks::For(raw, QLatin1String(table), {"code"}, true).AllFit(fitting)) << table;
    EXPECT_TRUE(foxpro::WriteChecks::For(raw, QStringLiteral("t"), {"code"}, true).AllFit(fitting));
    EXPECT_TRUE(foxpro::WriteChecks::For(raw, QStringLiteral("defaulted"), {"code"}, false).AllFit(fitting));
    // While the connection enforces foreign keys, whose actions may write other tables, none is.
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(foxpro::WriteChecks::For(raw, QStringLiteral("t"), {"code"}, true).AllFit(fitting));
}

// A table's own checks are taken for the ones its column types bring only where each is the text
// this build writes for its column: an earlier build's of the same count and names (abs(w) < 1e19,
// which cannot take -9223372036854775808) is met by the store, and so is a check that another
// spacing or a comment makes another text. A table that lacks one of this build's checks (one made
// before double columns had their range checks) holds no check the values that fit would not pass.
TEST_F(FoxProWriteChecksTest, OnlyTheChecksThisBuildWritesAreTakenForTheTypesOwn)
{
    m_session->Execute(QStringLiteral("CREATE TABLE today (w N(19,0), b B)"));
    m_session->Execute(QStringLiteral("CREATE TABLE quoted (\"w\" N(19,0), [b] B)"));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(m_path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const foxpro::DatabaseHandle db(raw);
    const QString today = TableSql(raw, QStringLiteral("today"));
    const QString bRange = QStringLiteral(" CONSTRAINT \"numeric overflow in b\" CHECK (b BETWEEN "
                                          "-1.7976931348623157E308 AND 1.7976931348623157E308)");
    const QString wRange = QStringLiteral("CHECK (w BETWEEN -9223372036854775808 AND 9223372036854775807)");
    ASSERT_TRUE(today.contains(bRange)) << today.toStdString();
    ASSERT_TRUE(today.contains(wRange)) << today.toStdString();
    const struct {
        const char* name;
        QString sql;  // %1: the table
        bool taken;
    } cases[] = {
        {"this build's", {}, true},
        {"this build's, names quoted", {}, true},
        {"without the double's range check", QString(today).replace(bRange, QString()), true},
        {"an earlier build's", QString(today).replace(wRange, QStringLiteral("CHECK (abs(w) < 1e19)")), false},
        {"spaced otherwise", QString(today).replace(wRange, QString(wRange).replace(u' ', QStringLiteral("  "))),
         false},
        {"with a comment", QString(today).replace(wRange, QStringLiteral("CHECK (/* 64 bits */ ") + wRange.mid(7)),
         false},
        {"a comment beside it", QString(today).replace(wRange, wRange + QStringLiteral(" /* 64 bits */")), true},
        {"with a check of its own", QString(today).replace(wRange, wRange + QStringLiteral(" CHECK (w <> 5)")), false},
    };
    const std::vector<foxpro::BoundValue> lowest = {
        foxpro::BoundValue::From(sys::Variant(std::numeric_limits<std::int64_t>::min()), DataTypeEnum::Numeric)};
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString table = made == 0 ? QStringLiteral("today") : made == 1 ? QStringLiteral("quoted") : QString();
        if (table.isEmpty()) {
            table = QStringLiteral("made%1").arg(made);
            const QByteArray sql =
                QString(c.sql)
                    .replace(QStringLiteral("CREATE TABLE today"), QStringLiteral("CREATE TABLE ") + table)
                    .toUtf8();
            ASSERT_EQ(sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.constData();
        }
        ++made;
        EXPECT_EQ(foxpro::WriteChecks::For(raw, table, {"w"}, true).AllFit(lowest), c.taken);
        // Whatever is taken, what is stored passes the table's own checks.
        m_session->BeginTransaction();
        const auto refused = testsupport::errorRaisedBy([&] {
            PrepareInsert(*m_session, table, {"w"}, {DataTypeEnum::Numeric})->Execute({lowest.front().integer});
        });
        m_session->Commit();
        PlainRefusal(QStringLiteral("UPDATE %1 SET w = w").arg(table));
        EXPECT_EQ(refused.has_value(), c.sql.contains(QStringLiteral("abs("))) << table.toStdString();
    }
    EXPECT_EQ(IntegrityOf(raw), "ok");
}

// A check is this build's only for the column SQL reads it on. Beside B N(10,0), a column named
// [B] of N(5,0) has its range check spelled with its name in double quotes; the same check with
// that name written bare, by hand, is SQL's check on B (brackets quote a name), which an N(10,0)
// value of B breaks: the store meets it, refuses the value, and the table stays whole.
TEST_F(FoxProWriteChecksTest, ACheckIsTakenAsThisBuildsOnlyForTheColumnSqlReadsItOn)
{
    m_session->Execute(QStringLiteral("CREATE TABLE twins (\"[B]\" N(5,0), B N(10,0))"));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(m_path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const foxpro::DatabaseHandle db(raw);
    const QString twins = TableSql(raw, QStringLiteral("twins"));
    const QString quotedRange = QStringLiteral("CHECK (\"[B]\" BETWEEN -99999 AND 99999)");
    ASSERT_TRUE(twins.contains(quotedRange)) << twins.toStdString();
    const QByteArray bare = QString(twins)
                                .replace(QStringLiteral("CREATE TABLE twins"), QStringLiteral("CREATE TABLE bare"))
                                .replace(quotedRange, QStringLiteral("CHECK ([B] BETWEEN -99999 AND 99999)"))
                                .toUtf8();
    ASSERT_EQ(sqlite3_exec(raw, bare.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << bare.constData();
    const std::vector<foxpro::BoundValue> value = {
        foxpro::BoundValue::From(sys::Variant(std::int64_t(123456)), DataTypeEnum::Numeric)};
    EXPECT_TRUE(foxpro::WriteChecks::For(raw, QStringLiteral("twins"), {"B"}, true).AllFit(value));
    EXPECT_FALSE(foxpro::WriteChecks::For(raw, QStringLiteral("bare"), {"B"}, true).AllFit(value));
    for (const QString& table : {QStringLiteral("twins"), QStringLiteral("bare")}) {
        SCOPED_TRACE(table.toStdString());
        m_session->BeginTransaction();
        const auto refused = testsupport::errorRaisedBy([&] {
            PrepareInsert(*m_session, table, {"B"}, {DataTypeEnum::Numeric})->Execute({value.front().integer});
        });
        m_session->Commit();
        EXPECT_EQ(refused.has_value(), table == QLatin1String("bare"));
    }
    EXPECT_EQ(IntegrityOf(raw), "ok");
}

// A column named by a keyword SQL reads as a name (the run log's FAIL) has its checks spelled
// bare and taken as this build's: a value that fits spares the store its checks.
TEST_F(FoxProWriteChecksTest, AChecksNameSqlReadsAsTheColumnIsTakenBare)
{
    m_session->Execute(QStringLiteral("CREATE TABLE tally (fail I, total I)"));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(m_path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const foxpro::DatabaseHandle db(raw);
    ASSERT_TRUE(TableSql(raw, QStringLiteral("tally")).contains(QStringLiteral("typeof(fail)")));
    const std::vector<foxpro::BoundValue> value = {
        foxpro::BoundValue::From(sys::Variant(std::int64_t(5)), DataTypeEnum::Integer)};
    EXPECT_TRUE(foxpro::WriteChecks::For(raw, QStringLiteral("tally"), {"fail"}, true).AllFit(value));
}

// A connection reads a table's checks once for all its write statements: one prepared after the
// table was made again with a constraint of its own, after a trigger was made on it, after a
// temporary table took its name, on this connection or another, is checked by the table as it
// now is, and the store refuses what it would refuse of plain SQL.
TEST_F(FoxProWriteChecksTest, AWriteAfterTheSchemaChangedIsCheckedByTheTableAsItNowIs)
{
    struct Case {
        const char* change;  // %1: the table
        const char* code;
        bool elsewhere;  // made on another connection
    };
    const Case cases[] = {
        {"DROP TABLE %1; CREATE TABLE %1 (code C(5) CHECK (code <> 'BAD'))", "BAD", false},
        {"DROP TABLE %1; CREATE TABLE %1 (code C(5) CHECK (code <> 'BAD'))", "BAD", true},
        {"CREATE TRIGGER %1_logged AFTER INSERT ON %1 BEGIN INSERT INTO log (v) VALUES ('too long'); END", "A", false},
        {"CREATE TEMP TABLE %1 (code C(5) CHECK (code <> 'BAD'))", "BAD", false},
    };
    m_session->Execute(QStringLiteral("CREATE TABLE log (v C(2))"));
    int made = 0;
    for (const Case& c : cases) {
        const QString table = QStringLiteral("c%1").arg(++made);
        SCOPED_TRACE(QString::fromLatin1(c.change).arg(table).toStdString());
        m_session->Execute(QStringLiteral("CREATE TABLE %1 (code C(5))").arg(table));
        // The first write reads the table's checks; its row fits and is stored.
        m_session->BeginTransaction();
        PrepareInsert(*m_session, table, {"code"}, {DataTypeEnum::Char})->Execute({sys::Variant("A")});
        m_session->Commit();
        if (c.elsewhere) {
            foxpro::FoxProSession other(m_path, 15);
            other.Execute(QString::fromLatin1(c.change).arg(table));
        } else {
            m_session->Execute(QString::fromLatin1(c.change).arg(table));
        }
        auto insert = PrepareInsert(*m_session, table, {"code"}, {DataTypeEnum::Char});
        m_session->BeginTransaction();
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { insert->Execute({sys::Variant(c.code)}); }),
                  errors::IntegrityViolation);
        m_session->Rollback();
    }
}

TEST_F(FoxProWriteChecksTest, PlainSqlAfterABatchIsCheckedAgain)
{
    auto insert =
        PrepareInsert(*m_session, QStringLiteral("t"), {"id", "code"}, {DataTypeEnum::Integer, DataTypeEnum::Char});
    m_session->BeginTransaction();
    insert->Execute({sys::Variant(2), sys::Variant("B2")});
    m_session->Commit();
    for (const char* sql : {"INSERT INTO t (id, code) VALUES (3, 'ABCDEF')", "UPDATE t SET n = 'abc' WHERE id = 2",
                            "UPDATE t SET d = '31/01/2005'"})
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { m_session->Execute(QString::fromLatin1(sql)); }),
                  errors::IntegrityViolation)
            << sql;
    EXPECT_EQ(Rows(), (QStringList{"1 A1 1.5", "2 B2 "}));
}

// Every number column's store holds it to the limits a field write names, each a number the
// column keeps: a plain SQL writer puts no 1e300 in a currency column, and the lowest 64-bit
// integer fits a column of 19 digits.
TEST_F(FoxProWriteChecksTest, ThePlainStoreHoldsEveryNumberColumnToItsLimits)
{
    m_session->Execute(QStringLiteral("CREATE TABLE lims (id I PRIMARY KEY, y Y, b B, w N(19,0), f F(18,0))"));
    const struct {
        const char* column;
        const char* value;
        bool taken;
    } cases[] = {
        {"y", "922337203685477.5", true},  {"y", "-922337203685477.5", true}, {"y", "922337203685477.625", false},
        {"y", "1e300", false},             {"b", "1.7976931348623157e308", true}, {"b", "1e999", false},
        {"b", "-1e999", false},            {"w", "-9223372036854775808", true}, {"w", "9223372036854775807", true},
        {"w", "9223372036854775808", false}, {"f", "999999999999999900", true}, {"f", "1e18", false},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value);
        const auto refused = PlainRefusal(QStringLiteral("INSERT INTO lims (id, %1) VALUES (%2, %3)")
                                              .arg(QLatin1String(c.column))
                                              .arg(++id)
                                              .arg(QLatin1String(c.value)));
        EXPECT_EQ(!refused, c.taken) << (refused ? refused->description().toStdString() : "");
    }
}

// A numeric column has one range: a field takes a number exactly when the store's constraint
// takes it, so that no number a write took fails the whole batch when it is stored.
TEST_F(FoxProWriteChecksTest, AFieldTakesANumberExactlyWhenTheStoreDoes)
{
    m_session->Execute(QStringLiteral("CREATE TABLE nums (id I PRIMARY KEY, a N(7,2), b F(7,2), c N(12,0), "
                                      "e N(3,2), g N(20,0), i I)"));
    const struct {
        const char* column;
        sys::Variant value;
        const char* rounded;  // as the column keeps it
        bool taken;
    } cases[] = {
        {"a", 9999.99, "9999.99", true},
        {"a", 10000, "10000", false},
        {"a", -10000.0, "-10000", false},
        {"a", 9999.995, "10000.00", false},
        {"b", -9999.99, "-9999.99", true},
        {"b", 10000.0, "10000", false},
        {"c", std::int64_t(999999999999), "999999999999", true},
        {"c", 1e12, "1000000000000", false},
        {"e", 0.99, "0.99", true},
        {"e", 1.0, "1", false},
        // A whole number beyond 64 bits: the column keeps none, and its range ends at them.
        {"g", std::int64_t(9223372036854775807), "9223372036854775807", true},
        {"g", std::int64_t(-9223372036854775807 - 1), "-9223372036854775808", true},
        {"g", 1e19, "1e19", false},
        {"g", 1e20, "1e20", false},
        // An integer column holds its 32 bits, the store's constraint as a field write.
        {"i", std::int64_t(2147483647), "2147483647", true},
        {"i", std::int64_t(-2147483648), "-2147483648", true},
        {"i", std::int64_t(2147483648), "2147483648", false},
        {"i", -2147483648.5, "-2147483648", true},  // a half to the even number
        {"i", -2147483649.5, "-2147483650", false},
    };
    auto cn = OpenFoxPro(m_path);
    auto rs = std::make_shared<Recordset>();
    rs->SetCursorLocation(CursorLocationEnum::UseClient);
    rs->SetLockType(LockTypeEnum::BatchOptimistic);
    rs->Open(QStringLiteral("SELECT id, a, b, c, e, g, i FROM nums"), cn);
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.rounded);
        ++id;
        const bool storeTakes = !PlainRefusal(QStringLiteral("INSERT INTO nums (id, %1) VALUES (%2, %3)")
                                                  .arg(QLatin1String(c.column))
                                                  .arg(1000 + id)
                                                  .arg(QLatin1String(c.rounded)));
        EXPECT_EQ(storeTakes, c.taken);
        rs->AddNew();
        rs->Fields()["id"].SetValue(id);
        const bool fieldTakes = testsupport::errorNumberRaisedBy([&] { rs->Fields()[c.column].SetValue(c.value); }) == 0;
        EXPECT_EQ(fieldTakes, c.taken);
        if (fieldTakes)
            EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->UpdateBatch(); }), 0);
        else
            rs->CancelBatch();
    }
    cn->Close();
}

// A value taken for a sure fit must be one the store accepts with its checks on; the values the
// layer's field writes make must be taken for fits, or the batch gains nothing.
TEST_F(FoxProWriteChecksTest, WhatTheBindCheckTakesForAFitTheStoreAccepts)
{
    struct Case {
        const char* column;
        DataTypeEnum type;
        sys::Variant value;
        bool surelyFits;
    };
    const QString wide = QStringLiteral("\u00e9\u00e9\u00e9\u00e9\u00e9");  // five characters, ten bytes
    const Case cases[] = {
        {"code", DataTypeEnum::Char, "ABCDE   ", true},
        {"code", DataTypeEnum::Char, wide, true},
        {"code", DataTypeEnum::Char, "ABCDEF", false},
        {"code", DataTypeEnum::Char, 12345, false},
        {"v", DataTypeEnum::VarChar, "12345678", true},
        {"v", DataTypeEnum::VarChar, "123456789", false},
        {"n", DataTypeEnum::Numeric, 99.99, true},
        {"n", DataTypeEnum::Numeric, -99, true},
        {"n", DataTypeEnum::Numeric, 100.0, false},
        {"n", DataTypeEnum::Numeric, "12", false},
        {"f", DataTypeEnum::Numeric, 9999.9, true},
        {"f", DataTypeEnum::Numeric, 10000, false},
        {"id", DataTypeEnum::Integer, std::int64_t(7), true},
        {"id", DataTypeEnum::Integer, 7.0, false},
        {"b", DataTypeEnum::Double, 1e300, true},
        {"y", DataTypeEnum::Currency, 12.3456, true},
        {"y", DataTypeEnum::Currency, "x", false},
        {"d", DataTypeEnum::DBDate, QDate(2005, 1, 31), true},
        {"d", DataTypeEnum::DBDate, QDate(10000, 1, 1), false},
        {"d", DataTypeEnum::DBDate, QDateTime(QDate(2005, 1, 31), QTime(10, 30)), true},
        {"d", DataTypeEnum::DBTimeStamp, QDate(2005, 1, 31), false},
        {"d", DataTypeEnum::DBDate, "2005-01-31", true},
        {"d", DataTypeEnum::DBDate, 20050131, false},
        {"ts", DataTypeEnum::DBTimeStamp, QDateTime(QDate(2005, 1, 31), QTime(22, 30)), true},
        {"ok", DataTypeEnum::Boolean, true, true},
        {"ok", DataTypeEnum::Boolean, 2, false},
        {"memo", DataTypeEnum::LongVarChar, QString(300, u'x'), true},
        {"code", DataTypeEnum::Char, sys::Variant::null(), true},
    };
    std::int64_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value.toString().toStdString());
        auto typeCursor = m_session->Query(QStringLiteral("SELECT type FROM pragma_table_info('t') WHERE name = ?"),
                                           {sys::Variant(c.column)});
        Row typeRow;
        ASSERT_TRUE(typeCursor->Fetch(typeRow));
        const auto type = foxpro::FromDeclaredType(typeRow[0].toString().toUtf8().constData());
        ASSERT_TRUE(type);
        const bool fits = foxpro::ColumnChecks::SurelyFits(*type, foxpro::BoundValue::From(c.value, c.type));
        EXPECT_EQ(fits, c.surelyFits);
        auto insert =
            m_session->Prepare(QStringLiteral("INSERT INTO t (id, %1) VALUES (?, ?)").arg(QLatin1String(c.column)),
                               {DataTypeEnum::Integer, c.type});
        const std::int32_t stored = testsupport::errorNumberRaisedBy([&] {
            insert->Execute({sys::Variant(++id), c.value});
        });
        if (fits) {
            EXPECT_EQ(stored, 0);
        }
    }
}

// A database may keep its texts in UTF-16, as any SQLite tool may have made it (a dump loaded into
// a database of PRAGMA encoding = 'UTF-16le'). Run after run of one statement, a day's text is
// written into its parameter's room: every row stores its own day in every encoding, a run of
// Variants between them or not.
TEST(FoxProTextEncodingTest, EveryRowStoresItsOwnDayInEveryEncodingOfTheDatabase)
{
    for (const char* encoding : {"UTF-8", "UTF-16le", "UTF-16be"}) {
        SCOPED_TRACE(encoding);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("encoded.dbc"));
        {
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
            const foxpro::DatabaseHandle db(raw);
            const QByteArray made = QByteArray("PRAGMA encoding = '") + encoding
                                    + "'; PRAGMA user_version = " + QByteArray::number(FoxProDatabase::kStoreVersion)
                                    + "; CREATE TABLE encoded (x)";  // the encoding is the file's once it has a table
            ASSERT_EQ(sqlite3_exec(raw, made.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        {
            // What the binder relies on, asked of SQLite alone: a text bound once without a copy and
            // written anew before each step is read at each step exactly where TextsReadAtStep says,
            // and that is a database of UTF-8 alone.
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
            const foxpro::DatabaseHandle db(raw);
            ASSERT_EQ(sqlite3_exec(raw, "CREATE TEMP TABLE probe (v)", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_stmt* rawInsert = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(raw, "INSERT INTO probe VALUES (?1)", -1, &rawInsert, nullptr), SQLITE_OK);
            const foxpro::StatementHandle insert(rawInsert);
            char room = 'a';
            ASSERT_EQ(sqlite3_bind_text(rawInsert, 1, &room, 1, SQLITE_STATIC), SQLITE_OK);
            for (const char written : {'a', 'b', 'c'}) {
                room = written;
                ASSERT_EQ(sqlite3_step(rawInsert), SQLITE_DONE);
                sqlite3_reset(rawInsert);
            }
            sqlite3_stmt* rawRead = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT group_concat(v, '') FROM probe", -1, &rawRead, nullptr),
                      SQLITE_OK);
            const foxpro::StatementHandle read(rawRead);
            ASSERT_EQ(sqlite3_step(rawRead), SQLITE_ROW);
            const bool readAtStep = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(rawRead, 0))) == "abc";
            EXPECT_EQ(foxpro::StoredCellBinder::TextsReadAtStep(raw), readAtStep);
            EXPECT_EQ(readAtStep, qstrcmp(encoding, "UTF-8") == 0);
        }
        foxpro::FoxProSession opened(path, 15);
        ProviderSession& session = opened;
        session.Execute(QStringLiteral("CREATE TABLE t (id I PRIMARY KEY, d D, ts T)"));
        auto insert = PrepareInsert(session, QStringLiteral("t"), {"id", "d", "ts"},
                                    {DataTypeEnum::Integer, DataTypeEnum::DBDate, DataTypeEnum::DBTimeStamp});
        QStringList expected;
        session.BeginTransaction();
        for (int id = 0; id < 30; ++id) {
            const QDate day = QDate(1970, 1, 1).addDays(qint64(id) * 37), time = day.addDays(1000);
            expected << QStringLiteral("%1|%2|%3 00:00:00")
                            .arg(id)
                            .arg(day.toString(Qt::ISODate), time.toString(Qt::ISODate));
            if (id == 20) {
                insert->Execute({sys::Variant(id), sys::Variant(day), sys::Variant(time)});
                continue;
            }
            StoredCell cells[3];
            cells[0].kind = StoredCell::Kind::Integer;
            cells[0].word = id;
            cells[1].kind = cells[2].kind = StoredCell::Kind::Day;
            cells[1].word = qint64(id) * 37;
            cells[2].word = qint64(id) * 37 + 1000;
            insert->ExecuteStored(cells);
        }
        session.Commit();
        auto stored = session.Query(QStringLiteral("SELECT id || '|' || d || '|' || ts, (SELECT encoding FROM "
                                                   "pragma_encoding) FROM t ORDER BY id"));
        QStringList rows;
        for (Row row; stored->Fetch(row);) {
            rows << row[0].toString();
            EXPECT_EQ(row[1].toString(), QLatin1String(encoding));
        }
        EXPECT_EQ(rows, expected);
    }
}

}  // namespace
}  // namespace adodb::suite

namespace adodb::foxpro {
namespace {

// What the store receives when the value is bound: its storage class and its SQL literal.
std::string AsBound(sqlite3_stmt* probe, const BoundValue& value)
{
    sqlite3_reset(probe);
    EXPECT_EQ(value.BindTo(probe, 1, SQLITE_STATIC), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(probe), SQLITE_ROW);
    return reinterpret_cast<const char*>(sqlite3_column_text(probe, 0));
}

TEST(BoundValueTest, AStoredCellIsBoundAsTheVariantItStandsFor)
{
    sqlite3* rawDb = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &rawDb), SQLITE_OK);
    const DatabaseHandle db(rawDb);
    sqlite3_stmt* rawProbe = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(rawDb, "SELECT typeof(?1) || ' ' || quote(?1)", -1, &rawProbe, nullptr), SQLITE_OK);
    const StatementHandle probe(rawProbe);

    ColumnStore texts(6), dates, numbers, logicals;
    for (const char* text : {"", "ab", "abcdef", "ab  cd", "Zo\xc3\xab", "toolongtext"})
        texts.Append(sys::Variant(QString::fromUtf8(text).leftJustified(6)));
    texts.AppendText("ab  ", 6);                  // fetched with blanks inside the padding
    texts.AppendText("x  ", 0);                   // unpadded: its blanks are part of it
    texts.Append(sys::Variant(std::int64_t(5)));  // another kind, kept aside
    texts.Append(sys::Variant::null());
    texts.Append(sys::Variant());
    for (const QDateTime& date :
         {QDateTime(QDate(2024, 2, 29), QTime(0, 0)), QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59)),
          QDateTime(QDate(1, 1, 1), QTime(12, 0)), QDateTime(QDate(1899, 12, 30), QTime(0, 0, 0, 999)),
          QDateTime(QDate(1, 1, 1), QTime(0, 0)), QDateTime(QDate(-1, 12, 31), QTime(23, 59, 59)),
          QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), QDateTime(QDate(10000, 1, 1), QTime(0, 0)),
          QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0, 1)), QDateTime(QDate(2100, 3, 1), QTime(12, 34, 56))})
        dates.Append(sys::Variant(date));
    for (const sys::Variant& number : {sys::Variant(2.5), sys::Variant(-0.0), sys::Variant(1e300)})
        numbers.Append(number);
    numbers.Append(sys::Variant(std::int64_t(-9)));
    logicals.Append(sys::Variant(true));
    logicals.Append(sys::Variant(false));

    for (const DataTypeEnum type : {DataTypeEnum::Char, DataTypeEnum::VarChar, DataTypeEnum::DBDate,
                                    DataTypeEnum::DBTimeStamp, DataTypeEnum::Date, DataTypeEnum::Empty})
        for (const ColumnStore* column : {&texts, &dates, &numbers, &logicals})
            for (std::size_t row = 0; row < column->Size(); ++row) {
                BoundValue fromCell, fromVariant;
                fromCell.Assign(column->Cell(row), type);
                fromVariant.Assign(column->At(row), type);
                SCOPED_TRACE(
                    QStringLiteral("type %1, %2").arg(int(type)).arg(column->At(row).toString()).toStdString());
                EXPECT_EQ(fromCell.storage, fromVariant.storage);
                EXPECT_EQ(fromCell.integer, fromVariant.integer);
                EXPECT_EQ(std::bit_cast<std::uint64_t>(fromCell.real), std::bit_cast<std::uint64_t>(fromVariant.real));
                EXPECT_EQ(fromCell.Text(), fromVariant.Text());
                EXPECT_EQ(AsBound(rawProbe, fromCell), AsBound(rawProbe, fromVariant));  // an empty text is no Null
            }
}

// The text of a date, with its time of day or without as its column takes it, and of a year out
// of the store's range, which the store's check then refuses; the same from a value or a cell.
TEST(BoundValueTest, ADateIsBoundAsTheTextTheStoreKeeps)
{
    struct Case {
        QDateTime date;
        DataTypeEnum type;
        const char* text;
    };
    const QDateTime leapDay(QDate(2024, 2, 29), QTime(0, 0)), afternoon(QDate(2100, 3, 1), QTime(12, 34, 56));
    const Case cases[] = {
        {leapDay, DataTypeEnum::DBDate, "2024-02-29"},
        {leapDay, DataTypeEnum::DBTimeStamp, "2024-02-29 00:00:00"},
        {leapDay, DataTypeEnum::Date, "2024-02-29 00:00:00"},
        {leapDay, DataTypeEnum::Empty, "2024-02-29"},
        {afternoon, DataTypeEnum::DBDate, "2100-03-01"},
        {afternoon, DataTypeEnum::DBTimeStamp, "2100-03-01 12:34:56"},
        {afternoon, DataTypeEnum::VarChar, "2100-03-01 12:34:56"},
        {QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999)), DataTypeEnum::Empty, "1969-12-31 23:59:59"},
        {QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0, 1)), DataTypeEnum::Empty, "1970-01-01 00:00:00"},
        {QDateTime(QDate(1, 1, 1), QTime(9, 8, 7)), DataTypeEnum::Empty, "0001-01-01 09:08:07"},
        {QDateTime(QDate(-1, 12, 31), QTime(23, 59, 59)), DataTypeEnum::Empty, "-001-12-31 23:59:59"},
        {QDateTime(QDate(-45, 3, 15), QTime(0, 0)), DataTypeEnum::DBDate, "-045-03-15"},
        {QDateTime(QDate(10000, 1, 1), QTime(0, 0)), DataTypeEnum::DBTimeStamp, "10000-01-01 00:00:00"},
        {QDateTime(QDate(12345, 6, 7), QTime(1, 2, 3)), DataTypeEnum::DBDate, "12345-06-07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ColumnStore dates;
        dates.Append(sys::Variant(c.date));
        BoundValue fromCell, fromVariant;
        fromCell.Assign(dates.Cell(0), c.type);
        fromVariant.Assign(sys::Variant(c.date), c.type);
        EXPECT_EQ(fromVariant.storage, SQLITE_TEXT);
        EXPECT_EQ(fromVariant.Text(), c.text);
        EXPECT_EQ(fromCell.Text(), c.text);
    }
}

// Dates are reckoned without QDate where they can be: every day of two centuries and days
// spread over all the years the store keeps, at times of day and at midnight, and as days.
TEST(BoundValueTest, AStoredDateIsBoundAsTheVariantItStandsForOnEveryDay)
{
    constexpr std::int64_t msecsPerDay = 86'400'000;
    const auto dayOf = [](const QDate& date) { return date.toJulianDay() - 2440588; };  // from 1970-01-01
    const std::int64_t first = dayOf(QDate(1, 1, 1)) - 3, last = dayOf(QDate(9999, 12, 31)) + 3;
    std::vector<std::int64_t> days;
    for (std::int64_t day = dayOf(QDate(1900, 1, 1)); day < dayOf(QDate(2100, 1, 1)); ++day)
        days.push_back(day);
    for (std::int64_t day = first; day <= last; day += 97)
        days.push_back(day);
    for (std::int64_t day = last - 7; day <= last; ++day)
        days.push_back(day);
    for (const std::int64_t day : days)
        for (const std::int64_t time : {std::int64_t(0), std::int64_t(1), day % msecsPerDay, msecsPerDay - 1}) {
            StoredCell cell;
            cell.kind = StoredCell::Kind::Date;
            cell.word = day * msecsPerDay + (time < 0 ? -time : time);
            for (const DataTypeEnum type : {DataTypeEnum::DBDate, DataTypeEnum::DBTimeStamp, DataTypeEnum::Empty}) {
                BoundValue fromCell, fromVariant;
                fromCell.Assign(cell, type);
                fromVariant.Assign(cell.ToVariant(), type);
                ASSERT_EQ(fromCell.Text(), fromVariant.Text()) << cell.word << " " << int(type);
            }
        }
    // A day held as its count is bound as its midnight.
    for (const std::int64_t day : days) {
        StoredCell cell;
        cell.kind = StoredCell::Kind::Day;
        cell.word = day;
        for (const DataTypeEnum type : {DataTypeEnum::DBDate, DataTypeEnum::DBTimeStamp, DataTypeEnum::Empty}) {
            BoundValue fromCell, fromVariant;
            fromCell.Assign(cell, type);
            fromVariant.Assign(sys::Variant(QDateTime::fromMSecsSinceEpoch(day * msecsPerDay, Qt::UTC)), type);
            ASSERT_EQ(fromCell.Text(), fromVariant.Text()) << day << " " << int(type);
        }
    }
}

}  // namespace
}  // namespace adodb::foxpro
