// The shipped definition tables of the link database: every key and code id column holds a
// 17-digit key, and the columns whose width the program leaves open hold what is copied into
// them.
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/ScopedConnection.h"
#include "framework/values/Globals.h"
#include "platform/adodb/recordset/Catalog.h"
#include "tests/staging/StagingEditorFixture.h"

namespace {

using DataLocation = mdlMainFunc::DataLocation;

// Reads the link database that StagingEditorFixture sets up, through the global data-access
// object.
class DefinitionTablesTest : public stagingtest::StagingEditorFixture {
protected:
    // The defined size of every character column, as "table.column".
    QHash<QString, int> CharWidths() const
    {
        // The catalog argument is empty. The connection is closed explicitly before the widths are
        // returned.
        dwexado::ScopedConnection connection(*gobjDataAccess, mdlMainFunc::GetDL(DataLocation::LinkDatabase), {});
        const adodb::Catalog catalog(connection.get());
        QHash<QString, int> widths;
        // Only Char columns are kept, under lower-cased keys such as "dltable.dt_recid". A memo
        // column therefore has no entry at all, which the check on dllocation relies on.
        for (const char* table : {"dlinkfile", "dltable", "dlimport", "imprecsel", "dlelement", "imptable", "impfield"})
            for (const adodb::CatalogColumn& column : catalog.Columns(QLatin1String(table)))
                if (column.Type == adodb::DataTypeEnum::Char)
                    widths.insert(QLatin1String(table) + u'.' + column.Name.toLower(), column.DefinedSize);
        connection.Close();
        return widths;
    }
};

TEST_F(DefinitionTablesTest, KeyAndCodeIdColumnsHoldSeventeenDigits)
{
    const QHash<QString, int> widths = CharWidths();
    // A column that is missing or not Char reads as width 0 and fails the check.
    for (const char* column :
         {"dlinkfile.dl_fileid", "dlinkfile.dl_direct", "dlinkfile.dl_type", "dlinkfile.dl_delim",
          "dltable.dt_recid", "dltable.dt_fileid", "dlimport.dlimportid", "dlimport.dltableid", "dlimport.uidfield",
          "imprecsel.dlimportid", "imprecsel.imprecsid", "imprecsel.fieldid", "imprecsel.fldoperat",
          "dlelement.de_recid", "dlelement.de_fileid", "dlelement.de_soform", "dlelement.de_dtype",
          "dlelement.de_usage", "dlelement.de_vtype", "dlelement.de_format", "impfield.if_dtype"})
        EXPECT_EQ(widths.value(QLatin1String(column)), 17) << column;
}

TEST_F(DefinitionTablesTest, OpenWidthsHoldWhatIsCopiedIntoThem)
{
    const QHash<QString, int> widths = CharWidths();
    const auto atLeast = [&](const char* column, int width) {
        EXPECT_GE(widths.value(QLatin1String(column)), width) << column;
    };
    // The widths of imptable.tname and impfield.ename are the sizes of the names that get copied.
    // Every column receiving a table name or a column name must be at least that wide.
    const int tableName = widths.value(QStringLiteral("imptable.tname"));
    const int columnName = widths.value(QStringLiteral("impfield.ename"));
    for (const char* column : {"dlinkfile.dl_table", "dlelement.de_table", "dlelement.tparent"})
        atLeast(column, tableName);
    for (const char* column : {"dlelement.de_field", "dlelement.tpfield"})
        atLeast(column, columnName);
    atLeast("dlelement.de_desc", widths.value(QStringLiteral("impfield.edesc")));
    atLeast("dlinkfile.dl_desc", 100);
    atLeast("dlimport.orderby", 200);
    atLeast("dlinkfile.dl_dbc", 4);      // "TARN"
    atLeast("dlinkfile.dl_object", 5);   // "TABLE"
    // A full path is longer than a character column holds: it is a memo.
    EXPECT_FALSE(widths.contains(QStringLiteral("dlinkfile.dllocation")));
    // fldvalue must be exactly 254 wide, not merely at least that.
    EXPECT_EQ(widths.value(QStringLiteral("imprecsel.fldvalue")), 254);
    // The action columns need only one character.
    for (const char* column : {"dltable.delaction", "dltable.findaction", "dltable.addaction", "dltable.updaction"})
        atLeast(column, 1);
}

}  // namespace
