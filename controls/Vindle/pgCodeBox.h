#pragma once

#include "controls/Vindle/BoxSizePage.h"

#include <memory>

namespace Ui {
class pgCodeBox;
}

namespace vindle {

// The page of the code box: its text, enabled state, share of the width and AutoGetDescription.
class pgCodeBox : public BoxSizePage {
    Q_OBJECT

public:
    static inline const QString ClassId = QStringLiteral("{061609DD-D497-485B-9644-880338DB05F1}");
    static inline const QString Caption = QStringLiteral("CodeBox");

    explicit pgCodeBox(QWidget* parent = nullptr);
    ~pgCodeBox() override;

    bool ApplyChanges() override;

protected:
    void SelectionChanged() override;

private:
    std::unique_ptr<Ui::pgCodeBox> m_ui;
};

}  // namespace vindle
