#pragma once

#include <QString>

namespace adodb {

// Where the embedded FoxPro provider keeps a database, and how tooling and tests make an
// empty one. A container path (any path whose upper case holds ".DBC") is one SQLite file;
// a free-table folder holds one SQLite file of a fixed name. '\' in a path reads as '/'.
// Tables are created through a connection with FoxPro DDL, e.g.
// "CREATE TABLE codes (code C(10), cdesc C(40), n N(8,2), d D, ok L, notes M)"; the provider
// declares each column so the store keeps its FoxPro type and refuses values that do not fit it.
class FoxProDatabase {
public:
    static const QString& FreeTableFileName();

    static bool IsContainerPath(const QString& path);
    // The SQLite file behind a container path or a free-table folder.
    static QString StorageFile(const QString& dataSource, bool container);

    // Creates an empty container file; raises when it exists already or cannot be made.
    static void CreateContainer(const QString& path);
    // Creates the folder when needed and an empty free-table store in it; raises when the
    // store exists already or cannot be made.
    static void CreateFreeTableFolder(const QString& folder);

    // The layout of the stores this build makes, kept in the file's user_version: 2 since C(n)
    // columns compare with SQLite's own RTRIM collation (1 needed a collation of ours, so no
    // other SQLite tool could query or check the file).
    static constexpr int kStoreVersion = 2;
    // The layout version of an existing store; raises when the file is missing or no database.
    static int StoreVersionOf(const QString& file);
};

}  // namespace adodb
