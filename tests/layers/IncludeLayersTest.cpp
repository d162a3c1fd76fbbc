// The includes of the whole tree against the layer table, and the check itself on a small tree
// of its own.
#include "tests/layers/IncludeLayers.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace layers {
namespace {

// Violations become "file:line: include (reason)" in their given order, so a failing EXPECT_EQ
// prints readable lines. A folder without a row shows as "tools:0:  (...)", with two blanks
// because its include is empty.
QStringList Shown(const std::vector<Violation>& violations)
{
    QStringList shown;
    for (const Violation& v : violations)
        shown << v.toString();
    return shown;
}

// The real tree against the real table. The widget-header folders come from QT_INCLUDE_ROOT, so
// widget-free rooms are checked too. Every violation is printed on its own line.
TEST(IncludeLayers, EveryIncludeOfTheTreeKeepsTheLayers)
{
    const LayerCheck check(QStringLiteral(SOURCE_ROOT), AllowedEdges(),
                           WidgetHeaderFolders(QStringLiteral(QT_INCLUDE_ROOT)));
    const QStringList violations = Shown(check.CheckTree());
    EXPECT_TRUE(violations.isEmpty()) << violations.join(u'\n').toStdString();
}

// No widget folders are passed, since only file names are compared here. Any entry names a file
// and its sorted places, and main.cpp is exempt.
TEST(IncludeLayers, NoSourceFileNameStandsTwiceInTheTree)
{
    const LayerCheck check(QStringLiteral(SOURCE_ROOT), AllowedEdges());
    const QStringList repeated = check.RepeatedFileNames();
    EXPECT_TRUE(repeated.isEmpty()) << repeated.join(u'\n').toStdString();
}

// A tree with one header in each folder the cases include.
class LayerFixture : public ::testing::Test {
protected:
    // Every header a case includes must exist under the root. TargetFile treats an include as an
    // edge only when it finds the file, from the root or beside the including file. An include of
    // a missing file is weighed only against the widget headers.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // The qt/ folder stands for the Qt include root, and Check passes only its QtWidgets and
        // QtGui as widget folders. Its files have no source suffix, so CheckTree neither reads
        // them nor reports qt as a folder without a row.
        for (const char* header : {"platform/system/Z.h", "platform/adodb/testing/Fake.h", "platform/ui/widgets/W.h",
                                   "platform/ui/testing/Scripted.h", "framework/Y.h", "framework/values/V.h",
                                   "framework/controls/Box.h", "framework/richtext/Rtf.h", "framework/state/Kind.h",
                                   "framework/combos/Combo.h", "framework/errors/Trap.h", "framework/editors/Editor.h",
                                   "framework/trees/Tree.h",
                                   "engine/E.h", "engine/text/Utf8.h", "engine/run/Wait.h", "engine/runlog/Log.h",
                                   "engine/reader/Reader.h", "engine/import/Import.h", "engine/export/Writer.h",
                                   "engine/drivers/Driver.h", "engine/dialogs/Local.h", "shell/Menu.h", "definitions/D.h",
                                   "elements/El.h", "qt/QtWidgets/QWidget", "qt/QtGui/QColor", "qt/QtCore/QString"})
            Write(QLatin1String(header), "#pragma once\n");
        // The record-set layer's rooms, its root and the repair tool above it.
        for (const char* header :
             {"platform/adodb/Root.h", "platform/adodb/types/Enums.h", "platform/adodb/values/Range.h",
              "platform/adodb/provider/Session.h", "platform/adodb/rows/RowSet.h", "platform/adodb/writers/Batch.h",
              "platform/adodb/recordset/Connection.h", "platform/adodb/foxpro/Fox.h", "platform/adodb/odbc/Odbc.h",
              "platform/repair/Repair.h"})
            Write(QLatin1String(header), "#pragma once\n");
    }
    // The constructor keeps only the root path and the rows, and the tree is read when a check
    // runs. Files written before the check runs are seen whether they come before or after this
    // call.
    LayerCheck Check() const { return LayerCheck(root.path(), AllowedEdges(), WidgetHeaderFolders(root.filePath("qt"))); }
    // Parent folders are made first, since opening the file does not create them. A failed ASSERT
    // here returns only from this helper, not from the test.
    void Write(const QString& path, const QByteArray& text)
    {
        ASSERT_TRUE(QDir(root.path()).mkpath(QFileInfo(path).path()));
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Removed with the fixture, so every test starts from SetUp's tree alone.
    QTemporaryDir root;
};

// Each case is judged by CheckFile on text given directly, so the file itself need not exist; only
// its path decides the room, the longest row it lies in.
TEST_F(LayerFixture, IncludesAreJudgedByTheFolderTheyReach)
{
    // One case: the including file's path, its text and the expected lines, in include order.
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        // Lines as Shown prints them; empty when every include is allowed.
        QStringList expected;
    };
    // Traced examples. "../../engine/E.h" is skipped from the root because it starts with "../",
    // then resolves beside platform/adodb/P.cpp to engine/E.h, and the message keeps the text as
    // written. In engine/dialogs, "Local.h" is its own room, and the missing "ui_frmRun.h" is no
    // edge. In engine/reader, including engine/E.h is refused: rooms do not nest, so lying under
    // engine grants nothing. platform/ui/U.cpp has no platform/ui row, so it stands in platform.
    // <QtWidgets/QWidget> is found through "/../" beside the module folder and <QWidget> inside
    // it. <QString> is found in neither.
    const std::vector<Case> cases = {
        {"downwardIsAllowed",
         "engine/Run.cpp",
         "#include \"engine/E.h\"\n#include \"framework/values/V.h\"\n#include \"platform/system/Z.h\"\n",
         {}},
        {"upwardIsRefused",
         "engine/Run.cpp",
         "#include \"framework/values/V.h\"\n#include \"shell/Menu.h\"\n",
         {"engine/Run.cpp:2: shell/Menu.h (engine may not include shell)"}},
        {"angleBracketsCountToo",
         "framework/F.cpp",
         "  #  include <engine/E.h>\n",
         {"framework/F.cpp:1: engine/E.h (framework may not include engine)"}},
        {"relativePathIsResolved",
         "platform/adodb/P.cpp",
         "#include \"../../engine/E.h\"\n",
         {"platform/adodb/P.cpp:1: ../../engine/E.h (platform/adodb may not include engine)"}},
        {"besideTheFileIsItsOwnFolder", "engine/dialogs/D.cpp", "#include \"Local.h\"\n#include \"ui_frmRun.h\"\n", {}},
        {"commentsAreNotIncludes",
         "platform/A.h",
         "// #include \"engine/E.h\"\n/* one\n#include \"shell/Menu.h\"\n*/ const char* t = \"//\";\n",
         {}},
        {"codeAfterAStringWithSlashesIsRead",
         "platform/A.h",
         "const char* t = \"//\";\n#include \"engine/E.h\"\n",
         {"platform/A.h:2: engine/E.h (platform may not include engine)"}},
        {"headersOutsideTheTreeAreNoEdge", "platform/A.cpp", "#include <QString>\n#include \"sqlite3.h\"\n", {}},
        {"elementsReadTheDefinitionsNotTheOtherWay",
         "definitions/D.cpp",
         "#include \"elements/El.h\"\n",
         {"definitions/D.cpp:1: elements/El.h (definitions may not include elements)"}},
        {"elementsToDefinitions", "elements/E.cpp", "#include \"definitions/D.h\"\n", {}},
        {"peerEditorsStayApart",
         "staging/S.cpp",
         "#include \"engine/E.h\"\n",
         {"staging/S.cpp:1: engine/E.h (staging may not include engine)"}},
        {"testsMayIncludeAnything", "tests/shell/T.cpp", "#include \"shell/Menu.h\"\n#include \"engine/E.h\"\n", {}},
        {"aFolderWithoutARow",
         "tools/T.cpp",
         "#include \"platform/system/Z.h\"\n",
         {"tools/T.cpp:0:  (the folder tools has no row in the layer table)"}},
        {"engineCoreBelowItsDialogs",
         "engine/runlog/R.cpp",
         "#include \"engine/run/Wait.h\"\n#include \"engine/dialogs/Local.h\"\n",
         {"engine/runlog/R.cpp:2: engine/dialogs/Local.h (engine/runlog may not include engine/dialogs)"}},
        {"dialogsStandOnTheEngineCore",
         "engine/dialogs/D.cpp",
         "#include \"engine/drivers/Driver.h\"\n#include \"engine/reader/Reader.h\"\n",
         {}},
        {"aStageUsesTheRoomsBelowIt",
         "engine/import/I.cpp",
         "#include \"engine/reader/Reader.h\"\n#include \"engine/runlog/Log.h\"\n#include \"engine/run/Wait.h\"\n",
         {}},
        {"theDriversUseEveryStage",
         "engine/drivers/D.cpp",
         "#include \"engine/import/Import.h\"\n#include \"engine/export/Writer.h\"\n",
         {}},
        {"noStageReachesUp",
         "engine/reader/R.cpp",
         "#include \"engine/import/Import.h\"\n#include \"engine/drivers/Driver.h\"\n#include \"engine/run/Wait.h\"\n",
         {"engine/reader/R.cpp:1: engine/import/Import.h (engine/reader may not include engine/import)",
          "engine/reader/R.cpp:2: engine/drivers/Driver.h (engine/reader may not include engine/drivers)"}},
        {"theRunStandsBelowItsLog",
         "engine/run/W.cpp",
         "#include \"engine/runlog/Log.h\"\n",
         {"engine/run/W.cpp:1: engine/runlog/Log.h (engine/run may not include engine/runlog)"}},
        {"theReaderAndTheRunLogKeepApart",
         "engine/reader/R.cpp",
         "#include \"engine/runlog/Log.h\"\n#include \"engine/run/Wait.h\"\n",
         {"engine/reader/R.cpp:1: engine/runlog/Log.h (engine/reader may not include engine/runlog)"}},
        {"theRunLogReadsNoFile",
         "engine/runlog/L.cpp",
         "#include \"engine/reader/Reader.h\"\n",
         {"engine/runlog/L.cpp:1: engine/reader/Reader.h (engine/runlog may not include engine/reader)"}},
        {"theExportReadsNoFile",
         "engine/export/X.cpp",
         "#include \"engine/reader/Reader.h\"\n#include \"engine/text/Utf8.h\"\n#include \"engine/runlog/Log.h\"\n",
         {"engine/export/X.cpp:1: engine/reader/Reader.h (engine/export may not include engine/reader)"}},
        {"theReaderAndTheWriterShareTheTextEncodings", "engine/reader/R.cpp", "#include \"engine/text/Utf8.h\"\n", {}},
        {"theTextEncodingsStandOnNoStage",
         "engine/text/T.cpp",
         "#include \"engine/run/Wait.h\"\n#include \"engine/reader/Reader.h\"\n",
         {"engine/text/T.cpp:1: engine/run/Wait.h (engine/text may not include engine/run)",
          "engine/text/T.cpp:2: engine/reader/Reader.h (engine/text may not include engine/reader)"}},
        {"theImportAndTheExportKeepApart",
         "engine/export/X.cpp",
         "#include \"engine/import/Import.h\"\n",
         {"engine/export/X.cpp:1: engine/import/Import.h (engine/export may not include engine/import)"}},
        {"theEnginesRootHoldsNoCodeTheRoomsUse",
         "engine/reader/R.cpp",
         "#include \"engine/E.h\"\n",
         {"engine/reader/R.cpp:1: engine/E.h (engine/reader may not include engine)"}},
        {"valueHelpersBelowTheWidgetFramework",
         "framework/values/V.cpp",
         "#include \"framework/values/V.h\"\n#include \"framework/Y.h\"\n",
         {"framework/values/V.cpp:2: framework/Y.h (framework/values may not include framework)"}},
        {"widgetFrameworkOnTheValueHelpers", "framework/F.cpp", "#include \"framework/values/V.h\"\n", {}},
        {"valueHelpersBelowEveryRoomOfTheFramework",
         "framework/values/V.cpp",
         "#include \"framework/controls/Box.h\"\n#include \"framework/errors/Trap.h\"\n",
         {"framework/values/V.cpp:1: framework/controls/Box.h (framework/values may not include framework/controls)",
          "framework/values/V.cpp:2: framework/errors/Trap.h (framework/values may not include framework/errors)"}},
        {"theControlsStandOnTheValueHelpersAlone",
         "framework/controls/C.cpp",
         "#include \"framework/values/V.h\"\n#include \"framework/richtext/Rtf.h\"\n#include \"framework/state/Kind.h\"\n",
         {"framework/controls/C.cpp:2: framework/richtext/Rtf.h (framework/controls may not include framework/richtext)",
          "framework/controls/C.cpp:3: framework/state/Kind.h (framework/controls may not include framework/state)"}},
        {"theRichTextBelowTheControlState",
         "framework/richtext/R.cpp",
         "#include \"framework/state/Kind.h\"\n",
         {"framework/richtext/R.cpp:1: framework/state/Kind.h (framework/richtext may not include framework/state)"}},
        {"theControlStateKnowsTheControls",
         "framework/state/S.cpp",
         "#include \"framework/controls/Box.h\"\n#include \"framework/richtext/Rtf.h\"\n",
         {}},
        {"theControlStateKnowsNoEditor",
         "framework/state/S.cpp",
         "#include \"framework/editors/Editor.h\"\n#include \"framework/trees/Tree.h\"\n",
         {"framework/state/S.cpp:1: framework/editors/Editor.h (framework/state may not include framework/editors)",
          "framework/state/S.cpp:2: framework/trees/Tree.h (framework/state may not include framework/trees)"}},
        {"theEditorsStandOnTheControlState",
         "framework/editors/E.cpp",
         "#include \"framework/state/Kind.h\"\n#include \"framework/controls/Box.h\"\n",
         {}},
        {"theEditorsBelowTheTreeEditors",
         "framework/editors/E.cpp",
         "#include \"framework/trees/Tree.h\"\n",
         {"framework/editors/E.cpp:1: framework/trees/Tree.h (framework/editors may not include framework/trees)"}},
        {"theTreeEditorsStandOnTheEditors",
         "framework/trees/T.cpp",
         "#include \"framework/editors/Editor.h\"\n#include \"framework/state/Kind.h\"\n",
         {}},
        {"theCombosAndTheErrorTrapStandApart",
         "framework/combos/C.cpp",
         "#include \"framework/errors/Trap.h\"\n#include \"framework/editors/Editor.h\"\n",
         {"framework/combos/C.cpp:1: framework/errors/Trap.h (framework/combos may not include framework/errors)",
          "framework/combos/C.cpp:2: framework/editors/Editor.h (framework/combos may not include framework/editors)"}},
        {"theEditorsUseNeitherTheCombosNorTheErrorTrap",
         "framework/editors/E.cpp",
         "#include \"framework/combos/Combo.h\"\n#include \"framework/errors/Trap.h\"\n",
         {"framework/editors/E.cpp:1: framework/combos/Combo.h (framework/editors may not include framework/combos)",
          "framework/editors/E.cpp:2: framework/errors/Trap.h (framework/editors may not include framework/errors)"}},
        {"theFrameworksRootHoldsNoCodeTheRoomsUse",
         "framework/state/S.cpp",
         "#include \"framework/Y.h\"\n",
         {"framework/state/S.cpp:1: framework/Y.h (framework/state may not include framework)"}},
        {"theEditorFoldersUseEveryRoomOfTheFramework",
         "staging/S.cpp",
         "#include \"framework/trees/Tree.h\"\n#include \"framework/combos/Combo.h\"\n#include \"framework/errors/Trap.h\"\n",
         {}},
        {"engineCoreUsesNoRoomOfTheFramework",
         "engine/E.cpp",
         "#include \"framework/errors/Trap.h\"\n",
         {"engine/E.cpp:1: framework/errors/Trap.h (engine may not include framework/errors)"}},
        {"engineCoreOnTheValueHelpersAlone",
         "engine/E.cpp",
         "#include \"framework/values/V.h\"\n#include \"framework/Y.h\"\n",
         {"engine/E.cpp:2: framework/Y.h (engine may not include framework)"}},
        {"fakesOnlyForTests",
         "platform/adodb/recordset/Recordset.cpp",
         "#include \"platform/adodb/testing/Fake.h\"\n",
         {"platform/adodb/recordset/Recordset.cpp:1: platform/adodb/testing/Fake.h (platform/adodb/recordset may not "
          "include platform/adodb/testing)"}},
        {"theRecordSetLayersWordsStandOnNoValue",
         "platform/adodb/types/AdoErrors.cpp",
         "#include \"platform/adodb/values/Range.h\"\n#include \"platform/system/Z.h\"\n",
         {"platform/adodb/types/AdoErrors.cpp:1: platform/adodb/values/Range.h (platform/adodb/types may not include "
          "platform/adodb/values)"}},
        {"valuesKnowNoProvider",
         "platform/adodb/values/Range.cpp",
         "#include \"platform/adodb/types/Enums.h\"\n#include \"platform/adodb/provider/Session.h\"\n",
         {"platform/adodb/values/Range.cpp:2: platform/adodb/provider/Session.h (platform/adodb/values may not include "
          "platform/adodb/provider)"}},
        {"aTransactionKnowsTheSessionNotTheConnection",
         "platform/adodb/provider/Transaction.cpp",
         "#include \"platform/adodb/values/Range.h\"\n#include \"platform/adodb/recordset/Connection.h\"\n"
         "#include \"platform/adodb/rows/RowSet.h\"\n",
         {"platform/adodb/provider/Transaction.cpp:2: platform/adodb/recordset/Connection.h (platform/adodb/provider "
          "may not include platform/adodb/recordset)",
          "platform/adodb/provider/Transaction.cpp:3: platform/adodb/rows/RowSet.h (platform/adodb/provider may not "
          "include platform/adodb/rows)"}},
        {"rowsAreWrittenFromAbove",
         "platform/adodb/rows/RowSet.cpp",
         "#include \"platform/adodb/provider/Session.h\"\n#include \"platform/adodb/writers/Batch.h\"\n",
         {"platform/adodb/rows/RowSet.cpp:2: platform/adodb/writers/Batch.h (platform/adodb/rows may not include "
          "platform/adodb/writers)"}},
        {"writersServeTheRecordSet",
         "platform/adodb/writers/Batch.cpp",
         "#include \"platform/adodb/rows/RowSet.h\"\n#include \"platform/adodb/recordset/Connection.h\"\n",
         {"platform/adodb/writers/Batch.cpp:2: platform/adodb/recordset/Connection.h (platform/adodb/writers may not "
          "include platform/adodb/recordset)"}},
        {"theRecordSetFindsItsEngineByName",
         "platform/adodb/recordset/Connection.cpp",
         "#include \"platform/adodb/writers/Batch.h\"\n#include \"platform/adodb/foxpro/Fox.h\"\n",
         {"platform/adodb/recordset/Connection.cpp:2: platform/adodb/foxpro/Fox.h (platform/adodb/recordset may not "
          "include platform/adodb/foxpro)"}},
        {"theEnginesStandOnTheRowsAndKeepApart",
         "platform/adodb/foxpro/Fox.cpp",
         "#include \"platform/adodb/rows/RowSet.h\"\n#include \"platform/adodb/odbc/Odbc.h\"\n"
         "#include \"platform/adodb/recordset/Connection.h\"\n",
         {"platform/adodb/foxpro/Fox.cpp:2: platform/adodb/odbc/Odbc.h (platform/adodb/foxpro may not include "
          "platform/adodb/odbc)",
          "platform/adodb/foxpro/Fox.cpp:3: platform/adodb/recordset/Connection.h (platform/adodb/foxpro may not "
          "include platform/adodb/recordset)"}},
        {"theRecordSetLayersRootHoldsNoCodeTheRoomsUse",
         "platform/adodb/rows/RowSet.cpp",
         "#include \"platform/adodb/Root.h\"\n",
         {"platform/adodb/rows/RowSet.cpp:1: platform/adodb/Root.h (platform/adodb/rows may not include "
          "platform/adodb)"}},
        {"theRestOfThePlatformBelowTheRecordSetLayer",
         "platform/system/S.cpp",
         "#include \"platform/adodb/types/Enums.h\"\n#include \"platform/repair/Repair.h\"\n",
         {"platform/system/S.cpp:1: platform/adodb/types/Enums.h (platform may not include platform/adodb/types)",
          "platform/system/S.cpp:2: platform/repair/Repair.h (platform may not include platform/repair)"}},
        {"theRepairToolAndTheLayersAboveUseEveryRoom",
         "platform/repair/R.cpp",
         "#include \"platform/adodb/recordset/Connection.h\"\n#include \"platform/adodb/foxpro/Fox.h\"\n",
         {}},
        {"theDataAccessLayerUsesTheRecordSetAndItsEngines",
         "dataaccess/D.cpp",
         "#include \"platform/adodb/recordset/Connection.h\"\n#include \"platform/adodb/odbc/Odbc.h\"\n"
         "#include \"platform/repair/Repair.h\"\n",
         {}},
        {"testsUseTheFakes", "tests/platform/T.cpp", "#include \"platform/adodb/testing/Fake.h\"\n", {}},
        {"benchesDoNotUseTheFakes",
         "bench/B.cpp",
         "#include \"platform/adodb/testing/Fake.h\"\n",
         {"bench/B.cpp:1: platform/adodb/testing/Fake.h (bench may not include platform/adodb/testing)"}},
        {"scriptedResponderOnlyForTestsAndFuzzTargets",
         "framework/F.cpp",
         "#include \"platform/ui/testing/Scripted.h\"\n",
         {"framework/F.cpp:1: platform/ui/testing/Scripted.h (framework may not include platform/ui/testing)"}},
        {"noScriptedResponderInTheUiWidgets",
         "platform/ui/widgets/W.cpp",
         "#include \"platform/ui/testing/Scripted.h\"\n",
         {"platform/ui/widgets/W.cpp:1: platform/ui/testing/Scripted.h (platform/ui/widgets may not include "
          "platform/ui/testing)"}},
        {"testsUseTheScriptedResponder", "tests/shell/T.cpp", "#include \"platform/ui/testing/Scripted.h\"\n", {}},
        {"fuzzTargetsUseTheScriptedResponder", "fuzz/F.cpp", "#include \"platform/ui/testing/Scripted.h\"\n", {}},
        {"benchesDoNotUseTheScriptedResponder",
         "bench/B.cpp",
         "#include \"platform/ui/testing/Scripted.h\"\n",
         {"bench/B.cpp:1: platform/ui/testing/Scripted.h (bench may not include platform/ui/testing)"}},
        {"noWidgetHeaderInTheEngineCore",
         "engine/text/Utf8Text.cpp",
         "#include <QString>\n#include <QtWidgets/QWidget>\n#include <QWidget>\n#include <QColor>\n",
         {"engine/text/Utf8Text.cpp:2: QtWidgets/QWidget (engine/text may not include a widget or GUI header)",
          "engine/text/Utf8Text.cpp:3: QWidget (engine/text may not include a widget or GUI header)",
          "engine/text/Utf8Text.cpp:4: QColor (engine/text may not include a widget or GUI header)"}},
        {"noWidgetHeaderInTheValueHelpers",
         "framework/values/V.cpp",
         "#include <QWidget>\n",
         {"framework/values/V.cpp:1: QWidget (framework/values may not include a widget or GUI header)"}},
        {"widgetsWhereTheyBelong",
         "platform/ui/widgets/W.cpp",
         "#include <QWidget>\n#include \"platform/system/Z.h\"\n",
         {}},
        {"theRestOfThePlatformBelowTheUiWidgets",
         "platform/ui/U.cpp",
         "#include \"platform/ui/widgets/W.h\"\n",
         {"platform/ui/U.cpp:1: platform/ui/widgets/W.h (platform may not include platform/ui/widgets)"}},
    };
    // One check for every case: CheckFile only looks up files, and the cases write none.
    const LayerCheck check = Check();
    for (const Case& c : cases) {
        // Names the case in any failure, since the loop has no other label.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(check.CheckFile(QLatin1String(c.file), c.text)), c.expected);
    }
}

TEST_F(LayerFixture, TheTreeIsReadFileByFileAndAFolderWithoutARowIsNamedOnce)
{
    Write(QStringLiteral("framework/Bad.cpp"), "#include \"framework/Y.h\"\n\n#include \"engine/E.h\"\n");
    // An empty file still counts as a source, so tools takes part.
    Write(QStringLiteral("tools/one.cpp"), "");
    Write(QStringLiteral("tools/two.h"), "");
    Write(QStringLiteral("docs/notes.cpp"), "#include \"shell/Menu.h\"\n");  // not program code
    Write(QStringLiteral("build/x_autogen/moc.cpp"), "#include \"shell/Menu.h\"\n");
    const LayerCheck check = Check();
    EXPECT_EQ(Shown(check.CheckTree()),
              (QStringList{"tools:0:  (the folder tools has no row in the layer table)",
                           "framework/Bad.cpp:3: engine/E.h (framework may not include engine)"}));
}

// Only framework/Menu.h and the fixture's shell/Menu.h are reported, sorted and joined by ", ".
// main.cpp in app and data is exempt, docs is not read, and every other fixture name stands once.
TEST_F(LayerFixture, AFileNameInTwoFoldersIsNamedWithBothPlaces)
{
    Write(QStringLiteral("framework/Menu.h"), "#pragma once\n");
    Write(QStringLiteral("app/main.cpp"), "");
    Write(QStringLiteral("data/main.cpp"), "");
    Write(QStringLiteral("docs/Menu.h"), "");  // not program code
    const LayerCheck check = Check();
    EXPECT_EQ(check.RepeatedFileNames(), QStringList{"Menu.h: framework/Menu.h, shell/Menu.h"});
}

}  // namespace
}  // namespace layers
