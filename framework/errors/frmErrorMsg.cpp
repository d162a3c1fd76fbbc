/*
 * Builds the modal error report dialog. The constructor fills the generated form with a white
 * background, the critical icon and the application title in the caption and texts. setReport
 * shows the text, and report() returns it unchanged. The OK button accepts the dialog.
 */
#include "framework/errors/frmErrorMsg.h"

#include "ui_frmErrorMsg.h"

#include "platform/ui/UiService.h"

#include <QStyle>

frmErrorMsg::frmErrorMsg(const QString& appTitle, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmErrorMsg>())
{
    m_ui->setupUi(this);
    // Auto-fill must be on for the white Window colour to paint the dialog's background.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setWindowTitle(appTitle + QStringLiteral(" Error Report"));
    m_ui->picLogo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    m_ui->lblProblem_0->setText(appTitle + QStringLiteral(" has encountered a problem."));
    m_ui->lblInfo_2->setText(QStringLiteral("We have created an Error Report that you can send to help us to improve ") + appTitle
                             + QLatin1Char('.'));
    connect(m_ui->cmdOk, &QPushButton::clicked, this, &frmErrorMsg::cmdOk_Click);
}

frmErrorMsg::~frmErrorMsg() = default;

void frmErrorMsg::setReport(const QString& report)
{
    m_report = report;
    QString shown = report;
    // Only the shown copy has its CR LF turned into LF, so report() keeps the line ends as built
    // for the log.
    m_ui->txtReport->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmErrorMsg::cmdOk_Click()
{
    accept();
    ui::UiService::current().processEvents();
}
