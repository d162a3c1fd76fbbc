/*
 * Checks how CodeFilePicker saves itself to a ui::PropertyBag and loads itself back. Writing an
 * untouched control stores only a fixed list of names. A round trip through toBytes and fromBytes
 * must restore every property without raising PropertyChanged. An empty bag loads each property's
 * read default, which can differ from a new control's value, such as ShowDescriptionOnly against
 * ShowBoth. Loading also puts values in directly, skipping the trimming and share-balancing the
 * setters do. Each picker is a child of one plain form widget.
 */
#include "controls/Vindle/CodeFilePicker.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

using vindle::CodeFilePicker;
using vindle::enumShowControl;

namespace {

class CodeFilePickerPersistenceTest : public ::testing::Test {
protected:
    ui::ScriptedUi scripted;
    // Parent of every picker; an empty bag makes Font fall back to this form's font.
    QWidget form;
};

TEST_F(CodeFilePickerPersistenceTest, UntouchedControlWritesOnlyEntriesWithoutSaveDefault)
{
    CodeFilePicker picker(&form);
    ui::PropertyBag bag;
    // An untouched control writes just these ten names in this order; properties whose value
    // equals their save default are left out.
    picker.WriteProperties(bag);
    EXPECT_EQ(bag.names(), QStringList({"CodeFileType", "CodeFileDescription", "CodeBoxText", "DescriptionBoxText",
                                        "GetFields", "ShowControl", "AutoGetCode", "AutoGetDescription",
                                        "EnabledDescriptionBox", "EnabledToggle"}));
    // The fallback is -1, so a 2 proves ShowControl was written; an untouched control is ShowBoth,
    // stored as 2.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("ShowControl"), -1).toInt(), 2);
    // The fallback is empty, so "Code" shows that a new control's code box text is written.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("CodeBoxText"), QString()).toString(), QStringLiteral("Code"));
}

TEST_F(CodeFilePickerPersistenceTest, RoundTripThroughTheSavedBytesKeepsEveryProperty)
{
    // Almost every property is set away from its default, including a colour value with the high
    // bit set that must survive unchanged.
    CodeFilePicker saved(&form);
    saved.SetCodeFileType(QStringLiteral("FILETYPE"));
    saved.SetCodeFileDescription(QStringLiteral("File types"));
    saved.SetDescriptionBoxText(QStringLiteral(" Delimited "));
    saved.SetGetFields(QStringLiteral("code, cdesc, typeid"));
    saved.SetShowControl(enumShowControl::ShowCodeOnly);
    saved.SetAutoGetCode(true);
    saved.SetToolTipText(QStringLiteral("tip"));
    saved.SetLocked(true);
    saved.SetEnabled(false);
    saved.SetCodeBoxSize(0.35f);
    saved.SetEnabledCodeBox(false);
    saved.SetCodeBackColor(ui::rgbColor(188, 195, 200));
    saved.SetDescriptionBackColor(0x8000000Fu);
    saved.SetCodeForeColor(ui::rgbColor(255, 0, 0));
    saved.SetDescriptionForeColor(ui::rgbColor(0, 0, 255));
    saved.SetEnabledToggle(false);
    QFont font(QStringLiteral("DejaVu Serif"), 13);
    font.setBold(true);
    saved.SetFont(font);
    ui::PropertyBag bag;
    saved.WriteProperties(bag);

    CodeFilePicker loaded(&form);
    // The spy is attached before loading, so any PropertyChanged raised while reading would be
    // counted.
    QSignalSpy changed(&loaded, &CodeFilePicker::PropertyChanged);
    // Going through toBytes and fromBytes tests the serialised form, not only the in-memory bag.
    loaded.ReadProperties(ui::PropertyBag::fromBytes(bag.toBytes()));

    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(loaded.CodeFileType(), QStringLiteral("FILETYPE"));
    EXPECT_EQ(loaded.CodeFileDescription(), QStringLiteral("File types"));
    // CodeBoxText was never set on the saved control, so it returns as the "Code" a new control
    // writes.
    EXPECT_EQ(loaded.CodeBoxText(), QStringLiteral("Code"));
    EXPECT_EQ(loaded.DescriptionBoxText(), QStringLiteral(" Delimited "));
    EXPECT_EQ(loaded.GetFields(), QStringLiteral("code, cdesc, typeid"));
    EXPECT_EQ(loaded.ShowControl(), enumShowControl::ShowCodeOnly);
    EXPECT_TRUE(loaded.AutoGetCode());
    EXPECT_FALSE(loaded.AutoGetDescription());
    EXPECT_EQ(loaded.ToolTipText(), QStringLiteral("tip"));
    EXPECT_TRUE(loaded.Locked());
    EXPECT_FALSE(loaded.Enabled());
    // Only the code share was set; the description share 0.65 is 1 - 0.35, which SetCodeBoxSize
    // stored alongside it.
    EXPECT_FLOAT_EQ(loaded.CodeBoxSize(), 0.35f);
    EXPECT_FLOAT_EQ(loaded.DescriptionBoxSize(), 0.65f);
    EXPECT_FALSE(loaded.EnabledCodeBox());
    EXPECT_TRUE(loaded.EnabledDescriptionBox());
    EXPECT_EQ(loaded.CodeBackColor(), ui::rgbColor(188, 195, 200));
    EXPECT_EQ(loaded.DescriptionBackColor(), 0x8000000Fu);
    EXPECT_EQ(loaded.CodeForeColor(), ui::rgbColor(255, 0, 0));
    EXPECT_EQ(loaded.DescriptionForeColor(), ui::rgbColor(0, 0, 255));
    EXPECT_FALSE(loaded.EnabledToggle());
    EXPECT_EQ(loaded.Font(), font);
    // The loaded font is applied to the code box child as well, not only kept as a property.
    EXPECT_EQ(loaded.findChild<QLineEdit*>(QStringLiteral("txtCode"))->font(), font);
}

TEST_F(CodeFilePickerPersistenceTest, MissingEntriesLoadTheirDefaults)
{
    CodeFilePicker picker(&form);
    // With nothing stored, each property falls back to its read default: description only, empty
    // code text and fields, the description box and toggle off, shares 0.2 and 0.8, and the parent
    // form's font.
    picker.ReadProperties(ui::PropertyBag());
    EXPECT_EQ(picker.ShowControl(), enumShowControl::ShowDescriptionOnly);
    EXPECT_EQ(picker.CodeBoxText(), QString());
    EXPECT_EQ(picker.GetFields(), QString());
    EXPECT_FALSE(picker.EnabledDescriptionBox());
    EXPECT_FALSE(picker.EnabledToggle());
    EXPECT_TRUE(picker.Enabled());
    EXPECT_TRUE(picker.EnabledCodeBox());
    EXPECT_FLOAT_EQ(picker.CodeBoxSize(), 0.2f);
    EXPECT_FLOAT_EQ(picker.DescriptionBoxSize(), 0.8f);
    EXPECT_EQ(picker.Font(), form.font());
}

TEST_F(CodeFilePickerPersistenceTest, LoadingPutsValuesStraightIn)
{
    ui::PropertyBag bag;
    // These values are ones the setters would change: the setter trims the code, and the two
    // shares add up to only 0.75.
    bag.WriteProperty(QStringLiteral("CodeBoxText"), QStringLiteral("  SDF "));
    bag.WriteProperty(QStringLiteral("CodeBoxSize"), 0.5f);
    bag.WriteProperty(QStringLiteral("DescriptionBoxSize"), 0.25f);
    CodeFilePicker picker(&form);
    // Change is spied before loading, because the code box text set during ReadProperties must
    // raise it once.
    QSignalSpy changes(&picker, &CodeFilePicker::Change);
    picker.ReadProperties(bag);
    // The stored code keeps its spaces; the shares are taken as stored; the code box change
    // is reported as any change of its text.
    EXPECT_EQ(picker.CodeBoxText(), QStringLiteral("  SDF "));
    EXPECT_FLOAT_EQ(picker.CodeBoxSize(), 0.5f);
    EXPECT_FLOAT_EQ(picker.DescriptionBoxSize(), 0.25f);
    EXPECT_EQ(changes.count(), 1);
}

}  // namespace
