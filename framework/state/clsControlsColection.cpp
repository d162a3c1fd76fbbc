/*
 * Holds the tracker entries in an optional vector that starts engaged; Destroy disengages it.
 * Every call that adds or checks goes through entries(), which raises ObjectNotSet once the vector
 * is gone. Count instead reports zero. AddTrackedControls filters widgets by their Tag and
 * registers each one through AddToColection.
 */
#include "framework/state/clsControlsColection.h"

#include "framework/state/ControlKind.h"
#include "platform/component/ComError.h"

#include <QWidget>

namespace framework {

namespace {

std::vector<std::shared_ptr<clsControl>>& entries(std::optional<std::vector<std::shared_ptr<clsControl>>>& controls)
{
    // Raised only after Destroy, because the member is constructed engaged.
    if (!controls)
        throw com::ComError(com::errors::ObjectNotSet, QStringLiteral("clsControlsColection"));
    return *controls;
}

}  // namespace

void clsControlsColection::AddToColection(std::shared_ptr<clsControl>& oControl, QWidget& oFormControl)
{
    // Fetched first, so a destroyed collection raises before any entry is created.
    std::vector<std::shared_ptr<clsControl>>& controls = entries(m_controls);
    // oControl receives the new entry even when Init then raises; in that case the entry is not
    // appended.
    oControl = std::make_shared<clsControl>();
    oControl->Init(oFormControl);
    controls.push_back(oControl);
}

void clsControlsColection::AddTrackedControls(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        // Null pointers in the list are skipped silently.
        if (control && isTrackedTag(controlTag(*control))) {
            std::shared_ptr<clsControl> entry;
            AddToColection(entry, *control);
        }
    }
}

void clsControlsColection::Destroy()
{
    m_controls.reset();
}

bool clsControlsColection::CheckAllControls()
{
    for (const std::shared_ptr<clsControl>& control : entries(m_controls)) {
        if (control->IsControlChanged())
            return false;
    }
    return true;
}

int clsControlsColection::Count() const
{
    // Reports 0 after Destroy rather than raising.
    return m_controls ? int(m_controls->size()) : 0;
}

bool clsControlsColection::isTrackedTag(const QString& tag)
{
    // "sec" must match exactly, while the phone text may carry surrounding spaces.
    return tag == QLatin1String("sec") || tag.trimmed() == QLatin1String("(   )   -");
}

}  // namespace framework
