#pragma once

#include "platform/adodb/provider/Provider.h"

#include <QString>

namespace adodb::odbc {

// Turns what a connection was given (provider, connection string, login) into the text that
// SQLDriverConnect takes: the ODBC bridge's strings pass on, SQL Server providers become
// FreeTDS keywords and the Jet provider becomes the MDBTools driver.
class OdbcConnectionString {
public:
    static QString translate(const ConnectionRequest& request);

    // A value as it must stand after "keyword=" in an ODBC string: braced as a connection
    // string braces it (ConnectionString::QuoteValue), with '}' doubled inside the braces.
    static QString quote(const QString& value);

    // The driver names written for the two translated provider families.
    static QString sqlServerDriver() { return QStringLiteral("FreeTDS"); }
    static QString accessDriver() { return QStringLiteral("MDBTools"); }
};

}  // namespace adodb::odbc
