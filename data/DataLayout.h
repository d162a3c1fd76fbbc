#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace datalayout {

// One database that ships with the program: its name (folder and file stem below data/) and
// the script files, in order, that create and fill it.
struct ShippedDatabase {
    QString name;
    QStringList scripts;
};

enum class DatabaseOutcome { Created, Kept };

struct DatabaseResult {
    QString path;
    DatabaseOutcome outcome;
};

// Lays out a program folder: data/slink/slink.dbc and data/tarn/tarn.dbc created through the
// embedded FoxPro provider from the scripts, plus the folders importfiles, exportfiles and
// logs, and the program files given (settings files, sample flat files) copied in under their
// own names, into the program folder or, for a file kept in a folder of the program folder's
// name (importfiles/), into that folder. A
// database or file that exists already is left alone, so a user's data and an administrator's
// settings survive every rebuild (one of an earlier build's layout is refused with a message to
// delete it, and one whose text columns the scripts have since made memos takes them, its rows and
// the views, indexes and triggers that name their tables kept: MemoColumns); a database is built
// under a temporary name and only renamed into place once it is complete, so a failed build never
// leaves a half-made database behind.
class DataLayout {
public:
    DataLayout(QString programDir, QString scriptDir, QStringList programFiles = {});

    static std::vector<ShippedDatabase> ShippedDatabases();
    static QStringList ProgramFolders();

    // The container path of a shipped database below the program folder.
    QString DatabasePath(const QString& name) const;

    // One result per database, then one per program file. Raises com::ComError when a folder,
    // a script, a database or a program file cannot be made.
    std::vector<DatabaseResult> Run() const;

private:
    // Raises, naming them all, when databases to be kept have the layout of an earlier build.
    void CheckStoreVersions() const;
    void CreateFolder(const QString& path) const;
    void CreateDatabase(const QString& path, const QStringList& statements) const;
    DatabaseResult PlaceFile(const QString& source) const;

    QString m_programDir;
    QString m_scriptDir;
    QStringList m_programFiles;
};

}  // namespace datalayout
