/*
 * Gives each editor form its shared behaviour once Load has run. Each record command passes its
 * gate and menu flag before reaching the controller, and UnloadForm either ends the form through
 * FormHost or asks the controller first. One event filter serves the record list with its viewport
 * and the drop targets marked by a property. A drag started on the list carries the list's tag,
 * and a drop whose tag is "view" calls EditRecord. A FormKeyPreview, made only when the form takes
 * keys, feeds FormKeyPress.
 */
#include "framework/editors/EditorForm.h"

#include "framework/state/ControlKind.h"
#include "framework/editors/DragImageHook.h"
#include "framework/editors/EditorController.h"
#include "framework/editors/FormHost.h"
#include "framework/editors/FormKeyPreview.h"
#include "framework/values/Globals.h"
#include "framework/editors/basApplicationWidgets.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace framework {

namespace {

constexpr int kEsc = 27;
constexpr int kFullStop = 46;

// Never always answers false, whatever the flag; Flag follows it, so an edit under Flag with
// gblnMenuEdit false does nothing.
bool allowed(CommandGate gate, bool flag)
{
    return gate == CommandGate::Always || (gate == CommandGate::Flag && flag);
}

}  // namespace

const char* const EditorForm::DragTagFormat = "application/x-tarnwell-control-tag";

EditorForm::EditorForm(FormCommands commands, QWidget* parent) : QWidget(parent), m_commands(commands) {}

EditorForm::~EditorForm() = default;

// The list is found before connectList, which needs it. The controller is stored before FormLoad
// runs, so a record command called during the load reaches it rather than a null pointer.
void EditorForm::Load(std::unique_ptr<EditorController> controller)
{
    m_list = findChild<QTreeWidget*>(QStringLiteral("lvwView"));
    connectList();
    connectDropTargets();
    connectNotesToolbar();
    if (m_commands.keys != FormKeys::None)
        new FormKeyPreview(*this, [this](int code) { FormKeyPress(code); });
    m_controller = std::move(controller);
    m_controller->SetFormObject(this);
    m_controller->FormLoad();
}

bool EditorForm::AddNewRecord()
{
    if (m_controller && allowed(m_commands.addNew, gblnMenuNew))
        m_controller->AddNewRecord();
    return false;
}

bool EditorForm::EditRecord()
{
    if (m_controller && allowed(m_commands.edit, gblnMenuEdit))
        m_controller->EditRecord();
    return false;
}

bool EditorForm::CancelChanges()
{
    if (m_controller && allowed(m_commands.cancel, gblnMenuCancel))
        m_controller->CancelChanges();
    return false;
}

bool EditorForm::DeleteRecord()
{
    if (m_controller && allowed(m_commands.remove, gblnMenuDelete))
        m_controller->DeleteRecord();
    return false;
}

bool EditorForm::SaveRecord()
{
    if (m_controller && allowed(m_commands.save, gblnMenuSave))
        m_controller->SaveRecord(false);
    return false;
}

bool EditorForm::UnloadForm()
{
    if (!m_controller) {
        Unload();
        return false;
    }
    // gblnBrowseMode is read again after CanLeave, so whatever that call leaves in the flag
    // decides whether the controller is unloaded and released here; if it stays false the form
    // stays as it is.
    if (!gblnBrowseMode)
        m_controller->CanLeave();
    if (gblnBrowseMode) {
        m_controller->UnloadForm();
        m_controller.reset();
    }
    return false;
}

void EditorForm::Unload()
{
    FormHost::UnloadForm(this);
}

void EditorForm::FormKeyPress(int characterCode)
{
    // Each key checks its menu flag here and again inside the command, so under an Always gate Esc
    // still needs gblnMenuCancel. The full stop acts only for EscAndFullStop forms, so an EscOnly
    // form never deletes from the keyboard.
    if (characterCode == kEsc && gblnMenuCancel)
        CancelChanges();
    else if (characterCode == kFullStop && m_commands.keys == FormKeys::EscAndFullStop && gblnMenuDelete)
        DeleteRecord();
}

// --- the record list ---

void EditorForm::connectList()
{
    if (!m_list || m_commands.list == ListActions::None)
        return;
    m_list->header()->setSectionsClickable(true);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &EditorForm::sortList);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (listHasRows())
            EditRecord();
    });
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (listHasRows() && item)
            m_list->setCurrentItem(item);
    });
    // Mouse presses and moves arrive at the viewport while key presses arrive at the list itself,
    // so both are filtered.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
}

bool EditorForm::listHasRows() const
{
    return m_list && m_list->topLevelItemCount() > 0;
}

void EditorForm::sortList(int column)
{
    // Every click flips the order, on the same column or another one.
    m_sortOrder = m_sortOrder == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(column, m_sortOrder);
}

bool EditorForm::listEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && listHasRows())
            EditRecord();
        // False lets the list handle Enter as well.
        return false;
    }
    case QEvent::MouseButtonPress:
        // A drag starts once the pressed mouse moves, so a click or double click stays one.
        m_dragArmed = listHasRows() && gblnMenuEdit;
        m_pressPosition = static_cast<QMouseEvent*>(event)->position().toPoint();
        return false;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_dragArmed && mouse->buttons() != Qt::NoButton &&
            (mouse->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragArmed = false;
            startListDrag();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: m_dragArmed = false; return false;
    default: return false;
    }
}

void EditorForm::startListDrag()
{
    auto* drag = new QDrag(m_list);
    auto* data = new QMimeData;
    // The payload is the list's tag in UTF-8; dropTargetEvent compares it with "view".
    data->setData(QString::fromLatin1(DragTagFormat), controlTag(*m_list).toUtf8());
    drag->setMimeData(data);
    const QPixmap dragImage = DragImageHook::image(QStringLiteral("drag"));
    const QPixmap dropImage = DragImageHook::image(QStringLiteral("drop"));
    // A null image from the hook leaves Qt's default pixmap and cursor for that action.
    if (!dragImage.isNull()) {
        drag->setPixmap(dragImage);
        drag->setDragCursor(dragImage, Qt::IgnoreAction);
    }
    if (!dropImage.isNull())
        drag->setDragCursor(dropImage, Qt::MoveAction);
    // exec blocks until the drop or cancel, after which the drag object is released later.
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
}

// --- dropping the list on the detail area ---

void EditorForm::connectDropTargets()
{
    QList<QWidget*> targets;
    // Only group boxes whose name starts with fraFrame and whose control index is 1 qualify, plus
    // SSTab1 when present.
    for (QGroupBox* frame : findChildren<QGroupBox*>())
        if (frame->objectName().startsWith(QLatin1String("fraFrame")) && controlIndex(*frame) == 1)
            targets << frame;
    if (auto* tab = findChild<QTabWidget*>(QStringLiteral("SSTab1")))
        targets << tab;
    for (QWidget* target : targets) {
        target->setAcceptDrops(true);
        // The property is what eventFilter tests to route a target's events to dropTargetEvent.
        target->setProperty("tarnwellDropTarget", true);
        target->installEventFilter(this);
    }
}

bool EditorForm::dropTargetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Over the target the drag shows the "drop" picture, elsewhere "drag" again.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasFormat(QString::fromLatin1(DragTagFormat)))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Answering true keeps the target's own drag handling out.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QByteArray tag = drop->mimeData()->data(QString::fromLatin1(DragTagFormat));
        // The drop is accepted whatever it carries; only the tag "view" goes on to edit.
        drop->acceptProposedAction();
        if (tag == "view")
            EditRecord();
        return true;
    }
    default: return false;
    }
}

bool EditorForm::eventFilter(QObject* watched, QEvent* event)
{
    // The list is tested first; m_list is null on a form without lvwView.
    if (m_list && (watched == m_list || watched == m_list->viewport()))
        return listEvent(event);
    if (watched->property("tarnwellDropTarget").toBool())
        return dropTargetEvent(event);
    return QWidget::eventFilter(watched, event);
}

// --- the notes toolbar ---

void EditorForm::connectNotesToolbar()
{
    auto* toolbar = findChild<QToolBar*>(QStringLiteral("tbEdit"));
    auto* notes = findChild<QTextEdit*>(QStringLiteral("rtbInput"));
    if (!toolbar || !notes)
        return;
    // With notes as context object the connection ends when the notes box is destroyed.
    connect(toolbar, &QToolBar::actionTriggered, notes,
            [notes](QAction* button) { basApplication::RichTextToolbarClick(*button, *notes); });
}

}  // namespace framework
