#pragma once

#include "platform/adodb/recordset/Recordset.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A program folder in a temporary folder, for tests, benches and fuzz targets.
class ProgramFolder {
public:
    enum class Content {
        Nothing,           // the bare folder, for code that lays it out itself
        ShippedDatabases,  // the program's folders and both shipped databases, as a laid-out folder
    };
    explicit ProgramFolder(Content content);
    // The program's folders and an empty file in place of each database asked for, for code
    // that only looks for them.
    explicit ProgramFolder(bool linkDatabase = true, bool stagingDatabase = true, bool logsFolder = true);

    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.filePath(relative); }
    QString linkDatabase() const;
    QString stagingDatabase() const;
    void touch(const QString& relative) const;
    QByteArray read(const QString& relative) const;

    // Lays out an existing folder: the program's folders and both shipped databases, made from
    // the schema files once for the process and copied in. Raises std::runtime_error when it
    // cannot.
    static void LayOut(const QString& folder);

private:
    QTemporaryDir m_dir;
};

// The program's globals on a laid-out program folder, as the engine finds them in a run: the
// environment, the key maker and the FoxPro data-access object.
void StartProgramGlobals(const QString& folder);
// Releases what StartProgramGlobals set.
void StopProgramGlobals();

// A statement, and a query, on a database through the global data-access object.
void Execute(const QString& database, const QString& sql);
adodb::RecordsetPtr Query(const QString& database, const QString& sql);

}  // namespace testsupport
