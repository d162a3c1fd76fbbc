/*
 * Sends the embedded FoxPro provider statement texts that could do more than they appear to: texts
 * with a NUL inside, apostrophes inside comments, and padding widths past SQLite's length limit.
 * Each test starts from a fresh container holding a two-row table t. Rows() reads that table back
 * as one string, so a test can show that a refused text changed nothing.
 */
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/adodb/recordset/Recordset.h"
#include "tests/support/RaisedError.h"
#include "tests/platform/adodb/FoxProFixture.h"

namespace adodb::suite {
namespace {

// Statement texts a careless or hostile caller may send to the embedded provider.
class FoxProHostileTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("link.dbc"));
        FoxProDatabase::CreateContainer(path);
        m_cn = OpenFoxPro(path);
        // The memo stays Null in both rows, and it reads back as the empty part after the second
        // colon in Rows().
        Run(QStringLiteral("CREATE TABLE t (k C(10), ok L, note M)"));
        Run(QStringLiteral("INSERT INTO t (k, ok) VALUES ('a', .T.)"));
        Run(QStringLiteral("INSERT INTO t (k, ok) VALUES ('b', .F.)"));
    }

    void Run(const QString& sql) { m_cn->Execute(sql, nullptr, 128); }

    // The rows as "k:ok:note", in key order and joined by blanks.
    std::string Rows()
    {
        QStringList rows;
        // Key order makes the text independent of insert order; k is trimmed because a C(10) value
        // comes back blank-padded, while note is left as read.
        for (auto rs = m_cn->Execute(QStringLiteral("SELECT k, ok, note FROM t ORDER BY k")); !rs->IsEOF(); rs->MoveNext())
            rows << rs->Fields()[0].Value().toString().trimmed() + u':' + rs->Fields()[1].Value().toString() + u':' +
                        rs->Fields()[2].Value().toString();
        return rows.join(u' ').toStdString();
    }

    QTemporaryDir m_dir;
    ConnectionPtr m_cn;
};

TEST_F(FoxProHostileTextTest, NulInACommandTextIsRefusedBeforeAnythingRuns)
{
    // Each text has a NUL after a prefix that on its own touches only row a; the part after the
    // NUL would widen the WHERE or add a whole statement.
    const QString nul(QChar(u'\0'));
    const QStringList texts = {
        QStringLiteral("DELETE FROM t WHERE k = 'a'") + nul + QStringLiteral(" OR 1=1"),
        QStringLiteral("DELETE FROM t WHERE k = 'a';") + nul + QStringLiteral("DELETE FROM t"),
        QStringLiteral("DELETE FROM t WHERE k = 'a") + nul + QStringLiteral("'"),
        QStringLiteral("SELECT * FROM t WHERE k = 'a'") + nul + QStringLiteral(" OR 1=1"),
    };
    for (const QString& text : texts) {
        // Both Execute forms must refuse the text with Syntax.
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { Run(text); }), errors::Syntax);
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { m_cn->Execute(text); }), errors::Syntax);
    }
    // Unchanged rows show that not even the part before the NUL ran.
    EXPECT_EQ(Rows(), "a:True: b:False:");
}

TEST_F(FoxProHostileTextTest, AnApostropheInACommentStartsNoLiteral)
{
    // If the comment's apostrophe opened a literal, the rest of the text would be misread; here
    // the row gets the text key '.T.' and a true ok.
    Run(QStringLiteral("INSERT INTO t (k, ok) VALUES /* it's */ ('.T.', .T.)"));
    // The -- comment ends at the newline, so the WHERE still applies: only row a gets note x, and
    // the '.T.' row is left out by the key test.
    Run(QStringLiteral("UPDATE t SET note = 'x' -- it's\nWHERE ok = .T. AND k <> '.T.'"));
    EXPECT_EQ(Rows(), ".T.:True: a:True:x b:False:");

    // Column types are declared, and checked, around comments too.
    Run(QStringLiteral("-- the code's table\nCREATE TABLE c (code C(3) -- it's the key\n, /* a */ n N(3,0))"));
    // code is C(3), so four characters are refused, which shows the width was read through the
    // comments around it.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { Run(QStringLiteral("INSERT INTO c (code) VALUES ('abcd')")); }), errors::IntegrityViolation);
    Run(QStringLiteral("INSERT INTO c (code, n) VALUES ('ab', 7)"));
    auto rs = m_cn->Execute(QStringLiteral("SELECT code FROM c"));
    EXPECT_EQ(rs->Fields()[0].Value().toString().toStdString(), "ab ");
}

TEST_F(FoxProHostileTextTest, PaddingBeyondSqlitesLengthLimitIsRefusedAtOnce)
{
    // 4294967297 is 2^32 + 1, which would become a width of 1 if cut to 32 bits; each width here
    // must fail with DataOverflow and SQLite's own too-big wording.
    const char* refused[] = {
        "SELECT PADL('x', 4294967297)",  // no width is read cut to 32 bits
        "SELECT PADR('x', 4294967297, '*')",
        "SELECT SPACE(2147483648)",
        "SELECT PADL('x', 2147483647)",
        "SELECT SPACE(1000000001)",
    };
    for (const char* sql : refused) {
        const auto error = testsupport::errorRaisedBy([&] { m_cn->Execute(QString::fromUtf8(sql)); });
        ASSERT_TRUE(error) << sql;
        EXPECT_EQ(error->number(), errors::DataOverflow) << sql;
        EXPECT_TRUE(error->description().contains(QLatin1String("string or blob too big"))) << sql;
    }
    // In-range widths still work: PADL pads with the given character, PADR with blanks, SPACE(-1)
    // gives an empty text, PADL to a smaller width keeps the first two characters, and LEFT and
    // RIGHT with widths past 32 bits give the whole text.
    auto rs = m_cn->Execute(QStringLiteral("SELECT PADL('x', 3, '0'), PADR('x', 2), SPACE(2), SPACE(-1), PADL('abc', 2), "
                                           "\"LEFT\"('abc', 4294967297), \"RIGHT\"('abc', 4294967298)"));
    QStringList values;
    for (int i = 0; i < 7; ++i)
        values << u'[' + rs->Fields()[i].Value().toString() + u']';
    EXPECT_EQ(values.join(QString()).toStdString(), "[00x][x ][  ][][ab][abc][abc]");
}

}  // namespace
}  // namespace adodb::suite
