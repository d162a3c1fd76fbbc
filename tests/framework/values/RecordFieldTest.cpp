/*
 * Checks the helpers that read, test and copy the fields of a record, using client-side sets that
 * fabricated builds with one added row in which no field has yet been given a value. Tests read
 * each type's default through ReturnFieldValue, compare the trimmed texts as the engine and as the
 * editors read them, read untrimmed text and flags, and ask for rows of sets that are missing,
 * closed, empty or filled. CopyRecord is checked both ways: its failure is seen only through a
 * scoped error trap hook, which records the module, procedure and error number the copy reports.
 */
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/RecordReading.h"
#include "framework/values/basApplication.h"
#include "framework/values/clsDateHandler.h"

#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ComError.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace app = framework::basApplication;
using Type = adodb::DataTypeEnum;

namespace {

// One column for fabricated: its name, its ADO data type and the defined size passed to
// Fields().Append.
struct Column {
    const char* name;
    Type type;
    int size;
};

// A fabricated client-side set with the given columns and one added row.
std::unique_ptr<adodb::Recordset> fabricated(const std::vector<Column>& columns)
{
    auto set = std::make_unique<adodb::Recordset>();
    // Each column is appended as nullable, so a field left unset reads as Null rather than as a
    // type's empty value.
    for (const Column& column : columns)
        set->Fields().Append(QString::fromLatin1(column.name), column.type, column.size,
                             static_cast<int>(adodb::FieldAttributeEnum::IsNullable));
    set->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    set->SetLockType(adodb::LockTypeEnum::BatchOptimistic);
    // The columns go in before Open, and AddNew after it gives the single row every test reads and
    // writes.
    set->Open();
    set->AddNew();
    return set;
}

}  // namespace

TEST(RecordFieldTest, FieldValuesWithTheirTypesDefaults)
{
    auto set = fabricated({{"name", Type::Char, 10}, {"amount", Type::Currency, 8}, {"qty", Type::Numeric, 10},
                           {"born", Type::DBDate, 8}, {"active", Type::Boolean, 1}});
    adodb::Fields& fields = set->Fields();
    // Null gives each type its own default: blank text for Char and Numeric, zero for Currency, an
    // empty date mask for DBDate and false for Boolean.
    EXPECT_EQ(app::ReturnFieldValue(fields["name"]), sys::Variant(""));
    EXPECT_EQ(app::ReturnFieldValue(fields["amount"]), sys::Variant(0));
    EXPECT_EQ(app::ReturnFieldValue(fields["qty"]), sys::Variant(""));
    EXPECT_EQ(app::ReturnFieldValue(fields["born"]), sys::Variant("  /  /  "));
    EXPECT_EQ(app::ReturnFieldValue(fields["active"]), sys::Variant(false));

    const framework::clsDateHandler dates;
    EXPECT_TRUE(dates.IsDateFieldEmpty(fields["born"]));
    fields["born"].SetValue(sys::Variant(QDate(1987, 11, 9)));
    EXPECT_FALSE(dates.IsDateFieldEmpty(fields["born"]));
    // A set date reads back as month, day and two-digit year: 9 November 1987 gives "11/09/87".
    EXPECT_EQ(app::ReturnFieldValue(fields["born"]), sys::Variant("11/09/87"));
}

// The two readings of a record differ only in a Null number and a Null currency; both trim.
TEST(RecordFieldTest, TrimmedTextAsTheEngineAndAsTheEditorsReadIt)
{
    auto set = fabricated({{"name", Type::Char, 10}, {"amount", Type::Currency, 8}, {"qty", Type::Numeric, 10},
                           {"active", Type::Boolean, 1}, {"code", Type::Char, 10}});
    set->Fields()["code"].SetValue(sys::Variant(QStringLiteral("  A1  ")));
    const struct {
        const char* column;
        const char* engine;
        const char* editors;
    } cases[] = {{"name", "", ""}, {"amount", "0", ""}, {"qty", "", "0"}, {"active", "False", "False"}, {"code", "A1", "A1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(framework::TrimmedFieldText(*set, QString::fromLatin1(c.column)), QString::fromLatin1(c.engine));
        EXPECT_EQ(framework::EditorFieldText(*set, QString::fromLatin1(c.column)), QString::fromLatin1(c.editors));
    }
    // The index counts from zero, so column 4 is "code".
    EXPECT_EQ(framework::TrimmedFieldText(*set, 4), QStringLiteral("A1"));
}

// The text as it stands keeps its blanks, a fixed-width field's padding among them; a flag reads a
// Null as False.
TEST(RecordFieldTest, UntrimmedTextAndFlagOfAField)
{
    auto set = fabricated({{"code", Type::Char, 10}, {"amount", Type::Currency, 8}, {"active", Type::Boolean, 1}});
    set->Fields()["code"].SetValue(sys::Variant(QStringLiteral("  A1  ")));
    // "  A1  " is six characters, and the Char column of size 10 pads it on the right with four
    // more blanks.
    EXPECT_EQ(framework::FieldText(*set, QStringLiteral("code")), QStringLiteral("  A1      "));
    EXPECT_EQ(framework::FieldText(*set, QStringLiteral("amount")), QStringLiteral("0"));
    EXPECT_FALSE(framework::FieldFlag(*set, QStringLiteral("active")));
    set->Fields()["active"].SetValue(sys::Variant(true));
    EXPECT_TRUE(framework::FieldFlag(*set, QStringLiteral("active")));
}

TEST(RecordFieldTest, RowsOfASetThatIsMissingClosedEmptyOrFilled)
{
    EXPECT_FALSE(framework::HasRows(nullptr));
    EXPECT_FALSE(framework::HasOpenRows(nullptr));
    // Constructed and never opened, so it has no open rows to report.
    const adodb::Recordset closed;
    EXPECT_FALSE(framework::HasOpenRows(&closed));

    auto empty = std::make_unique<adodb::Recordset>();
    // Opened without AddNew, so the set is open but holds no rows.
    empty->Fields().Append(QStringLiteral("name"), Type::Char, 10, 0);
    empty->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    empty->Open();
    EXPECT_TRUE(framework::HasNoRows(*empty));
    EXPECT_FALSE(framework::HasRows(empty.get()));
    EXPECT_FALSE(framework::HasOpenRows(empty.get()));

    const auto filled = fabricated({{"name", Type::Char, 10}});
    EXPECT_FALSE(framework::HasNoRows(*filled));
    EXPECT_TRUE(framework::HasRows(filled.get()));
    EXPECT_TRUE(framework::HasOpenRows(filled.get()));
}

TEST(RecordFieldTest, CopyRecordCopiesEveryFieldByName)
{
    auto source = fabricated({{"code", Type::Char, 10}, {"seq", Type::Integer, 4}, {"born", Type::DBDate, 8}});
    source->Fields()["code"].SetValue(sys::Variant("A1"));
    source->Fields()["seq"].SetValue(sys::Variant(7));
    // The target holds the same names in another order and a column of its own.
    auto target = fabricated({{"born", Type::DBDate, 8}, {"extra", Type::Char, 5}, {"SEQ", Type::Integer, 4},
                              {"code", Type::Char, 10}});
    target->Fields()["extra"].SetValue(sys::Variant("keep"));

    EXPECT_TRUE(app::CopyRecord(*source, *target));
    EXPECT_EQ(target->Fields()["code"].Value().toString().trimmed(), QStringLiteral("A1"));
    EXPECT_EQ(target->Fields()["seq"].Value(), sys::Variant(7));
    // The source never set "born", so its Null comes across as well.
    EXPECT_TRUE(target->Fields()["born"].Value().isNull());
    EXPECT_EQ(target->Fields()["extra"].Value().toString().trimmed(), QStringLiteral("keep"));
}

TEST(RecordFieldTest, CopyRecordFailsWhenTheTargetLacksAField)
{
    std::vector<QString> trapped;
    // The hook keeps one line per trapped error and returns false.
    const framework::ScopedErrorTrapHook hook([&](const com::ComError& error, const QString& procedure, const QString& module, int) {
        trapped.push_back(QStringLiteral("%1 %2 %3").arg(module, procedure).arg(error.number()));
        return false;
    });
    auto source = fabricated({{"code", Type::Char, 10}, {"missing", Type::Char, 10}});
    auto target = fabricated({{"code", Type::Char, 10}});
    EXPECT_FALSE(app::CopyRecord(*source, *target));
    ASSERT_EQ(trapped.size(), 1u);
    // 3265 is ADO's number for an item not found in a collection, raised here for the target's
    // missing "missing" field.
    EXPECT_EQ(trapped[0], QStringLiteral("basApplication CopyRecord 3265"));
}
