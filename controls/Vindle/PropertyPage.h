#pragma once

#include <QList>
#include <QWidget>

namespace vindle {

class CodeFilePicker;

// One page of a property sheet. The sheet hands it the selected controls (the page loads from
// the first), and applies it while it is changed. Every edit of an input marks the page changed.
class PropertyPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    bool Changed() const { return m_changed; }
    void SetChanged(bool value);

    // Hands the selection over and loads the page from its first control.
    void SetSelectedControls(const QList<CodeFilePicker*>& controls);
    const QList<CodeFilePicker*>& SelectedControls() const { return m_selected; }

    // Writes the page into the first selected control; false when a check refused the input
    // and nothing was written.
    virtual bool ApplyChanges() = 0;

signals:
    void ChangedStateChanged(bool changed);

protected:
    virtual void SelectionChanged() = 0;
    CodeFilePicker* firstControl() const { return m_selected.isEmpty() ? nullptr : m_selected.front(); }
    // Every edit of these inputs marks the page changed.
    void watchEdits(const QList<QWidget*>& inputs);

private:
    QList<CodeFilePicker*> m_selected;
    bool m_changed = false;
};

}  // namespace vindle
