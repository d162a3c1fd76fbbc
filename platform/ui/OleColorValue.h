#pragma once

#include <cstdint>

namespace ui {

// A colour as controls exchange it with their hosts: 0x00BBGGRR, or with the top bit set the
// index of a system colour (0x80000005 the window background, 0x80000008 the window text).
using OleColor = std::uint32_t;

namespace OleColors {
inline constexpr OleColor WindowBackground = 0x80000005u;
inline constexpr OleColor WindowText = 0x80000008u;
inline constexpr OleColor SystemBit = 0x80000000u;
}  // namespace OleColors

inline constexpr OleColor rgbColor(int red, int green, int blue)
{
    return static_cast<OleColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

}  // namespace ui
