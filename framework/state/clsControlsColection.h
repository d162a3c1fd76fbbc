#pragma once

#include "framework/state/clsControl.h"

#include <QList>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace framework {

// The change tracker of one editor: the controls registered after a record was put into the
// form, in registration order, and whether any of them now differs.
class clsControlsColection {
public:
    // Wraps the control in a new tracker entry, which oControl receives, and appends it. A control
    // of a kind the tracker does not know raises error 5 and is not appended.
    void AddToColection(std::shared_ptr<clsControl>& oControl, QWidget& oFormControl);
    // Registers, in the given order, every control tagged "sec" or whose trimmed Tag is a masked
    // phone box's empty text "(   )   -". A control that cannot be registered raises; those
    // before it stay registered.
    void AddTrackedControls(const QList<QWidget*>& controls);
    // Releases the entries; the tracker must not be asked anything afterwards.
    void Destroy();
    // True when no registered control changed, also when none is registered; the walk stops at
    // the first change. Raises error 91 after Destroy.
    bool CheckAllControls();

    int Count() const;
    // A control is tracked by its Tag: "sec", or a masked phone box's empty text.
    static bool isTrackedTag(const QString& tag);

private:
    std::optional<std::vector<std::shared_ptr<clsControl>>> m_controls{std::in_place};
};

}  // namespace framework
