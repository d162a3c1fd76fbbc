// One main for every test program: a QApplication exists for the whole run, so widgets,
// dialogs and the offscreen platform work in any test. Listing the tests (CTest's discovery)
// needs no application and no display. SQLite takes its settings before anything else runs, as
// in every program.
#include "platform/adodb/foxpro/SqliteConfiguration.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    if (!adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    std::unique_ptr<QApplication> app;
    if (!listing)
        app = std::make_unique<QApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
