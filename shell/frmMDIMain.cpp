#include "shell/frmMDIMain.h"

#include "ui_frmMDIMain.h"

#include "shell/CMDIMain.h"
#include "shell/ListBar.h"
#include "shell/ShellPictures.h"
#include "shell/StandardPictures.h"
#include "shell/MainWindowMenu.h"
#include "shell/mdlFormControl.h"
#include "shell/ProgramStart.h"

#include "framework/editors/FormHost.h"
#include "framework/values/Globals.h"
#include "platform/ui/widgets/OleColor.h"
#include "platform/ui/UiService.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <chrono>

namespace {

struct Item {
    const char* name;
    const char* toolTip;
    QStyle::StandardPixmap picture;
    QIcon (*painted)() = nullptr;  // drawn instead, where the style has no fitting picture
};

struct Tab {
    const char* caption;
    const char* toolTip;
    std::initializer_list<Item> items;
};

const Tab kTabs[] = {
    {"Import",
     "Import Files Definition and Creation",
     {{"File", "Import text file definition", QStyle::SP_FileIcon},
      {"Element", "Import file's element definition", QStyle::SP_FileDialogDetailedView},
      {"Order", "Import file's element re-order", QStyle::SP_FileDialogListView},
      {"Rules", "Data import rules", QStyle::SP_FileDialogContentsView},
      {"Translation", "Codes translation settings", QStyle::SP_BrowserReload},
      {"Create", "Create data import", QStyle::SP_ArrowDown},
      {"Report", "View import data reports", QStyle::SP_FileDialogInfoView}}},
    {"Export",
     "Export Files Definition and Creation",
     {{"File", "Export text file definition", QStyle::SP_FileIcon},
      {"Element", "Export file's element definition", QStyle::SP_FileDialogDetailedView},
      {"Order", "Export file's element re-order", QStyle::SP_FileDialogListView},
      {"Create", "Create data export", QStyle::SP_ArrowUp}}},
    {"System",
     "Solvan Files Definition and Creation",
     {{"File", "Solvan text file definition", QStyle::SP_FileIcon},
      {"Element", "Solvan file's element definition", QStyle::SP_FileDialogDetailedView},
      {"Order", "Solvan file's element re-order", QStyle::SP_FileDialogListView},
      {"Code Type", "Modify Code Types", QStyle::SP_DirIcon},
      {"Code", "Modify Codes", QStyle::SP_CustomBase, ShellPictures::CodeList},
      {"Database", "Create staging database", QStyle::SP_CustomBase, ShellPictures::Database}}},
};

// The Import, Export and System menu items and the navigation keys they send.
const std::pair<const char*, const char*> kMenuKeys[] = {
    {"mnuImportFile", "1file"},         {"mnuImportElement", "1element"}, {"mnuImportOrder", "1order"},
    {"mnuImportTable", "1rules"},       {"mnuImportTranslation", "1translation"},
    {"mnuImportCreate", "1create"},     {"mnuImportReport", "1report"},   {"mnuExportFile", "2file"},
    {"mnuExportElement", "2element"},   {"mnuExportOrder", "2order"},     {"mnuExportCreate", "2create"},
    {"mnuSystemFile", "3file"},         {"mnuSystemElement", "3element"}, {"mnuSystemOrder", "3order"},
    {"mnuSystemCodeType", "3code type"}, {"mnuSystemCode", "3code"},      {"mnuSystemDatabase", "3database"},
};

// The File menu's record commands and the command words they send.
const std::pair<const char*, const char*> kFileCommands[] = {
    {"mnuFileNew", "AddNewRecord"},     {"mnuFileEdit", "EditRecord"},    {"mnuFileSave", "SaveRecord"},
    {"mnuFileCancel", "CancelChanges"}, {"mnuFileDelete", "DeleteRecord"},
};

const std::pair<const char*, QStyle::StandardPixmap> kButtonPictures[] = {
    {"btnNew", QStyle::SP_FileIcon},
    {"btnSave", QStyle::SP_DialogSaveButton},
    {"btnCancel", QStyle::SP_DialogCancelButton},
    {"btnDelete", QStyle::SP_TrashIcon},
    {"btnExit", QStyle::SP_DialogCloseButton},
};

const char* const kUserPanel = "user";
const char* const kDatePanel = "datetime";
const char* const kLocationPanel = "datalocation";

}  // namespace

frmMDIMain::frmMDIMain(QWidget* parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::frmMDIMain>()), m_controller(std::make_unique<CMDIMain>())
{
    m_ui->setupUi(this);
    StandardPictures pictures(*style());
    setWindowIcon(pictures.Of(QStyle::SP_DriveHDIcon));
    fillListBar(pictures);
    fillStatusBar();
    fillPictures(pictures);
    connectMenus();

    m_ui->lsbMDI->SetBackColor(ui::toQColor(glngListBarBackColor));
    m_controller->FormObject(this);
    m_controller->MDIForm_Load();
    basMenu::ApplyMenuState(*this);
}

frmMDIMain::~frmMDIMain() = default;

QMdiArea* frmMDIMain::MdiArea() const
{
    return m_ui->mdiArea;
}

ListBar* frmMDIMain::ListBarControl() const
{
    return m_ui->lsbMDI;
}

QAction* frmMDIMain::MenuItem(const QString& name) const
{
    return name.startsWith(QLatin1String("mnu")) ? findChild<QAction*>(name) : nullptr;
}

QAction* frmMDIMain::ToolbarButton(const QString& key) const
{
    return key.startsWith(QLatin1String("btn")) ? findChild<QAction*>(key) : nullptr;
}

QString frmMDIMain::PanelText(const QString& key) const
{
    const QLabel* panel = m_panels.value(key);
    return panel ? panel->text() : QString();
}

void frmMDIMain::SetPanelText(const QString& key, const QString& text)
{
    if (QLabel* panel = m_panels.value(key))
        panel->setText(text);
}

QPixmap frmMDIMain::DragDropImage(const QString& key) const
{
    if (key == QLatin1String("drag"))
        return style()->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32);
    if (key == QLatin1String("drop"))
        return style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32);
    if (key == QLatin1String("hand"))
        return style()->standardIcon(QStyle::SP_ArrowRight).pixmap(32, 32);
    return {};
}

void frmMDIMain::ShowChild(QWidget* form)
{
    // The form opens at the size its design gives it, inside the child window's frame.
    const QSize designed = form->size().expandedTo(form->minimumSizeHint());
    QMdiSubWindow* child = m_ui->mdiArea->addSubWindow(form);
    child->setWindowIcon(windowIcon());
    // The child window is activated by a click, but is no stop of its own between the fields of
    // its form: Tab goes round the form's fields only.
    child->setFocusPolicy(Qt::ClickFocus);
    child->installEventFilter(this);
    form->show();
    child->show();
    // Never larger than the area shows, as far as the form's own fields allow: a form that can
    // scroll its parts or share its height opens whole, title bar and close box in view.
    const QSize framed = designed + (child->size() - form->size());
    child->resize(framed.boundedTo(m_ui->mdiArea->viewport()->size()).expandedTo(child->minimumSizeHint()));
    m_ui->mdiArea->setActiveSubWindow(child);
}

void frmMDIMain::closeEvent(QCloseEvent* event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    // The program ends once the busy form's command has returned.
    if (m_quitWhenIdle) {
        event->ignore();
        return;
    }
    if (!event->spontaneous()) {
        // A close under a run under way would unload the forms beneath the run: the run is ended
        // and the program ends after it.
        if (mdlFormControl::EndBusyForms()) {
            QuitWhenIdle();
            event->ignore();
            return;
        }
        // Closed by the program or the system: no question, the forms just unload.
        mdlFormControl::UnloadAllForms();
        event->accept();
        return;
    }
    if (!m_controller->MDIForm_QueryUnload()) {
        event->ignore();
        return;
    }
    m_ending = true;
    event->accept();
    QCoreApplication::quit();
}

void frmMDIMain::QuitWhenIdle()
{
    if (m_quitWhenIdle)
        return;
    m_quitWhenIdle = new QTimer(this);
    // A timer of the main window fires in the run's own repaints too: it ends nothing while a form
    // is still busy, and once none is, the command that was busy has returned.
    m_quitWhenIdle->setInterval(std::chrono::milliseconds(50));
    connect(m_quitWhenIdle, &QTimer::timeout, this, [this] {
        if (mdlFormControl::AnyFormBusy())
            return;
        m_quitWhenIdle->stop();
        mdlMainFunc::EndProgram();
    });
    m_quitWhenIdle->start();
}

bool frmMDIMain::eventFilter(QObject* watched, QEvent* event)
{
    // An editor's own close box leaves it as Exit does: through its UnloadForm, which may ask
    // to save first, and with the record commands off once it has closed.
    if (event->type() == QEvent::Close && qobject_cast<QMdiSubWindow*>(watched)
        && !framework::FormHost::IsUnloading(watched)) {
        event->ignore();
        const QPointer<QWidget> form = static_cast<QMdiSubWindow*>(watched)->widget();
        QMetaObject::invokeMethod(
            this,
            [this, form] {
                if (form)
                    m_controller->LeaveForm(*form);
            },
            Qt::QueuedConnection);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMDIMain::fillListBar(StandardPictures& pictures)
{
    ListBar* bar = m_ui->lsbMDI;
    for (const Tab& tab : kTabs) {
        const int number = bar->AddTab(QLatin1String(tab.caption), QLatin1String(tab.toolTip));
        for (const Item& item : tab.items)
            bar->AddItem(number, QLatin1String(item.name), QLatin1String(item.toolTip),
                         item.painted ? item.painted() : pictures.Of(item.picture));
    }
    connect(bar, &ListBar::ItemClick, this, [this](int tabNumber, const QString& itemName) {
        const ui::WaitCursor hourglass;
        m_controller->lsbMDIItemClick(QString::number(tabNumber) + itemName.toLower());
    });
}

void frmMDIMain::fillStatusBar()
{
    const struct {
        const char* key;
        const char* text;
        const char* toolTip;
        int stretch;
        int minimumWidth;
    } panels[] = {{kUserPanel, "User", "User Name", 0, 160},
                  {kDatePanel, "Date", "Today's Date", 0, 110},
                  {kLocationPanel, "Data Location", "Current Data Location", 1, 200}};
    for (const auto& panel : panels) {
        auto* label = new QLabel(QLatin1String(panel.text), m_ui->sbMain);
        label->setObjectName(QLatin1String(panel.key));
        label->setToolTip(QLatin1String(panel.toolTip));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(panel.minimumWidth);
        label->setContentsMargins(4, 0, 4, 0);
        m_ui->sbMain->addPermanentWidget(label, panel.stretch);
        m_panels.insert(QLatin1String(panel.key), label);
    }
}

void frmMDIMain::fillPictures(StandardPictures& pictures)
{
    for (const auto& [key, picture] : kButtonPictures)
        ToolbarButton(QLatin1String(key))->setIcon(pictures.Of(picture));
    ToolbarButton(QStringLiteral("btnEdit"))->setIcon(ShellPictures::PencilOnPage());
    ToolbarButton(QStringLiteral("btnPrint"))->setIcon(ShellPictures::Printer());
}

void frmMDIMain::connectMenus()
{
    for (const auto& [item, command] : kFileCommands) {
        const QString word = QLatin1String(command);
        connect(MenuItem(QLatin1String(item)), &QAction::triggered, this, [word] { basMenu::RunFormCommand(word); });
    }
    connect(m_ui->mnuFileExit, &QAction::triggered, this,
            [this] { m_controller->Toolbar1_ButtonClick(QStringLiteral("btnExit")); });
    for (const auto& [item, key] : kMenuKeys) {
        const QString navigationKey = QLatin1String(key);
        connect(MenuItem(QLatin1String(item)), &QAction::triggered, this,
                [this, navigationKey] { m_controller->lsbMDIItemClick(navigationKey); });
    }
    for (QAction* button : m_ui->tlbMain->actions()) {
        if (button->isSeparator())
            continue;
        const QString key = button->objectName();
        connect(button, &QAction::triggered, this, [this, key] { m_controller->Toolbar1_ButtonClick(key); });
    }
}
