#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace Ui {
class frmMain;
}

namespace quarrow {

// The "Code Files" lookup dialog: a list, a "Return Nothing" box and two buttons. It only
// lays out its controls, turns its buttons into events and keeps them in place on resize;
// its owner fills the list, shows it and hides it again from its OnOK / OnCancel handlers.
class frmMain : public QDialog {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QTreeWidget* lvCode() const;
    QCheckBox* chkReturnEmpty() const;
    // The button group: index 0 is OK, index 1 is Cancel.
    QPushButton* cmdOK(int index) const;

signals:
    void OnOK();
    void OnCancel();
    void OnResize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdOK_Click(int index);

    std::unique_ptr<Ui::frmMain> m_ui;
    QSize m_recordedSize;
};

}  // namespace quarrow
