#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>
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

// The palette role that stands for a system colour index here.
inline QPalette::ColorRole systemColorRole(std::uint32_t index)
{
    switch (index) {
    case 1: case 4: case 10: case 11: return QPalette::Window;
    case 2: case 13: return QPalette::Highlight;
    case 3: case 0: return QPalette::Mid;
    case 6: case 21: return QPalette::Shadow;
    case 7: return QPalette::WindowText;
    case 8: case 19: return QPalette::Text;
    case 9: case 14: return QPalette::HighlightedText;
    case 12: case 16: return QPalette::Dark;
    case 15: return QPalette::Button;
    case 17: return QPalette::PlaceholderText;
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;
    case 22: return QPalette::Midlight;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Base;
    }
}

inline QColor toQColor(OleColor color)
{
    if (color & OleColors::SystemBit)
        return QGuiApplication::palette().color(systemColorRole(color & 0xFFu));
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

// Gives a text box its background and text colours; the system's own window colours leave the
// box on its style's palette.
inline void paintTextBox(QWidget& box, OleColor back, OleColor fore)
{
    QPalette palette = QApplication::palette(&box);
    if (back != OleColors::WindowBackground)
        palette.setColor(QPalette::Base, toQColor(back));
    if (fore != OleColors::WindowText)
        palette.setColor(QPalette::Text, toQColor(fore));
    box.setPalette(palette);
}

}  // namespace ui
