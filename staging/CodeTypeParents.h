#pragma once

#include "framework/trees/TreeParents.h"

namespace staging {

// The staging code types as the parents of a tree beside a list of their rows (codes or
// translation items): read once, by description, with each type's rows under it while Details
// is ticked. The expand button shows the signs "+" and "-".
inline framework::TreeParents CodeTypeParents(const QString& rowTypeField, const QString& rowTextField,
                                              const QString& listCaption)
{
    framework::TreeParents types;
    types.location = mdlMainFunc::DataLocation::StagingDatabase;
    types.table = QStringLiteral("types");
    types.fields = QStringLiteral("typeid,cdesc");
    types.keyField = QStringLiteral("typeid");
    types.textField = QStringLiteral("cdesc");
    types.orderBy = QStringLiteral("cdesc");
    types.nothingFound = QStringLiteral("<No Code Types Found>");
    types.rowParentField = rowTypeField;
    types.rowTextField = rowTextField;
    types.listCaption = listCaption;
    types.arrowButton = false;
    return types;
}

}  // namespace staging
