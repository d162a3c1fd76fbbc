#pragma once

#include "dataaccess/IcDataAccess.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace enginetest {

// The data-access object of the program with every batch update noted (the table written, by
// the key column of the set) before it is passed on.
class RecordingDataAccess : public dwexado::IcDataAccess {
public:
    explicit RecordingDataAccess(std::shared_ptr<dwexado::IcDataAccess> inner) : m_inner(std::move(inner)) {}

    // "table:rows" for every UpdateRecordSet, in order (rows: pending rows handed over).
    const QStringList& Writes() const { return m_writes; }

    dwexado::ConnectionPtr OpenConnection(const QString& source, const QString& catalog) override;
    bool CloseConnection(const dwexado::ConnectionPtr& cn) override;
    bool UpdateRecordSet(const QString& source, const QString& catalog, const dwexado::RecordsetPtr& rs) override;
    bool DeleteRecord(const QString& source, const QString& catalog, const QString& table, const QString& keyField,
                      const QString& keyValue, adodb::DataTypeEnum type) override;
    dwexado::RecordsetPtr AllTableRecords(const QString& source, const QString& catalog, const QString& table,
                                          const QString& fields, bool readOnly, bool order, const QString& orderBy,
                                          const QString& direction, bool distinct) override;
    dwexado::RecordsetPtr CustomSqlRs(const QString& source, const QString& catalog, const QString& sql,
                                      bool readOnly) override;
    dwexado::RecordsetPtr SelectRecord(const QString& source, const QString& catalog, const QString& table,
                                       const QString& fields, const QString& keyField, const QString& keyValue,
                                       const QString& op, adodb::DataTypeEnum type, bool readOnly, bool order,
                                       const QString& orderBy, const QString& direction, bool distinct) override;
    dwexado::RecordsetPtr SelectCodes(const QString& source, const QString& catalog, const QString& codeType,
                                      const QString& table, const QString& fields, const QString& keyField,
                                      bool readOnly, bool order, const QString& orderBy,
                                      const QString& direction) override;
    dwexado::RecordsetPtr MultiRecordSets(const dwexado::ConnectionPtr& cn, const QString& sql) override;
    bool RecordExists(const QString& source, const QString& catalog, const QString& table, const QString& fields,
                      const QString& keyField, const QString& keyValue, adodb::DataTypeEnum type) override;
    dwexado::RecordsetPtr SelectRecordWhere(const QString& source, const QString& catalog, const QString& table,
                                            const QString& fields, const QString& where, bool readOnly, bool order,
                                            const QString& orderBy, const QString& direction,
                                            bool distinct) override;
    bool DeleteRecordWhere(const QString& source, const QString& catalog, const QString& table,
                           const QString& where) override;
    bool RecordExistsWhere(const QString& source, const QString& catalog, const QString& table,
                           const QString& fields, const QString& where) override;

private:
    std::shared_ptr<dwexado::IcDataAccess> m_inner;
    QStringList m_writes;
};

// Leaves beside a database the journal a writer killed before its commit leaves, so that the
// database's next read must roll it back, which only a writer of its folder can; "" when it was
// left, else what went wrong.
QString LeaveHotJournal(const QString& database);

// Makes a database file, or a folder, read-only while it lives: its mode, and for a process that
// file modes do not stop, the file system's immutable mark; its mode is given back after.
// Effective() says whether a write is refused (in a folder: whether a file can be made there).
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(QString path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool Effective() const;
    // Makes the file writable again before the end of the scope.
    void Release();

private:
    QString m_path;
    QFile::Permissions m_permissions;
    bool m_immutable = false;
    bool m_held = false;
};

}  // namespace enginetest
