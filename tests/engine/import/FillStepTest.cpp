// The quick step a staging column's values take against the general conversion of their texts.
#include "engine/import/FillStep.h"
#include "engine/reader/CheckedLines.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/rows/CellRows.h"
#include "platform/adodb/values/ColumnLimits.h"
#include "platform/system/NumericText.h"
#include "tests/support/ExactNumberCases.h"
#include "tests/support/RaisedError.h"

#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace enginetest {
namespace {

namespace app = framework::basApplication;
using adodb::DataTypeEnum;
using engine::FillStep;

// Where the conversion hands its value: into the cell of the row begun.
struct Sink {
    // Holds a reference to the rows, so a Sink must not outlive them; each hook writes column 0,
    // the only column these rows have.
    adodb::CellRows& rows;
    void Text(QStringView text) { rows.SetText(0, text); }
    void Day(std::int64_t day) { rows.SetDay(0, day); }
    void Number(double number) { rows.SetNumber(0, number); }
    void Value(const sys::Variant& value) { rows.SetValue(0, value); }
};

// The value as the reader keeps it: its text and, as the checks of a date or a number element
// read it, the day of a usual date or the value of a plain decimal.
engine::CheckedLines::Utf8Value Kept(engine::CheckedLines& lines, const QString& text)
{
    // Left as constructed when the text is neither a usual date nor a plain decimal, so such a
    // text is kept as text alone.
    engine::CheckedLines::ReadValue read;
    // The date is tried first, so a text read as a usual date is kept as a day and is never also
    // tried as a decimal.
    if (const std::optional<std::int64_t> day = app::UsualImportedDay(text)) {
        read.kind = engine::CheckedLines::ReadValue::Kind::Day;
        read.day = *day;
    } else if (std::optional<sys::NumericText::PlainDecimal> number;
               sys::NumericText::readPlainDecimal(QStringView(text), number) && number) {
        // The number is kept only when readPlainDecimal succeeds and also yields a value; a text
        // such as "abc" takes neither branch.
        read.SetNumber(*number);
    }
    // The caller hands the same CheckedLines to every call; Reset clears what the last call
    // appended before this one line is added.
    lines.Reset(1);
    const std::optional<QStringView> values[] = {QStringView(text)};
    // One line of one value, with the read result beside it, as the reader's checks would have
    // left it.
    lines.Append(1, values, {&read, 1});
    // The first value of the first line, which Append has just put there, so the optional is never
    // empty here.
    return *lines.Value(0, 0);
}

// The outcome of one way of filling a cell: the cell, or that it raised.
struct Filled {
    // When raised is set, cell is left default and is not compared.
    bool raised = false;
    adodb::StoredCell cell;
};

// Starts each fill from one fresh empty row, so the step and the conversion write into the same
// state. Any std::exception counts as raised; the cell is read only when fill returns normally.
template <typename Fill>
Filled FillOne(adodb::CellRows& rows, Fill&& fill)
{
    rows.Clear();
    rows.AddRow();
    Filled filled;
    try {
        fill();
        filled.cell = rows.Row(0)[0];
    } catch (const std::exception&) {
        filled.raised = true;
    }
    return filled;
}

TEST(FillStepTest, EveryValueAStepTakesIsStoredAsTheConversionStoresIt)
{
    // Each column type the import writes, against texts, dates and numbers that fit, that do not,
    // that need their element's padding, and that are not what the column reads.
    constexpr int kElementLength = 10;
    // Covers fixed, variable, wide and long text, date and time stamp, double, numeric, currency,
    // whole number and logical. The short fixed text of 3 characters makes most texts too long for
    // it.
    const std::vector<std::pair<const char*, adodb::ColumnInfo>> columns = {
        {"fixed text", adodb::ColumnInfo{.type = DataTypeEnum::Char, .definedSize = 10, .fixedLength = true}},
        {"short fixed text", adodb::ColumnInfo{.type = DataTypeEnum::Char, .definedSize = 3, .fixedLength = true}},
        {"variable text", adodb::ColumnInfo{.type = DataTypeEnum::VarChar, .definedSize = 10}},
        {"wide fixed text", adodb::ColumnInfo{.type = DataTypeEnum::WChar, .definedSize = 10, .fixedLength = true}},
        {"long text", adodb::ColumnInfo{.type = DataTypeEnum::LongVarChar}},
        {"date", adodb::ColumnInfo{.type = DataTypeEnum::DBDate, .definedSize = 8, .fixedLength = true}},
        {"time stamp", adodb::ColumnInfo{.type = DataTypeEnum::DBTimeStamp, .definedSize = 8, .fixedLength = true}},
        {"double", adodb::ColumnInfo{.type = DataTypeEnum::Double, .definedSize = 8}},
        {"numeric",
         adodb::ColumnInfo{.type = DataTypeEnum::Numeric, .definedSize = 8, .precision = 8, .numericScale = 2}},
        {"currency", adodb::ColumnInfo{.type = DataTypeEnum::Currency, .definedSize = 8}},
        {"whole number", adodb::ColumnInfo{.type = DataTypeEnum::Integer, .definedSize = 4}},
        {"logical", adodb::ColumnInfo{.type = DataTypeEnum::Boolean, .definedSize = 1}},
    };
    // Texts at, below and above the 10-character element ("abcdefghij" is exactly 10), non-ASCII
    // ones, trailing blanks and an empty QString. There are dates of full and short form,
    // 02/29/2001 (a day 2001 does not have), decimals, a number beyond most number columns, and a
    // logical word.
    const QStringList texts = {
        QStringLiteral("abc"),
        QStringLiteral("abcdefghij"),
        QStringLiteral("abcdefghijk"),
        QStringLiteral("Zo\u00EB"),
        QStringLiteral("\u00C5berg D"),
        QStringLiteral("ab  "),
        QString(),
        QStringLiteral("12/31/1999"),
        QStringLiteral("1/2/2000"),
        QStringLiteral("02/29/2001"),
        QStringLiteral("1234.5"),
        QStringLiteral("0.123456"),
        QStringLiteral("40000"),
        QStringLiteral("99999999999999999"),
        QStringLiteral("Y"),
    };
    // Shared by every call to Kept, which resets it each time.
    engine::CheckedLines lines;
    // Counts, per action, the values the quick step took or raised on; the end checks that each
    // quick action was hit and General never was.
    std::map<FillStep::Action, int> taken;
    for (const auto& [name, staged] : columns) {
        const adodb::ColumnInfo& column = staged;
        // The step for staging column 0 under an element 10 characters long.
        const FillStep step = FillStep::Of(0, column, kElementLength);
        // Decides whether the conversion is given the text as read or padded to the element's
        // length.
        const bool asRead = FillStep::TakesValueAsRead(column);
        // The column's limit in characters, passed to the conversion as its size.
        const int size = adodb::ColumnLimits::Of(column).characters;
        // Two separate row sets, one for the step and one for the conversion, so neither way sees
        // what the other wrote.
        adodb::CellRows quick({column});
        adodb::CellRows converted({column});
        for (const QString& text : texts) {
            SCOPED_TRACE(std::string(name) + ": '" + text.toStdString() + "'");
            const engine::CheckedLines::Utf8Value value = Kept(lines, text);
            bool took = false;
            const Filled byStep = FillOne(quick, [&] {
                // The row is opened inside the lambda and goes out of scope there, before FillOne
                // reads Row(0).
                adodb::CellRows::OpenRow row(quick, 1);
                // Take returns false when the step leaves the value to the general path, which
                // this test does not compare.
                took = step.Take(value, row);
            });
            // A value the step declined without raising has nothing of the step's to compare with,
            // so it is passed over.
            if (!took && !byStep.raised)
                continue;
            ++taken[step.action()];
            // A column that takes no value as read takes it padded to its element's length.
            const QString given = asRead ? text : text.leftJustified(kElementLength, QLatin1Char(' '));
            const Filled byConversion = FillOne(converted, [&] {
                // The conversion is given the kind derived from the column type, two empty texts,
                // the character limit and a Sink writing into converted.
                app::ConvertImported(app::ImportedKindOf(column.type), column.type, given, QString(), QString(), size,
                                     Sink{converted});
            });
            // A fatal check: when one way raised and the other did not, comparing the cells would
            // be meaningless.
            ASSERT_EQ(byStep.raised, byConversion.raised);
            if (byStep.raised)
                continue;
            // Every stored part of the cell must agree: its kind, its value, its padding flag and
            // width, and its UTF-8 bytes.
            EXPECT_EQ(byStep.cell.kind, byConversion.cell.kind);
            EXPECT_EQ(byStep.cell.ToVariant(), byConversion.cell.ToVariant());
            EXPECT_EQ(byStep.cell.padded, byConversion.cell.padded);
            EXPECT_EQ(byStep.cell.padWidth, byConversion.cell.padWidth);
            EXPECT_EQ(byStep.cell.utf8, byConversion.cell.utf8);
        }
    }
    // Every quick action was taken for some of the values.
    for (const FillStep::Action action :
         {FillStep::Action::PaddedText, FillStep::Action::Utf8Text, FillStep::Action::Day, FillStep::Action::Number})
        EXPECT_GT(taken[action], 0) << int(action);
    // No column here leaves its values to the general path; every step built is a quick one.
    EXPECT_EQ(taken[FillStep::Action::General], 0);
}

TEST(FillStepTest, ANumberItsColumnRefusesRaisesThroughTheStepAsAWriteOfItRaises)
{
    // Plain numbers past each column's range, as they stand or once rounded: the step puts none
    // of them, and raises what a write of the number's text raises.
    const std::vector<std::pair<adodb::ColumnInfo, std::vector<QString>>> columns = {
        {adodb::ColumnInfo{.type = DataTypeEnum::Numeric, .definedSize = 8, .precision = 8, .numericScale = 2},
         {QStringLiteral("1000000"), QStringLiteral("999999.995"), QStringLiteral("123456789.5")}},
        {adodb::ColumnInfo{.type = DataTypeEnum::Currency, .definedSize = 8},
         {QStringLiteral("922337203685478"), QStringLiteral("999999999999999")}},
        {adodb::ColumnInfo{.type = DataTypeEnum::Integer, .definedSize = 4},
         {QStringLiteral("2147483648"), QStringLiteral("2147483647.5")}},
    };
    // Shared by every call to Kept in this test.
    engine::CheckedLines lines;
    for (const auto& [staged, texts] : columns) {
        const adodb::ColumnInfo& column = staged;
        // Element length 20 is longer than every text below.
        const FillStep step = FillStep::Of(0, column, 20);
        // All three columns must take the number path, or the texts below would not test it.
        ASSERT_EQ(step.action(), FillStep::Action::Number);
        adodb::CellRows quick({column});
        adodb::CellRows written({column});
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            const engine::CheckedLines::Utf8Value value = Kept(lines, text);
            // Each text must be kept as a number, so the step's number path is the one that
            // refuses it.
            ASSERT_EQ(value.read, engine::CheckedLines::ReadValue::Kind::Number);
            // Each text starts from one fresh empty row in each row set.
            quick.Clear();
            quick.AddRow();
            // errorRaisedBy hands back the ComError the call raised, if any.
            const std::optional<com::ComError> byStep = testsupport::errorRaisedBy([&] {
                adodb::CellRows::OpenRow row(quick, 1);
                step.Take(value, row);
            });
            written.Clear();
            written.AddRow();
            const std::optional<com::ComError> byWrite =
                testsupport::errorRaisedBy([&] { written.SetValue(0, sys::Variant(text)); });
            // Both must raise, with the same number and description. Example: 999999.995 for
            // N(8,2) rounds to 1000000.00, past 999999.99; 2147483647.5 rounds past the 32-bit
            // maximum.
            ASSERT_TRUE(byStep.has_value());
            ASSERT_TRUE(byWrite.has_value());
            EXPECT_EQ(byStep->number(), byWrite->number());
            EXPECT_EQ(byStep->description(), byWrite->description());
            // The step puts nothing before it raises: the cell stays Empty.
            EXPECT_EQ(quick.Row(0)[0].kind, adodb::StoredCell::Kind::Empty);
        }
    }
}

// The conversion's sink of the import: a number goes into its cell as the exact number read.
struct DecimalSink : Sink {
    // Adds the Decimal hook to Sink; the plain Sink lacks it, so the same conversion must store
    // through its other hooks. The test checks that both give the same cell.
    void Decimal(const sys::DecimalNumber& number) { rows.SetDecimal(0, number); }
};

TEST(FillStepTest, ANumberHandedAsTheNumberReadIsStoredOrRefusedAsItsValueWould)
{
    // Every number column the import writes, of the FoxPro store and a server's, against the
    // numbers each stores exactly or refuses, and texts that are no plain number.
    const std::vector<std::pair<const char*, adodb::ColumnInfo>> columns = {
        {"N(8,2)", adodb::ColumnInfo{.type = DataTypeEnum::Numeric, .precision = 8, .numericScale = 2,
                                     .widthCountsPoint = true}},
        {"N(19,0)", adodb::ColumnInfo{.type = DataTypeEnum::Numeric, .precision = 19, .widthCountsPoint = true}},
        {"N(19,5)", adodb::ColumnInfo{.type = DataTypeEnum::Numeric, .precision = 19, .numericScale = 5,
                                      .widthCountsPoint = true}},
        {"F(18,0)", adodb::ColumnInfo{.type = DataTypeEnum::Numeric, .precision = 18, .widthCountsPoint = true,
                                      .keepsReal = true}},
        {"decimal(8,2)", adodb::ColumnInfo{.type = DataTypeEnum::Numeric, .precision = 8, .numericScale = 2}},
        {"numeric of no precision", adodb::ColumnInfo{.type = DataTypeEnum::Numeric}},
        {"double", adodb::ColumnInfo{.type = DataTypeEnum::Double, .definedSize = 8}},
        {"currency", adodb::ColumnInfo{.type = DataTypeEnum::Currency, .definedSize = 8}},
        {"whole number", adodb::ColumnInfo{.type = DataTypeEnum::Integer, .definedSize = 4}},
    };
    // Texts that are empty, padded with blanks, no number, or in exponent form. Others are too
    // large for a double (1e400, and 1.79769313486232E308 just past the largest), too small
    // (1E-400), very small (2.5E-324), or of 16 significant digits.
    std::vector<QString> texts = {
        QString(), QStringLiteral("  12.5  "), QStringLiteral("abc"), QStringLiteral("1e3"),
        QStringLiteral("-0.001"), QStringLiteral("1e400"), QStringLiteral("1E-400"), QStringLiteral("2.5E-324"),
        QStringLiteral("123456789012345.6"), QStringLiteral("1.79769313486232E308"),
    };
    // Adds every shared exact-number case, so the same texts that the import tests store are
    // checked here too.
    for (const testsupport::NumberCase& c : testsupport::ExactNumberCases())
        texts.push_back(QString::fromLatin1(c.text));
    // Counts the texts both ways stored; the last check keeps the test from passing on refusals
    // alone.
    int stored = 0;
    for (const auto& [name, staged] : columns) {
        const adodb::ColumnInfo& column = staged;
        adodb::CellRows asNumber({column});
        adodb::CellRows asValue({column});
        for (const QString& text : texts) {
            SCOPED_TRACE(std::string(name) + ": '" + text.toStdString() + "'");
            // Every column is converted as the Number kind with size 0, whatever its type.
            const auto convert = [&](adodb::CellRows& rows, auto sink) {
                return FillOne(rows, [&] {
                    app::ConvertImported(app::ImportedKind::Number, column.type, text, QString(), QString(), 0, sink);
                });
            };
            // Brace-initialises the Sink base of DecimalSink with the rows it writes.
            const Filled byNumber = convert(asNumber, DecimalSink{{asNumber}});
            const Filled byValue = convert(asValue, Sink{asValue});
            // Both ways must refuse the same texts; a refused text has no cell to compare.
            ASSERT_EQ(byNumber.raised, byValue.raised);
            if (byNumber.raised)
                continue;
            ++stored;
            EXPECT_EQ(byNumber.cell.kind, byValue.cell.kind);
            EXPECT_EQ(byNumber.cell.ToVariant(), byValue.cell.ToVariant());
        }
    }
    // At least one text must have been stored, across all columns.
    EXPECT_GT(stored, 0);
}

}  // namespace
}  // namespace enginetest
