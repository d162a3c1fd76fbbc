#pragma once

// The record-set behaviour every backend must show, written once and run per backend.
//
// To run it on another backend: add ${CMAKE_SOURCE_DIR}/tests/platform/adodb/recordset/RecordsetSuite.cpp
// to the test executable's SOURCES, derive a RecordsetBackend that opens a connection to a
// fresh, empty database holding the given tables (writing the DDL in its own dialect), and
// instantiate the suite with a factory of it:
//
//   INSTANTIATE_TEST_SUITE_P(SqliteOdbc, RecordsetSuite,
//       ::testing::Values(BackendParam{"SqliteOdbc", [] { return std::make_shared<MyBackend>(); }}),
//       BackendParam::Name);

#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Recordset.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace adodb::suite {

struct ColumnSpec {
    enum class Kind { Char, Numeric, Integer, Date, Logical, Memo };
    QString name;
    Kind kind = Kind::Char;
    int size = 0;   // Char width, Numeric precision
    int scale = 0;  // Numeric scale
};

struct TableSpec {
    QString name;
    std::vector<ColumnSpec> columns;
    QStringList primaryKey;  // empty: no key
};

class RecordsetBackend {
public:
    virtual ~RecordsetBackend() = default;
    // A new, empty database holding the tables, and an open connection to it.
    virtual ConnectionPtr OpenFresh(const std::vector<TableSpec>& tables) = 0;
    // Another open connection to the database OpenFresh made (a second writer).
    virtual ConnectionPtr OpenAgain() = 0;
    // A date literal of the backend's SQL for yyyy-mm-dd.
    virtual QString DateLiteral(const QString& iso) const { return u'\'' + iso + u'\''; }
};

struct BackendParam {
    std::string name;
    std::function<std::shared_ptr<RecordsetBackend>()> make;
    static std::string Name(const ::testing::TestParamInfo<BackendParam>& info) { return info.param.name; }
};

inline void PrintTo(const BackendParam& param, std::ostream* os)
{
    *os << param.name;
}

class RecordsetSuite : public ::testing::TestWithParam<BackendParam> {
protected:
    void SetUp() override;
    void TearDown() override;

    // The people table: id (key), name C(20), amount N(10,2), born D, active L, notes M.
    ConnectionPtr OpenPeople(bool withKey = true);
    // Rows of people as "id name" texts, read on a new connection, in id order.
    QStringList PeopleOnDisk();
    RecordsetPtr OpenClient(const ConnectionPtr& connection, const QString& sql, bool readOnly);

    std::shared_ptr<RecordsetBackend> m_backend;
};

}  // namespace adodb::suite
