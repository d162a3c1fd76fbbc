/*
 * Checks how the ODBC provider reports failures: opens that find no data source, connections that
 * are refused or never answered, and errors from statements on an open session. openFailure builds
 * a request and hands back the error Open raises, and the tests compare its number and the
 * driver's text. Two tests time the attempt so that a refused or silent server cannot hold the
 * open much past its time-out. A last table checks how SQLSTATE codes map to the layer's error
 * numbers.
 */
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/odbc/OdbcDiagnostics.h"
#include "platform/adodb/odbc/OdbcLogin.h"
#include "platform/adodb/odbc/OdbcProvider.h"
#include "tests/support/RaisedError.h"
#include "tests/support/net/TestSocket.h"
#include "tests/support/odbc/TemporaryDsn.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using adodb::odbc::OdbcDiagnostics;

namespace {

// The time-out defaults to 15 seconds, and the timed tests pass shorter ones;
// requiredErrorRaisedBy runs the open as a lambda and returns the ComError it raised.
com::ComError openFailure(const QString& provider, const QString& connectionString, int timeoutSeconds = 15)
{
    adodb::ConnectionRequest request;
    request.provider = provider;
    request.connectionString = connectionString;
    request.timeoutSeconds = timeoutSeconds;
    return testsupport::requiredErrorRaisedBy([&] { adodb::odbc::OdbcProvider().Open(request); });
}


TEST(OdbcFailureTest, EmptyOrUnknownDataSourceRaisesTheDriverManagersMessage)
{
    // With a user data source defined, an empty name still opens nothing.
    const testsupport::TemporaryDsn dsn;
    // An empty name, with or without a trailing ';', and a name that is not defined each get the
    // driver manager's own message unchanged, with the number Unspecified.
    for (const QString& text : {QStringLiteral("DSN="), QStringLiteral("DSN=;"), QStringLiteral("DSN=NoSuchSource")}) {
        const com::ComError error = openFailure(QString(), text);
        EXPECT_EQ(error.number(), com::errors::Unspecified);
        EXPECT_EQ(error.description(),
                  QStringLiteral("[unixODBC][Driver Manager]Data source name not found and no default driver specified"));
    }
}

TEST(OdbcFailureTest, FreeTdsAgainstAClosedPortFailsOnceWithTheDriversMessage)
{
    const testsupport::TestSocket closed = testsupport::TestSocket::closedLoopback();
    QElapsedTimer timer;
    timer.start();
    // The SQLOLEDB string is translated to FreeTDS, with the "host,port" form of Data Source
    // naming the closed port; Open gets a 5-second time-out.
    const com::ComError error = openFailure(
        QStringLiteral("SQLOLEDB"),
        QStringLiteral("Persist Security Info=false;User ID=DWEXADO;Password=;Initial Catalog=x;Data Source=127.0.0.1,%1")
            .arg(closed.port()),
        5);
    EXPECT_EQ(error.number(), com::errors::Unspecified);
    EXPECT_TRUE(error.description().startsWith(QStringLiteral("[FreeTDS][SQL Server]"))) << error.description().toStdString();
    // The 15-second limit is three times the 5-second time-out passed to Open, so an open that
    // kept trying the refused port again and again would cross it.
    EXPECT_LT(timer.elapsed(), 15000) << "a refused connection is not retried until the time-out";
}

TEST(OdbcFailureTest, ConnectionTimeOutBoundsALoginThatGetsNoAnswer)
{
    // Neither driver gives up on a server that accepts and stays silent; the time-out does.
    // A listener that takes connections and never says a word.
    const testsupport::TestSocket silent = testsupport::TestSocket::listeningLoopback();
    // Each string takes the listener's port through %1; neither names a database, since the login
    // never gets an answer.
    const QString strings[] = {
        QStringLiteral("Driver={MySQL ODBC 3.51 Driver};SERVER=127.0.0.1;PORT=%1;USER=root;PASSWORD=;"),
        QStringLiteral("DRIVER=FreeTDS;SERVER=127.0.0.1;PORT=%1;UID=u;PWD=;"),
    };
    for (const QString& text : strings) {
        QElapsedTimer timer;
        timer.start();
        // A 1-second time-out keeps each silent wait short.
        const com::ComError error = openFailure(QString(), text.arg(silent.port()), 1);
        EXPECT_EQ(error.number(), com::errors::Unspecified);
        EXPECT_FALSE(error.description().isEmpty());
        // The limit is the 1-second time-out plus the login's grace and 2 seconds of slack; with a
        // grace of 2 seconds it would be 5000 ms.
        EXPECT_LT(timer.elapsed(), (1 + adodb::odbc::OdbcLogin::graceSeconds + 2) * 1000) << text.toStdString();
    }
}

TEST(OdbcFailureTest, StatementErrorsKeepTheDriversMessageAndMapTheirState)
{
    // TemporaryDsn supplies a defined data source, and the session opens it by name so the
    // statements below run against it.
    testsupport::TemporaryDsn dsn;
    adodb::ConnectionRequest request;
    request.connectionString = QStringLiteral("DSN=") + dsn.name();
    auto session = adodb::odbc::OdbcProvider().Open(request);
    session->Execute(QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY)"));
    session->Execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    // Inserting key 1 a second time breaks the primary key, so Execute must raise, with a
    // description and with the source OdbcDiagnostics gives for its errors.
    const com::ComError duplicate =
        testsupport::requiredErrorRaisedBy([&] { session->Execute(QStringLiteral("INSERT INTO t VALUES (1)")); });
    EXPECT_FALSE(duplicate.description().isEmpty());
    EXPECT_EQ(duplicate.source(), OdbcDiagnostics::errorSource());
    // The misspelt SELECT must raise from Query, and the description must keep the driver's own
    // words, which contain "syntax error".
    const com::ComError malformed =
        testsupport::requiredErrorRaisedBy([&] { session->Query(QStringLiteral("SELEC 1")); });
    EXPECT_TRUE(malformed.description().contains(QStringLiteral("syntax error")))
        << malformed.description().toStdString();
}

TEST(OdbcFailureTest, StatesMapToTheLayersNumbers)
{
    // Both 42000 and 37000 map to Syntax, as does 42S22; only 42S02, 23000 and 22001 get numbers
    // of their own, and the four remaining states fall back to Unspecified.
    const struct {
        const char* state;
        std::int32_t number;
    } cases[] = {
        {"42000", adodb::errors::Syntax},        {"37000", adodb::errors::Syntax},
        {"42S02", adodb::errors::NoSuchTable},   {"42S22", adodb::errors::Syntax},
        {"23000", adodb::errors::IntegrityViolation}, {"22001", adodb::errors::DataOverflow},
        {"08001", com::errors::Unspecified},     {"28000", com::errors::Unspecified},
        {"HY000", com::errors::Unspecified},     {"IM002", com::errors::Unspecified},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OdbcDiagnostics::numberForState(QString::fromLatin1(c.state)), c.number) << c.state;
}

}  // namespace
