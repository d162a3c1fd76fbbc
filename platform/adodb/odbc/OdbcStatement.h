#pragma once

#include "platform/adodb/types/AdoEnums.h"
#include "platform/adodb/odbc/OdbcHandle.h"
#include "platform/system/Variant.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace adodb::odbc {

class OdbcConnection;

// What a result column says about itself.
struct OdbcColumn {
    QString name;
    int adoType = 0;          // DataTypeEnum number
    SQLSMALLINT sqlType = 0;  // the driver's SQL type
    qint64 definedSize = 0;   // characters for text, bytes otherwise
    int precision = 0;
    int scale = 0;
    bool nullable = true;
    bool autoIncrement = false;
    bool sizeInUtf16Units = false;  // definedSize counts UTF-16 units, not characters
    QString baseTable;   // the table the column comes from, when the driver knows it
    QString baseColumn;  // its name there
};

// One forward-only statement on a connection: direct or prepared with bound parameters,
// result columns with their metadata, rows read value by value, catalog calls.
class OdbcStatement {
public:
    explicit OdbcStatement(OdbcConnection& connection);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    void execDirect(const QString& sql);
    void prepare(const QString& sql);
    // Binds the values to the markers in order; typeHints (the column each marker goes to;
    // none, or Empty, for no hint) choose the SQL type where the value alone cannot, for
    // instance a date column.
    void bind(const std::vector<sys::Variant>& values, const std::vector<DataTypeEnum>& typeHints = {});
    void execute();

    // Rows that the last insert, update or delete touched (-1 when the driver cannot say).
    qint64 rowCount() const;

    int columnCount() const;
    QList<OdbcColumn> describeColumns() const;
    // Moves to the next row; false past the last one.
    bool fetch();
    // The value of a column of the current row (0-based, read once, in ascending order).
    sys::Variant value(int column, const OdbcColumn& description);
    // Every value of the current row.
    QList<sys::Variant> row(const QList<OdbcColumn>& columns);
    bool nextResult();
    void closeCursor();

    // Catalog result sets, read like any other result.
    void tables(const QString& tableName = {});
    void columns(const QString& tableName);
    void primaryKeys(const QString& tableName);

    // Frees the handle because the connection goes; later calls raise "closed".
    void release() noexcept;

private:
    void check(SQLRETURN rc) const;
    QByteArray readText(int column);
    QString attributeText(int column, SQLUSMALLINT field) const;
    SQLLEN attributeNumber(int column, SQLUSMALLINT field) const;

    struct Parameter;
    OdbcConnection* m_connection;
    OdbcHandle m_stmt;
    std::vector<std::unique_ptr<Parameter>> m_parameters;
};

}  // namespace adodb::odbc
