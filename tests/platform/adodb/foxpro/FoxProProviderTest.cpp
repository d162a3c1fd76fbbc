/*
 * Checks the FoxPro provider end to end over an SQLite container. It covers the dialect shim that
 * rewrites FoxPro tokens, FoxPro functions in WHERE clauses, and column types as record sets and
 * the catalog report them. It also covers type and width checks on DDL, inserts and field writes,
 * padded and unpadded reads from server-side sets, and how connections open and lock. Each fixture
 * test gets a fresh container whose table t has eleven columns and two rows: id 1 filled in, and
 * id 12 with only code and ok. Client opens a client-side set over a query, and Ids lists the ids
 * a WHERE clause selects, in id order.
 */
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/Catalog.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/rows/ServerRow.h"
#include "platform/adodb/foxpro/DialectShim.h"
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/system/DecimalNumber.h"
#include "platform/system/NumericText.h"
#include "tests/platform/adodb/FoxProFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/ExactNumberCases.h"
#include "tests/support/RaisedError.h"

#include <QDir>
#include <QFileInfo>
#include <string>
#include <string_view>

namespace adodb::suite {
namespace {

class FoxProProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("link.dbc"));
        FoxProDatabase::CreateContainer(m_path);
        m_cn = OpenFoxPro(m_path);
        m_cn->Execute(QStringLiteral("CREATE TABLE t (id I PRIMARY KEY, code C(5), n N(5,2), d D, ts T, ok L, "
                                     "memo M, b B, y Y, f F(6,1), v V(8))"),
                      nullptr, 128);
        m_cn->Execute(QStringLiteral("INSERT INTO t (id, code, n, d, ts, ok, memo) VALUES (1, 'A1', 1.5, "
                                     "CTOD('01/31/2005'), CTOT('01/31/2005 10:30:00 PM'), .T., 'note')"),
                      nullptr, 128);
        m_cn->Execute(QStringLiteral("INSERT INTO t (id, code, ok) VALUES (12, 'b2', .F.)"), nullptr, 128);
    }

    // Opens a client-side set over the fixture's connection; with readOnly false the set is
    // batch-optimistic and its field writes are sent by UpdateBatch.
    RecordsetPtr Client(const QString& sql, bool readOnly = true)
    {
        auto rs = std::make_shared<Recordset>();
        rs->SetCursorLocation(CursorLocationEnum::UseClient);
        rs->SetLockType(readOnly ? LockTypeEnum::ReadOnly : LockTypeEnum::BatchOptimistic);
        rs->SetSource(sql);
        rs->SetActiveConnection(m_cn);
        rs->Open();
        return rs;
    }

    // Returns ids as text so that cases can list the expected rows as plain strings; an empty list
    // means no row matched.
    QStringList Ids(const QString& where)
    {
        auto rs = Client(QStringLiteral("SELECT id FROM t WHERE ") + where + QStringLiteral(" ORDER BY id"));
        QStringList ids;
        for (; !rs->IsEOF(); rs->MoveNext())
            ids << rs->Fields()[0].Value().toString();
        return ids;
    }

    QTemporaryDir m_dir;
    QString m_path;
    ConnectionPtr m_cn;
};

TEST(DialectShimTest, TranslatesFoxProTokensOutsideQuotedTextsAndCommentsOnly)
{
    struct Case {
        const char* fox;
        const char* sqlite;
    };
    // Each pair is the FoxPro text and the SQLite text expected: .T., .F. and .NULL. become 1, 0
    // and NULL, a database!table prefix loses the database name, and != stays an operator. Tokens
    // inside quotes or comments and malformed texts pass through unchanged, so SQLite reports
    // those errors itself.
    const Case cases[] = {
        {"SELECT * FROM t WHERE ok = .T. AND gone = .f.", "SELECT * FROM t WHERE ok = 1 AND gone = 0"},
        {"UPDATE t SET d = .NULL.", "UPDATE t SET d = NULL"},
        {"SELECT * FROM t WHERE s = '.T.' OR s = 'a!b'", "SELECT * FROM t WHERE s = '.T.' OR s = 'a!b'"},
        {"SELECT * FROM slink!codes WHERE a != b", "SELECT * FROM codes WHERE a != b"},
        {"SELECT * FROM t WHERE a!=b", "SELECT * FROM t WHERE a!=b"},
        {"SELECT * FROM t ORDER BY  ASC", "SELECT * FROM t ORDER BY  ASC"},
        {"DELETE FROM t WHERE ", "DELETE FROM t WHERE "},
        {"SELECT x.t. FROM t", "SELECT x.t. FROM t"},
        // Comments are passed over as SQLite reads them.
        {"INSERT INTO t VALUES /* it's */ ('.T.', .T.)", "INSERT INTO t VALUES /* it's */ ('.T.', 1)"},
        {"SELECT * FROM t -- it's\nWHERE ok = .T. AND s = '.F.'", "SELECT * FROM t -- it's\nWHERE ok = 1 AND s = '.F.'"},
        {"SELECT a /* .T. a!b */ FROM t", "SELECT a /* .T. a!b */ FROM t"},
        {"SELECT 4/2, 5-1, -.5 FROM t WHERE ok = .F.", "SELECT 4/2, 5-1, -.5 FROM t WHERE ok = 0"},
        {"SELECT 1 FROM t WHERE ok = .T. /* it's", "SELECT 1 FROM t WHERE ok = 1 /* it's"},
        {"SELECT '--', '/*' FROM t WHERE ok = .T.", "SELECT '--', '/*' FROM t WHERE ok = 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(foxpro::DialectShim::Translate(QString::fromUtf8(c.fox)), QString::fromUtf8(c.sqlite)) << c.fox;
}

TEST_F(FoxProProviderTest, FoxProFunctionsAndLiteralsSelectTheRightRows)
{
    struct Case {
        const char* where;
        QStringList ids;
    };
    // VAL skips leading blanks and stops at the first non-digit. CTOD reads month/day/year, with
    // the two-digit years 45 and 29 read as 1945 and 2029; it keeps the date of a date-time text
    // and gives Null for a time alone. Trailing blanks are ignored by = but case is not, and ==
    // compares exactly, so ALLTRIM is needed for 'b2'.
    const Case cases[] = {
        {"id = VAL('12')", {"12"}},
        {"id = VAL(' 12abc')", {"12"}},
        {"d = CTOD('01/31/2005')", {"1"}},
        {"d = CTOD('1/31/05')", {"1"}},
        {"id = 1 AND YEAR(CTOD('1/1/45')) = 1945 AND YEAR(CTOD('12/31/29')) = 2029", {"1"}},
        {"id = 1 AND CTOD('10:30') IS NULL AND CTOD('1/31/05 10:30') = CTOD('01/31/2005')", {"1"}},
        {"ts = CTOT('01/31/2005 10:30:00 PM')", {"1"}},
        {"ok = .T.", {"1"}},
        {"ok = .F.", {"12"}},
        {"d IS NULL", {"12"}},
        {"code = 'A1'", {"1"}},
        {"code = 'A1   '", {"1"}},
        {"code = 'a1'", {}},
        {"ALLTRIM(code) == 'b2'", {"12"}},
        {"DTOS(d) = '20050131'", {"1"}},
        {"EMPTY(d)", {"12"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(QString::fromUtf8(c.where)), c.ids) << c.where;
}

// VAL reads its text's decimal point whatever the process's locale: a decimal condition
// matches its own number, not its whole part.
TEST_F(FoxProProviderTest, ValReadsTheDecimalPointUnderACommaLocale)
{
    // The comma locale holds only for the test's scope; the assert ensures it really took effect
    // before any case relies on it.
    const testsupport::CommaLocale german;
    ASSERT_TRUE(testsupport::CommaLocale::DecimalMarkIsComma());
    EXPECT_EQ(Ids(QStringLiteral("n = VAL('1.5')")), QStringList{"1"});
    EXPECT_EQ(Ids(QStringLiteral("n = VAL(' 1.50x')")), QStringList{"1"});
    // VAL('1') must not match 1.5, as it would if the decimal part were dropped.
    EXPECT_EQ(Ids(QStringLiteral("n = VAL('1')")), QStringList{});
    // 9007199254740993 is 2^53 + 1, which no double holds: read as a double it rounds to ...992
    // and the difference is 11, so only an exact integer gives 12 and selects row 12.
    EXPECT_EQ(Ids(QStringLiteral("id = VAL('9007199254740993') - 9007199254740981")), QStringList{"12"});
}

TEST_F(FoxProProviderTest, ColumnsKeepTheirFoxProTypesInRecordSetsAndTheCatalog)
{
    struct Case {
        const char* name;
        DataTypeEnum type;
        int size;
        int precision;
        int scale;
    };
    // Expected type, defined size, precision and scale for each column of t in declaration order;
    // memo reports the largest 32-bit size, and F(6,1) is reported as Numeric like N.
    const Case cases[] = {
        {"id", DataTypeEnum::Integer, 4, 10, 0},      {"code", DataTypeEnum::Char, 5, 255, 0},
        {"n", DataTypeEnum::Numeric, 5, 5, 2},        {"d", DataTypeEnum::DBDate, 6, 10, 0},
        {"ts", DataTypeEnum::DBTimeStamp, 16, 19, 0}, {"ok", DataTypeEnum::Boolean, 2, 255, 0},
        {"memo", DataTypeEnum::LongVarChar, 2147483647, 255, 0},
        {"b", DataTypeEnum::Double, 8, 15, 0},        {"y", DataTypeEnum::Currency, 8, 19, 4},
        {"f", DataTypeEnum::Numeric, 6, 6, 1},        {"v", DataTypeEnum::VarChar, 8, 255, 0},
    };
    // The set and the catalog read the same table, so a type lost in either path shows up.
    auto rs = Client(QStringLiteral("SELECT * FROM t"));
    const auto columns = Catalog(m_cn).Columns(QStringLiteral("t"));
    // The catalog lists exactly these eleven columns, so columns[i] lines up with cases[i].
    ASSERT_EQ(columns.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Field& f = rs->Fields()[c.name];
        EXPECT_EQ(f.Type(), c.type);
        EXPECT_EQ(f.DefinedSize(), c.size);
        EXPECT_EQ(f.Precision(), c.precision);
        EXPECT_EQ(f.NumericScale(), c.scale);
        EXPECT_EQ(columns[i].Name, c.name);
        EXPECT_EQ(columns[i].Type, c.type);
        EXPECT_EQ(columns[i].DefinedSize, c.size);
        EXPECT_EQ(columns[i].Precision, c.precision);
        EXPECT_EQ(columns[i].NumericScale, c.scale);
    }
}

TEST_F(FoxProProviderTest, ATableMadeOrAlteredInAnyLetterCaseHoldsItsColumnsToTheirFoxProTypes)
{
    // Lower- and mixed-case keywords must still record FoxPro types, so the C(5) width and the
    // N(5,2) range are enforced below: 99.99 fills N(5,2) and 100 does not fit.
    m_cn->Execute(QStringLiteral("create table lowered (code c(5))"), nullptr, 128);
    m_cn->Execute(QStringLiteral("Alter Table lowered Add n n(5,2)"), nullptr, 128);
    m_cn->Execute(QStringLiteral("INSERT INTO lowered (code, n) VALUES ('ABCDE', 99.99)"), nullptr, 128);
    for (const char* sql : {"INSERT INTO lowered (code) VALUES ('ABCDEF')", "INSERT INTO lowered (n) VALUES (100)"})
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { m_cn->Execute(QString::fromUtf8(sql), nullptr, 128); }),
                  errors::IntegrityViolation)
            << sql;
}

TEST_F(FoxProProviderTest, AColumnClauseWithoutAFoxProTypeRefusesTheTableBeforeAnythingIsMade)
{
    struct Case {
        const char* columns;
        const char* refused;  // the clause the error names; nothing when the table is made
        DataTypeEnum type = DataTypeEnum::Empty;  // of column x, when made
        int size = 0;
    };
    // Accepted: C and V up to 254, N up to width 20 with fewer decimals than the width, N alone as
    // width 10, and comments or constraints around the type. Refused: C(255), C(0), a missing or
    // unbracketed width, negative decimals, non-FoxPro types, and a bare name.
    const Case cases[] = {
        {"x C(1)", nullptr, DataTypeEnum::Char, 1},
        {"x C(254)", nullptr, DataTypeEnum::Char, 254},
        {"x Character (12) NOT NULL DEFAULT 'a'", nullptr, DataTypeEnum::Char, 12},
        {"x V(254)", nullptr, DataTypeEnum::VarChar, 254},
        {"x N(20,19)", nullptr, DataTypeEnum::Numeric, 20},
        {"x N", nullptr, DataTypeEnum::Numeric, 10},
        {"x F( 6 , 1 )", nullptr, DataTypeEnum::Numeric, 6},
        {"/* key */ x C(3) -- the key\n, y I, PRIMARY KEY (x)", nullptr, DataTypeEnum::Char, 3},
        {"\"x\" M UNIQUE", nullptr, DataTypeEnum::LongVarChar, 2147483647},
        {"x C(300)", "x C(300)"},
        {"x C(255)", "x C(255)"},
        {"x C(0)", "x C(0)"},
        {"x C(99999999999)", "x C(99999999999)"},
        {"x C", "x C"},
        {"x C10", "x C10"},
        {"x V(255)", "x V(255)"},
        {"x N(21,2)", "x N(21,2)"},
        {"x N(5,5)", "x N(5,5)"},
        {"x N(5,-1)", "x N(5,-1)"},
        {"x F(0)", "x F(0)"},
        {"x I(4)", "x I(4)"},
        {"x BLOB", "x BLOB"},
        {"x VARCHAR2(10)", "x VARCHAR2(10)"},
        {"x DOUBLE PRECISION", "x DOUBLE PRECISION"},
        {"x", "x"},
        {"\"x\" C(300) NOT NULL", "\"x\" C(300) NOT NULL"},
        // A good column before the bad one is not made either.
        {"y I, x C(300)", "x C(300)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        const auto create = [&] {
            m_cn->Execute(QStringLiteral("CREATE TABLE t2 (%1)").arg(QString::fromUtf8(c.columns)), nullptr, 128);
        };
        // A made table is checked through the catalog and then dropped, so the next case can
        // create t2 again.
        if (!c.refused) {
            create();
            const auto columns = Catalog(m_cn).Columns(QStringLiteral("t2"));
            EXPECT_EQ(columns[0].Type, c.type);
            EXPECT_EQ(columns[0].DefinedSize, c.size);
            m_cn->Execute(QStringLiteral("DROP TABLE t2"), nullptr, 128);
            continue;
        }
        // The error must quote the offending clause alone, not the whole column list, as the last
        // case shows.
        const com::ComError error = testsupport::requiredErrorRaisedBy(create);
        EXPECT_EQ(error.number(), errors::Syntax);
        EXPECT_EQ(error.description().toStdString(),
                  QStringLiteral("The column clause '%1' has no FoxPro type: the type is unknown, or its width or "
                                 "decimals are out of the type's range. Nothing of the command was run.")
                      .arg(QString::fromUtf8(c.refused))
                      .toStdString());
        // t2 must not exist after a refusal, even when a good column came before the bad one.
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { Catalog(m_cn).Columns(QStringLiteral("t2")); }),
                  errors::ItemNotFound);
    }

    // Nothing of a text is run when any of its columns is refused, and a column added is
    // checked as one created.
    const auto tables = [&] {
        QStringList names;
        for (const CatalogTable& t : Catalog(m_cn).Tables())
            names << t.name;
        return names;
    };
    const QStringList before = tables();
    // Multi-statement texts begin with a good CREATE, so a table a existing afterwards would show
    // that statements ran one by one; ALTER ADD is held to the same type check.
    for (const char* sql : {"CREATE TABLE a (x C(1)); CREATE TABLE b (x C(300))",
                            "CREATE TABLE a (x C(1)); ALTER TABLE t ADD COLUMN x C(255)", "ALTER TABLE t ADD x BLOB"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { m_cn->Execute(QString::fromUtf8(sql), nullptr, 128); }),
                  errors::Syntax);
        EXPECT_EQ(tables(), before);
        // t keeps its eleven columns, so no ALTER part ran.
        EXPECT_EQ(Catalog(m_cn).Columns(QStringLiteral("t")).size(), 11u);
    }
}

TEST_F(FoxProProviderTest, ValuesComeBackInTheirOwnKinds)
{
    auto rs = Client(QStringLiteral("SELECT * FROM t ORDER BY id"));
    EXPECT_EQ(rs->Fields()["code"].Value().toString(), "A1   ");  // blank-padded to C(5)
    // Dates come back as UTC date-times: the CTOD date at midnight, and the CTOT 10:30 PM as
    // 22:30.
    EXPECT_EQ(rs->Fields()["d"].Value().toDateTime(), QDateTime(QDate(2005, 1, 31), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(rs->Fields()["ts"].Value().toDateTime(), QDateTime(QDate(2005, 1, 31), QTime(22, 30), Qt::UTC));
    EXPECT_EQ(rs->Fields()["ok"].Value(), sys::Variant(true));
    EXPECT_DOUBLE_EQ(rs->Fields()["n"].Value().toDouble(), 1.5);
    rs->MoveNext();
    EXPECT_TRUE(rs->Fields()["d"].Value().isNull());
    EXPECT_EQ(rs->Fields()["ok"].Value(), sys::Variant(false));
}

TEST_F(FoxProProviderTest, AServerSetPadsAFixedLengthTextOnlyWhenItIsReadPadded)
{
    // Row 20 adds a code with a non-ASCII letter and a memo that is an empty text rather than
    // Null.
    m_cn->Execute(QStringLiteral("INSERT INTO t (id, code, memo) VALUES (20, 'Zo\u00eb', '')"), nullptr, 128);
    auto rs = m_cn->Execute(QStringLiteral("SELECT code, memo, n, d, ts FROM t ORDER BY id"));
    // Pairs the padded value with the unpadded one for a column of the current row.
    const auto values = [&rs](int column) {
        const Field& field = rs->Fields()[column];
        return std::pair(field.Value(), field.UnpaddedValue());
    };
    // The unpadded text read where the row holds it; none for a value that is no text.
    const auto held = [&rs](int column) {
        const std::optional<QStringView> text = rs->Fields()[column].UnpaddedText();
        return text ? text->toString() : QStringLiteral("<none>");
    };
    const auto [code, unpaddedCode] = values(0);
    EXPECT_EQ(code, sys::Variant("A1   "));
    EXPECT_EQ(unpaddedCode, sys::Variant("A1"));
    EXPECT_EQ(values(1), std::pair(sys::Variant("note"), sys::Variant("note")));
    EXPECT_EQ(values(2), std::pair(sys::Variant(1.5), sys::Variant(1.5)));
    // Only text columns give held text; n is a number, so it has none.
    EXPECT_EQ(QStringList({held(0), held(1), held(2)}), QStringList({"A1", "note", "<none>"}));
    // The same text's bytes where it is plain ASCII, and a date's milliseconds, read where the
    // set holds its row, for a writer of bytes.
    const auto bytes = [&rs](int column) {
        const std::optional<std::string_view> ascii = rs->HeldRow()->UnpaddedAscii(column);
        return ascii ? std::string(*ascii) : std::string("<none>");
    };
    const auto msecs = [&rs](int column) {
        const std::optional<std::int64_t> date = rs->HeldRow()->DateMSecs(column);
        EXPECT_EQ(date.has_value(), rs->Fields()[column].Value().kind() == sys::Variant::Kind::Date);
        if (date) {
            EXPECT_EQ(*date, rs->Fields()[column].Value().toDateTime().toMSecsSinceEpoch());
        }
        return date;
    };
    // ASCII bytes come only for text columns; n is a number and d is a date, so they have none.
    EXPECT_EQ(std::vector<std::string>({bytes(0), bytes(1), bytes(2), bytes(3)}),
              std::vector<std::string>({"A1", "note", "<none>", "<none>"}));
    // d and ts are dates, so they have milliseconds equal to their value's own; code has none.
    EXPECT_TRUE(msecs(3));
    EXPECT_TRUE(msecs(4));
    EXPECT_FALSE(msecs(0));
    rs->MoveNext();
    EXPECT_EQ(bytes(0), "b2");
    // Row 12's date is Null, so it has no milliseconds.
    EXPECT_FALSE(msecs(3));
    EXPECT_EQ(values(0), std::pair(sys::Variant("b2   "), sys::Variant("b2")));
    // Row 12's memo is Null, so both the padded and the unpadded value are Null.
    EXPECT_TRUE(values(1).first.isNull());
    EXPECT_TRUE(values(1).second.isNull());
    EXPECT_EQ(QStringList({held(0), held(1)}), QStringList({"b2", "<none>"}));
    // What was read from the row before stays as it was when the next row is read.
    EXPECT_EQ(code, sys::Variant("A1   "));
    EXPECT_EQ(unpaddedCode, sys::Variant("A1"));
    rs->MoveNext();
    EXPECT_EQ(values(0), std::pair(sys::Variant("Zo\u00eb  "), sys::Variant("Zo\u00eb")));
    EXPECT_FALSE(values(1).first.isNull());
    EXPECT_FALSE(values(1).first.toString().isNull());
    EXPECT_EQ(values(1).second.toString(), "");
    // Zoë is not plain ASCII, so it has no bytes; the empty memo gives empty bytes, not none.
    EXPECT_EQ(bytes(0), "<none>");
    EXPECT_EQ(bytes(1), "");
    // A client-side set gives its values padded either way.
    auto client = Client(QStringLiteral("SELECT code, d FROM t ORDER BY id"));
    EXPECT_EQ(client->Fields()[0].UnpaddedValue(), sys::Variant("A1   "));
    EXPECT_FALSE(client->Fields()[0].UnpaddedText());
    // A client-side set holds no row for byte or millisecond reads.
    EXPECT_FALSE(client->HeldRow());
}

TEST_F(FoxProProviderTest, ClientSetsHoldEveryValueAsTheServerSetReadsIt)
{
    // A client-side set takes typed values straight from the cursor; they must be the very
    // values (and kinds) a server-side set reads, computed columns included.
    m_cn->Execute(QStringLiteral("INSERT INTO t (id, code, n, d, ts, ok, memo, b, y, f, v) VALUES (3, 'Zo\u00eb', "
                                 "-2.25, CTOD('02/29/2000'), CTOT('12/31/1999 11:59:59 PM'), .F., '%1', 1e300, "
                                 "12.3456, -2.5, '\u00f1and\u00fa')")
                      .arg(QString(5000, u'm')),
                  nullptr, 128);
    // The computed columns take their kinds from the expression: n * 2 on a numeric, the padded
    // code joined to text, and id divided by an integer; the rows come in id order 1, 3, 12.
    const QString sql = QStringLiteral("SELECT *, n * 2 AS twice, code || 'x' AS joined, id / 2 AS half FROM t ORDER BY id");
    auto client = Client(sql);
    auto server = std::make_shared<Recordset>();
    server->Open(sql, m_cn);
    int rows = 0;
    // Both sets step together, so a difference in row count fails at the ASSERT inside the loop.
    for (; !server->IsEOF(); server->MoveNext(), client->MoveNext(), ++rows) {
        ASSERT_FALSE(client->IsEOF());
        for (int c = 0; c < server->Fields().Count(); ++c) {
            const sys::Variant expected = server->Fields()[c].Value();
            const sys::Variant actual = client->Fields()[c].Value();
            EXPECT_EQ(actual.kind(), expected.kind()) << "row " << rows << " " << server->Fields()[c].Name().toStdString();
            // Only 20 characters of a differing value are printed, because row 3's memo is 5000
            // long.
            EXPECT_TRUE(actual == expected) << "row " << rows << " " << server->Fields()[c].Name().toStdString() << ": "
                                            << actual.toString().left(20).toStdString();
        }
    }
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(client->IsEOF());
}

TEST_F(FoxProProviderTest, BadStatementsRaiseTheirOwnNumbers)
{
    struct Case {
        const char* sql;
        std::int32_t number;
    };
    // Malformed text and unknown columns raise Syntax, and an unknown table raises NoSuchTable. A
    // duplicate id, an over-width code, a non-numeric or out-of-range N, a day-first date and a
    // logical of 7 raise IntegrityViolation.
    const Case cases[] = {
        {"SELECT * FROM t ORDER BY  ASC", errors::Syntax},
        {"DELETE FROM t WHERE ", errors::Syntax},
        {"SELECT nosuch FROM t", errors::Syntax},
        {"SELECT * FROM nosuch", errors::NoSuchTable},
        {"INSERT INTO t (id) VALUES (1)", errors::IntegrityViolation},
        {"INSERT INTO t (id, code) VALUES (5, '123456')", errors::IntegrityViolation},
        {"INSERT INTO t (id, n) VALUES (5, 'abc')", errors::IntegrityViolation},
        {"INSERT INTO t (id, n) VALUES (5, 100)", errors::IntegrityViolation},
        {"INSERT INTO t (id, d) VALUES (5, '31/01/2005')", errors::IntegrityViolation},
        {"INSERT INTO t (id, ok) VALUES (5, 7)", errors::IntegrityViolation},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { m_cn->Execute(QString::fromUtf8(c.sql), nullptr, 128); }), c.number) << c.sql;
    // None of the refused inserts left a row behind.
    EXPECT_EQ(Ids(QStringLiteral("1 = 1")), (QStringList{"1", "12"}));
    // The refusal says what did not fit.
    const auto tooLong = testsupport::errorRaisedBy([&] { m_cn->Execute(QStringLiteral("UPDATE t SET code = 'ABCDEFG'"), nullptr, 128); });
    ASSERT_TRUE(tooLong);
    EXPECT_TRUE(tooLong->description().contains(QLatin1String("value too long for code"))) << tooLong->description().toStdString();
}

TEST_F(FoxProProviderTest, FieldWritesRefuseWrongTypesAndOverlongValues)
{
    auto rs = Client(QStringLiteral("SELECT * FROM t ORDER BY id"), false);
    struct Case {
        const char* field;
        sys::Variant value;
        std::int32_t number;
    };
    // A number of 0 means the write succeeds; blanks past C(5) are cut, leaving 'ABCDE', a date
    // text must be month/day/year, and '.F.' is taken as a logical.
    const Case cases[] = {
        {"code", "ABCDEF", errors::DataOverflow},
        {"code", "ABCDE   ", 0},
        {"n", "abc", errors::DataConversion},
        {"n", 1000.0, errors::DataOverflow},
        {"id", QDate(2005, 1, 1), errors::DataConversion},
        {"d", "31/01/2005", errors::DataConversion},
        {"d", "01/31/2006", 0},
        {"ok", "maybe", errors::DataConversion},
        {"ok", ".F.", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->Fields()[c.field].SetValue(c.value); }), c.number) << c.field;
    EXPECT_EQ(rs->Fields()["code"].Value().toString(), "ABCDE");
    rs->Fields()["n"].SetValue(3.14159);
    // N(5,2) rounds 3.14159 to two decimals as it is written.
    EXPECT_DOUBLE_EQ(rs->Fields()["n"].Value().toDouble(), 3.14);
    rs->UpdateBatch();
    // Every accepted write landed in row 1, the first row in id order.
    EXPECT_EQ(Ids(QStringLiteral("code = 'ABCDE' AND d = CTOD('01/31/2006') AND ok = .F. AND n = 3.14")),
              QStringList{"1"});
}

// A field write of each number, as its text and as the double nearest to it, stores what the
// import stores: rounded on its digits by its column's rule, or refused naming the field, the
// value and the limit.
TEST_F(FoxProProviderTest, FieldWritesStoreEachNumberExactlyOrSayWhy)
{
    QStringList columns;
    for (const auto& [name, type] : testsupport::kExactNumberColumns)
        columns << QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(type));
    m_cn->Execute(QStringLiteral("CREATE TABLE nums (id I PRIMARY KEY, %1)").arg(columns.join(u", ")), nullptr, 128);
    const std::vector<testsupport::NumberCase> cases = testsupport::ExactNumberCases();
    // A double is shown as DecimalNumber's text for it, and any other kind as its own text, so
    // each case compares against its expected digits whatever kind the column gives.
    const auto held = [](const sys::Variant& value) {
        return value.kind() == sys::Variant::Kind::Double ? sys::DecimalNumber::OfDouble(value.toDouble())->Text()
                                                          : value.toString();
    };
    auto rs = Client(QStringLiteral("SELECT * FROM nums"), false);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const testsupport::NumberCase& c = cases[i];
        const QString field = QLatin1String(testsupport::kExactNumberColumns[c.column].first);
        const QString text = QLatin1String(c.text);
        SCOPED_TRACE(field.toStdString() + " " + c.text);
        rs->AddNew();
        // id is the case index, read back below to find each stored row's case.
        rs->Fields()["id"].SetValue(int(i));
        const std::optional<com::ComError> refused =
            testsupport::errorRaisedBy([&] { rs->Fields()[field].SetValue(text); });
        // A case with no stored text must be refused as an overflow whose description names the
        // field, the value and the limit.
        if (!c.stored) {
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->number(), errors::DataOverflow);
            EXPECT_EQ(refused->description(), field + " [" + text + "] field value " + QLatin1String(c.refusal));
            continue;
        }
        ASSERT_FALSE(refused) << refused->description().toStdString();
        EXPECT_EQ(held(rs->Fields()[field].Value()), QLatin1String(c.stored));
        // A double of at most 15 digits is the number its shortest text writes.
        if (sys::DecimalNumber::Read(text)->SignificantDigits() <= 15) {
            rs->Fields()[field].SetValue(sys::NumericText::value(text));
            EXPECT_EQ(held(rs->Fields()[field].Value()), QLatin1String(c.stored));
        }
    }
    // One batch writes every row; a refused case's row exists with its number column never set.
    rs->UpdateBatch();
    // The store holds each as written.
    auto stored = Client(QStringLiteral("SELECT * FROM nums ORDER BY id"));
    for (; !stored->IsEOF(); stored->MoveNext()) {
        // Rows are matched to cases by id, not by position; a refused case's column reads back as
        // empty text.
        const testsupport::NumberCase& c = cases[std::size_t(stored->Fields()["id"].Value().toInt64())];
        const char* field = testsupport::kExactNumberColumns[c.column].first;
        EXPECT_EQ(held(stored->Fields()[field].Value()), QLatin1String(c.stored ? c.stored : "")) << c.text;
    }
}

TEST_F(FoxProProviderTest, OpeningNeverCreatesADatabase)
{
    struct Case {
        const char* provider;
        QString connectionString;
        bool opens;
    };
    // free is a made free-table folder and empty is a bare folder; missing.dbc is never created.
    const QString folder = m_dir.filePath(QStringLiteral("free"));
    const QString emptyFolder = m_dir.filePath(QStringLiteral("empty"));
    FoxProDatabase::CreateFreeTableFolder(folder);
    QDir().mkpath(emptyFolder);
    const QString missing = m_dir.filePath(QStringLiteral("missing.dbc"));
    // A path with backslashes must open the same container.
    QString backslashed = m_path;
    backslashed.replace(u'/', u'\\');
    // The container path opens with the flag true, and the free folder with it false; the
    // container path with false, the empty folder and the missing file are refused.
    const Case cases[] = {
        {"MSDASQL", FoxProConnectionString(m_path, true), true},
        {"MSDASQL", FoxProConnectionString(backslashed, true), true},
        {"MSDASQL", FoxProConnectionString(folder, false), true},
        {"VFPOLEDB.1", QStringLiteral("Data Source=%1;Password=\"\";Collating Sequence=MACHINE").arg(m_path), true},
        {"VFPOLEDB.1", QStringLiteral("Data Source=%1;Password=\"\";Collating Sequence=MACHINE").arg(folder), true},
        {"MSDASQL", FoxProConnectionString(missing, true), false},
        {"MSDASQL", FoxProConnectionString(emptyFolder, false), false},
        {"MSDASQL", FoxProConnectionString(m_path, false), false},
        {"VFPOLEDB.1", QStringLiteral("Data Source=%1;Password=\"\"").arg(missing), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connectionString.toStdString());
        Connection cn;
        cn.SetProvider(QString::fromUtf8(c.provider));
        cn.SetConnectionString(c.connectionString);
        const auto error = testsupport::errorRaisedBy([&] { cn.Open(); });
        EXPECT_EQ(!error, c.opens);
        if (error) {
            // Every failed open raises Unspecified.
            EXPECT_EQ(error->number(), errors::Unspecified);
        }
        EXPECT_EQ(cn.State(), c.opens ? ObjectStateEnum::Open : ObjectStateEnum::Closed);
    }
    // The failed opens left no file behind: no missing container and no free-table file in the
    // empty folder.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(QFileInfo::exists(QDir(emptyFolder).filePath(FoxProDatabase::FreeTableFileName())));
}

TEST_F(FoxProProviderTest, CatalogListsTablesViewsAndSystemTables)
{
    m_cn->Execute(QStringLiteral("CREATE VIEW tv AS SELECT id FROM t"), nullptr, 128);
    Catalog catalog(m_cn);
    QStringList seen;
    for (const CatalogTable& table : catalog.Tables())
        seen << table.name + u':' + table.type;
    EXPECT_TRUE(seen.contains("t:TABLE")) << seen.join(u' ').toStdString();
    EXPECT_TRUE(seen.contains("tv:VIEW")) << seen.join(u' ').toStdString();
    // SQLite's own schema table is listed as a system table.
    EXPECT_TRUE(seen.contains("sqlite_master:SYSTEM TABLE")) << seen.join(u' ').toStdString();
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { catalog.Columns(QStringLiteral("nosuch")); }), errors::ItemNotFound);
    m_cn->Close();
    // A catalog cannot be built on a closed connection.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { Catalog closed(m_cn); }), errors::ObjectClosed);
}

TEST_F(FoxProProviderTest, ADatabaseAnotherWriterHoldsRaisesTheRetriedNumber)
{
    // BEGIN IMMEDIATE takes SQLite's write lock, and the update stays pending inside that
    // transaction.
    m_cn->Execute(QStringLiteral("BEGIN IMMEDIATE"), nullptr, 128);
    m_cn->Execute(QStringLiteral("UPDATE t SET code = 'X' WHERE id = 1"), nullptr, 128);
    Connection other;
    other.SetProvider(QStringLiteral("VFPOLEDB.1"));
    other.SetConnectionTimeout(0);  // waits the shortest time for the lock
    other.SetConnectionString(QStringLiteral("Data Source=%1").arg(m_path));
    other.Open();
    // The second connection cannot get the write lock and raises Unspecified.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { other.Execute(QStringLiteral("DELETE FROM t WHERE id = 12"), nullptr, 128); }),
              errors::Unspecified);
    // The rollback frees the lock and undoes code X, so the same delete now succeeds and row 1
    // still holds A1.
    m_cn->Execute(QStringLiteral("ROLLBACK"), nullptr, 128);
    other.Execute(QStringLiteral("DELETE FROM t WHERE id = 12"), nullptr, 128);
    EXPECT_EQ(Ids(QStringLiteral("code = 'A1'")), QStringList{"1"});
}

// A writer holding the database whole (its changes gone into the file) keeps another connection
// from reading even the schema. The open is answered at once all the same; the connection's
// statements wait for the lock as any statement does, and fail with the retried number and
// the lock's own words, never saying that the file is no database.
TEST_F(FoxProProviderTest, ADatabaseAnotherWriterHoldsWholeOpensAtOnceAndItsStatementsWaitForTheLock)
{
    // A raw SQLite handle on the same file takes an exclusive lock, which holds off readers as
    // well as writers.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Connection other;
    other.SetProvider(QStringLiteral("VFPOLEDB.1"));
    other.SetConnectionTimeout(0);  // waits the shortest time for the lock
    other.SetConnectionString(QStringLiteral("Data Source=%1").arg(m_path));
    // The open succeeds even though the schema cannot be read yet.
    other.Open();
    const std::optional<com::ComError> locked =
        testsupport::errorRaisedBy([&] { other.Execute(QStringLiteral("DELETE FROM t WHERE id = 12"), nullptr, 128); });
    ASSERT_TRUE(locked.has_value());
    EXPECT_EQ(locked->number(), errors::Unspecified);
    EXPECT_TRUE(locked->description().contains(QLatin1String("database is locked"))) << locked->description().toStdString();
    // Releasing the lock lets the same delete through.
    ASSERT_EQ(sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    other.Execute(QStringLiteral("DELETE FROM t WHERE id = 12"), nullptr, 128);
    EXPECT_EQ(Ids(QStringLiteral("code = 'A1'")), QStringList{"1"});
}

// A file that is no database is refused at the open, held or not.
TEST_F(FoxProProviderTest, AFileThatIsNoDatabaseIsRefusedAtTheOpen)
{
    const QString path = m_dir.filePath(QStringLiteral("other.dbc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' have no SQLite file header.
    file.write(QByteArray(4096, 'x'));
    file.close();
    Connection other;
    other.SetProvider(QStringLiteral("VFPOLEDB.1"));
    other.SetConnectionString(QStringLiteral("Data Source=%1").arg(path));
    const std::optional<com::ComError> refused = testsupport::errorRaisedBy([&] { other.Open(); });
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->description().contains(QLatin1String("is not a database"))) << refused->description().toStdString();
}

// Two columns of one name: fields, filter and sort all take the first.
TEST_F(FoxProProviderTest, ASharedNameMeansTheFirstColumnEverywhere)
{
    // Both columns are named k, and the second holds -id.
    auto rs = Client(QStringLiteral("SELECT id AS k, -id AS k FROM t ORDER BY id"));
    rs->SetSort(QStringLiteral("k DESC"));
    // Sorting k DESC uses the first k, which is id, so row 12 comes first; sorting by -id would
    // put row 1 first.
    EXPECT_EQ(rs->Fields()[QStringLiteral("k")].Value().toInt64(), 12);
    rs->SetFilter(QStringLiteral("k = 1"));
    ASSERT_EQ(rs->RecordCount(), 1);
    // Filter k = 1 matches id 1, whose second column holds -1.
    EXPECT_EQ(rs->Fields()[1].Value().toInt64(), -1);
}

TEST_F(FoxProProviderTest, ServerSetsReadForwardAndRaiseClosedOnAClosedConnection)
{
    auto rs = m_cn->Execute(QStringLiteral("SELECT id FROM t ORDER BY id"));
    EXPECT_EQ(rs->Fields()[0].Value().toInt64(), 1);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields()[0].Value().toInt64(), 12);
    // A server set reads forward only, so stepping back raises.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->MovePrevious(); }), errors::CannotFetchBackward);
    rs->MoveFirst();  // a forward-only set starts over by reading again
    EXPECT_EQ(rs->Fields()[0].Value().toInt64(), 1);
    m_cn->Close();
    // After the close, the set can no longer fetch, and a second Close raises ObjectClosed as
    // well.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->MoveNext(); }), errors::ObjectClosed);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { m_cn->Close(); }), errors::ObjectClosed);
}

}  // namespace
}  // namespace adodb::suite
