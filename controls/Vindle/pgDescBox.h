#pragma once

#include "controls/Vindle/BoxSizePage.h"

#include <memory>

namespace Ui {
class pgDescBox;
}

namespace vindle {

// The page of the description box: its text, enabled state, share of the width and AutoGetCode.
class pgDescBox : public BoxSizePage {
    Q_OBJECT

public:
    static inline const QString ClassId = QStringLiteral("{C8EA8B7A-827F-4858-B35D-B0B42A93E9F7}");
    static inline const QString Caption = QStringLiteral("Description Box");

    explicit pgDescBox(QWidget* parent = nullptr);
    ~pgDescBox() override;

    bool ApplyChanges() override;

protected:
    void SelectionChanged() override;

private:
    std::unique_ptr<Ui::pgDescBox> m_ui;
};

}  // namespace vindle
