#include "shell/mdlFormControl.h"

#include "shell/FormRegistry.h"
#include "shell/frmMDIMain.h"
#include "shell/ProgramStart.h"

#include "framework/ControlStateEngine.h"
#include "framework/FormHost.h"
#include "platform/component/ComError.h"
#include "platform/ui/UiService.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace mdlFormControl {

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
        if (!children.isEmpty())
            child = children.last();
    }
    return child ? child->widget() : nullptr;
}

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

bool RunForm(const QString& strFormName)
{
    bool result = false;
    framework::runReported(
        QStringLiteral("RunForm"), QStringLiteral("mdlFormControl"),
        [&] {
            ui::UiService& service = ui::UiService::current();
            service.processEvents();
            frmMDIMain* window = mdlMainFunc::MDIMain();
            if (!window)
                return;
            if (QWidget* active = ActiveForm()) {
                if (active->objectName().compare(strFormName, Qt::CaseInsensitive) == 0)
                    return;
                CallFormCommand(active, QStringLiteral("UnloadForm"));
                service.processEvents();
                if (ActiveForm())
                    return;
            }
            // Frame captions stored by the editor just closed named its own lists; the next
            // editor starts from its frames' own captions until it stores its own.
            framework::ControlStateEngine::ClearFrameCaptions();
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
    if (frmMDIMain* window = mdlMainFunc::MDIMain()) {
        for (QMdiSubWindow* child : window->MdiArea()->subWindowList())
            if (QWidget* form = child->widget())
                framework::FormHost::UnloadForm(form);
    }
    ui::UiService::current().processEvents();
}

}  // namespace mdlFormControl
