#pragma once

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class CodeFilePickerPropertySheet;
}

namespace vindle {

class CodeFilePicker;
class PropertyPage;

// The property sheet of the code file picker: its three pages as tabs with OK, Cancel and Apply.
// Apply (and OK) writes every changed page into the first selected control; OK closes only
// when every page took its input, so a refused size stays on screen to be mended.
class CodeFilePickerPropertySheet : public QDialog {
    Q_OBJECT

public:
    CodeFilePickerPropertySheet(const QList<CodeFilePicker*>& controls, QWidget* parent = nullptr);
    ~CodeFilePickerPropertySheet() override;

    QList<PropertyPage*> pages() const { return m_pages; }
    // Applies the changed pages; false when a page refused its input.
    bool apply();

private:
    void updateApplyButton();
    void reportError(const std::exception& error);

    std::unique_ptr<Ui::CodeFilePickerPropertySheet> m_ui;
    QList<PropertyPage*> m_pages;
};

}  // namespace vindle
