// A changed row that a read of its stored row finds holding its values is not written: that read
// must never call a value the same that the store itself calls different, or a change is lost in
// silence. Held here against the store's own comparison, "stored IS written" in SQL on the same
// column (its affinity and its collation), over thousands of generated pairs of a stored value
// and a value written, in every FoxPro column type.
// A client-side set skips writes by its own rule, on the values as read: a field write of the
// value its cell holds, and a column of a changed row set back to its value as read, are not
// written. Held on the same pairs: a row so skipped must read as it would once written.
#include "platform/adodb/writers/BatchWriter.h"
#include "platform/adodb/rows/CellRows.h"
#include "platform/adodb/rows/ColumnStore.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/foxpro/BoundValue.h"
#include "tests/platform/adodb/SixColumnFixture.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace adodb::suite {
namespace {

// Values of one column's kind: each is stored in a row of its own and written over every row.
using Values = std::vector<sys::Variant>;

// Draws values from a fixed seed, so every run compares the same pairs.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : m_engine(seed) {}
    // A whole number from low to high, both included.
    int Between(int low, int high) { return low + int(m_engine() % std::uint32_t(high - low + 1)); }
    template <std::size_t N>
    const char* OneOf(const char* const (&choices)[N])
    {
        return choices[std::size_t(Between(0, int(N) - 1))];
    }

private:
    std::mt19937 m_engine;
};

// Texts of case and blanks apart, ASCII and beyond, and texts that read as numbers or dates,
// with numbers given for a text.
Values Texts(Draw& draw)
{
    Values values = {sys::Variant::null(), QString(), QStringLiteral(" "), QStringLiteral("   "),
                     QStringLiteral("7"), QStringLiteral("7.0"), QStringLiteral(" 7"), QStringLiteral("07"),
                     QStringLiteral("7 "), QStringLiteral("1e1"), QStringLiteral("-1"), QStringLiteral("+1"),
                     QStringLiteral("1990-01-05"), QStringLiteral("Stra\u00dfe"), QStringLiteral("STRASSE"),
                     QStringLiteral("\u65e5\u672c"), QStringLiteral("\u65e5\u672c "), QStringLiteral("a\tb"),
                     sys::Variant(std::int64_t(7)), sys::Variant(7.5), sys::Variant(true)};
    static const char* const pieces[] = {"a", "B", "z", "7", ".", " ", "-", "e", "\u00e9", "\u00c9", "\u00df",
                                         "\u0130", "\u03a3"};
    for (int base = 0; base < 10; ++base) {
        QString text;
        for (int length = draw.Between(1, 5); length > 0; --length)
            text += QString::fromUtf8(draw.OneOf(pieces));
        values.insert(values.end(), {text, text.toUpper(), text.toLower(), QString(text + QLatin1Char(' ')),
                                     QString(QLatin1Char(' ') + text), text.trimmed()});
    }
    return values;
}

// Numbers as integers, as reals and as texts, whole and not, and sums a real cannot hold exactly.
Values Numbers(Draw& draw)
{
    Values values = {sys::Variant::null(), QString(), sys::Variant(std::int64_t(0)), sys::Variant(0.0),
                     sys::Variant(-0.0), sys::Variant(std::int64_t(7)), sys::Variant(7.0), sys::Variant(7.5),
                     sys::Variant(7.25), sys::Variant(-7.0), QStringLiteral("7"), QStringLiteral("7.00"),
                     QStringLiteral(" 7"), QStringLiteral("7.5"), sys::Variant(0.1 + 0.2), sys::Variant(0.3),
                     sys::Variant(12345.67), sys::Variant(true), QStringLiteral("abc")};
    for (int base = 0; base < 10; ++base) {
        const int quarters = draw.Between(-400, 400);
        const double number = quarters / 4.0;
        values.insert(values.end(), {sys::Variant(number), sys::Variant(std::int64_t(quarters / 4)),
                                     sys::Variant(number + 0.5), sys::Variant(number + 0.001), sys::Variant(-number),
                                     QString::number(number), QString::number(number, 'f', 3)});
    }
    return values;
}

// Dates alone and with a time of day, the next day, and dates given as texts.
Values Dates(Draw& draw)
{
    Values values = {sys::Variant::null(), QString()};
    for (int base = 0; base < 10; ++base) {
        const QDate day = QDate(1900, 1, 1).addDays(draw.Between(0, 73000));
        const QTime time(draw.Between(0, 23), draw.Between(0, 59), draw.Between(0, 59));
        values.insert(values.end(), {sys::Variant(day), sys::Variant(day.addDays(1)),
                                     sys::Variant(QDateTime(day, QTime(0, 0))), sys::Variant(QDateTime(day, time)),
                                     sys::Variant(QDateTime(day, time.addSecs(1))), day.toString(Qt::ISODate)});
    }
    return values;
}

Values Logicals(Draw&)
{
    return {sys::Variant::null(), sys::Variant(true), sys::Variant(false), sys::Variant(std::int64_t(1)),
            sys::Variant(std::int64_t(0)), sys::Variant(1.0), QStringLiteral("1"), QString()};
}

struct ColumnKind {
    const char* type;  // as the table declares it
    Values (*values)(Draw&);
    // Stored values written straight into the file, in forms another tool may leave that the
    // layer never writes; SQL literals.
    QStringList otherForms;
};

// How the pairs of one column came out.
struct Tally {
    int pairs = 0;
    int sameToBoth = 0;
    int differentOnlyToTheRead = 0;  // a row written that need not be: only a cost
    QStringList wrong;               // "the same" to the read, different to the store
    int skipped = 0;                 // pairs the set's own rule takes for the same
    QStringList skippedWrongly;      // skipped, though written the row would read otherwise
};

class FoxProColumnComparisonTest : public SixColumnFixture {
protected:
    void SetUp() override
    {
        SixColumnFixture::SetUp();
        ASSERT_EQ(sqlite3_open_v2(m_path.toUtf8().constData(), &m_store, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    void TearDown() override { sqlite3_close(m_store); }

    // Makes the table of one column, stores every value through the layer that the column takes,
    // then the other forms straight into the file, and compares every pair.
    Tally Compare(const QString& table, const ColumnKind& kind, Draw& draw)
    {
        m_cn->Execute(QStringLiteral("CREATE TABLE %1 (v %2)").arg(table, QLatin1String(kind.type)), nullptr, 128);
        auto set = std::make_shared<Recordset>();
        set->Open(QStringLiteral("SELECT v FROM %1").arg(table), m_cn);
        const std::vector<ColumnInfo> columns{set->Fields()[0].Column()};
        set->Close();
        // A value the column refuses (too long, no number) never comes to a write.
        CellRows written(columns);
        for (const sys::Variant& value : kind.values(draw)) {
            written.AddRow();
            try {
                if (value.kind() == sys::Variant::Kind::String && draw.Between(0, 1) == 0)
                    written.SetText(0, value.toString());
                else
                    written.SetValue(0, value);
            } catch (const com::ComError&) {
                written.CancelRow();
            }
        }
        BatchWriter(*m_cn->Session(), columns, UpdateCriteriaEnum::Key, QString()).Insert(written);
        for (const QString& literal : kind.otherForms)
            RunOnFile(m_path, QStringLiteral("INSERT INTO %1 (v) VALUES (%2)").arg(table, literal).toUtf8().constData());
        const std::int64_t rows = Scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(table)).toLongLong();
        // Every row as a set reads it, and its cell as the set keeps it: the first rows are the
        // values written, as they read once written.
        std::vector<sys::Variant> read;
        {
            auto set = std::make_shared<Recordset>();
            set->Open(QStringLiteral("SELECT v FROM %1 ORDER BY rowid").arg(table), m_cn);
            for (; !set->IsEOF(); set->MoveNext())
                read.push_back(set->Fields()[0].Value());
            set->Close();
        }
        if (read.size() != std::size_t(rows)) {
            ADD_FAILURE() << read.size() << " rows read of " << rows;
            return {};
        }
        ColumnStore asRead(columns[0].fixedLength ? columns[0].definedSize : 0);
        for (const sys::Variant& value : read)
            asRead.Append(value);

        Tally tally;
        const std::unique_ptr<ProviderRowScan> scan = m_cn->Session()->ScanRows(table, columns);
        if (!scan) {
            ADD_FAILURE() << "no read of the stored rows of " << kind.type;
            return tally;
        }
        sqlite3_stmt* same = Prepare(QStringLiteral("SELECT v IS ?1 FROM %1 WHERE rowid = ?2").arg(table));
        foxpro::BoundValue bound;
        scan->Begin(1, rows);
        for (std::int64_t row = 1; row <= rows; ++row) {
            if (!scan->MoveTo(row)) {
                ADD_FAILURE() << "stored row " << row << " of " << kind.type << " was not read";
                continue;
            }
            for (std::size_t w = 0; w < written.Count(); ++w) {
                const StoredCell& cell = written.Row(w)[0];
                const bool toTheRead = scan->Holds(0, cell);
                // Bound exactly as the statement that writes the row binds it.
                bound.Assign(cell, columns[0].type);
                sqlite3_reset(same);
                bound.BindTo(same, 1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(same, 2, row);
                EXPECT_EQ(sqlite3_step(same), SQLITE_ROW) << sqlite3_errmsg(m_store);
                const bool toTheStore = sqlite3_column_int(same, 0) != 0;
                ++tally.pairs;
                tally.sameToBoth += toTheRead && toTheStore ? 1 : 0;
                tally.differentOnlyToTheRead += !toTheRead && toTheStore ? 1 : 0;
                const StoredCell original = asRead.Cell(std::size_t(row - 1));
                const bool skipped = StoredCell::SameValue(cell, original) || original.Holds(cell.ToVariant());
                tally.skipped += skipped ? 1 : 0;
                if (skipped && !(read[w] == read[std::size_t(row - 1)]))
                    tally.skippedWrongly << QStringLiteral("read %1, written %2 and read %3")
                                                .arg(Shown(read[std::size_t(row - 1)]), Shown(cell.ToVariant()),
                                                     Shown(read[w]));
                if (toTheRead && !toTheStore)
                    tally.wrong << QStringLiteral("stored %1, written %2")
                                       .arg(Scalar(QStringLiteral("SELECT typeof(v) || ' ' || quote(v) FROM %1 "
                                                                  "WHERE rowid = %2")
                                                       .arg(table)
                                                       .arg(row)),
                                            bound.storage == SQLITE_NULL ? QStringLiteral("NULL")
                                            : bound.storage == SQLITE_TEXT
                                                ? QStringLiteral("text '%1'").arg(QString::fromUtf8(bound.Text()))
                                            : bound.storage == SQLITE_INTEGER ? QStringLiteral("integer %1").arg(bound.integer)
                                                                              : QStringLiteral("real %1").arg(bound.real, 0, 'g', 17));
            }
        }
        scan->End();
        sqlite3_finalize(same);
        return tally;
    }

    static QString Shown(const sys::Variant& value)
    {
        return value.isNull() ? QStringLiteral("Null") : QStringLiteral("'%1'").arg(value.toString());
    }

    sqlite3_stmt* Prepare(const QString& sql)
    {
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = sql.toUtf8();
        EXPECT_EQ(sqlite3_prepare_v2(m_store, text.constData(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(m_store);
        return statement;
    }

    QString Scalar(const QString& sql)
    {
        sqlite3_stmt* statement = Prepare(sql);
        QString value;
        if (sqlite3_step(statement) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return value;
    }

    sqlite3* m_store = nullptr;  // the file as SQLite alone opens it
};

TEST_F(FoxProColumnComparisonTest, NoValueTheStoreHoldsDifferentIsTakenForTheSame)
{
    const QStringList paddedTexts = {"'abc     '", "'  abc'", "'7       '", "'STRASSE '", "''"};
    const ColumnKind kinds[] = {
        {"C(8)", Texts, paddedTexts},
        {"V(8)", Texts, paddedTexts},
        {"M", Texts, {"'abc   '", "'7.0'", "7", "7.5"}},
        {"N(7,2)", Numbers, {"7.0", "7.5", "-0.0"}},
        {"F(9,3)", Numbers, {"7.0", "0.30000000000000004"}},
        {"I", Numbers, {"7", "-0"}},
        {"B", Numbers, {"7", "7.0", "0.30000000000000004"}},
        {"Y", Numbers, {"7", "7.0", "7.5"}},
        {"D", Dates, {"'1990-01-05'"}},
        {"T", Dates, {"'1990-01-05'", "'1990-01-05 00:00:00'", "'1990-01-05 12:30:00'"}},
        {"L", Logicals, {"1", "0", "1.0"}},
        // Whole numbers are written as integers here, over fractions another writer stored.
        {"N(5,0)", Numbers, {"7.0", "7.5", "-7.5", "0.5"}},
    };
    Draw draw(20240611);
    int pairs = 0;
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        const ColumnKind& kind = kinds[k];
        SCOPED_TRACE(kind.type);
        const Tally tally = Compare(QStringLiteral("k%1").arg(k), kind, draw);
        pairs += tally.pairs;
        EXPECT_TRUE(tally.wrong.isEmpty()) << tally.wrong.size() << " pairs the store holds different were taken for "
                                           << "the same, among them:\n"
                                           << tally.wrong.mid(0, 12).join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(tally.skippedWrongly.isEmpty())
            << tally.skippedWrongly.size() << " writes skipped that would change the row as read, among them:\n"
            << tally.skippedWrongly.mid(0, 12).join(QLatin1Char('\n')).toStdString();
        // The reads must find rows unchanged at all, or they spare no write and prove nothing.
        EXPECT_GT(tally.sameToBoth, 0);
        EXPECT_GT(tally.skipped, 0);
        std::cout << kind.type << ": " << tally.pairs << " pairs, " << tally.sameToBoth << " the same to both, "
                  << tally.differentOnlyToTheRead << " the same to the store alone (written all the same), "
                  << tally.skipped << " skipped by the set\n";
    }
    EXPECT_GT(pairs, 10000);
}

}  // namespace
}  // namespace adodb::suite
