/*
 * Tests the frmMain dialog on its own: its layout in twips on first display, how a size change
 * made in code moves its controls, and which signals its keys, buttons and close box raise. Spies
 * connects a QSignalSpy to each of OnOK, OnCancel and OnResize when it is built, so only signals
 * raised after that point are counted. Tests that build it after show therefore leave out the
 * first display's OnResize.
 */
#include "libraries/Quarrow/frmMain.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using quarrow::frmMain;

namespace {
// Positions and sizes below are in twips, as the dialog's layout is given.
QRect twips(const QWidget* widget)
{
    // geometry is relative to the parent widget, and each of x, y, width and height is converted
    // to twips separately.
    const QRect r = widget->geometry();
    return {ui::pixelsToTwips(r.x()), ui::pixelsToTwips(r.y()), ui::pixelsToTwips(r.width()), ui::pixelsToTwips(r.height())};
}

struct Spies {
    explicit Spies(frmMain& dialog)
        : ok(&dialog, &frmMain::OnOK), cancel(&dialog, &frmMain::OnCancel), resize(&dialog, &frmMain::OnResize)
    {
    }
    QSignalSpy ok;
    QSignalSpy cancel;
    QSignalSpy resize;
};
}  // namespace

TEST(QuarrowDialogTest, FirstDisplayKeepsTheDesignLayoutAndRaisesOnResizeOnce)
{
    frmMain dialog;
    // The spies exist before show, so the first display's OnResize is counted.
    Spies spies(dialog);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Code Files"));
    EXPECT_EQ(ui::pixelsToTwips(dialog.width()), 7215);
    EXPECT_EQ(ui::pixelsToTwips(dialog.height()), 5790);
    EXPECT_EQ(twips(dialog.lvCode()), QRect(60, 60, 7095, 5055));
    // Wider to the left than its 3030-twip design so that "Return Nothing" shows whole.
    EXPECT_EQ(twips(dialog.chkReturnEmpty()), QRect(2715, 5340, 1740, 255));
    EXPECT_EQ(twips(dialog.cmdOK(0)), QRect(4590, 5250, 1155, 435));
    EXPECT_EQ(twips(dialog.cmdOK(1)), QRect(5910, 5250, 1155, 435));
    EXPECT_EQ(dialog.chkReturnEmpty()->text(), QStringLiteral("Return &Nothing"));
    EXPECT_FALSE(dialog.chkReturnEmpty()->isChecked());
    EXPECT_EQ(dialog.lvCode()->headerItem()->text(0), QStringLiteral("Col1"));
    EXPECT_EQ(dialog.lvCode()->headerItem()->text(1), QStringLiteral("Col2"));
    EXPECT_TRUE(dialog.cmdOK(0)->isDefault());
    // The first display raises OnResize exactly once.
    EXPECT_EQ(spies.resize.count(), 1);
    // Only buttons 0 and 1 exist; a higher index gives null.
    EXPECT_EQ(dialog.cmdOK(2), nullptr);
}

TEST(QuarrowDialogTest, ResizeByCodeStretchesTheListAndMovesTheButtons)
{
    frmMain dialog;
    dialog.show();
    QCoreApplication::processEvents();
    Spies spies(dialog);
    // 300 twips wider and 150 twips higher.
    dialog.setFixedSize(dialog.width() + 20, dialog.height() + 10);
    QCoreApplication::processEvents();
    // The list grows by the full 300 and 150 twips, from 7095 to 7395 wide and from 5055 to 5205
    // high.
    EXPECT_EQ(twips(dialog.lvCode()), QRect(60, 60, 7395, 5205));
    // Both buttons move 300 twips right and 150 down, from 4590 to 4890 and from 5910 to 6210
    // across, and from 5250 to 5400 down. The checkbox keeps its place.
    EXPECT_EQ(twips(dialog.cmdOK(0)).topLeft(), QPoint(4890, 5400));
    EXPECT_EQ(twips(dialog.cmdOK(1)).topLeft(), QPoint(6210, 5400));
    EXPECT_EQ(twips(dialog.chkReturnEmpty()).topLeft(), QPoint(2715, 5340));
    // The one size change raises OnResize once.
    EXPECT_EQ(spies.resize.count(), 1);
    // The user cannot drag the border.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

TEST(QuarrowDialogTest, KeysAndButtonsRaiseTheirEventsAndTheCloseBoxNone)
{
    frmMain dialog;
    dialog.show();
    QCoreApplication::processEvents();
    Spies spies(dialog);
    dialog.lvCode()->setFocus();
    // Return on the list raises OnOK, and Escape raises OnCancel.
    QTest::keyClick(dialog.lvCode(), Qt::Key_Return);
    EXPECT_EQ(spies.ok.count(), 1);
    QTest::keyClick(dialog.lvCode(), Qt::Key_Escape);
    EXPECT_EQ(spies.cancel.count(), 1);
    // Each button click raises its own signal once more.
    dialog.cmdOK(1)->click();
    dialog.cmdOK(0)->click();
    EXPECT_EQ(spies.ok.count(), 2);
    EXPECT_EQ(spies.cancel.count(), 2);
    // The dialog does not hide itself on its buttons; its owner does.
    EXPECT_TRUE(dialog.isVisible());
    // Closing the dialog raises neither OnOK nor OnCancel.
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(spies.ok.count(), 2);
    EXPECT_EQ(spies.cancel.count(), 2);
}
