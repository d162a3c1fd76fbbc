#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmErrorMsg;
}

// The modal error report: the problem line, the report text and what to do about it.
class frmErrorMsg : public QDialog {
    Q_OBJECT
public:
    explicit frmErrorMsg(const QString& appTitle, QWidget* parent = nullptr);
    ~frmErrorMsg() override;

    void setReport(const QString& report);
    // The report as built, lines ended by CR LF.
    const QString& report() const { return m_report; }

private:
    void cmdOk_Click();

    std::unique_ptr<Ui::frmErrorMsg> m_ui;
    QString m_report;
};
