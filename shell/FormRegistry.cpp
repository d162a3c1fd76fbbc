/*
 * Keeps one process-wide table from lower-cased form names to factories, so lookups ignore case
 * while created forms carry the name as it was registered.
 */
#include "shell/FormRegistry.h"

#include <QWidget>

FormRegistry& FormRegistry::instance()
{
    static FormRegistry registry;
    return registry;
}

void FormRegistry::registerForm(const QString& formName, Factory factory)
{
    // Registering the same name again replaces both the earlier factory and its spelling.
    m_forms.insert(formName.toLower(), Entry{formName, std::move(factory)});
}

void FormRegistry::unregisterForm(const QString& formName)
{
    m_forms.remove(formName.toLower());
}

bool FormRegistry::isRegistered(const QString& formName) const
{
    return m_forms.contains(formName.toLower());
}

QWidget* FormRegistry::create(const QString& formName) const
{
    const auto found = m_forms.constFind(formName.toLower());
    // An unknown name or an empty factory gives null; a factory that returns null is passed on
    // unnamed.
    if (found == m_forms.cend() || !found->factory)
        return nullptr;
    QWidget* form = found->factory();
    if (form)
        form->setObjectName(found->name);
    return form;
}

QString FormRegistry::FormName(const QMetaObject& form)
{
    const QString name = QString::fromLatin1(form.className());
    // Keeps the text after the last colon, so "shell::frmTarnCodes" gives "frmTarnCodes"; a name
    // with no colon stays whole.
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}
