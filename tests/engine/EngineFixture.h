#pragma once

#include "platform/adodb/recordset/Recordset.h"
#include "tests/framework/FabricatedSet.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/program/ProgramFolder.h"

#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace enginetest {

using framework::testing::Trapped;
using framework::testing::TrapRecorder;

// The failures a recorder saw as "class.procedure", in order.
QStringList Procedures(const TrapRecorder& trap);

// The engine on a program folder of its own: both shipped databases (laid out once per test
// program and copied for every test), the key maker, the environment and the FoxPro
// data-access object in the globals, and a recorder in place of the error trap.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder the databases lie below.
    QString ProgramFolder() const { return m_folder.path(); }
    QString LinkDatabase() const;
    QString StagingDatabase() const;
    void ExecuteLink(const QString& sql) const;
    void ExecuteStaging(const QString& sql) const;
    adodb::RecordsetPtr QueryLink(const QString& sql) const;
    adodb::RecordsetPtr QueryStaging(const QString& sql) const;

    TrapRecorder trap;

private:
    testsupport::ProgramFolder m_folder{testsupport::ProgramFolder::Content::ShippedDatabases};
};

// The trimmed text of a field of the current row.
QString Text(adodb::Recordset& rows, const QString& field);
// Every row of a set as its columns' trimmed texts joined by "|", in the set's order.
QStringList Rows(adodb::Recordset& rows, const QStringList& fields);

}  // namespace enginetest
