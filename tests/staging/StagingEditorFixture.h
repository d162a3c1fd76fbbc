#pragma once

// The program's globals over a temporary program folder holding the shipped databases, and one
// staging editor form opened on them, driven as the main window drives it: record commands by
// name, messages answered through the scripted UI service.

#include "framework/state/ActiveFormHook.h"
#include "framework/editors/EditorForm.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "tests/framework/FabricatedSet.h"

#include <QPointer>
#include <QTest>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace stagingtest {

using ui::MsgBoxResult;

inline const QString kCrLf = QStringLiteral("\r\n");
inline constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;
inline constexpr auto kStaging = mdlMainFunc::DataLocation::StagingDatabase;

class StagingEditorFixture : public ::testing::Test {
protected:
    using DataLocation = mdlMainFunc::DataLocation;

    StagingEditorFixture();
    ~StagingEditorFixture() override;

    void Execute(DataLocation location, const QString& sql) const;
    // A staging code type.
    void SeedType(const QString& refId, const QString& typeId, const QString& desc) const;
    // The rows of a query, each as its columns' trimmed texts joined by "|".
    QStringList Rows(DataLocation location, const QString& sql) const;

    // A record command as the main window sends it: by name; it always answers false.
    void Command(const char* name) const;
    // The texts of one column of the list, top to bottom.
    QStringList ListColumn(int column) const;
    // An empty list, no selected position, and New the one command of browsing.
    void ExpectAnEmptyListOffersNewOnly() const;
    bool Editing() const;
    bool Browsing() const;
    // The one message box shown since the last call, checked for its title and text.
    void ExpectBox(const QString& title, const QString& prompt);
    // Save refused with the one message, still editing, with the focus on the box to correct.
    void ExpectSaveRefused(const QString& title, const QString& prompt, const QWidget* focus);
    // Delete, answered No: the question lists the lines under its first sentence; nothing is
    // deleted and the list has the focus.
    void ExpectDeleteAsked(const QString& title, const QStringList& lines);
    // A click on a node of a tree, as the user clicks.
    static void ClickNode(QTreeWidget& tree, QTreeWidgetItem* node);
    // Cancel, answered Yes.
    void CancelConfirmed();

    QTemporaryDir dir;
    ui::ScriptedUi scripted;
    framework::testing::TrapRecorder trap;
    QPointer<framework::EditorForm> form;
    framework::ScopedActiveFormHook activeForm;
};

// The fixture with its form type: Open shows a new form, Ui reaches its controls.
template <class Form>
class EditorTest : public StagingEditorFixture {
protected:
    void Open()
    {
        delete form.data();
        scripted.clear();
        form = new Form;
        form->show();
        // Active, so that focus moves as the user moves it and the boxes see it leave.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.data()));
    }
    Form& Opened() const { return *static_cast<Form*>(form.data()); }
    auto& Ui() const { return Opened().ui; }
};

}  // namespace stagingtest
