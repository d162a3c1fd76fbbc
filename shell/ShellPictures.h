#pragma once

#include <QIcon>

// Pictures of the main window that the style does not offer, drawn on a 24-unit grid.
namespace ShellPictures {

QIcon Printer();
QIcon PencilOnPage();
QIcon Database();
QIcon CodeList();

}  // namespace ShellPictures
