/*
 * Builds the three order-editor kinds. The import and export kinds share ElementOrder, which shows
 * dlinkfile rows as the tree's parents and orders each file's dlelement rows by de_order. The
 * Solvan kind shows imptable rows as parents and orders their impfield rows by iorder. Parents
 * fills the shared tree settings, all read from the link database under the one list caption.
 */
#include "elements/OrderEditorKind.h"

namespace elements {

namespace {

// Stored as the file tree's direction by ImportElementOrder, so this kind's tree is given this
// code id and the export kind's tree the next one.
const QString kImportDirectionCodeId = QStringLiteral("4049114733198533");
const QString kExportDirectionCodeId = QStringLiteral("4049114712207705");
const QString kListCaption = QStringLiteral("Element List");

// The parents of a tree, read from the link database.
framework::TreeParents Parents(const char* table, const char* fields, const char* key, const char* text,
                               const char* orderBy, const char* nothingFound, const char* rowParent,
                               const char* rowText)
{
    framework::TreeParents parents;
    parents.location = mdlMainFunc::DataLocation::LinkDatabase;
    parents.table = QLatin1String(table);
    parents.fields = QLatin1String(fields);
    parents.keyField = QLatin1String(key);
    parents.textField = QLatin1String(text);
    parents.orderBy = QLatin1String(orderBy);
    parents.nothingFound = QLatin1String(nothingFound);
    // rowParent is the row column that holds its parent's key (de_fileid for elements, itableid
    // for Solvan fields), and rowText is the row's own text column.
    parents.rowParentField = QLatin1String(rowParent);
    parents.rowTextField = QLatin1String(rowText);
    parents.listCaption = kListCaption;
    return parents;
}

// The elements of the file definitions of one direction.
OrderEditorKind ElementOrder(const char* className, const char* direction, const char* nothingFound,
                             const QString& directionCodeId)
{
    // Files are keyed by dl_fileid, shown by dl_desc and listed in dl_order order, and an element
    // names its file through de_fileid.
    framework::TreeParents files = Parents("dlinkfile", "dl_fileid,dl_desc,dl_table", "dl_fileid", "dl_desc",
                                           "dl_order", nothingFound, "de_fileid", "de_desc");
    // Only the two file kinds set a direction. SLinkFieldOrder leaves it at its default.
    files.direction = directionCodeId;
    // The direction word fills both captions: "Import" gives "Import Files - Element Order" and
    // "Import File List".
    return {.className = QLatin1String(className),
            .windowCaption = QStringLiteral("%1 Files - Element Order").arg(QLatin1String(direction)),
            .treeCaption = QStringLiteral("%1 File List").arg(QLatin1String(direction)),
            .parents = files,
            .rowTable = QStringLiteral("dlelement"),
            .rowFields = QStringLiteral("de_recid,de_order,de_desc,de_fileid"),
            .orderColumn = QStringLiteral("de_order"),
            .keyColumn = QStringLiteral("de_recid"),
            .descColumn = QStringLiteral("de_desc")};
}

}  // namespace

OrderEditorKind ImportElementOrder()
{
    return ElementOrder("CElementReorder", "Import", "<No Import Files Found>", kImportDirectionCodeId);
}

OrderEditorKind ExportElementOrder()
{
    // The export kind's empty-tree text differs from the import kind's, not only in its direction
    // word.
    return ElementOrder("CExportElementReorder", "Export", "<No Export/Import Files Found>", kExportDirectionCodeId);
}

OrderEditorKind SLinkFieldOrder()
{
    // itableid is both the parent's key and the column by which an impfield row names its table,
    // and iorder is read so that it can be shown in the text.
    framework::TreeParents tables = Parents("imptable", "itableid,tdesc,iorder", "itableid", "tdesc", "iorder",
                                            "<No Solvan Data Files Found>", "itableid", "fname");
    // The table's order number follows its text, as " [#n]".
    tables.orderInText = true;
    return {.className = QStringLiteral("CSLinkFieldReorder"),
            .windowCaption = QStringLiteral("Solvan Data Files - Element Order"),
            .treeCaption = QStringLiteral("Solvan Data Files List"),
            .parents = tables,
            .rowTable = QStringLiteral("impfield"),
            .rowFields = QStringLiteral("ifieldid,iorder,fname,itableid"),
            .orderColumn = QStringLiteral("iorder"),
            .keyColumn = QStringLiteral("ifieldid"),
            .descColumn = QStringLiteral("fname")};
}

}  // namespace elements
