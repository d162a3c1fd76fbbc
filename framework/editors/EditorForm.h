#pragma once

#include "framework/editors/FormCommands.h"

#include <QPoint>
#include <QWidget>
#include <memory>

class QTreeWidget;

namespace framework {

class EditorController;
class FormKeyPreview;

// The form side of every editor: the six record commands the main window calls by name, each
// gated as the form's row of FormCommands says and forwarded to the controller; Esc and the
// full stop wherever they are typed; the record list lvwView (column click sorts, double click
// and Enter edit, dragging it onto the detail frame fraFrame(1) or the tab control SSTab1
// edits); and the notes toolbar tbEdit over the notes box rtbInput. An editor's form derives
// from it, builds its controls from its .ui file, and then calls Load with its controller.
class EditorForm : public QWidget {
    Q_OBJECT

public:
    ~EditorForm() override;

    // The record commands; each answers false (callers look at the command flags instead).
    Q_INVOKABLE bool AddNewRecord();
    Q_INVOKABLE bool EditRecord();
    Q_INVOKABLE bool CancelChanges();
    Q_INVOKABLE bool DeleteRecord();
    Q_INVOKABLE bool SaveRecord();
    // Closes the editor when it may be left (the controller asks about unsaved input first);
    // whether it closed shows on the form itself.
    Q_INVOKABLE bool UnloadForm();

    EditorController* Controller() const { return m_controller.get(); }
    // The record list (lvwView), or nullptr for a form without one.
    QTreeWidget* ListView() const { return m_list; }
    // Ends the form in the window that holds it; the controller's UnloadForm calls it.
    void Unload();

    // The data a dragged control carries: its Tag.
    static const char* const DragTagFormat;

protected:
    explicit EditorForm(FormCommands commands, QWidget* parent = nullptr);

    // The form's load, once its controls are built: hooks up the list, the drop targets, the
    // notes toolbar and the keys, keeps the controller, and has it load the editor.
    void Load(std::unique_ptr<EditorController> controller);

    // A character typed anywhere on the form, before its control sees it: Esc and the full stop
    // as the form's row of FormCommands says. A form with keys of its own extends this.
    virtual void FormKeyPress(int characterCode);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectList();
    void connectDropTargets();
    void connectNotesToolbar();
    void sortList(int column);
    bool listHasRows() const;
    bool listEvent(QEvent* event);
    bool dropTargetEvent(QEvent* event);
    void startListDrag();

    const FormCommands m_commands;
    std::unique_ptr<EditorController> m_controller;
    QTreeWidget* m_list = nullptr;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_dragArmed = false;
    QPoint m_pressPosition;
};

}  // namespace framework
