// The reorder helper on a small form of its three controls and a live set built in memory: the
// enabled states and colours, moves that swap the order values of exactly two rows found by key
// in the live set and the list, the ends of the list, and rows whose order values have gaps,
// repeats or no value at all.
#include "elements/CReorderHelper.h"

#include "framework/values/Globals.h"
#include "platform/ui/widgets/OleColor.h"
#include "framework/controls/ListView.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"
#include "tests/framework/FabricatedSet.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The expected list colours while moving is allowed and while it is not. The constructor sets the
// same two values in the globals the helper reads.
const QColor kWhite = ui::toQColor(ui::rgbColor(255, 255, 255));
const QColor kGrey = ui::toQColor(ui::rgbColor(188, 195, 200));

// Load passes these names without setting any on the helper, so they are the key, order and
// description columns it uses unless told otherwise.
const QStringList kElementColumns{"de_recid", "de_order", "de_desc"};

// Rows of key and order value (an empty text for a row without one), described "Row <key>", in
// the key, order and description columns named.
adodb::RecordsetPtr LiveSet(const std::vector<std::pair<QString, QString>>& rows,
                            const QStringList& columns = kElementColumns)
{
    auto set = std::make_shared<adodb::Recordset>();
    // Every column is a nullable Char of width 40; readers trim the values they read.
    const int nullable = static_cast<int>(adodb::FieldAttributeEnum::IsNullable);
    for (const QString& column : columns)
        set->Fields().Append(column, adodb::DataTypeEnum::Char, 40, nullable);
    // A client cursor lets the set be filled and walked in memory without a connection.
    set->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    set->Open();
    for (const auto& [key, order] : rows) {
        set->AddNew();
        set->Fields().Item(columns[0]).SetValue(key);
        set->Fields().Item(columns[1]).SetValue(order);
        set->Fields().Item(columns[2]).SetValue(QStringLiteral("Row ") + key);
        set->Update();
    }
    // Leaves the cursor on the first row when there is one; an empty set is handed over as it is.
    if (!rows.empty())
        set->MoveFirst();
    return set;
}

class ReorderHelperTest : public ::testing::Test {
protected:
    ReorderHelperTest()
    {
        // These are the same RGB values as kWhite and kGrey, so ListColour can be compared with
        // them.
        glngEditBackColor = ui::rgbColor(255, 255, 255);
        glngViewBackColor = ui::rgbColor(188, 195, 200);
        auto* layout = new QVBoxLayout(&form);
        up = new QPushButton(QStringLiteral("Up"), &form);
        up->setObjectName(QStringLiteral("cmdUp"));
        down = new QPushButton(QStringLiteral("Down"), &form);
        down->setObjectName(QStringLiteral("cmdDown"));
        list = new framework::ListView(&form);
        list->setObjectName(QStringLiteral("lvwView"));
        list->setColumnCount(3);
        for (QWidget* control : {static_cast<QWidget*>(list), static_cast<QWidget*>(up), static_cast<QWidget*>(down)})
            layout->addWidget(control);
        form.show();
        form.activateWindow();
        // The window must be active, or the focus checks in the tests would not mean anything.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        // Called after all three controls exist under the form.
        helper.SetFormObject(form);
    }

    // Each call replaces the live set and fills the list again; editable false is the browsing
    // state.
    void Load(const std::vector<std::pair<QString, QString>>& rows, bool editable = true)
    {
        live = LiveSet(rows);
        helper.ReorderRecords(live, editable);
    }
    // The live rows as "key=order", in the set's own order.
    QStringList LiveOrders() const
    {
        QStringList rows;
        // Walks from the first row to EOF, so the set's cursor ends past the last row.
        for (live->MoveFirst(); !live->IsEOF(); live->MoveNext())
            rows << live->Fields().Item(QStringLiteral("de_recid")).Value().toString().trimmed() + u'='
                        + live->Fields().Item(QStringLiteral("de_order")).Value().toString().trimmed();
        return rows;
    }
    // One column of the list, top to bottom.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts << list->topLevelItem(row)->text(column);
        return texts;
    }
    void Select(int place) const { list->setCurrentItem(list->topLevelItem(place - 1)); }
    // Returns 0 when no row is current, since the index is then -1.
    int SelectedPlace() const { return list->indexOfTopLevelItem(list->currentItem()) + 1; }
    void Click(QPushButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
    // The Disabled group's Base colour is the one the tests compare.
    QColor ListColour() const { return list->palette().color(QPalette::Disabled, QPalette::Base); }

    QWidget form;
    QPushButton* up = nullptr;
    QPushButton* down = nullptr;
    framework::ListView* list = nullptr;
    elements::CReorderHelper helper;
    adodb::RecordsetPtr live;
    framework::testing::TrapRecorder trap;
};

const std::vector<std::pair<QString, QString>> kFour{{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}};

TEST_F(ReorderHelperTest, EnabledStatesAndColourFollowTheRowCountWhileEditable)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> rows;
        bool editable;
        bool listEnabled;
        bool moving;
    };
    // The list is disabled only when editable with fewer than two rows. The buttons are enabled
    // only when editable with two or more rows.
    const std::vector<Case> cases{
        {"editable, no rows", {}, true, false, false},    {"editable, one row", {{"A", "1"}}, true, false, false},
        {"editable, four rows", kFour, true, true, true}, {"browsing, four rows", kFour, false, true, false},
        {"browsing, no rows", {}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Focus goes to the form before each load, so the hasFocus check shows whether loading
        // took it.
        form.setFocus();
        Load(c.rows, c.editable);
        EXPECT_EQ(list->topLevelItemCount(), static_cast<int>(c.rows.size()));
        EXPECT_EQ(list->isEnabled(), c.listEnabled);
        EXPECT_EQ(up->isEnabled(), c.moving);
        EXPECT_EQ(down->isEnabled(), c.moving);
        EXPECT_EQ(ListColour(), c.moving ? kWhite : kGrey);
        if (!c.rows.empty()) {
            EXPECT_EQ(SelectedPlace(), 1);
        }
        // Loading the list does not take the focus.
        EXPECT_FALSE(list->hasFocus());
    }
}

TEST_F(ReorderHelperTest, DownSwapsTheOrderValuesOfTheTwoRowsInBothSets)
{
    Load(kFour);
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3", "4"}));
    Select(2);
    Click(down);
    EXPECT_EQ(LiveOrders(), (QStringList{"A=1", "B=3", "C=2", "D=4"}));
    // Column 0 keeps the places 1 to 4, while column 1 shows the swapped values: C is now at place
    // 2 with 2.
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(Column(1), (QStringList{"1", "3", "2", "4"}));
    EXPECT_EQ(Column(2), (QStringList{"Row A", "Row C", "Row B", "Row D"}));
    // The selection follows the moved row to place 3, and the list takes the focus.
    EXPECT_EQ(SelectedPlace(), 3);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(ReorderHelperTest, DownThenUpRestoresEveryOrderValue)
{
    Load(kFour);
    Select(1);
    Click(down);
    // A moves down twice, giving B, C, A, D.
    Click(down);
    EXPECT_EQ(Column(2), (QStringList{"Row B", "Row C", "Row A", "Row D"}));
    Click(up);
    Click(up);
    EXPECT_EQ(LiveOrders(), (QStringList{"A=1", "B=2", "C=3", "D=4"}));
    EXPECT_EQ(Column(2), (QStringList{"Row A", "Row B", "Row C", "Row D"}));
    EXPECT_EQ(SelectedPlace(), 1);
}

TEST_F(ReorderHelperTest, TheEndsOfTheListAndNoSelectionMoveNothing)
{
    Load(kFour);
    Select(1);
    // Up at the top, Down at the bottom, then both with no row selected: none of these moves
    // anything.
    Click(up);
    Select(4);
    Click(down);
    list->setCurrentItem(nullptr);
    Click(up);
    Click(down);
    EXPECT_EQ(LiveOrders(), (QStringList{"A=1", "B=2", "C=3", "D=4"}));
    EXPECT_EQ(Column(2), (QStringList{"Row A", "Row B", "Row C", "Row D"}));
}

TEST_F(ReorderHelperTest, WhileBrowsingTheButtonsMoveNothing)
{
    Load(kFour, false);
    Select(2);
    // Called directly because the disabled buttons would ignore a click.
    helper.MoveDown();
    EXPECT_EQ(LiveOrders(), (QStringList{"A=1", "B=2", "C=3", "D=4"}));
}

TEST_F(ReorderHelperTest, GapsAndRepeatsChangeOnlyTheTwoRowsMoved)
{
    // Listed in the set's order of reading, not by order value.
    Load({{"D", "9"}, {"A", "1"}, {"B", "4"}, {"C", "4"}, {"E", "12"}});
    // The list sorts by order value (A 1, B 4, C 4, D 9, E 12), while LiveOrders keeps the set's
    // order D, A, B, C, E.
    EXPECT_EQ(Column(2), (QStringList{"Row A", "Row B", "Row C", "Row D", "Row E"}));
    Select(1);
    Click(down);
    // A and B swap 1 and 4.
    EXPECT_EQ(LiveOrders(), (QStringList{"D=9", "A=4", "B=1", "C=4", "E=12"}));
    EXPECT_EQ(Column(2), (QStringList{"Row B", "Row A", "Row C", "Row D", "Row E"}));
    EXPECT_EQ(SelectedPlace(), 2);
    // Past the row of the same order value nothing can change; no other row takes a value.
    Click(down);
    // A and C both hold 4, so swapping them leaves every value the same.
    EXPECT_EQ(LiveOrders(), (QStringList{"D=9", "A=4", "B=1", "C=4", "E=12"}));
    Select(5);
    Click(up);
    // E at place 5 and D at place 4 swap 12 and 9, and the selection follows E to place 4.
    EXPECT_EQ(LiveOrders(), (QStringList{"D=12", "A=4", "B=1", "C=4", "E=9"}));
    EXPECT_EQ(Column(2), (QStringList{"Row B", "Row A", "Row C", "Row E", "Row D"}));
    EXPECT_EQ(SelectedPlace(), 4);
}

TEST_F(ReorderHelperTest, ARowWithoutAnOrderValueIsReportedAndNothingIsListed)
{
    // B has no order value, so the helper reports the failure from ReorderRecords and lists no
    // rows.
    Load({{"A", "1"}, {"B", ""}, {"C", "3"}});
    ASSERT_FALSE(trap.failures().empty());
    EXPECT_EQ(trap.failures()[0].procedure, QStringLiteral("ReorderRecords"));
    EXPECT_EQ(trap.failures()[0].className, QStringLiteral("CReorderHelper"));
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(down->isEnabled());
}

TEST_F(ReorderHelperTest, OtherColumnNamesServeAnotherTable)
{
    const auto set = LiveSet({{"F-1", "1"}, {"F-2", "2"}}, {"ifieldid", "iorder", "fname"});
    // The three setters point the helper at the field table's column names before ReorderRecords
    // is called.
    helper.SetOrderFieldName(QStringLiteral("iorder"));
    helper.SetPKFieldName(QStringLiteral("ifieldid"));
    helper.SetDescFieldName(QStringLiteral("fname"));
    helper.ReorderRecords(set, true);
    Select(2);
    Click(up);
    EXPECT_EQ(Column(2), (QStringList{"Row F-2", "Row F-1"}));
    set->MoveFirst();
    // The set's first row is F-1, which now holds 2 after swapping with F-2.
    EXPECT_EQ(set->Fields().Item(QStringLiteral("iorder")).Value().toString().trimmed(), QStringLiteral("2"));
    EXPECT_TRUE(trap.failures().empty());
}

}  // namespace
