/*
 * Checks how a CalendarPicker saves itself into a ui::PropertyBag and loads itself back. A new
 * control writes only the properties that differ from their defaults, and it writes them in its
 * own fixed order. A bag that is turned into bytes and back restores those properties into a
 * second control. Reading an empty bag puts back the default of each property checked. Every
 * picker is made as a child of the fixture's plain QWidget form.
 */
#include "controls/Bellwick/CalendarPicker.h"
#include "controls/Bellwick/MaskedEdit.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QPainter>
#include <gtest/gtest.h>

using bellwick::CalendarPicker;

namespace {

class CalendarPickerPersistenceTest : public ::testing::Test {
protected:
    ui::ScriptedUi scripted;
    QWidget form;
};

TEST_F(CalendarPickerPersistenceTest, NewControlWritesNothingButWhatDiffersFromTheDefaults)
{
    CalendarPicker picker(&form);
    ui::PropertyBag bag;
    picker.WriteProperties(bag);
    // The failure message joins whatever names were written, so an unexpected entry is named in
    // the output.
    EXPECT_TRUE(bag.names().isEmpty()) << bag.names().join(QLatin1Char(',')).toStdString();

    picker.SetMask(QStringLiteral("##/##/##"));
    picker.SetValue(QStringLiteral("12/14/26"));
    // ClipText is only read here and its result is unused, yet the names written afterwards
    // include ClipText after Value.
    picker.ClipText();
    picker.WriteProperties(bag);
    EXPECT_EQ(bag.names(), QStringList({"Mask", "Value", "ClipText"}));
}

TEST_F(CalendarPickerPersistenceTest, RoundTripThroughTheSavedBytesKeepsEveryProperty)
{
    CalendarPicker saved(&form);
    saved.SetForeColor(ui::rgbColor(0, 0, 128));
    saved.SetBackColor(ui::rgbColor(255, 255, 224));
    saved.SetEnabled(false);
    QFont font(QStringLiteral("DejaVu Sans Mono"), 11);
    saved.SetFont(font);
    saved.SetFormat(QStringLiteral("mm/dd/yy"));
    saved.SetMask(QStringLiteral("##/##/####"));
    saved.SetPromptChar(QStringLiteral("#"));
    saved.SetMaxLength(10);
    QPixmap picture(4, 4);
    picture.fill(Qt::red);
    saved.SetMaskPicture(picture);
    saved.SetWhatsThisHelpID(77);
    saved.SetScaleWidth(3000);
    saved.SetValue(QStringLiteral("01/02/2003"));
    saved.SetClipMode(1);
    saved.ClipText();
    ui::PropertyBag bag;
    saved.WriteProperties(bag);
    // The names come in the control's write order, not in the order the setters were called. All
    // four Scale entries appear although only ScaleWidth was set.
    EXPECT_EQ(bag.names(), QStringList({"ForeColor", "Enabled", "Font", "Format", "Mask", "MaskPicture",
                                        "WhatsThisHelpID", "ScaleTop", "ScaleLeft", "ScaleWidth", "ScaleHeight",
                                        "PromptChar", "MaxLength", "Value", "BackColor", "ClipText", "ClipMode"}));

    CalendarPicker loaded(&form);
    // The bag goes through toBytes and fromBytes, so the test covers the saved byte form and not
    // just the in-memory bag.
    loaded.ReadProperties(ui::PropertyBag::fromBytes(bag.toBytes()));
    EXPECT_EQ(loaded.ForeColor(), ui::rgbColor(0, 0, 128));
    EXPECT_EQ(loaded.BackColor(), ui::rgbColor(255, 255, 224));
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_EQ(loaded.Font(), font);
    EXPECT_EQ(loaded.Format(), QStringLiteral("mm/dd/yy"));
    EXPECT_EQ(loaded.Mask(), QStringLiteral("##/##/####"));
    EXPECT_EQ(loaded.PromptChar(), QStringLiteral("#"));
    EXPECT_EQ(loaded.MaxLength(), 10);
    EXPECT_EQ(loaded.MaskPicture().toImage(), picture.toImage());
    EXPECT_EQ(loaded.WhatsThisHelpID(), 77);
    EXPECT_DOUBLE_EQ(loaded.ScaleWidth(), 3000);
    EXPECT_EQ(loaded.ClipMode(), 1);

    // "Value" goes into the stored value only: the box does not show it, and the first read of
    // Value gives the box's own text.
    ui::PropertyBag again;
    loaded.WriteProperties(again);
    // The stored ClipText is the saved value without the mask's slashes: 01/02/2003 gives
    // 01022003.
    EXPECT_EQ(again.ReadProperty(QStringLiteral("Value"), QString()).toString(), QStringLiteral("01/02/2003"));
    EXPECT_EQ(again.ReadProperty(QStringLiteral("ClipText"), 0).toString(), QStringLiteral("01022003"));
    EXPECT_EQ(loaded.Value(), QStringLiteral("##/##/####"));
}

TEST_F(CalendarPickerPersistenceTest, MissingEntriesLoadTheirDefaults)
{
    CalendarPicker picker(&form);
    picker.SetMask(QStringLiteral("##/##/##"));
    picker.SetPromptChar(QStringLiteral("*"));
    picker.SetMaxLength(8);
    picker.SetEnabled(false);
    // Every value set just before this line differs from its default, so each expectation below
    // shows that the empty bag reset it. The font expected is the parent form's own font.
    picker.ReadProperties(ui::PropertyBag());
    EXPECT_EQ(picker.Mask(), QString());
    EXPECT_EQ(picker.PromptChar(), QStringLiteral("_"));
    EXPECT_EQ(picker.MaxLength(), 64);
    EXPECT_TRUE(picker.Enabled());
    EXPECT_EQ(picker.ForeColor(), 0x80000008u);
    EXPECT_EQ(picker.BackColor(), 0x80000005u);
    EXPECT_EQ(picker.Font(), form.font());
    EXPECT_EQ(picker.ClipMode(), 0);
    EXPECT_TRUE(picker.MaskPicture().isNull());
}

}  // namespace
