/*
 * Sets up, for each test, a temporary program folder with the databases built from the data
 * scripts, and points the program's globals at it: environment, data access and string builder
 * objects made by class name, the key, the UI tools and the edit and view colours. The destructor
 * deletes the form first and then releases those globals. The helpers go through the same data
 * access object the forms use: Execute runs one statement on a connection of its own, and Rows
 * reads a query as "|"-joined texts. Commands reach the form by name through Qt's meta-object
 * system, and the message-box checks read and then clear the scripted UI's record, so each check
 * sees only the boxes shown since the last clear.
 */
#include "tests/staging/StagingEditorFixture.h"

#include "data/DataLayout.h"
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "framework/values/CDwexKey.h"
#include "framework/values/CEnvironment.h"
#include "framework/state/ControlStateEngine.h"
#include "framework/editors/EditorController.h"
#include "framework/values/Globals.h"
#include "framework/combos/clsUITools.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ClassRegistry.h"

#include <QApplication>

namespace stagingtest {

StagingEditorFixture::StagingEditorFixture()
    : activeForm([this] { return static_cast<QWidget*>(form.data()); })
{
    // The databases must exist before any connection below is opened.
    datalayout::DataLayout(dir.path(), QStringLiteral(DATA_SCRIPT_DIR)).Run();
    mdlMainFunc::SetProgramFolder(dir.path());
    gobjEnvironment = std::make_shared<CEnvironment>(dir.path());
    // Registration must come before the objects are created by their class names.
    RegisterIDwexADO();
    auto& registry = com::ClassRegistry::instance();
    gobjDataAccess = registry.createObjectAs<dwexado::IcDataAccess>(QStringLiteral("IDwexADO.clsVfpAdo"));
    gobjStrBuild = registry.createObjectAs<dwexado::IcStrBuild>(QStringLiteral("IDwexADO.clsVfpStr"));
    gobjKey = std::make_shared<CDwexKey>();
    // The program makes the UI tools before any form opens; editors call them unchecked.
    gobjUITools = std::make_shared<framework::clsUITools>();
    glngEditBackColor = ui::rgbColor(255, 255, 255);
    glngViewBackColor = ui::rgbColor(188, 195, 200);
    framework::ControlStateEngine::ClearFrameCaptions();
}

StagingEditorFixture::~StagingEditorFixture()
{
    // Deleted while the globals it may use in teardown still exist; deleting a null QPointer
    // target does nothing.
    delete form.data();
    grsAddRecord.reset();
    grsEditRecord.reset();
    gobjDataAccess.reset();
    gobjStrBuild.reset();
    gobjEnvironment.reset();
    gobjKey.reset();
    gobjUITools.reset();
}

void StagingEditorFixture::Execute(DataLocation location, const QString& sql) const
{
    // A connection per call, closed at once, so nothing is held open between seeding and the
    // form's own reads.
    const auto cn = gobjDataAccess->OpenConnection(mdlMainFunc::GetDL(location), QString());
    cn->Execute(sql, nullptr, 128);
    gobjDataAccess->CloseConnection(cn);
}

void StagingEditorFixture::SeedType(const QString& refId, const QString& typeId, const QString& desc) const
{
    Execute(DataLocation::StagingDatabase,
            QStringLiteral("INSERT INTO types (typerefid, typeid, cdesc, notes) VALUES ('%1', '%2', '%3', '')")
                .arg(refId, typeId, desc));
}

QStringList StagingEditorFixture::Rows(DataLocation location, const QString& sql) const
{
    const auto rs = gobjDataAccess->CustomSqlRs(mdlMainFunc::GetDL(location), QString(), sql);
    QStringList rows;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList columns;
        for (int c = 0; c < rs->Fields().Count(); ++c)
            columns << rs->Fields().Item(c).Value().toString().trimmed();
        rows << columns.join(u'|');
    }
    return rows;
}

void StagingEditorFixture::Command(const char* name) const
{
    // Starts true so the check below fails unless the command itself answers false; invokeMethod
    // fails when the form has no such invokable command.
    bool answer = true;
    ASSERT_TRUE(QMetaObject::invokeMethod(form.data(), name, Qt::DirectConnection, Q_RETURN_ARG(bool, answer)));
    EXPECT_FALSE(answer) << name;
}

QStringList StagingEditorFixture::ListColumn(int column) const
{
    QStringList texts;
    const QTreeWidget* list = form->ListView();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

void StagingEditorFixture::ExpectAnEmptyListOffersNewOnly() const
{
    EXPECT_TRUE(ListColumn(0).isEmpty());
    // An empty list leaves the edited position at 0.
    EXPECT_EQ(form->Controller()->EditedListIndex(), 0);
    EXPECT_TRUE(gblnMenuNew);
    EXPECT_FALSE(gblnMenuEdit || gblnMenuDelete);
}

bool StagingEditorFixture::Editing() const
{
    return !gblnBrowseMode && gblnEditMode && gblnMenuSave && gblnMenuCancel;
}

bool StagingEditorFixture::Browsing() const
{
    return gblnBrowseMode && !gblnEditMode && gblnMenuNew && !gblnMenuSave;
}

void StagingEditorFixture::ExpectBox(const QString& title, const QString& prompt)
{
    // On a wrong count the assertion returns before the clear, leaving the record for the failure
    // output.
    ASSERT_EQ(scripted.boxes().size(), 1u) << "one message box";
    EXPECT_EQ(scripted.boxes()[0].title, title);
    EXPECT_EQ(scripted.boxes()[0].prompt, prompt);
    scripted.clear();
}

}  // namespace stagingtest

namespace stagingtest {

void StagingEditorFixture::ExpectSaveRefused(const QString& title, const QString& prompt, const QWidget* focus)
{
    Command("SaveRecord");
    ExpectBox(title, prompt);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(QApplication::focusWidget(), focus);
}

void StagingEditorFixture::ExpectDeleteAsked(const QString& title, const QStringList& lines)
{
    // Queued before the command so the confirmation receives it.
    scripted.queueAnswer(ui::MsgBoxResult::No);
    Command("DeleteRecord");
    ASSERT_EQ(scripted.boxes().size(), 1u);
    const ui::RecordedBox& box = scripted.boxes()[0];
    EXPECT_EQ(box.prompt, QStringLiteral("Are you sure you want to delete this record?") + kCrLf + kCrLf +
                              lines.join(kCrLf));
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.buttons, ui::MsgBox::YesNo);
    EXPECT_EQ(box.icon, ui::MsgBox::Question);
    // The second button, No, is the default.
    EXPECT_EQ(box.defaultButton, ui::MsgBox::DefaultButton2);
    EXPECT_EQ(QApplication::focusWidget(), form->ListView());
    scripted.clear();
}

void StagingEditorFixture::ClickNode(QTreeWidget& tree, QTreeWidgetItem* node)
{
    ASSERT_NE(node, nullptr);
    // Clicks the centre of the node's rectangle in viewport coordinates, so the node must be
    // shown.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
}

void StagingEditorFixture::CancelConfirmed()
{
    // Yes is queued for the cancel confirmation, and the clear removes that box from the record.
    scripted.queueAnswer(ui::MsgBoxResult::Yes);
    Command("CancelChanges");
    scripted.clear();
}

}  // namespace stagingtest
