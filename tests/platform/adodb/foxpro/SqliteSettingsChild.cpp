// A program that starts in one of three ways, for the test of SQLite's settings:
//   sqlite_settings_child <settings-first|sqlite-first|no-settings> <new database file>
// settings-first applies the settings as every program does; sqlite-first starts SQLite before
// them, as a library used first would; no-settings never applies them. Then it creates and opens
// a FoxPro database and says "opened", or says the error it raised.
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/adodb/foxpro/FoxProSession.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"
#include "platform/component/ComError.h"

#include <cstdio>
#include <sqlite3.h>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: sqlite_settings_child <settings-first|sqlite-first|no-settings> <database file>\n");
        return 2;
    }
    const std::string_view start(argv[1]);
    if (start == "sqlite-first")
        sqlite3_initialize();
    // The program's answer to a refusal is kept: it says what a database opened then does.
    const bool configured = start == "no-settings" || adodb::foxpro::ConfigureSqliteAtStart("sqlite_settings_child");
    try {
        const QString file = QString::fromLocal8Bit(argv[2]);
        adodb::FoxProDatabase::CreateContainer(file);
        const adodb::foxpro::FoxProSession session(file, 1);
        std::printf("opened\n");
    } catch (const com::ComError& error) {
        std::printf("raised %d: %s\n", error.number(), qUtf8Printable(error.description()));
    }
    return configured ? 0 : 1;
}
