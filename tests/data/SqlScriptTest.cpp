/*
 * Checks that SqlScript::Statements splits a script's text into statements, using a table of named
 * cases run by one parameterised test, and that an unclosed literal or an absent file raises
 * com::ComError. The cases fix the rules. Each statement is trimmed and loses its semicolon. Line
 * comments from -- to the end of the line are dropped. A semicolon or -- inside a single-quoted
 * literal, a doubled quote included, stays in the statement. Runs of semicolons with nothing
 * between them give no statement.
 */
#include "data/SqlScript.h"
#include "platform/component/ComError.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ScriptCase {
    const char* name;
    QString text;
    QStringList statements;
};

// Lets gtest print a failing case by its name rather than dumping the struct's bytes.
void PrintTo(const ScriptCase& c, std::ostream* os)
{
    *os << c.name;
}

class SqlScriptCases : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(SqlScriptCases, SplitsIntoStatements)
{
    EXPECT_EQ(datalayout::SqlScript::Statements(GetParam().text), GetParam().statements);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SqlScriptCases,
    ::testing::Values(
        ScriptCase{"two_statements_and_blank_lines", "CREATE TABLE a (x C(1));\n\n  INSERT INTO a (x) VALUES ('1') ;\n",
                   {"CREATE TABLE a (x C(1))", "INSERT INTO a (x) VALUES ('1')"}},
        ScriptCase{"comments_dropped", "-- head ; comment\nINSERT INTO a (x) VALUES ('1'); -- tail\n-- last",
                   {"INSERT INTO a (x) VALUES ('1')"}},
        ScriptCase{"semicolon_and_dashes_inside_literal", "INSERT INTO c (code) VALUES (';'); INSERT INTO c (d) VALUES ('a -- b')",
                   {"INSERT INTO c (code) VALUES (';')", "INSERT INTO c (d) VALUES ('a -- b')"}},
        ScriptCase{"doubled_quote_stays_in_literal", "INSERT INTO c (d) VALUES ('it''s; fine');",
                   {"INSERT INTO c (d) VALUES ('it''s; fine')"}},
        ScriptCase{"empty_statements_dropped", ";;  ;\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlScript, UnclosedLiteralIsAnError)
{
    // The quote is never closed, so the text ends inside the literal and the semicolon in it
    // cannot end a statement.
    EXPECT_THROW(datalayout::SqlScript::Statements("INSERT INTO c (d) VALUES ('open;"), com::ComError);
}

TEST(SqlScript, MissingFileIsAnError)
{
    EXPECT_THROW(datalayout::SqlScript::FromFile(QStringLiteral(TEST_SOURCE_DIR "/no-such-file.sql")), com::ComError);
}

}  // namespace
