#pragma once

// The program started on a fresh program folder (the shipped databases and sample files), and
// what a user does to it: list-bar entries and toolbar buttons clicked, boxes typed into, lines
// of combo boxes, trees and lists chosen with the mouse, message boxes answered through the
// scripted UI service.

#include "platform/ui/testing/ScriptedUi.h"
#include "shell/mdlFormControl.h"
#include "tests/support/QtPrinters.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <initializer_list>
#include <string>
#include <stdexcept>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class frmMDIMain;

namespace apptest {

class UserSession : public ::testing::Test {
protected:
    UserSession();
    ~UserSession() override;

    frmMDIMain& Window() const;
    QString ProgramFile(const QString& relativePath) const;

    // A list-bar entry clicked ("System", "File"): its tab opened first, then the item. The
    // editor it opened, of the form type expected.
    template <class Form>
    Form& Open(const char* tab, const char* item)
    {
        ClickListBar(tab, item);
        auto* const form = qobject_cast<Form*>(mdlFormControl::ActiveForm());
        if (!form)
            throw std::runtime_error(std::string("the list bar's ") + tab + " > " + item + " opened no "
                                     + Form::staticMetaObject.className());
        return *form;
    }
    void ClickListBar(const char* tab, const char* item) const;
    // Every item of every list-bar tab clicked in turn; each form it opened (the codes editor
    // opens only once its table exists) is handed over with "tab > item" to name it. The number
    // of forms opened.
    int ForEachListBarForm(const std::function<void(const std::string& where, QWidget& form)>& visit);
    // A toolbar button by its key ("btnNew"); it must be enabled.
    void Toolbar(const char* key) const;

    // A box clicked, its text selected and the new text typed over it.
    static void TypeInto(QLineEdit& box, const QString& text);
    // A key on the widget that has the focus.
    static void Press(Qt::Key key);
    static void Click(QAbstractButton& button);
    // The line of a combo box chosen from its opened list.
    static void Choose(QComboBox& box, const QString& text);
    static void ChooseTab(QTabWidget& tabs, const QString& title);
    // The node or list row of that text (in the column given) clicked.
    static QTreeWidgetItem& ClickNode(QTreeWidget& tree, const QString& text, int column = 0);
    static QTreeWidgetItem& ClickRow(QTreeWidget& list, const QString& text, int column = 0)
    {
        return ClickNode(list, text, column);
    }
    // A list row clicked and its check box ticked with the space bar.
    static void TickRow(QTreeWidget& list, const QString& text);
    static QStringList ListTexts(const QTreeWidget& list, int column);
    static QStringList ComboTexts(const QComboBox& box);
    // The texts of text boxes, in the order given.
    static QStringList Texts(std::initializer_list<const QLineEdit*> boxes);
    // The rows of a query on the staging database, each as its columns' trimmed texts joined
    // by "|".
    QStringList StagingRows(const QString& sql) const;

    // The one message box shown since the last check, with its text (and title, when given).
    void ExpectMessage(const QString& prompt, const QString& title = QString());
    void ExpectNoMessage();
    // Nothing reached the error trap: no error report shown, no error log written.
    void ExpectNoErrorReported() const;
    // The main window saved as <name>.png in the folder TARNWELL_WALKTHROUGH_SHOTS names, when it
    // names one: how the README's screenshots of the walk-through are taken.
    void Screenshot(const char* name) const;

    QTemporaryDir dir;
    ui::ScriptedUi scripted;
};

}  // namespace apptest
