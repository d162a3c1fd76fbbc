#pragma once

#include <QString>

namespace elements {

// What sets the element editor of import files apart from that of export files: the files its
// tree offers and a few texts. The tree, list, detail and record steps are the same.
struct ElementEditorKind {
    QString className;        // the controller's class name, as the error trap reports it
    QString directionCodeId;  // dl_direct of the files the tree offers
    QString nothingFound;     // the tree's one node when there is no such file
    int numberWidth = 3;      // digits of the list's running number, with leading zeros
};

inline const ElementEditorKind kImportElements{QStringLiteral("CFileElement"), QStringLiteral("4049114733198533"),
                                               QStringLiteral("<No Import Files Found>"), 3};
inline const ElementEditorKind kExportElements{QStringLiteral("CExportFileElement"), QStringLiteral("4049114712207705"),
                                               QStringLiteral("<No Export/Import Files Found>"), 2};

}  // namespace elements
