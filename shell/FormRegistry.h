#pragma once

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <functional>

class QWidget;

// Opens editor forms by name. Each editor registers its form under the name the main window
// knows it by (e.g. "frmSLinkTable"); a name not registered opens nothing.
//
// A registered form is an MDI child: its constructor is its load (it creates its controller and
// sets the command flags), and it offers the record commands of the editor contract as
// invokable members, each returning bool:
//     Q_INVOKABLE bool AddNewRecord();  EditRecord();  SaveRecord();  CancelChanges();
//     Q_INVOKABLE bool DeleteRecord();  UnloadForm();
// UnloadForm ends the form through framework::FormHost::UnloadForm(this).
class FormRegistry {
public:
    using Factory = std::function<QWidget*()>;

    static FormRegistry& instance();

    // Registers an editor form class under its class name, the name the main window opens it by;
    // one line per editor:  FormRegistry::instance().registerForm<frmSLinkTable>();
    template <class Form>
    void registerForm()
    {
        registerForm(FormName(Form::staticMetaObject), [] { return new Form; });
    }
    void registerForm(const QString& formName, Factory factory);
    void unregisterForm(const QString& formName);
    bool isRegistered(const QString& formName) const;
    // A new instance named formName (names compare without case), or nullptr when unregistered.
    QWidget* create(const QString& formName) const;

    // A form class's name without its namespace ("frmSLinkTable" for staging::frmSLinkTable).
    static QString FormName(const QMetaObject& form);

private:
    struct Entry {
        QString name;
        Factory factory;
    };
    QHash<QString, Entry> m_forms;  // keyed by lower-cased name
};
