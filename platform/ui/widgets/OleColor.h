#pragma once

#include "platform/ui/OleColorValue.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace ui {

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
