#pragma once

#include "framework/values/ProgramHook.h"

#include <QPixmap>
#include <QString>
#include <functional>

namespace framework {

// Where editor forms find the main window's drag pictures ("drag", "drop", "hand"): the program
// connects it at start-up. Unconnected, a drag shows the platform's own pictures.
class DragImageHook : public ProgramHook<DragImageHook, std::function<QPixmap(const QString& key)>> {
public:
    static QPixmap image(const QString& key);
};

}  // namespace framework
