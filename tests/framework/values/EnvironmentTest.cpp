/*
 * Tests CEnvironment's paths built from a program folder, its check that both databases exist, and
 * its static SetTrailingSlash. Each case table runs under SCOPED_TRACE so a failure names its
 * case. Most paths are expected as AppPath plus a fixed suffix, so one expected AppPath per case
 * covers them. The second test also shows the validity answer is fixed when the environment is
 * made.
 */
#include "tests/support/program/ProgramFolder.h"

#include "framework/values/CEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Only AppPath and the tarn.dbc path are spelled out per case; the other paths are derived from
// appPath in the loop.
struct PathCase {
    const char* name;
    QString programFolder;
    QString appPath;
    QString tarnDbc;
};

TEST(FrameworkEnvironment, PathsFollowTheProgramFolderAndKeepTheirCase)
{
    // For example, "/opt/tw/" gives AppPath "/opt/tw", so SLinkDBC is
    // "/opt/tw/data/slink/slink.dbc". The root "/" gives an empty AppPath, so every path still
    // starts with "/".
    const PathCase cases[] = {
        {"mixed case is kept", QStringLiteral("/opt/Tarn Well/Bin"), QStringLiteral("/opt/Tarn Well/Bin"),
         QStringLiteral("/opt/Tarn Well/Bin/data/tarn/tarn.dbc")},
        {"trailing slash removed", QStringLiteral("/opt/tw/"), QStringLiteral("/opt/tw"),
         QStringLiteral("/opt/tw/data/tarn/tarn.dbc")},
        {"file system root", QStringLiteral("/"), QString(), QStringLiteral("/data/tarn/tarn.dbc")},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CEnvironment environment(c.programFolder);
        EXPECT_EQ(environment.AppPath(), c.appPath);
        EXPECT_EQ(environment.TarnDBC(), c.tarnDbc);
        EXPECT_EQ(environment.SLinkDBC(), c.appPath + QStringLiteral("/data/slink/slink.dbc"));
        EXPECT_EQ(environment.TarnFolder(), c.appPath + QStringLiteral("/data/tarn"));
        EXPECT_EQ(environment.FilesToImportFolder(), c.appPath + QStringLiteral("/importfiles"));
        EXPECT_EQ(environment.FilesToExportFolder(), c.appPath + QStringLiteral("/exportfiles"));
        // Not the file the error trap writes.
        EXPECT_EQ(environment.ErrorLogFile(), c.appPath + QStringLiteral("/logs/errlog.log"));
        EXPECT_EQ(environment.VersionId(), QStringLiteral("2011-03-03-1"));
    }
}

TEST(FrameworkEnvironment, BothDatabasesMustExistWhenItIsMade)
{
    const struct {
        bool link;
        bool staging;
        bool valid;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "link " << c.link << " staging " << c.staging);
        const testsupport::ProgramFolder folder(c.link, c.staging);
        EXPECT_EQ(CEnvironment(folder.path()).IsValidAppLocation(), c.valid);
    }

    // The folder is made with one database missing; creating tarn.dbc after the environment exists
    // must not change IsValidAppLocation.
    const testsupport::ProgramFolder folder(true, false);
    const CEnvironment environment(folder.path());
    folder.touch(QStringLiteral("data/tarn/tarn.dbc"));
    EXPECT_FALSE(environment.IsValidAppLocation()) << "checked once, at creation";
}

TEST(FrameworkEnvironment, SetTrailingSlash)
{
    // Blanks around the path are trimmed first, and adding or removing the slash is idempotent.
    EXPECT_EQ(CEnvironment::SetTrailingSlash(QStringLiteral(" /a/b "), true), QStringLiteral("/a/b/"));
    EXPECT_EQ(CEnvironment::SetTrailingSlash(QStringLiteral("/a/b/"), true), QStringLiteral("/a/b/"));
    EXPECT_EQ(CEnvironment::SetTrailingSlash(QStringLiteral("/a/b/"), false), QStringLiteral("/a/b"));
    EXPECT_EQ(CEnvironment::SetTrailingSlash(QStringLiteral("/a/b"), false), QStringLiteral("/a/b"));
}

}  // namespace
