/*
 * Checks twips-to-pixel rounding at 15 twips a pixel, halves away from zero, and the way back.
 */
#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

namespace {

TEST(TwipsTest, LengthsLandOnTheNearestPixelWithHalvesAwayFromZero)
{
    const struct {
        double twips;
        int pixels;
    } cases[] = {
        {0, 0}, {7, 0}, {7.5, 1}, {8, 1}, {22, 1}, {23, 2}, {1440, 96}, {4365, 291}, {-7.5, -1}, {-22, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::twipsToPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(ui::pixelsToTwips(96), 1440);
}

}  // namespace
