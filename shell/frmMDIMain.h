#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <memory>

class CMDIMain;
class ListBar;
class QLabel;
class QMdiArea;
class QTimer;
class StandardPictures;

namespace Ui {
class frmMDIMain;
}

// The main window: menus, toolbar, list bar, status bar and the MDI area of the one open
// editor. Its events forward to its controller CMDIMain and to the command routing.
class frmMDIMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMDIMain(QWidget* parent = nullptr);
    ~frmMDIMain() override;

    QMdiArea* MdiArea() const;
    ListBar* ListBarControl() const;
    CMDIMain& Controller() const { return *m_controller; }
    // A File, Import, Export, System or Help menu item by its name ("mnuFileNew"), or nullptr.
    QAction* MenuItem(const QString& name) const;
    // A toolbar button by its key ("btnNew"), or nullptr.
    QAction* ToolbarButton(const QString& key) const;
    QString PanelText(const QString& key) const;
    void SetPanelText(const QString& key, const QString& text);
    // The editors' drag pictures: "drag", "drop" and "hand".
    QPixmap DragDropImage(const QString& key) const;

    // Shows a loaded editor form as the active child window.
    void ShowChild(QWidget* form);
    // The next close ends the window without the quit question (the program is ending).
    void EndWithoutQuestion() { m_ending = true; }
    // Ends the program once no form is busy, from the event loop, never below a busy form's
    // command; until then every close is put off. The quit question was answered.
    void QuitWhenIdle();
    bool IsQuitting() const { return m_quitWhenIdle != nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillListBar(StandardPictures& pictures);
    void fillStatusBar();
    void fillPictures(StandardPictures& pictures);
    void connectMenus();

    std::unique_ptr<Ui::frmMDIMain> m_ui;
    std::unique_ptr<CMDIMain> m_controller;
    QHash<QString, QLabel*> m_panels;
    bool m_ending = false;
    // Looks for the busy forms to be idle once the program is to end.
    QTimer* m_quitWhenIdle = nullptr;
};
