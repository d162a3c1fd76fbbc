#pragma once

#include "controls/Vindle/PropertyPage.h"

#include <optional>

class QLineEdit;

namespace vindle {

// A box page with a share size: reads and checks its size text, and remembers whether the user
// edited the size since the page was loaded or applied, so an untouched size is never written.
class BoxSizePage : public PropertyPage {
    Q_OBJECT

public:
    using PropertyPage::PropertyPage;

    bool SizeEdited() const { return m_sizeEdited; }

protected:
    // Call once the page's size box exists.
    void watchSize(QLineEdit* sizeBox);
    // Shows the size text of a share ("0.2" for 0.2).
    void loadSize(float share);
    // The size read from the size box, or nothing after telling the user (title `title`) why
    // it is refused: no number, or a number outside 0.0 to 1.0.
    std::optional<float> checkedSize(const QString& title) const;
    void clearSizeEdited() { m_sizeEdited = false; }

private:
    QLineEdit* m_sizeBox = nullptr;
    bool m_sizeEdited = false;
};

}  // namespace vindle
