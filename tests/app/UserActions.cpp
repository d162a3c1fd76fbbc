/*
 * Starts the real program on a freshly laid-out folder for each test and drives it with real mouse
 * and key events sent by QTest, letting events settle after each one. Widgets are found the way a
 * user sees them: list-bar headers by their text, toolbar buttons by their action, combo lines and
 * tree rows by their text. A missing target throws std::runtime_error, while a greyed control only
 * fails an expectation. Message boxes are recorded by the scripted UI member, and the Expect
 * helpers check that record and then clear it, so each check sees only the boxes shown since the
 * last one.
 */
#include "tests/app/UserActions.h"

#include "app/RegisterEditors.h"
#include "data/DataLayout.h"
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "framework/values/Globals.h"
#include "libraries/Quarrow/RegisterQuarrow.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/repair/RegisterDwexRepair.h"
#include "shell/ListBar.h"
#include "shell/MainWindowMenu.h"
#include "shell/frmMDIMain.h"
#include "shell/ProgramStart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>

namespace apptest {

namespace {

// Lets the window system deliver what a click or a key set going (focus, popups, repaints).
void Settle()
{
    QCoreApplication::processEvents();
}

// Sends a left press and release at point, in the widget's own coordinates, then lets the effects
// settle, so every helper below clicks as a user would.
void ClickAt(QWidget& widget, const QPoint& point)
{
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, point);
    Settle();
}

QString Describe(const std::vector<ui::RecordedBox>& boxes)
{
    QStringList texts;
    for (const ui::RecordedBox& box : boxes)
        texts << box.title + QStringLiteral(": ") + box.prompt;
    return texts.join(QLatin1String(" / "));
}

}  // namespace

UserSession::UserSession()
{
    // The sample import files are handed to the layout along with the scripts, so the import
    // editors have files to read.
    const QString samples = QStringLiteral(DATA_SCRIPT_DIR "/importfiles/");
    datalayout::DataLayout(dir.path(), QStringLiteral(DATA_SCRIPT_DIR),
                           {samples + QStringLiteral("students.csv"), samples + QStringLiteral("students.txt")})
        .Run();
    RegisterIDwexADO();
    RegisterQuarrow();
    RegisterDwexRepair();
    RegisterEditors();
    // A throw stops the fixture, so no test body runs against a program that failed to start.
    if (!mdlMainFunc::Main(dir.path()))
        throw std::runtime_error("the program did not start");
    // Press and the focus checks use QApplication::focusWidget, which is null until the main
    // window is active; that is why the constructor waits here.
    Window().activateWindow();
    if (!QTest::qWaitForWindowActive(&Window()))
        throw std::runtime_error("the main window did not become active");
}

UserSession::~UserSession()
{
    mdlMainFunc::EndProgram();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    basMenu::DisableMenuItems();
}

frmMDIMain& UserSession::Window() const
{
    frmMDIMain* const window = mdlMainFunc::MDIMain();
    if (!window)
        throw std::runtime_error("the main window is gone");
    return *window;
}

QString UserSession::ProgramFile(const QString& relativePath) const
{
    return QDir(dir.path()).filePath(relativePath);
}

void UserSession::ClickListBar(const char* tab, const char* item) const
{
    // Opens the tab by its QToolBox header first, so its items become visible, then finds the
    // tab's number by its caption to fetch the item; if two headers share one text, the last one
    // found is clicked.
    ListBar& bar = *Window().ListBarControl();
    // The tab's header button, as QToolBox draws it.
    QAbstractButton* header = nullptr;
    for (QAbstractButton* button : bar.findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton")))
        if (button->text() == QLatin1String(tab))
            header = button;
    if (!header)
        throw std::runtime_error(std::string("no list-bar tab ") + tab);
    Click(*header);
    for (int number = 1; number <= bar.TabCount(); ++number) {
        if (bar.TabCaption(number) != QLatin1String(tab))
            continue;
        QAbstractButton* const entry = bar.Item(number, QLatin1String(item));
        if (!entry || !entry->isVisible())
            throw std::runtime_error(std::string("no visible list-bar item ") + tab + " > " + item);
        Click(*entry);
        return;
    }
}

int UserSession::ForEachListBarForm(const std::function<void(const std::string& where, QWidget& form)>& visit)
{
    ListBar& bar = *Window().ListBarControl();
    int opened = 0;
    // Tabs are numbered from 1; after each click the recorded boxes are cleared, and an item that
    // leaves no active form, such as a refused editor, is skipped and not counted.
    for (int tab = 1; tab <= bar.TabCount(); ++tab) {
        for (const QString& item : bar.ItemNames(tab)) {
            // The names are converted to Latin-1 because ClickListBar takes C strings; the byte
            // arrays live on until its call returns.
            const QByteArray tabName = bar.TabCaption(tab).toLatin1();
            const QByteArray itemName = item.toLatin1();
            ClickListBar(tabName.constData(), itemName.constData());
            scripted.clear();
            QWidget* const form = mdlFormControl::ActiveForm();
            if (!form)
                continue;
            ++opened;
            visit(tabName.toStdString() + " > " + itemName.toStdString(), *form);
        }
    }
    return opened;
}

void UserSession::Toolbar(const char* key) const
{
    // The action is mapped to the widget that tlbMain draws for it, so the click goes through the
    // real button; a greyed button fails the check but is still clicked.
    QAction* const action = Window().ToolbarButton(QLatin1String(key));
    auto* const toolbar = Window().findChild<QToolBar*>(QStringLiteral("tlbMain"));
    QWidget* const button = action && toolbar ? toolbar->widgetForAction(action) : nullptr;
    if (!button)
        throw std::runtime_error(std::string("no toolbar button ") + key);
    EXPECT_TRUE(button->isEnabled()) << key << " is greyed";
    ClickAt(*button, button->rect().center());
}

void UserSession::TypeInto(QLineEdit& box, const QString& text)
{
    EXPECT_TRUE(box.isEnabled()) << box.objectName().toStdString() << " is greyed";
    ClickAt(box, box.rect().center());
    // Ctrl+A selects the old text so typing replaces it: a box holding "12" reads "7" after typing
    // "7".
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, text);
    Settle();
}

void UserSession::Press(Qt::Key key)
{
    QWidget* const focus = QApplication::focusWidget();
    if (!focus)
        throw std::runtime_error("no widget has the focus");
    QTest::keyClick(focus, key);
    Settle();
}

void UserSession::Click(QAbstractButton& button)
{
    EXPECT_TRUE(button.isEnabled()) << button.objectName().toStdString() << " is greyed";
    ClickAt(button, button.rect().center());
}

void UserSession::Choose(QComboBox& box, const QString& text)
{
    EXPECT_TRUE(box.isEnabled()) << box.objectName().toStdString() << " is greyed";
    const int line = box.findText(text);
    // A missing line throws with every line of the box listed, so the failure shows what could
    // have been chosen.
    if (line < 0) {
        QStringList lines;
        for (int i = 0; i < box.count(); ++i)
            lines << box.itemText(i);
        throw std::runtime_error("no line \"" + text.toStdString() + "\" in " + box.objectName().toStdString() + " ("
                                 + lines.join(QLatin1String(", ")).toStdString() + ")");
    }
    // Opened from the keyboard: a list opened by a click ignores a release that follows within
    // the double-click time, which a scripted click always does.
    box.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&box, Qt::Key_F4);
    Settle();
    QAbstractItemView* const view = box.view();
    if (!view->isVisible())
        throw std::runtime_error(box.objectName().toStdString() + " opened no list");
    // The index uses the box's model column and root index, so it points at the line the list
    // actually shows; scrolling to it first lets a line below the visible part be clicked.
    const QModelIndex index = box.model()->index(line, box.modelColumn(), box.rootModelIndex());
    view->scrollTo(index);
    ClickAt(*view->viewport(), view->visualRect(index).center());
    EXPECT_EQ(box.currentText(), text);
}

void UserSession::ChooseTab(QTabWidget& tabs, const QString& title)
{
    for (int i = 0; i < tabs.count(); ++i) {
        // Mnemonic ampersands are dropped before comparing, so a tab labelled "&General" matches
        // "General".
        if (tabs.tabText(i).remove(QLatin1Char('&')) == title) {
            ClickAt(*tabs.tabBar(), tabs.tabBar()->tabRect(i).center());
            EXPECT_EQ(tabs.currentIndex(), i);
            return;
        }
    }
    throw std::runtime_error("no tab " + title.toStdString());
}

QTreeWidgetItem& UserSession::ClickNode(QTreeWidget& tree, const QString& text, int column)
{
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive, column);
    // Exactly one match across all levels is required: two rows reading "Total" throw with "holds
    // 2 lines".
    if (found.size() != 1)
        throw std::runtime_error(tree.objectName().toStdString() + " holds " + std::to_string(found.size())
                                 + " lines \"" + text.toStdString() + "\"");
    QTreeWidgetItem& item = *found.first();
    tree.scrollToItem(&item);
    ClickAt(*tree.viewport(), tree.visualItemRect(&item).center());
    EXPECT_EQ(tree.currentItem(), &item);
    return item;
}

void UserSession::TickRow(QTreeWidget& list, const QString& text)
{
    QTreeWidgetItem& item = ClickNode(list, text);
    QTest::keyClick(list.viewport(), Qt::Key_Space);
    Settle();
    EXPECT_EQ(item.checkState(0), Qt::Checked) << text.toStdString();
}

QStringList UserSession::ListTexts(const QTreeWidget& list, int column)
{
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        texts << list.topLevelItem(i)->text(column);
    return texts;
}

QStringList UserSession::ComboTexts(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

QStringList UserSession::Texts(std::initializer_list<const QLineEdit*> boxes)
{
    QStringList texts;
    for (const QLineEdit* box : boxes)
        texts << box->text();
    return texts;
}

QStringList UserSession::StagingRows(const QString& sql) const
{
    using mdlMainFunc::DataLocation;
    // Runs the query on the staging database and reads it to EOF; a row whose fields are "A  " and
    // 3 becomes "A|3".
    const auto rs = gobjDataAccess->CustomSqlRs(mdlMainFunc::GetDL(DataLocation::StagingDatabase), QString(), sql);
    QStringList rows;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList columns;
        for (int c = 0; c < rs->Fields().Count(); ++c)
            columns << rs->Fields().Item(c).Value().toString().trimmed();
        rows << columns.join(QLatin1Char('|'));
    }
    return rows;
}

void UserSession::ExpectMessage(const QString& prompt, const QString& title)
{
    // Exactly one box must be recorded; the record is cleared afterwards so the next check starts
    // fresh, unless this assertion fails and returns first.
    ASSERT_EQ(scripted.boxes().size(), 1u) << Describe(scripted.boxes()).toStdString();
    EXPECT_EQ(scripted.boxes()[0].prompt, prompt);
    // A null title, the default, skips the title check, while an empty but non-null title requires
    // an empty one.
    if (!title.isNull()) {
        EXPECT_EQ(scripted.boxes()[0].title, title);
    }
    scripted.clear();
}

void UserSession::ExpectNoMessage()
{
    EXPECT_TRUE(scripted.boxes().empty()) << Describe(scripted.boxes()).toStdString();
    scripted.clear();
}

void UserSession::ExpectNoErrorReported() const
{
    EXPECT_EQ(scripted.unexpectedDialogs(), 0) << "an error report was shown";
    // Any log file that opens fails the test, even an empty one, because only its existence is
    // checked.
    QFile log(ProgramFile(QStringLiteral("logs/errors.log")));
    if (log.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "the error log holds:\n" << log.readAll().toStdString();
}

}  // namespace apptest

namespace apptest {

void UserSession::Screenshot(const char* name) const
{
    const QString folder = qEnvironmentVariable("TARNWELL_WALKTHROUGH_SHOTS");
    if (folder.isEmpty())
        return;
    // Pending repaints are processed before the grab so the picture shows the latest state;
    // without the variable nothing is saved.
    QApplication::processEvents();
    const QString file = QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png"));
    ASSERT_TRUE(Window().grab().save(file)) << file.toStdString();
}

}  // namespace apptest
