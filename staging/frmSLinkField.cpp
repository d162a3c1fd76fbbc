#include "staging/frmSLinkField.h"

#include "platform/ui/Twips.h"
#include "staging/CSLinkField.h"

#include <QEvent>
#include <QSignalBlocker>

namespace staging {

namespace {

constexpr int kDescriptionLength = 254;

// A multi-line box has no length limit of its own: what goes beyond it is cut as it is typed.
void LimitLength(QPlainTextEdit& box, int length)
{
    const QString text = box.toPlainText();
    if (text.size() <= length)
        return;
    const QSignalBlocker quiet(box);
    box.setPlainText(text.left(length));
    box.moveCursor(QTextCursor::End);
}

}  // namespace

frmSLinkField::frmSLinkField() : EditorForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    int column = 0;
    for (const int twips : {1412, 3881, 3881})
        ui.lvwView->setColumnWidth(column++, ui::twipsToPixels(twips));
    ui.cmdExpColl->setIcon(framework::ParentTree::ExpandButtonIcon(*ui.cmdExpColl, true));
    connect(ui.txtInput_2, &QPlainTextEdit::textChanged, this,
            [this] { LimitLength(*ui.txtInput_2, kDescriptionLength); });
    connect(ui.tvwList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (CSLinkField* const field = Field())
            field->SetListViewFilter(node);
    });
    connect(ui.chkDetails, &QCheckBox::clicked, this, [this] {
        if (CSLinkField* const field = Field())
            field->ShowTreeViewData();
    });
    connect(ui.cmdExpColl, &QPushButton::clicked, this, [this] {
        if (CSLinkField* const field = Field())
            field->ExpandCollapse();
    });
    ui.txtInput_0->installEventFilter(this);
    ui.tvwList->installEventFilter(this);
    Load(std::make_unique<CSLinkField>(ui));
}

CSLinkField* frmSLinkField::Field() const
{
    return static_cast<CSLinkField*>(Controller());
}

bool frmSLinkField::eventFilter(QObject* watched, QEvent* event)
{
    const bool focusIn = event->type() == QEvent::FocusIn;
    if ((focusIn || event->type() == QEvent::FocusOut) && Field()) {
        if (watched == ui.txtInput_0 && !focusIn)
            Field()->ImportNameLeft();
        else if (watched == ui.tvwList)
            Field()->TreeFocusChanged(focusIn);
    }
    return EditorForm::eventFilter(watched, event);
}

}  // namespace staging
