#include "engine/dialogs/frmImportReport.h"

#include "engine/dialogs/CImportReport.h"
#include "engine/dialogs/TextBoxFit.h"
#include "framework/editors/FormHost.h"
#include "platform/ui/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <algorithm>

namespace engine {

namespace {

// A read-only box as high as the given number of text rows. Its text wraps to the box's width,
// a long path or a word wider than the box anywhere, and scrolls when it needs more rows: a
// result, note or path always reads whole.
void SetRowsHigh(QPlainTextEdit& box, int rows)
{
    const int margins = static_cast<int>(box.document()->documentMargin() * 2) + box.frameWidth() * 2;
    box.setFixedHeight(box.fontMetrics().lineSpacing() * rows + margins);
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

}  // namespace

frmImportReport::frmImportReport(QWidget* parent) : QWidget(parent)
{
    ui.setupUi(this);
    SetFrameFonts();
    int column = 0;
    for (const int twips : {800, 6000, 1440, 0})
        ui.lvwView->setColumnWidth(column++, ui::twipsToPixels(twips));
    ui.lvwView->setColumnHidden(3, true);
    for (QLineEdit* const count :
         {ui.txtImportYes, ui.txtImportNo, ui.txtImportTotal, ui.txtFileYes, ui.txtFileNo, ui.txtFileTotal})
        count->setFixedWidth(ui::twipsToPixels(1000));
    for (QPlainTextEdit* const box : {ui.txtImportResult, ui.txtFileLocation, ui.txtLineResult})
        SetRowsHigh(*box, 2);
    // A file's result carries its notes, one a row: the box grows to show them all.
    new TextBoxFit(*ui.txtFileResult, 2);
    QPalette red = ui.txtLineResult->palette();
    red.setColor(QPalette::Text, QColor(255, 0, 0));
    ui.txtLineResult->setPalette(red);
    AlignFrames();
    ui.fraFile->hide();
    ui.fraLine->hide();

    m_controller = std::make_unique<CImportReport>();
    m_controller->FormObject(this);
    m_controller->FormLoad();
}

frmImportReport::~frmImportReport() = default;

void frmImportReport::SetFrameFonts()
{
    // The frame captions and the two summary headings are bold; what the frames hold is not.
    for (QGroupBox* const frame : {ui.fraImport, ui.fraFile, ui.fraLine}) {
        QFont plain = frame->font();
        // Set explicitly, so the children do not inherit the frame's weight.
        plain.setBold(false);
        QFont bold = plain;
        bold.setBold(true);
        frame->setFont(bold);
        for (QWidget* const child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setFont(plain);
    }
    for (QLabel* const heading : {ui.lblImportRun_0, ui.lblImportFile_0}) {
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
    }
}

void frmImportReport::AlignFrames()
{
    // The run and file frames' labels and headings take the same widths, so their fields line up.
    int labels = 0;
    for (const QLabel* label :
         {ui.lblReport_5, ui.lblImportRun_1, ui.lblReport_15, ui.lblImportFile_1, ui.lblImportFile_3})
        labels = std::max(labels, label->sizeHint().width());
    const int headings = std::max(ui.lblImportRun_0->sizeHint().width(), ui.lblImportFile_0->sizeHint().width());
    for (QGridLayout* const grid : {ui.layImport, ui.layFile})
        grid->setColumnMinimumWidth(0, labels);
    for (QLabel* const heading : {ui.lblImportRun_0, ui.lblImportFile_0})
        heading->setMinimumWidth(headings);
}

bool frmImportReport::AddNewRecord()
{
    return false;
}

bool frmImportReport::EditRecord()
{
    return false;
}

bool frmImportReport::CancelChanges()
{
    return false;
}

bool frmImportReport::DeleteRecord()
{
    return false;
}

bool frmImportReport::SaveRecord()
{
    return false;
}

bool frmImportReport::UnloadForm()
{
    if (m_controller)
        m_controller->UnloadForm();
    else
        framework::FormHost::UnloadForm(this);
    m_controller.reset();
    return false;
}

}  // namespace engine
