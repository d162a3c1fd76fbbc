/*
 * Builds the data import rules form and routes its selection and order-by buttons, list clicks and
 * the Enter key to the CImportFileDefinition controller, which is loaded at the end of the
 * constructor. Every handler fetches the controller through Rules() when it runs and does nothing
 * while that is null.
 */
#include "definitions/frmImportFileDefinition.h"

#include "definitions/CImportFileDefinition.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QStyle>

namespace definitions {

namespace {

// Character code of the Enter key (carriage return), as FormKeyPress receives it.
constexpr int kEnter = 13;

}  // namespace

frmImportFileDefinition::frmImportFileDefinition() : EditorForm(framework::kRulesEditorCommands)
{
    ui.setupUi(this);
    // Widths are given in twips and converted to pixels: three columns for the file list, then
    // column is reset for the selection list's four.
    int column = 0;
    for (const int twips : {5200, 1400, 1200})
        ui.lvwView->setColumnWidth(column++, ui::twipsToPixels(twips));
    column = 0;
    for (const int twips : {2600, 2000, 1400, 1600})
        ui.lvwSelectImport->setColumnWidth(column++, ui::twipsToPixels(twips));
    // The buttons show pictures only; their tool tips tell what they do.
    const QStyle& look = *style();
    ui.cmdAddSelectImport->setIcon(look.standardIcon(QStyle::SP_ArrowDown));
    ui.cmdAddOrderByImport->setIcon(look.standardIcon(QStyle::SP_ArrowUp));
    ui.cmdSaveSelectImport->setIcon(look.standardIcon(QStyle::SP_DialogSaveButton));
    ui.cmdDeleteSelectImport->setIcon(look.standardIcon(QStyle::SP_TrashIcon));
    // A fixed size policy keeps the icon-only buttons from stretching with the layout.
    for (QPushButton* const button :
         {ui.cmdAddSelectImport, ui.cmdAddOrderByImport, ui.cmdSaveSelectImport, ui.cmdDeleteSelectImport})
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    connect(ui.cmdAddOrderByImport, &QPushButton::clicked, this, [this] {
        if (CImportFileDefinition* const rules = Rules())
            rules->AddOrderBy();
    });
    connect(ui.cmdAddSelectImport, &QPushButton::clicked, this, [this] {
        if (CImportFileDefinition* const rules = Rules())
            rules->AddTableElementToTheListImport();
    });
    connect(ui.cmdSaveSelectImport, &QPushButton::clicked, this, [this] {
        // Saves the form into the selected list item, which Qt gives as null when nothing is
        // selected.
        if (CImportFileDefinition* const rules = Rules())
            rules->PutFormInRecordSelectionItemImport(ui.lvwSelectImport->currentItem());
    });
    connect(ui.cmdDeleteSelectImport, &QPushButton::clicked, this, [this] {
        if (CImportFileDefinition* const rules = Rules())
            rules->DeleteTableElementImport();
    });
    connect(ui.lvwSelectImport, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (CImportFileDefinition* const rules = Rules())
            rules->PutRecordSelectionItemInFormImport(item);
    });
    Load(std::make_unique<CImportFileDefinition>(ui));
}

// The form loads only a CImportFileDefinition, so the controller is of that type or null.
CImportFileDefinition* frmImportFileDefinition::Rules() const
{
    return static_cast<CImportFileDefinition*>(Controller());
}

// The base handling runs for every key. Only Enter with a loaded controller goes further, and then
// only when focus is in one of the two field combos.
void frmImportFileDefinition::FormKeyPress(int characterCode)
{
    EditorForm::FormKeyPress(characterCode);
    CImportFileDefinition* const rules = Rules();
    if (characterCode != kEnter || !rules)
        return;
    const QWidget* const focus = QApplication::focusWidget();
    if (focus == ui.cboOrderByImport)
        rules->AddOrderBy();
    else if (focus == ui.cboSelectImport)
        rules->AddTableElementToTheListImport();
}

}  // namespace definitions
