#include "shell/ProgramStart.h"
#include "shell/frmMDIMain.h"

#include "app/QuitAtFirstPaint.h"
#include "app/RegisterEditors.h"

#include "dataaccess/RegisterIDwexADO.h"
#include "libraries/DwexSpell/RegisterDwexSpell.h"
#include "libraries/Quarrow/RegisterQuarrow.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"
#include "platform/repair/RegisterDwexRepair.h"
#include "platform/ui/widgets/QtUiService.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // SQLite's settings hold only when they come before anything that could start it.
    if (!adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    QApplication app(argc, argv);
    // Message boxes, dialogs and the wait cursor of the program's windows.
    ui::QtUiService realUi;
    const ui::InstalledUiService useRealUi(realUi);
    // The component libraries the program creates by class name.
    RegisterIDwexADO();
    RegisterQuarrow();
    RegisterDwexSpell();
    RegisterDwexRepair();
    // The editor forms the main window opens by name.
    RegisterEditors();
    if (!mdlMainFunc::Main(QCoreApplication::applicationDirPath()))
        return 1;
    QuitAtFirstPaint quitAtFirstPaint;
    if (QuitAtFirstPaint::Asked())
        mdlMainFunc::MDIMain()->installEventFilter(&quitAtFirstPaint);
    return app.exec();
}
