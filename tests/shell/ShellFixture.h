#pragma once

// A program folder in a temporary directory and the outside classes start-up creates, as
// small fakes that record when they are released.

#include "shell/CNoBackEnd.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace shelltest {

// Names of the fakes in the order they were released.
QStringList& releases();

class FakeLookup : public com::ComObject {
public:
    ~FakeLookup() override { releases() << QStringLiteral("lookup"); }
};

class FakeDataAccess : public CNoBackEnd {
public:
    explicit FakeDataAccess(QString name) : m_name(std::move(name)) {}
    ~FakeDataAccess() override { releases() << m_name; }

private:
    QString m_name;
};

// Registers (or leaves out) the lookup object and the data-access classes.
void registerOutsideClasses(bool lookup, bool dataAccess);
void unregisterOutsideClasses();

// A program folder holding the folders the program expects and, as asked, the two databases.
class ProgramFolder {
public:
    explicit ProgramFolder(bool linkDatabase = true, bool stagingDatabase = true, bool logsFolder = true);
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.filePath(relative); }
    void touch(const QString& relative) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

// The program started on a program folder with both databases; ended when this ends.
class RunningProgram {
public:
    RunningProgram();
    ~RunningProgram();
    const ProgramFolder& folder() const { return m_folder; }

private:
    ProgramFolder m_folder;
};

}  // namespace shelltest
