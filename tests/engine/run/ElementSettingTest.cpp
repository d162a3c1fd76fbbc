// Element settings from dlelement rows: the reader's and the effective fillings.
#include "engine/run/ElementSetting.h"
#include "tests/engine/ReaderFixture.h"
#include "tests/support/RaisedError.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using engine::ElementFilling;
using engine::ElementSetting;

// Fill hands FromElementList a title function that maps only LASTNAME to a readable title and
// returns any other field as it came, so a test can tell a looked-up title from the column's own
// name.
class ElementSettingTest : public ReaderFixture {
protected:
    std::vector<ElementSetting> Fill(adodb::Recordset& list, ElementFilling filling)
    {
        return ElementSetting::FromElementList(list, filling, [](const QString& field) {
            return field == QLatin1String("LASTNAME") ? QStringLiteral("Last Name") : field;
        });
    }
};

TEST_F(ElementSettingTest, EachColumnIsFilledByItsWordAndTheFormatByTheFilling)
{
    ElementRow same{.field = "LASTNAME", .length = "20", .usage = "REQYES", .format = "PCASE"};
    // Padded texts, a half length and two different format words show which columns are trimmed,
    // how the length rounds and which format each filling takes.
    ElementRow upper{.field = " CITY ", .length = "4.5", .usage = "SKIPIT", .valueType = "IFEMPTY",
                     .value = "  Troy  ", .codeType = " ST ", .format = "NCASE", .solvanFormat = "UCASE",
                     .lookup = true, .lookupType = " CITY "};
    // Both format words are the bare "#", which the expectations show fills an empty format yet
    // counts as differing under Import.
    ElementRow blankSolvan{.field = "BORN", .length = "5.5", .dataType = "SMALLDATETIME", .format = "#",
                           .solvanFormat = "#"};
    const adodb::RecordsetPtr list = ElementList({same, upper, blankSolvan});

    struct Expected {
        ElementFilling filling;
        QStringList formats;
        std::vector<bool> differs;
    };
    // Reader takes the format column, while Import and Export take the Solvan column and fall back
    // to the format column where it is empty, as the first row shows; only Import sets
    // SolvanFormatDiffers.
    for (const Expected& expected :
         {Expected{ElementFilling::Reader, {"PCASE", "NCASE", ""}, {false, false, false}},
          Expected{ElementFilling::Import, {"PCASE", "UCASE", ""}, {false, true, true}},
          Expected{ElementFilling::Export, {"PCASE", "UCASE", ""}, {false, false, false}}}) {
        const std::vector<ElementSetting> settings = Fill(*list, expected.filling);
        ASSERT_EQ(settings.size(), 3u);
        for (std::size_t i = 0; i < settings.size(); ++i) {
            EXPECT_EQ(settings[i].FieldFormat, expected.formats[static_cast<qsizetype>(i)]) << i;
            EXPECT_EQ(settings[i].SolvanFormatDiffers, expected.differs[i]) << i;
        }
        // Filling must leave the recordset on its first row, so the same list can be filled again
        // in the next pass without moving it back.
        EXPECT_EQ(list->AbsolutePosition(), 1) << "the list is back on its first row";
    }

    const std::vector<ElementSetting> settings = Fill(*list, ElementFilling::Reader);
    const ElementSetting& last = settings[0];
    EXPECT_EQ(last.ColumnTitle, "Last Name");
    EXPECT_EQ(last.FieldName, "LASTNAME");
    // The row gives no data type and the setting reads CHAR.
    EXPECT_EQ(last.DataType, "CHAR");
    EXPECT_EQ(last.ValueType, "");
    EXPECT_TRUE(last.IsRequired);
    EXPECT_FALSE(last.IsSkipped);
    EXPECT_EQ(last.FieldLength, 20);
    EXPECT_FALSE(last.IsLookup);

    const ElementSetting& city = settings[1];
    EXPECT_EQ(city.ColumnTitle, "CITY") << "no import name: the column's own";
    // The field name comes back trimmed, as do FieldValue and LookupTypeId, while CodeTypeId keeps
    // its blanks.
    EXPECT_EQ(city.FieldName, "CITY");
    EXPECT_FALSE(city.IsRequired);
    EXPECT_TRUE(city.IsSkipped);
    EXPECT_EQ(city.ValueType, "IFEMPTY");
    // Half lengths round to the even whole: 4.5 to 4 here, 5.5 to 6 for the third row.
    EXPECT_EQ(city.FieldLength, 4) << "4.5 rounds half to even";
    EXPECT_EQ(city.CodeTypeId.trimmed(), "ST");
    EXPECT_TRUE(city.CodeTypeId.startsWith(QLatin1Char(' '))) << "kept as stored";
    EXPECT_EQ(city.FieldValue, "Troy");
    EXPECT_TRUE(city.IsLookup);
    EXPECT_EQ(city.LookupTypeId, "CITY");

    EXPECT_EQ(settings[2].DataType, "SMALLDATETIME");
    EXPECT_EQ(settings[2].FieldLength, 6) << "5.5 rounds half to even";
}

TEST_F(ElementSettingTest, UnknownFormatIdGivesNoFormat)
{
    const adodb::RecordsetPtr list =
        ElementList({{.field = "A", .length = "3", .format = "#1111111111111111", .solvanFormat = "#1111111111111111"}});
    EXPECT_EQ(Fill(*list, ElementFilling::Reader)[0].FieldFormat, "");
    EXPECT_EQ(Fill(*list, ElementFilling::Import)[0].FieldFormat, "");
}

// A null read in either format column or in the length raises error 94, even under the Reader
// filling, whose settings use only the format column.
TEST_F(ElementSettingTest, NullFormatOrLengthStopsTheFilling)
{
    const struct {
        const char* name;
        ElementRow row;
        std::int32_t error;
    } cases[] = {
        {"null import format", {.field = "A", .length = "3", .format = "#NULL"}, 94},
        {"null Solvan format", {.field = "A", .length = "3", .solvanFormat = "#NULL"}, 94},
        {"null length", {.field = "A", .length = ""}, 94},
    };
    for (const auto& c : cases) {
        // Clears file F1's dlelement rows from the case before, so each list holds only this
        // case's row.
        ExecuteLink(QStringLiteral("DELETE FROM dlelement WHERE de_fileid = 'F1'"));
        const adodb::RecordsetPtr list = ElementList({c.row});
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { Fill(*list, ElementFilling::Reader); }), c.error) << c.name;
    }
}

// An empty list returns no settings and raises nothing.
TEST_F(ElementSettingTest, EmptyListGivesNoSettings)
{
    const adodb::RecordsetPtr list = ElementList({});
    EXPECT_TRUE(Fill(*list, ElementFilling::Reader).empty());
}

}  // namespace
}  // namespace enginetest
