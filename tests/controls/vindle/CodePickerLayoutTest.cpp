/*
 * Checks CodePickerLayout's placement of a code box, a description box and a button. positionBoxes
 * first sets the natural positions from a left edge; resizeBoxes then spreads the parts over the
 * width for a show mode and gives every part the height passed. Each table case runs that pair of
 * calls and compares all three parts.
 */
#include "controls/Vindle/CodePickerLayout.h"

#include <gtest/gtest.h>

using vindle::CodePickerLayout;
using vindle::enumShowControl;

namespace {

struct LayoutCase {
    const char* name;
    enumShowControl mode;
    float width;
    float codeShare;
    float descriptionShare;
    // expected, in twips: left and width of each box, the button's left, what shows
    float codeLeft, codeWidth, descriptionLeft, descriptionWidth, buttonLeft;
    bool codeVisible, descriptionVisible;
};

// Lets GoogleTest print a failing case by its name alone instead of its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class CodePickerLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CodePickerLayoutTest, SpreadsTheBoxesOverTheWidth)
{
    const LayoutCase& c = GetParam();
    CodePickerLayout layout;
    layout.positionBoxes(c.mode);
    // With both boxes shown, each box gets its share of the free width, less 10. For a width of
    // 3315 the free width F is 3000, so 0.2 gives 590 and 0.8 gives 2390, and the button starts at
    // 590 + 2390 + 15 = 2995. Shares are neither clamped nor normalised, so 1.5 and -0.5 give 4490
    // and -1510.
    layout.resizeBoxes(c.mode, c.width, 345, c.codeShare, c.descriptionShare);

    EXPECT_FLOAT_EQ(layout.code.left, c.codeLeft);
    EXPECT_FLOAT_EQ(layout.code.width, c.codeWidth);
    EXPECT_FLOAT_EQ(layout.description.left, c.descriptionLeft);
    EXPECT_FLOAT_EQ(layout.description.width, c.descriptionWidth);
    EXPECT_FLOAT_EQ(layout.button.left, c.buttonLeft);
    // The button's width stays 315 in every case.
    EXPECT_FLOAT_EQ(layout.button.width, 315);
    EXPECT_EQ(layout.code.visible, c.codeVisible);
    EXPECT_EQ(layout.description.visible, c.descriptionVisible);
    for (const auto* part : {&layout.code, &layout.description, &layout.button}) {
        EXPECT_FLOAT_EQ(part->top, 0);
        EXPECT_FLOAT_EQ(part->height, 345);
    }
}

// Free width F = W - 315. Both: boxes touch, button 15 after them; one box: it takes F - 10 and
// the button ends at the right edge.
INSTANTIATE_TEST_SUITE_P(
    WidthsAndShares, CodePickerLayoutTest,
    ::testing::Values(
        LayoutCase{"BothWorkedExample", enumShowControl::ShowBoth, 3315, 0.2f, 0.8f, 0, 590, 590, 2390, 2995, true, true},
        LayoutCase{"CodeOnlyWorkedExample", enumShowControl::ShowCodeOnly, 3315, 0.2f, 0.8f, 0, 2990, 865, 2175, 3000,
                   true, false},
        LayoutCase{"DescriptionOnly", enumShowControl::ShowDescriptionOnly, 3315, 0.2f, 0.8f, 0, 855, 0, 2990, 3000,
                   false, true},
        LayoutCase{"BothThirtySeventy", enumShowControl::ShowBoth, 4365, 0.3f, 0.7f, 0, 1205, 1205, 2825, 4045, true,
                   true},
        LayoutCase{"BothSharesNeedNotAddUp", enumShowControl::ShowBoth, 2315, 0.5f, 0.25f, 0, 990, 990, 490, 1495, true,
                   true},
        LayoutCase{"BothShareAboveOne", enumShowControl::ShowBoth, 3315, 1.5f, -0.5f, 0, 4490, 4490, -1510, 2995, true,
                   true},
        // Another mode: natural ShowBoth positions, only the heights follow the control.
        LayoutCase{"UnknownModeKeepsNaturalLayout", static_cast<enumShowControl>(7), 3315, 0.2f, 0.8f, 0, 855, 865,
                   2175, 3050, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each natural position is shifted by the given left edge, so 0, 865 and 3050 become 100, 965 and
// 3150.
TEST(CodePickerLayoutTest, PositionsFromTheGivenLeftEdge)
{
    CodePickerLayout layout;
    layout.positionBoxes(enumShowControl::ShowBoth, 100);
    EXPECT_FLOAT_EQ(layout.code.left, 100);
    EXPECT_FLOAT_EQ(layout.description.left, 965);
    EXPECT_FLOAT_EQ(layout.button.left, 3150);
    layout.resizeBoxes(enumShowControl::ShowBoth, 3315, 315, 0.2f, 0.8f);
    // The description box starts where the 590-wide code box ends, counted from the code box's
    // left of 100, so the left edge given to positionBoxes carries through the resize.
    EXPECT_FLOAT_EQ(layout.description.left, 690);
}

}  // namespace
