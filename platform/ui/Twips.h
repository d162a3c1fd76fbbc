#pragma once

#include <cmath>

namespace ui {

// Forms and controls are laid out in twips: 1440 an inch, so 15 a pixel at the 96 dots an inch
// the program draws at.
inline constexpr int TwipsPerPixel = 15;

constexpr int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

// The nearest whole pixel (halves away from zero): a length laid out in twips that is no
// multiple of 15 lands on the pixel closest to where it was placed, not always to its left.
inline int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

}  // namespace ui
