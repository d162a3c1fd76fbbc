#include "elements/OrderEditorKind.h"

namespace elements {

namespace {

const QString kImportDirectionCodeId = QStringLiteral("4049114733198533");
const QString kExportDirectionCodeId = QStringLiteral("4049114712207705");

// The elements of the file definitions of one direction.
OrderEditorKind ElementOrder(const char* className, const char* direction, const char* nothingFound,
                             const QString& directionCodeId)
{
    return {.className = QLatin1String(className),
            .windowCaption = QStringLiteral("%1 Files - Element Order").arg(QLatin1String(direction)),
            .treeCaption = QStringLiteral("%1 File List").arg(QLatin1String(direction)),
            .nothingFound = QLatin1String(nothingFound),
            .parentTable = QStringLiteral("dlinkfile"),
            .parentFields = QStringLiteral("dl_fileid,dl_desc,dl_table"),
            .parentKey = QStringLiteral("dl_fileid"),
            .parentText = QStringLiteral("dl_desc"),
            .parentOrderBy = QStringLiteral("dl_order"),
            .direction = directionCodeId,
            .orderInParentText = false,
            .rowTable = QStringLiteral("dlelement"),
            .rowFields = QStringLiteral("de_recid,de_order,de_desc,de_fileid"),
            .parentColumn = QStringLiteral("de_fileid"),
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
    return ElementOrder("CExportElementReorder", "Export", "<No Export/Import Files Found>", kExportDirectionCodeId);
}

OrderEditorKind SLinkFieldOrder()
{
    return {.className = QStringLiteral("CSLinkFieldReorder"),
            .windowCaption = QStringLiteral("Solvan Data Files - Element Order"),
            .treeCaption = QStringLiteral("Solvan Data Files List"),
            .nothingFound = QStringLiteral("<No Solvan Data Files Found>"),
            .parentTable = QStringLiteral("imptable"),
            .parentFields = QStringLiteral("itableid,tdesc,iorder"),
            .parentKey = QStringLiteral("itableid"),
            .parentText = QStringLiteral("tdesc"),
            .parentOrderBy = QStringLiteral("iorder"),
            .direction = QString(),
            .orderInParentText = true,
            .rowTable = QStringLiteral("impfield"),
            .rowFields = QStringLiteral("ifieldid,iorder,fname,itableid"),
            .parentColumn = QStringLiteral("itableid"),
            .orderColumn = QStringLiteral("iorder"),
            .keyColumn = QStringLiteral("ifieldid"),
            .descColumn = QStringLiteral("fname")};
}

}  // namespace elements
