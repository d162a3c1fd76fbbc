#pragma once

#include "platform/adodb/recordset/Connection.h"
#include "platform/component/ClassRegistry.h"

#include <QString>

namespace dwexrepair {

// The repair component's interface: opens a database container and creates and drops its
// tables. Every operation answers whether it did what it was asked; none raises.
class _crepair : public com::ComObject {
public:
    static inline const QString InterfaceId = QStringLiteral("{41A47EEB-2541-494C-9341-FF44826AA16D}");

    ~_crepair() override;

    // strPath: the container's folder (a trailing "\" or "/" is optional); strDbcName: its name
    // without ".dbc". A missing container is not made: the open fails.
    virtual bool OpenDbc(const QString& strPath, const QString& strDbcName) = 0;
    virtual bool CloseDbc() = 0;
    // Drops a table of the open container; false when none is open or it holds no such table.
    virtual bool DropDbcTable(const QString& strTableName) = 0;
    // Creates a table of the open container from a field-list text ("REFID C(38) NOT NULL,
    // E_NAME C(30) NULL"), strKeyField (when given) its primary key. A table that exists
    // already is rebuilt: the new one is built, the rows copied into the columns it still has,
    // and only then the old one replaced, all in one transaction; a value that does not fit its
    // new column fails the whole rebuild and leaves the old table as it was.
    virtual bool CreateDbcTable(const QString& strTableName, const QString& strFieldList,
                                const QString& strKeyField) = 0;
};

// The component "dwexrepair.crepair", over the embedded FoxPro provider. Tables are made with
// lower-case names, as a FoxPro container keeps them; names are found without letter case.
class crepair : public _crepair {
public:
    static inline const QString ProgId = QStringLiteral("dwexrepair.crepair");
    static inline const QString ClassId = QStringLiteral("{5C0E7A31-8F42-4B6D-9E13-2A7D4C8B6F05}");

    ~crepair() override;

    bool OpenDbc(const QString& strPath, const QString& strDbcName) override;
    bool CloseDbc() override;
    bool DropDbcTable(const QString& strTableName) override;
    bool CreateDbcTable(const QString& strTableName, const QString& strFieldList, const QString& strKeyField) override;

private:
    bool IsOpen() const;
    // The table's name as the container holds it; empty when it holds none of that name.
    QString StoredName(const QString& table) const;
    void Run(const QString& sql) const;

    adodb::ConnectionPtr m_connection;
};

}  // namespace dwexrepair
