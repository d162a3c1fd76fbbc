#pragma once

#include <QString>

class QWidget;
class frmMDIMain;

// The main window's controller: caption and status bar, the toolbar commands, the navigation
// from a list-bar key to the editor form it opens, and the quit question.
class CMDIMain {
public:
    void FormObject(frmMDIMain* form) { m_form = form; }
    void MDIForm_Load();
    void Toolbar1_ButtonClick(const QString& buttonKey);
    // Leaving an editor, by Exit or by its own close box: the form is asked to unload (it may ask
    // to save first); once it has closed no record command is left on. A form that stays open
    // keeps its commands, so its entries are still there to save.
    void LeaveForm(QWidget& form);
    // A navigation key: the tab number followed by the item's name in lower case ("3code type").
    void lsbMDIItemClick(const QString& strItemTabAndName);
    // The close box: true when the window may close (the program then ends). Yes while a form is
    // busy (a run under way) ends what it does and leaves the window to end the program once it is
    // idle: false.
    bool MDIForm_QueryUnload();

    // The form a navigation key opens, or an empty text.
    static QString FormOfKey(int tabNumber, const QString& itemWord);

private:
    bool AskToQuit(const QString& title) const;
    void SetStatusBar();
    bool LookupsFileExists() const;

    frmMDIMain* m_form = nullptr;
};
