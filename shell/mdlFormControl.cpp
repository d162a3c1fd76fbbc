/*
 * Opens, ends and queries the editor forms that live as sub-windows of the main window's MDI area,
 * calling each form's commands by name through Qt's meta-object system instead of a shared base
 * class. RunForm asks the active form to unload, checks that it really went, clears the stored
 * frame captions and only then creates the requested form from the registry and shows it. The busy
 * checks and UnloadAllForms all work on the list of forms taken from the MDI area's sub-windows.
 * RunForm and UnloadAllForms let pending events run after they close or show windows, so later
 * checks see the result.
 */
#include "shell/mdlFormControl.h"

#include "shell/FormRegistry.h"
#include "shell/frmMDIMain.h"
#include "shell/ProgramStart.h"

#include "framework/state/ControlStateEngine.h"
#include "framework/editors/FormHost.h"
#include "platform/component/ComError.h"
#include "platform/ui/UiService.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace mdlFormControl {

// A function-local static, built on the first call and returned by reference; RunForm opens only
// names found here, compared without regard to case.
const QStringList& FormNames()
{
    static const QStringList names{
        QStringLiteral("frmFileType"),           QStringLiteral("frmExportFileType"),
        QStringLiteral("frmSLinkTable"),         QStringLiteral("frmFileElement"),
        QStringLiteral("frmExportFileElement"),  QStringLiteral("frmSLinkField"),
        QStringLiteral("frmElementOrder"),       QStringLiteral("frmExportElementOrder"),
        QStringLiteral("frmSLinkFieldOrder"),    QStringLiteral("frmImportFileDefinition"),
        QStringLiteral("frmCodeTranslation"),    QStringLiteral("frmCreateImportFile"),
        QStringLiteral("frmCreateExportFile"),   QStringLiteral("frmImportReport"),
        QStringLiteral("frmTarnTypes"),          QStringLiteral("frmTarnCodes"),
        QStringLiteral("frmDatabase")};
    return names;
}

QWidget* ActiveForm()
{
    frmMDIMain* window = mdlMainFunc::MDIMain();
    if (!window)
        return nullptr;
    QMdiArea* area = window->MdiArea();
    QMdiSubWindow* child = area->currentSubWindow();
    if (!child) {
        // Without window focus no child counts as current; the one open editor is still active.
        const QList<QMdiSubWindow*> children = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        // Activation-history order puts the most recently activated child last, so that is the one
        // taken.
        if (!children.isEmpty())
            child = children.last();
    }
    return child ? child->widget() : nullptr;
}

// Tries the command first as a method returning bool and then as one with no return value; the
// bool answer is not used. For example, "UnloadForm" invokes UnloadForm() on the form. Only when
// neither form of the method exists does it throw NotSupported, carrying the form's object name.
void CallFormCommand(QWidget* form, const QString& command)
{
    const QByteArray member = command.toLatin1();
    bool answer = false;
    bool called = QMetaObject::invokeMethod(form, member.constData(), Qt::DirectConnection, Q_RETURN_ARG(bool, answer));
    if (!called)
        called = QMetaObject::invokeMethod(form, member.constData(), Qt::DirectConnection);
    if (!called)
        throw com::ComError(com::errors::NotSupported, form->objectName());
}

namespace {

// The forms the main window holds.
QList<QWidget*> LoadedForms()
{
    QList<QWidget*> forms;
    if (frmMDIMain* window = mdlMainFunc::MDIMain()) {
        for (QMdiSubWindow* child : window->MdiArea()->subWindowList())
            if (QWidget* form = child->widget())
                forms << form;
    }
    return forms;
}

bool IsBusy(QWidget* form)
{
    // Most forms have no command that holds the program: they are never busy.
    if (form->metaObject()->indexOfMethod("IsBusy()") < 0)
        return false;
    bool busy = false;
    // DirectConnection runs IsBusy on this thread before the call returns, so busy holds the
    // answer; if the call fails, busy stays false.
    QMetaObject::invokeMethod(form, "IsBusy", Qt::DirectConnection, Q_RETURN_ARG(bool, busy));
    return busy;
}

}  // namespace

bool AnyFormBusy()
{
    const QList<QWidget*> forms = LoadedForms();
    return std::any_of(forms.begin(), forms.end(), IsBusy);
}

// Does not stop at the first busy form: every busy one is asked to EndBusy. The result says only
// that at least one was busy, not that any has finished.
bool EndBusyForms()
{
    bool busy = false;
    for (QWidget* form : LoadedForms()) {
        if (!IsBusy(form))
            continue;
        busy = true;
        QMetaObject::invokeMethod(form, "EndBusy", Qt::DirectConnection);
    }
    return busy;
}

// result is set only at the end of the lambda. An early return leaves it false, including when the
// named form is already active, and so does a throw from inside, such as NotSupported from
// CallFormCommand.
bool RunForm(const QString& strFormName)
{
    bool result = false;
    framework::runReported(
        QStringLiteral("RunForm"), QStringLiteral("mdlFormControl"),
        [&] {
            ui::UiService& service = ui::UiService::current();
            // Pending events run first, so that ActiveForm sees the current state of the windows.
            service.processEvents();
            frmMDIMain* window = mdlMainFunc::MDIMain();
            if (!window)
                return;
            if (QWidget* active = ActiveForm()) {
                if (active->objectName().compare(strFormName, Qt::CaseInsensitive) == 0)
                    return;
                CallFormCommand(active, QStringLiteral("UnloadForm"));
                // Events run so that a close started by UnloadForm takes effect; a form that is
                // still active afterwards means the switch was refused, and nothing new opens.
                service.processEvents();
                if (ActiveForm())
                    return;
            }
            // Frame captions stored by the editor just closed named its own lists; the next
            // editor starts from its frames' own captions until it stores its own.
            framework::ControlStateEngine::ClearFrameCaptions();
            // The match ignores case, but the form is created under the table's own spelling. A
            // name that is not in the table, or a registry that returns null, shows nothing, yet
            // the call still returns true.
            for (const QString& name : FormNames()) {
                if (name.compare(strFormName, Qt::CaseInsensitive) != 0)
                    continue;
                if (QWidget* form = FormRegistry::instance().create(name))
                    window->ShowChild(form);
                break;
            }
            service.processEvents();
            result = true;
        });
    return result;
}

void UnloadAllForms()
{
    // The form list is taken once, before the loop, so sub-windows that close during it do not
    // change what is iterated. Forms go through FormHost rather than CallFormCommand.
    for (QWidget* form : LoadedForms())
        framework::FormHost::UnloadForm(form);
    ui::UiService::current().processEvents();
}

}  // namespace mdlFormControl
