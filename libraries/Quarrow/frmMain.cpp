/*
 * Builds the Code Files dialog from its generated form and turns the two buttons and Esc into OnOK
 * and OnCancel. On each resize it stretches the list and moves the buttons by the size change
 * before raising OnResize.
 */
#include "libraries/Quarrow/frmMain.h"

#include "ui_frmMain.h"

#include <QKeyEvent>
#include <QResizeEvent>

namespace quarrow {

frmMain::frmMain(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmMain>())
{
    m_ui->setupUi(this);
    // A fixed border: only code changes the size, never the user.
    setFixedSize(size());
    // This is the size last seen, and resizeEvent measures each change against it.
    m_recordedSize = size();
    // Button 0 is OK and button 1 is Cancel.
    connect(m_ui->cmdOK_0, &QPushButton::clicked, this, [this] { cmdOK_Click(0); });
    connect(m_ui->cmdOK_1, &QPushButton::clicked, this, [this] { cmdOK_Click(1); });
}

frmMain::~frmMain() = default;

QTreeWidget* frmMain::lvCode() const
{
    return m_ui->lvCode;
}

QCheckBox* frmMain::chkReturnEmpty() const
{
    return m_ui->chkReturnEmpty;
}

QPushButton* frmMain::cmdOK(int index) const
{
    // Any other index gives nullptr.
    return index == 0 ? m_ui->cmdOK_0 : index == 1 ? m_ui->cmdOK_1 : nullptr;
}

void frmMain::cmdOK_Click(int index)
{
    if (index == 0)
        emit OnOK();
    else if (index == 1)
        emit OnCancel();
}

void frmMain::keyPressEvent(QKeyEvent* event)
{
    // Esc presses the Cancel button, so the owner hears OnCancel; the close box raises nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_ui->cmdOK_1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const QSize now = size();
    if (now != m_recordedSize) {
        // Growing from 400x300 to 500x350 widens the list by 100, heightens it by 50 and moves
        // both buttons 100 right and 50 down.
        const int dW = now.width() - m_recordedSize.width();
        const int dH = now.height() - m_recordedSize.height();
        m_ui->lvCode->resize(m_ui->lvCode->width() + dW, m_ui->lvCode->height() + dH);
        for (QPushButton* button : {m_ui->cmdOK_0, m_ui->cmdOK_1})
            button->move(button->x() + dW, button->y() + dH);
    }
    // OnResize is raised on every resize event, even when the size did not change.
    emit OnResize();
    m_recordedSize = now;
}

}  // namespace quarrow
