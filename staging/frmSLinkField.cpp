#include "staging/frmSLinkField.h"

#include "platform/system/CharacterText.h"
#include "platform/ui/Twips.h"
#include "staging/CSLinkField.h"

#include <QEvent>
#include <QSignalBlocker>

namespace staging {

namespace {

constexpr int kDescriptionLength = 254;

// A multi-line box has no length limit of its own: what goes beyond it is cut as it is typed,
// by characters as the database counts them.
void LimitLength(QPlainTextEdit& box, int length)
{
    const QString text = box.toPlainText();
    if (sys::characters::Fit(text, length))
        return;
    const QSignalBlocker quiet(box);
    box.setPlainText(sys::characters::Left(text, length).toString());
    box.moveCursor(QTextCursor::End);
}

}  // namespace

frmSLinkField::frmSLinkField() : TreeListForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    int column = 0;
    for (const int twips : {1412, 3881, 3881})
        ui.lvwView->setColumnWidth(column++, ui::twipsToPixels(twips));
    connect(ui.txtInput_2, &QPlainTextEdit::textChanged, this,
            [this] { LimitLength(*ui.txtInput_2, kDescriptionLength); });
    ConnectParentTree(*ui.tvwList, *ui.chkDetails, *ui.cmdExpColl);
    ui.txtInput_0->installEventFilter(this);
    Load(std::make_unique<CSLinkField>(ui));
}

CSLinkField* frmSLinkField::Field() const
{
    return static_cast<CSLinkField*>(Controller());
}

bool frmSLinkField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.txtInput_0 && event->type() == QEvent::FocusOut && Field())
        Field()->ImportNameLeft();
    return TreeListForm::eventFilter(watched, event);
}

}  // namespace staging
