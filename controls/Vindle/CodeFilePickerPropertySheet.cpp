/*
 * Builds the picker's tabbed property dialog and runs its pages. Each page becomes a tab, is
 * handed the selected controls, and is watched so that Apply is enabled only while some page is
 * changed. Apply and OK go through the pages in tab order and apply only the changed ones. The
 * first refusal or thrown error stops the run and brings that page to the front, and OK closes the
 * dialog only when the whole run succeeded.
 */
#include "controls/Vindle/CodeFilePickerPropertySheet.h"

#include "controls/Vindle/pgCodeBox.h"
#include "controls/Vindle/pgCodeFilePicker.h"
#include "controls/Vindle/pgDescBox.h"
#include "platform/component/ComError.h"
#include "platform/ui/UiService.h"
#include "ui_CodeFilePickerPropertySheet.h"

#include <QPushButton>

namespace vindle {

CodeFilePickerPropertySheet::CodeFilePickerPropertySheet(const QList<CodeFilePicker*>& controls, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CodeFilePickerPropertySheet>())
{
    m_ui->setupUi(this);
    const auto addPage = [this](PropertyPage* page, const QString& caption) {
        m_ui->tabPages->addTab(page, caption);
        m_pages.append(page);
        connect(page, &PropertyPage::ChangedStateChanged, this, [this] { updateApplyButton(); });
    };
    addPage(new pgCodeFilePicker, pgCodeFilePicker::Caption);
    addPage(new pgCodeBox, pgCodeBox::Caption);
    addPage(new pgDescBox, pgDescBox::Caption);

    // A page that throws while loading is reported and skipped, so the other pages still load and
    // the dialog still opens.
    for (PropertyPage* page : m_pages) {
        try {
            page->SetSelectedControls(controls);
        } catch (const com::ComError& error) {
            reportError(error);
        }
    }
    updateApplyButton();

    connect(m_ui->buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { apply(); });
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, [this] {
        // A refusal keeps the dialog open on the refusing page so its input can be mended.
        if (apply())
            accept();
    });
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CodeFilePickerPropertySheet::~CodeFilePickerPropertySheet() = default;

bool CodeFilePickerPropertySheet::apply()
{
    for (PropertyPage* page : m_pages) {
        if (!page->Changed())
            continue;
        try {
            if (!page->ApplyChanges()) {
                m_ui->tabPages->setCurrentWidget(page);
                return false;
            }
        } catch (const com::ComError& error) {
            reportError(error);
            m_ui->tabPages->setCurrentWidget(page);
            return false;
        }
        // The flag is cleared only after a successful apply, so pages applied before a later
        // refusal are not written again on the next Apply. Clearing it also updates the Apply
        // button.
        page->SetChanged(false);
    }
    return true;
}

void CodeFilePickerPropertySheet::updateApplyButton()
{
    bool changed = false;
    for (const PropertyPage* page : m_pages)
        changed = changed || page->Changed();
    m_ui->buttons->button(QDialogButtonBox::Apply)->setEnabled(changed);
}

void CodeFilePickerPropertySheet::reportError(const std::exception& error)
{
    // Shows the component description for a ComError and the what() text for any other exception.
    const auto* comError = dynamic_cast<const com::ComError*>(&error);
    const QString text = comError ? comError->description() : QString::fromUtf8(error.what());
    ui::UiService::current().msgBox(text, ui::MsgBox::OKOnly | ui::MsgBox::Critical, windowTitle());
}

}  // namespace vindle
