#pragma once

#include "platform/ui/widgets/OleColor.h"

#include <QList>
#include <QString>

class QTreeWidgetItem;
class QWidget;

namespace framework {

// Puts every control of an editor form into the state of a mode in one pass, decided by each
// control's kind and Tag: enabled or not, the mode's colour, emptied when asked; the record list
// (Tag "view") coloured and focused; frames tagged "frame" given the stored caption of their
// index. Also keeps the three stored frame captions, shared by all editors for the whole run, and
// marks the list row being edited. The editor base forwards its control-state members here.
class ControlStateEngine {
public:
    // Walks the controls in the given order. A failure goes to the error trap, and the controls
    // after the failing one keep their state. editMode is accepted and not used.
    static void SetFormControls(const QList<QWidget*>& controls, bool blnEnableControl, bool blnClearControl,
                                ui::OleColor lngControlColor, ui::OleColor lngListViewColor, bool blnEditMode = false);
    // The same over a form's controls in their collection order.
    static void SetFormControls(const QWidget& form, bool blnEnableControl, bool blnClearControl,
                                ui::OleColor lngControlColor, ui::OleColor lngListViewColor, bool blnEditMode = false);

    // Each non-empty caption replaces the stored caption of its index (0, 1, 2); an empty one
    // keeps the caption stored before.
    static void SetFrameCaption(const QString& strFameZero = {}, const QString& strFrameOne = {},
                                const QString& strFrameTwo = {});
    // The stored caption of index 0, 1 or 2; empty for any other index.
    static QString StoredFrameCaption(int index);
    // Empties the three stored captions, as at start-up.
    static void ClearFrameCaptions();

    // Colours the row red (or back to black) across all its columns; the result is its 1-based
    // position in its list, 0 for a row in no list.
    static qint16 SetListSelection(bool blnRed, QTreeWidgetItem& lvwItem);

    // Does nothing; kept because the editor base offers it.
    static void SetMenuAndCaption(bool blnFromClass = false);

    static constexpr int FrameCaptionCount = 3;
};

}  // namespace framework
