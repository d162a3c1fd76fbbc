// A Qt plugin that tests load into the program itself (QT_PLUGIN_PATH naming the folder above
// its "generic" folder, QT_QPA_GENERIC_PLUGINS=shownmessageboxes) to see its message boxes as a
// user sees them: each message box that shows as a window is told on the error output as
// "shown message box: <title>: <text>" and answered with its default button, so the program
// runs on as if a user had pressed it.
#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

class MessageBoxWatch : public QObject {
    Q_OBJECT
public:
    MessageBoxWatch() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* const box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr;
        if (!box || !box->isWindow() || !box->isVisible())
            return false;
        const QByteArray told =
            "shown message box: " + box->windowTitle().toUtf8() + ": " + box->text().toUtf8() + '\n';
        std::fputs(told.constData(), stderr);
        std::fflush(stderr);
        // Pressed once the box runs its own loop, as a user presses it.
        QTimer::singleShot(0, box, [box] {
            if (QAbstractButton* const button = box->defaultButton())
                button->click();
        });
        return false;
    }
};

class ShownMessageBoxesPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ShownMessageBoxes.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        if (key.compare(QLatin1String("shownmessageboxes"), Qt::CaseInsensitive) != 0 || !QCoreApplication::instance())
            return nullptr;
        // The application keeps the object its plugins make and deletes it when it ends.
        return new MessageBoxWatch;
    }
};

}  // namespace

#include "ShownMessageBoxes.moc"
