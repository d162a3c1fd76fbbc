/*
 * Passes a picture request to the connected function, or returns an empty pixmap.
 */
#include "framework/editors/DragImageHook.h"

namespace framework {

QPixmap DragImageHook::image(const QString& key)
{
    return connected() ? connected()(key) : QPixmap();
}

}  // namespace framework
