/*
 * Gives run-log tests a data-access wrapper that forwards every call and notes, for each batch
 * update, the table written and its pending row count; a guard that keeps a file or folder
 * unwritable while it lives and then restores its mode; and LeaveHotJournal, which leaves beside a
 * database the journal of a write that was never committed. The wrapper notes an update before
 * forwarding it, so a failing update is listed too.
 */
#include "tests/engine/RunLogSupport.h"

#include "platform/adodb/recordset/Recordset.h"
#include "tests/engine/PlainDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace enginetest {

using dwexado::ConnectionPtr;
using dwexado::RecordsetPtr;

ConnectionPtr RecordingDataAccess::OpenConnection(const QString& source, const QString& catalog)
{
    // Like every method here but UpdateRecordSet, this only forwards to the wrapped object and
    // notes nothing.
    return m_inner->OpenConnection(source, catalog);
}

bool RecordingDataAccess::CloseConnection(const ConnectionPtr& cn)
{
    return m_inner->CloseConnection(cn);
}

bool RecordingDataAccess::UpdateRecordSet(const QString& source, const QString& catalog, const RecordsetPtr& rs)
{
    // The log tables are told apart by their key column: ilineid, ifileid, IBATCHID, itableid.
    const QString key = rs->Fields().Item(0).Name().toLower();
    // chopped(2) drops the trailing "id": a set keyed on IBATCHID with 3 pending rows is noted as
    // "ibatch:3".
    m_writes << QStringLiteral("%1:%2").arg(key.chopped(2)).arg(rs->PendingCount());
    return m_inner->UpdateRecordSet(source, catalog, rs);
}

bool RecordingDataAccess::DeleteRecord(const QString& source, const QString& catalog, const QString& table,
                                       const QString& keyField, const QString& keyValue, adodb::DataTypeEnum type)
{
    return m_inner->DeleteRecord(source, catalog, table, keyField, keyValue, type);
}

RecordsetPtr RecordingDataAccess::AllTableRecords(const QString& source, const QString& catalog, const QString& table,
                                                  const QString& fields, bool readOnly, bool order,
                                                  const QString& orderBy, const QString& direction, bool distinct)
{
    return m_inner->AllTableRecords(source, catalog, table, fields, readOnly, order, orderBy, direction, distinct);
}

RecordsetPtr RecordingDataAccess::CustomSqlRs(const QString& source, const QString& catalog, const QString& sql,
                                              bool readOnly)
{
    return m_inner->CustomSqlRs(source, catalog, sql, readOnly);
}

RecordsetPtr RecordingDataAccess::SelectRecord(const QString& source, const QString& catalog, const QString& table,
                                               const QString& fields, const QString& keyField,
                                               const QString& keyValue, const QString& op, adodb::DataTypeEnum type,
                                               bool readOnly, bool order, const QString& orderBy,
                                               const QString& direction, bool distinct)
{
    return m_inner->SelectRecord(source, catalog, table, fields, keyField, keyValue, op, type, readOnly, order,
                                 orderBy, direction, distinct);
}

RecordsetPtr RecordingDataAccess::SelectCodes(const QString& source, const QString& catalog, const QString& codeType,
                                              const QString& table, const QString& fields, const QString& keyField,
                                              bool readOnly, bool order, const QString& orderBy,
                                              const QString& direction)
{
    return m_inner->SelectCodes(source, catalog, codeType, table, fields, keyField, readOnly, order, orderBy,
                                direction);
}

RecordsetPtr RecordingDataAccess::MultiRecordSets(const ConnectionPtr& cn, const QString& sql)
{
    return m_inner->MultiRecordSets(cn, sql);
}

bool RecordingDataAccess::RecordExists(const QString& source, const QString& catalog, const QString& table,
                                       const QString& fields, const QString& keyField, const QString& keyValue,
                                       adodb::DataTypeEnum type)
{
    return m_inner->RecordExists(source, catalog, table, fields, keyField, keyValue, type);
}

RecordsetPtr RecordingDataAccess::SelectRecordWhere(const QString& source, const QString& catalog,
                                                    const QString& table, const QString& fields, const QString& where,
                                                    bool readOnly, bool order, const QString& orderBy,
                                                    const QString& direction, bool distinct)
{
    return m_inner->SelectRecordWhere(source, catalog, table, fields, where, readOnly, order, orderBy, direction,
                                      distinct);
}

bool RecordingDataAccess::DeleteRecordWhere(const QString& source, const QString& catalog, const QString& table,
                                            const QString& where)
{
    return m_inner->DeleteRecordWhere(source, catalog, table, where);
}

bool RecordingDataAccess::RecordExistsWhere(const QString& source, const QString& catalog, const QString& table,
                                            const QString& fields, const QString& where)
{
    return m_inner->RecordExistsWhere(source, catalog, table, fields, where);
}

namespace {

// Sets or clears the immutable mark; false where the file system or the process cannot.
bool SetImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // Setting or clearing FS_IMMUTABLE_FL needs the CAP_LINUX_IMMUTABLE capability, and file
        // systems without these flags refuse the ioctl; either way done is false.
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

}  // namespace

// The mode is read in the initializer before anything changes it, so Release can put back exactly
// what was there.
ReadOnlyFile::ReadOnlyFile(QString path) : m_path(std::move(path)), m_permissions(QFile::permissions(m_path))
{
    // Clearing every write bit stops ordinary processes, but not one running as root, which file
    // modes do not bind.
    QFile::setPermissions(
        m_path, m_permissions & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
    // Only root gets the immutable mark; m_immutable remembers whether it took, so Release clears
    // only a mark it set.
    if (::geteuid() == 0)
        m_immutable = SetImmutable(m_path, true);
    m_held = true;
}

ReadOnlyFile::~ReadOnlyFile()
{
    Release();
}

void ReadOnlyFile::Release()
{
    // m_held makes an early Release and the destructor restore the mode only once.
    if (!m_held)
        return;
    // The mark comes off before the mode is restored, because an immutable file's mode cannot be
    // changed.
    if (m_immutable)
        SetImmutable(m_path, false);
    QFile::setPermissions(m_path, m_permissions);
    m_held = false;
}

bool ReadOnlyFile::Effective() const
{
    // A folder is read-only when no file can be made in it.
    if (QFileInfo(m_path).isDir()) {
        // A probe that opens shows the folder writable; it is removed so the folder is left as it
        // was found.
        QFile probe(QDir(m_path).filePath(QStringLiteral("written.probe")));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR);
    if (fd < 0)
        return true;
    ::close(fd);
    return false;
}

QString LeaveHotJournal(const QString& database)
{
    const QString journal = database + QStringLiteral("-journal");
    const QString kept = journal + QStringLiteral(".kept");
    {
        // A cache of one page spills the write's pages, so the journal holds what undoes them.
        PlainDatabase writer(database);
        // BEGIN IMMEDIATE takes the write lock, and 100 rows of 1000 random bytes are far more
        // than one page, so the cache must spill and the journal fills before any commit.
        for (const QString& statement :
             {QStringLiteral("PRAGMA cache_size = 1"), QStringLiteral("BEGIN IMMEDIATE"),
              QStringLiteral("CREATE TABLE filler (bytes)"),
              QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                             "INSERT INTO filler SELECT randomblob(1000) FROM n")}) {
            // Each statement is expected to return no row; any row, such as an error, ends the
            // staging with the statement named.
            if (const QStringList rows = writer.Rows(statement); !rows.isEmpty())
                return statement + QStringLiteral(": ") + rows.join(QLatin1Char(' '));
        }
        // QFile::copy does not replace a file, so a copy left by an earlier call is removed first.
        QFile::remove(kept);
        // The copy is taken while the transaction is open, so it still holds the pages that undo
        // the write.
        if (!QFile::copy(journal, kept))
            return QStringLiteral("the journal could not be copied");
        // Rolling back restores the database and ends the transaction; the writer then closes at
        // the end of this scope, so no connection holds a lock.
        if (const QStringList rows = writer.Rows(QStringLiteral("ROLLBACK")); !rows.isEmpty())
            return rows.join(QLatin1Char(' '));
    }
    // QFile::rename does not replace a file, so this works only once the rollback has removed the
    // journal.
    return QFile::rename(kept, journal) ? QString() : QStringLiteral("the journal could not be put back");
}

}  // namespace enginetest
