// Exact texts of the builders' members, as tables of (builder, call, text).
#include "tests/dataaccess/builders/BuilderSupport.h"

namespace dwexado::test {
namespace {

// Each of the six builder classes is run against every shared row below.
const char* const allBuilders[] = {"clsVfpStr", "clsF26Str", "clsSqlStr", "clsMySqlStr", "clsIfxStr", "clsAccStr"};

// Members that read the same in every dialect.
TEST(BuilderText, SharedMembersReadTheSameInEveryDialect)
{
    // A row with no builder class. The loop below turns each row into one TextCase per class, so
    // 14 rows make 84 cases.
    struct Shared {
        const char* name;
        std::function<QString(const IcStrBuild&)> call;
        const char* expected;
    };
    // SqlSelectCodes upper-cases the code type and doubles its quotes. With ordering asked and an
    // empty field, it adds no ORDER BY, while SqlAllTableRecords and SqlCustomSqlRs add "ORDER BY
    // ASC" with two blanks. SqlCustomSqlRs returns its text untouched, blanks included.
    // BuildSqlMultiRs returns the second text alone when the first is empty; otherwise it joins
    // the two with ";" and no blank, without trimming or checking for semicolons already there.
    const std::vector<Shared> shared = {
        {"codes with defaults, code type in upper case", [](const IcStrBuild& b) { return b.SqlSelectCodes("ab"); },
         "SELECT code, cdesc FROM codes WHERE ctype = 'AB' ORDER BY cdesc ASC"},
        {"codes keep the case of names",
         [](const IcStrBuild& b) { return b.SqlSelectCodes("State", "Codes", "Code", "CType", true, true, "Code", "DESC"); },
         "SELECT Code FROM Codes WHERE CType = 'STATE' ORDER BY Code DESC"},
        {"codes: order asked with no field adds no clause",
         [](const IcStrBuild& b) { return b.SqlSelectCodes("x", "codes", "code", "ctype", true, true, ""); },
         "SELECT code FROM codes WHERE ctype = 'X'"},
        {"codes: quote in the code type stays inside the literal",
         [](const IcStrBuild& b) { return b.SqlSelectCodes("o'x", "codes", "code", "ctype", true, false); },
         "SELECT code FROM codes WHERE ctype = 'O''X'"},
        {"all records with defaults", [](const IcStrBuild& b) { return b.SqlAllTableRecords("t"); }, "SELECT * FROM t"},
        {"all records distinct", [](const IcStrBuild& b) { return b.SqlAllTableRecords("t", "*", true, false, "", "ASC", true); },
         "SELECT DISTINCT * FROM t"},
        {"all records: order asked with no field still adds the clause",
         [](const IcStrBuild& b) { return b.SqlAllTableRecords("t", "*", true, true); }, "SELECT * FROM t ORDER BY  ASC"},
        {"all records ordered", [](const IcStrBuild& b) { return b.SqlAllTableRecords("t", "a, b", false, true, "b", "DESC"); },
         "SELECT a, b FROM t ORDER BY b DESC"},
        {"custom SQL unchanged", [](const IcStrBuild& b) { return b.SqlCustomSqlRs("select  x from t "); },
         "select  x from t "},
        {"custom SQL ordered", [](const IcStrBuild& b) { return b.SqlCustomSqlRs("SELECT a FROM t", true, true, "a", "DESC"); },
         "SELECT a FROM t ORDER BY a DESC"},
        {"custom SQL: order with no field", [](const IcStrBuild& b) { return b.SqlCustomSqlRs("SELECT a FROM t", true, true); },
         "SELECT a FROM t ORDER BY  ASC"},
        {"multi: first text", [](const IcStrBuild& b) { return b.BuildSqlMultiRs("", "B"); }, "B"},
        {"multi: joined without blank", [](const IcStrBuild& b) { return b.BuildSqlMultiRs("A", "B"); }, "A;B"},
        {"multi: no semicolon looked for", [](const IcStrBuild& b) { return b.BuildSqlMultiRs("A; ", " B"); }, "A; ; B"},
    };
    // Every expected text is set, so runCases compares texts here and never expects a refusal.
    std::vector<TextCase> cases;
    for (const char* cls : allBuilders)
        for (const Shared& s : shared)
            cases.push_back({s.name, cls, s.call, QString::fromLatin1(s.expected)});
    runCases(cases);
}

// Each class writes the key value differently: clsVfpStr wraps integers in VAL('…'), dates in
// CTOD('…') and timestamps in CTOT('…'). Its logical is .T. only for .T. in any case, and .F. for
// anything else, "True" included. It refuses Currency and Numeric. clsF26Str matches it for
// integers but refuses Type::Date.
TEST(BuilderText, SelectRecordWritesEachDialectsKeyLiteral)
{
    // Returns a call of SqlSelectRecord on table t that selects qty by key field k; only the
    // value, the type and the operator vary.
    const auto select = [](const char* value, Type type, const char* op = "=") {
        return [=](const IcStrBuild& b) { return b.SqlSelectRecord("t", "qty", "k", value, op, type); };
    };
    // clsSqlStr, clsMySqlStr and clsIfxStr quote integers and dates as text, and clsSqlStr quotes
    // an unnamed type as well. A logical becomes 1 or 0. Only clsMySqlStr doubles backslashes, and
    // it does so before doubling quotes. clsAccStr writes numbers bare only when they fit the
    // number grammar, refusing "5 OR 1=1". It puts dates between # and refuses a date holding a #.
    // It quotes currency and timestamps. The VAL case shows a hostile value staying inside one
    // literal because its quotes are doubled.
    runCases({
        {"vfp text, other operator", "clsVfpStr", select("A1", Type::Char, "<>"), "SELECT qty FROM t WHERE k <> 'A1'"},
        {"vfp text with a quote", "clsVfpStr", select("O'Neil", Type::Char), "SELECT qty FROM t WHERE k = 'O''Neil'"},
        {"vfp integer", "clsVfpStr", select("12", Type::Integer), "SELECT qty FROM t WHERE k = VAL('12')"},
        {"vfp integer keeps the value one literal", "clsVfpStr", select("1') OR ('1", Type::Integer),
         "SELECT qty FROM t WHERE k = VAL('1'') OR (''1')"},
        {"vfp date", "clsVfpStr", select("01/31/2005", Type::DBDate), "SELECT qty FROM t WHERE k = CTOD('01/31/2005')"},
        {"vfp timestamp", "clsVfpStr", select("01/31/2005 10:00", Type::DBTimeStamp),
         "SELECT qty FROM t WHERE k = CTOT('01/31/2005 10:00')"},
        {"vfp logical true in any case", "clsVfpStr", select(".t.", Type::Boolean), "SELECT qty FROM t WHERE k = .T."},
        {"vfp logical otherwise false", "clsVfpStr", select("True", Type::Boolean), "SELECT qty FROM t WHERE k = .F."},
        {"vfp IN written like any operator", "clsVfpStr", select("x", Type::Char, "IN"), "SELECT qty FROM t WHERE k IN 'x'"},
        {"vfp currency has no literal", "clsVfpStr", select("5", Type::Currency), refused},
        {"vfp numeric has no literal", "clsVfpStr", select("5", Type::Numeric), refused},
        {"f26 as vfp", "clsF26Str", select("12", Type::Integer), "SELECT qty FROM t WHERE k = VAL('12')"},
        {"f26 date type 7 has no literal", "clsF26Str", select("1/1/2001", Type::Date), refused},
        {"sql integer quoted", "clsSqlStr", select("5", Type::Integer), "SELECT qty FROM t WHERE k = '5'"},
        {"sql date quoted", "clsSqlStr", select("2001-01-01", Type::DBDate), "SELECT qty FROM t WHERE k = '2001-01-01'"},
        {"sql unnamed type quoted", "clsSqlStr", select("z", Type(0)), "SELECT qty FROM t WHERE k = 'z'"},
        {"sql logical digit", "clsSqlStr", select(".T.", Type::Boolean), "SELECT qty FROM t WHERE k = 1"},
        {"sql backslash kept", "clsSqlStr", select("a\\b", Type::Char), "SELECT qty FROM t WHERE k = 'a\\b'"},
        {"mysql backslash doubled", "clsMySqlStr", select("a\\'", Type::Char), "SELECT qty FROM t WHERE k = 'a\\\\'''"},
        {"mysql integer quoted", "clsMySqlStr", select("5", Type::Integer), "SELECT qty FROM t WHERE k = '5'"},
        {"ifx integer quoted", "clsIfxStr", select("5", Type::Integer), "SELECT qty FROM t WHERE k = '5'"},
        {"ifx logical", "clsIfxStr", select("x", Type::Boolean), "SELECT qty FROM t WHERE k = 0"},
        {"acc integer bare", "clsAccStr", select("5", Type::Integer), "SELECT qty FROM t WHERE k = 5"},
        {"acc numeric bare", "clsAccStr", select("-2.5", Type::Numeric), "SELECT qty FROM t WHERE k = -2.5"},
        {"acc numeric not a number", "clsAccStr", select("5 OR 1=1", Type::Numeric), refused},
        {"acc currency quoted", "clsAccStr", select("5", Type::Currency), "SELECT qty FROM t WHERE k = '5'"},
        {"acc date between hashes", "clsAccStr", select("1/1/2001", Type::Date), "SELECT qty FROM t WHERE k = #1/1/2001#"},
        {"acc date holding a hash", "clsAccStr", select("1/1/2001# OR 1=1 OR #1", Type::DBDate), refused},
        {"acc timestamp quoted", "clsAccStr", select("2001-01-01 10:00", Type::DBTimeStamp),
         "SELECT qty FROM t WHERE k = '2001-01-01 10:00'"},
    });
}

TEST(BuilderText, SelectRecordOrderAndDistinct)
{
    const auto b = builder("clsVfpStr");
    // With ordering asked but an empty field, no ORDER BY is added, unlike SqlAllTableRecords.
    EXPECT_EQ(b->SqlSelectRecord("t", "*", "k", "1", "=", Type::Char, true, true, "", "ASC"),
              "SELECT * FROM t WHERE k = '1'");
    // The last argument set to true adds DISTINCT; the order clause uses the given field and
    // direction.
    EXPECT_EQ(b->SqlSelectRecord("t", "*", "k", "1", "=", Type::Char, true, true, "k", "DESC", true),
              "SELECT DISTINCT * FROM t WHERE k = '1' ORDER BY k DESC");
}

TEST(BuilderText, FieldAndValueJoinsConditions)
{
    const auto b = builder("clsVfpStr");
    // With an empty previous text, the result is the bare condition, using = by default.
    const QString first = b->BuildSqlFieldAndValue("", "code", "A1");
    EXPECT_EQ(first, "code = 'A1'");
    // With a joiner, the new condition follows the previous text after two blanks, then the joiner
    // and one blank.
    EXPECT_EQ(b->BuildSqlFieldAndValue(first, "kind", "X", Type::Char, "<>", "AND"), "code = 'A1'  AND kind <> 'X'");
    // With an empty joiner, a single blank separates the two conditions and no joiner appears.
    EXPECT_EQ(b->BuildSqlFieldAndValue(first, "kind", "X", Type::Char, "<>", ""), "code = 'A1' kind <> 'X'");
    // clsAccStr writes no blank between the operator and the value, giving "b ='x'".
    EXPECT_EQ(builder("clsAccStr")->BuildSqlFieldAndValue("a =1", "b", "x", Type::Char, "=", "OR"), "a =1  OR b ='x'");
}

// Outside IN: clsVfpStr writes currency and numeric as VAL('…'), while clsF26Str refuses them, and
// clsVfpStr refuses VarChar. clsIfxStr writes integers and unnamed types bare but refuses a date
// that is not a number. clsSqlStr writes numbers bare only when they fit the grammar, so a leading
// blank is refused, and adds a trailing blank after its 1 or 0. clsMySqlStr quotes currency and
// doubles backslashes and quotes, so a trailing -- stays inside the literal. clsAccStr writes no
// blank after the operator and quotes timestamps.
TEST(BuilderText, FieldAndValueWritesEachDialectsCondition)
{
    const auto cond = [](const char* value, Type type, const char* op = "=") {
        // Returns a call of BuildSqlFieldAndValue with an empty previous condition on field f.
        return [=](const IcStrBuild& b) { return b.BuildSqlFieldAndValue("", "f", value, type, op); };
    };
    // For IN, the operator keeps its case, and "IN " with a trailing blank is treated as a plain
    // operator. A list already starting and ending with quotes is kept in parentheses. clsVfpStr
    // and clsIfxStr quote any other written value as one literal, so VAL('5') becomes
    // 'VAL(''5'')'. clsSqlStr quotes a single raw value with its quotes doubled, and keeps number
    // lists only when they fit the list grammar. clsMySqlStr doubles the backslash of a raw value
    // but leaves a ready list alone. clsAccStr writes "IN(" with no blank, keeps #…# lists, wraps
    // a single date in # and refuses one holding #.
    runCases({
        // Visual FoxPro and free tables
        {"vfp text", "clsVfpStr", cond("O'Neil", Type::Char), "f = 'O''Neil'"},
        {"vfp integer", "clsVfpStr", cond("5", Type::Integer), "f = VAL('5')"},
        {"vfp currency", "clsVfpStr", cond("5", Type::Currency), "f = VAL('5')"},
        {"vfp numeric", "clsVfpStr", cond("5", Type::Numeric), "f = VAL('5')"},
        {"vfp date", "clsVfpStr", cond("1/1/2001", Type::DBDate), "f = CTOD('1/1/2001')"},
        {"vfp timestamp", "clsVfpStr", cond("1/1/2001", Type::DBTimeStamp), "f = CTOT('1/1/2001')"},
        {"vfp logical true", "clsVfpStr", cond(".t.", Type::Boolean), "f = .T."},
        {"vfp logical false", "clsVfpStr", cond("T", Type::Boolean), "f = .F."},
        {"vfp type without a form", "clsVfpStr", cond("x", Type::VarChar), refused},
        {"vfp IN ready list", "clsVfpStr", cond("'a', 'b'", Type::Char, "in"), "f in ('a', 'b')"},
        {"vfp IN around a function stays one literal", "clsVfpStr", cond("5", Type::Integer, "IN"), "f IN ('VAL(''5'')')"},
        {"vfp IN logical", "clsVfpStr", cond(".T.", Type::Boolean, "IN"), "f IN ('.T.')"},
        {"vfp 'IN ' with a blank is no IN", "clsVfpStr", cond("x", Type::Char, "IN "), "f IN  'x'"},
        {"f26 integer", "clsF26Str", cond("5", Type::Integer), "f = VAL('5')"},
        {"f26 currency has no form", "clsF26Str", cond("5", Type::Currency), refused},
        {"f26 numeric has no form", "clsF26Str", cond("5", Type::Numeric), refused},
        {"f26 logical", "clsF26Str", cond(".T.", Type::Boolean), "f = .T."},
        // ODBC data sources
        {"ifx text", "clsIfxStr", cond("a'b", Type::Char), "f = 'a''b'"},
        {"ifx integer bare", "clsIfxStr", cond("5", Type::Integer), "f = 5"},
        {"ifx date must be a number", "clsIfxStr", cond("2001-01-01", Type::DBDate), refused},
        {"ifx unnamed type bare", "clsIfxStr", cond("1e3", Type(0)), "f = 1e3"},
        {"ifx logical", "clsIfxStr", cond(".T.", Type::Boolean), "f = 1"},
        {"ifx IN quotes other types as one literal", "clsIfxStr", cond("5') OR ('1", Type::Integer, "IN"),
         "f IN ('5'') OR (''1')"},
        {"ifx IN text list unchanged", "clsIfxStr", cond("'a', 'b'", Type::Char, "IN"), "f IN ('a', 'b')"},
        // SQL Server
        {"sql integer bare", "clsSqlStr", cond("5", Type::Integer), "f = 5"},
        {"sql currency bare", "clsSqlStr", cond("5", Type::Currency), "f = 5"},
        {"sql numeric bare", "clsSqlStr", cond("-0.5", Type::Numeric), "f = -0.5"},
        {"sql number refused", "clsSqlStr", cond("5 OR 1=1", Type::Integer), refused},
        {"sql number with a blank refused", "clsSqlStr", cond(" 5", Type::Integer), refused},
        {"sql logical and its blank", "clsSqlStr", cond(".t.", Type::Boolean), "f = 1 "},
        {"sql logical false", "clsSqlStr", cond("True", Type::Boolean), "f = 0 "},
        {"sql date quoted", "clsSqlStr", cond("2001-01-01", Type::DBDate), "f = '2001-01-01'"},
        {"sql IN ready list", "clsSqlStr", cond("'a', 'b'", Type::Char, "IN"), "f IN ('a', 'b')"},
        {"sql IN single value quoted", "clsSqlStr", cond("x", Type::Char, "IN"), "f IN ('x')"},
        {"sql IN raw value stays one literal", "clsSqlStr", cond("a', 'b", Type::Char, "IN"), "f IN ('a'', ''b')"},
        {"sql IN numbers", "clsSqlStr", cond("1, 2,3", Type::Integer, "IN"), "f IN (1, 2,3)"},
        {"sql IN numbers refused", "clsSqlStr", cond("1) OR (1=1", Type::Integer, "IN"), refused},
        {"sql IN logical", "clsSqlStr", cond(".T.", Type::Boolean, "in"), "f in (1)"},
        // MySQL
        {"mysql integer bare", "clsMySqlStr", cond("5", Type::Integer), "f = 5"},
        {"mysql currency quoted", "clsMySqlStr", cond("5", Type::Currency), "f = '5'"},
        {"mysql backslash and quote doubled", "clsMySqlStr", cond("a\\' OR 1=1 -- ", Type::Char),
         "f = 'a\\\\'' OR 1=1 -- '"},
        {"mysql logical", "clsMySqlStr", cond(".T.", Type::Boolean), "f = 1 "},
        {"mysql IN raw value", "clsMySqlStr", cond("a\\", Type::Char, "IN"), "f IN ('a\\\\')"},
        {"mysql IN ready list unchanged", "clsMySqlStr", cond("'a\\', 'b'", Type::Char, "IN"), "f IN ('a\\', 'b')"},
        // Access
        {"acc integer without blank", "clsAccStr", cond("5", Type::Integer), "f =5"},
        {"acc currency quoted", "clsAccStr", cond("5", Type::Currency), "f ='5'"},
        {"acc date", "clsAccStr", cond("1/1/2001", Type::DBDate), "f =#1/1/2001#"},
        {"acc date type 7", "clsAccStr", cond("1/1/2001", Type::Date), "f =#1/1/2001#"},
        {"acc date holding a hash", "clsAccStr", cond("1#", Type::Date), refused},
        {"acc timestamp quoted", "clsAccStr", cond("1/1/2001", Type::DBTimeStamp), "f ='1/1/2001'"},
        {"acc logical", "clsAccStr", cond(".T.", Type::Boolean), "f =1"},
        {"acc IN date list unchanged", "clsAccStr", cond("#1/1/2001#, #2/1/2001#", Type::DBDate, "IN"),
         "f IN(#1/1/2001#, #2/1/2001#)"},
        {"acc IN single date", "clsAccStr", cond("1/1/2001", Type::DBDate, "IN"), "f IN(#1/1/2001#)"},
        {"acc IN single date holding a hash", "clsAccStr", cond("1/1/2001# OR #1", Type::DBDate, "IN"), refused},
        {"acc IN text quoted", "clsAccStr", cond("O'Neil", Type::Char, "IN"), "f IN('O''Neil')"},
    });
}

}  // namespace
}  // namespace dwexado::test
