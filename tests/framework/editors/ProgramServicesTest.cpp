/*
 * Tests three groups of program services: data locations built from the shared environment's root
 * folder, keys made through the shared key maker, and the menu flags that basMenu modes set, along
 * with the hook that mirrors them. Each test installs the global it needs and resets it at the
 * end. The first check relies on that: it expects an empty location while no environment has been
 * made.
 */
#include "framework/values/CDwexKey.h"
#include "framework/values/CEnvironment.h"
#include "framework/values/Globals.h"
#include "framework/editors/basMenu.h"
#include "framework/values/mdlMainFunc.h"

#include "platform/system/LocalTime.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(FrameworkProgramServices, DataLocationsGiveTheDatabaseFileAndAnEmptyCatalog)
{
    EXPECT_TRUE(mdlMainFunc::GetDL(mdlMainFunc::DataLocation::LinkDatabase).isEmpty())
        << "before start-up made the environment";
    gobjEnvironment = std::make_shared<CEnvironment>(QStringLiteral("/opt/Tarn"));
    // Locations 0 and 1 give a .dbc file under data/ of the root. Location 2 and the out-of-range
    // -1 give an empty string. No location has a catalog from GetIC.
    const struct {
        int location;
        QString path;
    } cases[] = {
        {0, QStringLiteral("/opt/Tarn/data/slink/slink.dbc")},
        {1, QStringLiteral("/opt/Tarn/data/tarn/tarn.dbc")},
        {2, QString()},
        {-1, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const auto location = static_cast<mdlMainFunc::DataLocation>(c.location);
        EXPECT_EQ(mdlMainFunc::GetDL(location), c.path);
        EXPECT_TRUE(mdlMainFunc::GetIC(location).isEmpty());
    }
    gobjEnvironment.reset();
}

TEST(FrameworkProgramServices, KeyWrappersUseTheGlobalKeyMaker)
{
    // The clock is pinned so the key's time part is fixed: 09:30:00.005 becomes the nine digits
    // 093000005 after the date part, inside a 16-character key. The sequential ID is 36 characters
    // long.
    const sys::ScopedClock clock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 30, 0, 5)); });
    gobjKey = std::make_shared<CDwexKey>();
    const QString key = mdlMainFunc::NewUniqueKey();
    EXPECT_EQ(key.size(), 16);
    EXPECT_TRUE(key.startsWith(CDwexKey::DatePart(QDate(2026, 12, 14)) + QStringLiteral("093000005")));
    EXPECT_EQ(mdlMainFunc::NewSequentialID().size(), 36);
    gobjKey.reset();
}

// Snapshot of the eight menu globals, compared as a whole so that one table row states a mode's
// complete result.
struct Flags {
    bool newOn, editOn, saveOn, cancelOn, deleteOn, browse, editing, selected;
    bool operator==(const Flags&) const = default;
};

Flags currentFlags()
{
    return {gblnMenuNew,    gblnMenuEdit,  gblnMenuSave, gblnMenuCancel, gblnMenuDelete,
            gblnBrowseMode, gblnEditMode, gblnRecordSelected};
}

TEST(FrameworkMenuFlags, ModesSetTheFlagsAndTheConnectedMirrorShowsThem)
{
    std::vector<Flags> mirrored;
    // Held in an optional so the hook can be destroyed mid-test. Until then each SetMenuMode and
    // DisableMenuItems call runs the lambda once, after the flags are written.
    std::optional<framework::ScopedProgramHook<basMenu::MenuStateHook>> mirror{
        std::in_place, [&mirrored] { mirrored.push_back(currentFlags()); }};
    // Browse mode turns on New and browse always, and Edit, Delete and the selected flag only with
    // a non-zero count. Mode 2 turns on only Save, Cancel and editing. Mode 3 clears all eight.
    const struct {
        std::int32_t mode;
        std::int16_t count;
        Flags flags;
    } cases[] = {
        {1, 0, {true, false, false, false, false, true, false, false}},
        {1, 3, {true, true, false, false, true, true, false, true}},
        {2, 3, {false, false, true, true, false, false, true, false}},
        {3, 3, {false, false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " count " << c.count);
        basMenu::SetMenuMode(static_cast<basMenu::MenuMode>(c.mode), c.count);
        EXPECT_TRUE(currentFlags() == c.flags);
        ASSERT_FALSE(mirrored.empty());
        EXPECT_TRUE(mirrored.back() == c.flags) << "mirrored after the flags are set";
    }
    EXPECT_EQ(mirrored.size(), std::size(cases));

    basMenu::SetMenuMode(basMenu::MenuMode::BrowseMode, 2);
    basMenu::DisableMenuItems();
    EXPECT_FALSE(gblnMenuNew || gblnMenuEdit || gblnMenuSave || gblnMenuCancel || gblnMenuDelete || gblnBrowseMode
                 || gblnEditMode);
    EXPECT_TRUE(gblnRecordSelected) << "only a mode sets the selected-record flag";
    EXPECT_EQ(mirrored.size(), std::size(cases) + 2);

    // Without a main window only the flags change.
    mirror.reset();
    basMenu::SetMenuMode(basMenu::MenuMode::EditingMode, 0);
    EXPECT_TRUE(gblnMenuSave);
    EXPECT_EQ(mirrored.size(), std::size(cases) + 2);
    basMenu::DisableMenuItems();
}

}  // namespace
