#pragma once

#include "controls/Vindle/PropertyPage.h"

#include <memory>

namespace Ui {
class pgCodeFilePicker;
}

namespace vindle {

// The page of the control as a whole: code file, field list, show mode, enabled states, tool tip.
class pgCodeFilePicker : public PropertyPage {
    Q_OBJECT

public:
    static inline const QString ClassId = QStringLiteral("{A446DFF9-32C0-4C1A-B338-4F443F7FCEE8}");
    static inline const QString Caption = QStringLiteral("CodeFilePicker");

    explicit pgCodeFilePicker(QWidget* parent = nullptr);
    ~pgCodeFilePicker() override;

    bool ApplyChanges() override;

protected:
    void SelectionChanged() override;

private:
    std::unique_ptr<Ui::pgCodeFilePicker> m_ui;
};

}  // namespace vindle
