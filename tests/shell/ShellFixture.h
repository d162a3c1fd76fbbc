#pragma once

// The outside classes start-up creates, as small fakes that record when they are released, and
// the program running on a temporary program folder.

#include "tests/support/program/ProgramFolder.h"

#include "shell/CNoBackEnd.h"

#include <QStringList>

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

using ProgramFolder = testsupport::ProgramFolder;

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
