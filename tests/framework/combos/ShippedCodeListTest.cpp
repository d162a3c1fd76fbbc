// The code combo handler over the code list as editors read it: the shipped link database,
// through the data-access library's FoxPro engine, with its blank-padded fixed-width columns.
#include "framework/combos/CComboArrayHandler.h"

#include "data/DataLayout.h"
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "platform/component/ClassRegistry.h"
#include "tests/framework/FabricatedSet.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace framework {
namespace {

using testing::Lines;
using testing::TrapRecorder;

class ShippedCodeListTest : public ::testing::Test {
protected:
    // Builds the data layout once per suite in a temporary directory and registers the data-access
    // classes. It then reads the code list with the handler's own CodeListSql through the FoxPro
    // engine. Every test shares the resulting recordset.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        const datalayout::DataLayout layout(s_dir->path(), QStringLiteral(DATA_SCRIPT_DIR));
        layout.Run();
        // Registration comes before createObjectAs, which looks the class up by its registered
        // name.
        RegisterIDwexADO();
        const auto engine =
            com::ClassRegistry::instance().createObjectAs<dwexado::IcDataAccess>(QStringLiteral("IDwexADO.clsVfpAdo"));
        s_codes = engine->CustomSqlRs(layout.DatabasePath(QStringLiteral("slink")), QString(),
                                      CComboArrayHandler::CodeListSql());
    }
    static void TearDownTestSuite()
    {
        // The recordset is released while the directory holding its database still exists.
        s_codes.reset();
        s_dir.reset();
    }

    void Fill(const QString& codeType)
    {
        handler.SetMyComboBox(&cbo);
        handler.SetMyCodeTypeName(codeType);
        handler.PutMyCodesIn(*s_codes, false, "");
    }

    static std::unique_ptr<QTemporaryDir> s_dir;
    static adodb::RecordsetPtr s_codes;
    TrapRecorder trap;
    QComboBox cbo;
    CComboArrayHandler handler;
};

std::unique_ptr<QTemporaryDir> ShippedCodeListTest::s_dir;
adodb::RecordsetPtr ShippedCodeListTest::s_codes;

TEST_F(ShippedCodeListTest, EditorsDefaultsAreFoundByWordOrDescription)
{
    // Each editor default is looked up in a fresh handler. The selected id must be the expected
    // one padded to seventeen, as the fixed-width column returns it.
    const struct {
        const char* codeType;
        bool byDescription;
        const char* text;
        const char* codeId;
    } cases[] = {
        {"USAGE", true, "Required", "4049000000050001"},
        {"USAGE", true, "Not Used", "4049000000050003"},
        {"USAGE", false, "reqno", "4049114958627289"},
        {"DATAFORM", false, "NCASE", "4049161008182533"},
        {"SDATAFORM", false, "THESAME", "9049161008182533"},
        {"SDATAFORM", false, "NCASE", "4049000000080001"},
        {"VALOPERATOR", false, "<>", nullptr},
    };
    for (const auto& c : cases) {
        CComboArrayHandler fresh;
        QComboBox box;
        fresh.SetMyComboBox(&box);
        fresh.SetMyCodeTypeName(c.codeType);
        fresh.PutMyCodesIn(*s_codes);
        if (c.byDescription)
            fresh.FindSelectedCodeDescIndex(c.text);
        else
            fresh.FindSelectedCodeNameIndex(c.text);
        if (c.codeId) {
            EXPECT_EQ(fresh.GetSelectedCodeId(), QString::fromLatin1(c.codeId).leftJustified(17)) << c.text;
        } else {
            EXPECT_GT(box.currentIndex(), 0) << c.text;
            EXPECT_EQ(fresh.GetSelectedCodeName(fresh.GetSelectedCodeId()), c.text);
        }
    }
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(ShippedCodeListTest, UsageListIsSortedByDescription)
{
    Fill("USAGE");
    EXPECT_EQ(Lines(cbo), (QStringList{"", "Not Used", "Optional", "Required"}));
    // The shared set must come back unfiltered, or the next test's fill would see only USAGE rows.
    EXPECT_EQ(s_codes->Filter(), sys::Variant(0));
    EXPECT_TRUE(trap.failures().empty());
}

}  // namespace
}  // namespace framework
