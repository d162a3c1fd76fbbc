// A program of the engine alone loads no widget or GUI library: the engine reaches the user
// through the UI service's interface only.
#include "tests/layers/LoadedLibraries.h"

#include <gtest/gtest.h>

namespace layers {
namespace {

TEST(EngineLibraries, AnEngineOnlyProgramLoadsNoWidgetOrGuiLibrary)
{
    for (const char* program : {IMPORT_CRASH_CHILD, STATUS_WRITER_CHILD}) {
        SCOPED_TRACE(program);
        const QStringList loaded = LoadedLibrariesOf(QString::fromUtf8(program));
        // The reading itself: the engine's own libraries and Qt Core are there.
        EXPECT_TRUE(loaded.contains(QStringLiteral("libtw_ui.so"))) << loaded.join(u' ').toStdString();
        EXPECT_TRUE(loaded.contains(QStringLiteral("libQt6Core.so.6"))) << loaded.join(u' ').toStdString();
        for (const QString& library : loaded) {
            EXPECT_FALSE(library.startsWith(QLatin1String("libQt6Widgets")) || library.startsWith(QLatin1String("libQt6Gui")))
                << library.toStdString() << " is loaded by " << program;
        }
    }
}

TEST(EngineLibraries, TheProgramWithWindowsLoadsTheWidgets)
{
    const QStringList loaded = LoadedLibrariesOf(QStringLiteral(TARNWELL_PROGRAM));
    EXPECT_TRUE(loaded.contains(QStringLiteral("libQt6Widgets.so.6")));
    EXPECT_TRUE(loaded.contains(QStringLiteral("libtw_ui_widgets.so")));
}

TEST(EngineLibraries, TheProgramLoadsNoLibraryOfTheTests)
{
    const QStringList loaded = LoadedLibrariesOf(QStringLiteral(TARNWELL_PROGRAM));
    for (const char* testing : {"libtw_ui_testing.so", "libtw_adodb_testing.so"})
        EXPECT_FALSE(loaded.contains(QLatin1String(testing))) << testing << " is loaded by the program";
}

}  // namespace
}  // namespace layers
