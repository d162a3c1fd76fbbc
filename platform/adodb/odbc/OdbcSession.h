/*
 * Declares the ODBC form of the provider session: one OdbcConnection, opened from an ODBC
 * connection string and a timeout in seconds, behind the ProviderSession calls for running SQL,
 * preparing statements, opening cursors, transactions, catalog lookups and identifier quoting. Two
 * private helpers give two separate ways of listing a table's columns: from the driver's catalog,
 * or by describing a result.
 */
#pragma once

#include "platform/adodb/provider/Provider.h"
#include "platform/adodb/odbc/OdbcConnection.h"

#include <QString>

namespace adodb::odbc {

// One open ODBC connection as the record-set layer uses it.
class OdbcSession : public ProviderSession {
public:
    OdbcSession(const QString& odbcConnectionString, int timeoutSeconds);
    ~OdbcSession() override;

    std::int64_t Execute(const QString& sql) override;
    std::unique_ptr<ProviderStatement> Prepare(const QString& sql,
                                               const std::vector<DataTypeEnum>& parameterTypes = {}) override;
    std::unique_ptr<ProviderCursor> Query(const QString& sql, const Row& parameters = {}) override;

    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;

    QStringList PrimaryKeyColumns(const QString& table) override;
    std::vector<CatalogTable> Tables() override;
    std::vector<ColumnInfo> Columns(const QString& table) override;

    QString QuoteIdentifier(const QString& name) const override;

    void Close() override;

private:
    void requireOpen() const;
    std::vector<ColumnInfo> catalogColumns(const QString& table);
    std::vector<ColumnInfo> describedColumns(const QString& table);

    OdbcConnection m_connection;
    QString m_quote;  // the driver's identifier quote; empty when it has none
};

}  // namespace adodb::odbc
