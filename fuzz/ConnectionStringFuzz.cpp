// The connection-string reader, its writer and its masking, and the ODBC strings made from a
// connection's settings. A string that reads reads back the same from what it writes; masking
// a written string leaves no login value; a value taken from the settings never becomes a
// keyword of its own in the string handed to the driver.
#include "fuzz/support/FuzzCheck.h"
#include "platform/adodb/provider/ConnectionString.h"
#include "platform/adodb/odbc/OdbcConnectionString.h"
#include "platform/component/ComError.h"

#include <QStringList>

namespace {

using adodb::ConnectionString;

bool IsLogin(const QString& keyword)
{
    static const QStringList logins = {"PWD", "PASSWORD", "UID", "USER", "USER ID"};
    return logins.contains(keyword.simplified(), Qt::CaseInsensitive);
}

QString PairsText(const ConnectionString& parsed)
{
    QStringList pairs;
    for (const auto& [key, value] : parsed.Pairs())
        pairs << QLatin1Char('[') + key + QStringLiteral("]=[") + value + QLatin1Char(']');
    return pairs.join(QLatin1Char(' '));
}

void CheckRoundTrip(const QString& text)
{
    ConnectionString parsed;
    try {
        parsed = ConnectionString::Parse(text);
    } catch (const com::ComError&) {
        return;  // an unclosed brace or quote
    }
    const QString written = parsed.ToString();
    const ConnectionString again = ConnectionString::Parse(written);
    fuzz::Require(again.Pairs() == parsed.Pairs(), "a written connection string reads back otherwise",
                  PairsText(parsed) + QStringLiteral("\n") + written + QStringLiteral("\n") + PairsText(again));

    // Masking may hide more than the login values (a ';' inside braces may start a pair to
    // it), but never shows a login pair as it was written.
    const QString masked = ConnectionString::Masked(written);
    for (const auto& [key, value] : parsed.Pairs()) {
        if (!IsLogin(key) || value.isEmpty())
            continue;
        const QString pair =
            QLatin1Char(';') + key + QLatin1Char('=') + ConnectionString::QuoteValue(value) + QLatin1Char(';');
        fuzz::Require(!(QLatin1Char(';') + masked).contains(pair), "masking leaves a login value",
                      written + QStringLiteral("\n") + masked + QStringLiteral("\n") + PairsText(parsed));
    }
}

// The settings of a connection from the parts of the input: provider, string, user, password.
void CheckDriverString(const QStringList& parts)
{
    adodb::ConnectionRequest request;
    request.provider = parts.value(0);
    request.connectionString = parts.value(1);
    request.userId = parts.value(2);
    request.password = parts.value(3);
    QString translated;
    try {
        translated = adodb::odbc::OdbcConnectionString::translate(request);
    } catch (const com::ComError&) {
        return;  // an unknown provider or a string that cannot be read
    }
    // The provider chooses, or without one the string's own Provider keyword (it read, or the
    // translation above would have raised).
    const QString provider = request.provider.trimmed().isEmpty()
                                 ? ConnectionString::Parse(request.connectionString).ValueOr(QStringLiteral("Provider"))
                                 : request.provider;
    const QString family = provider.trimmed().section(QLatin1Char('.'), 0, 0).toUpper();
    const bool ours = family == QLatin1String("SQLOLEDB") || family == QLatin1String("SQLNCLI")
                      || provider.trimmed().startsWith(QLatin1String("Microsoft.Jet.OLEDB"), Qt::CaseInsensitive);
    ConnectionString driver;
    try {
        driver = ConnectionString::Parse(translated);
    } catch (const com::ComError&) {
        // The bridge hands a string on as it was written, unreadable or not; ours must read.
        fuzz::Require(!ours, "the driver's string made by us cannot be read", translated);
        return;
    }
    const QString detail = translated + QStringLiteral("\n") + PairsText(driver);
    if (ours) {
        // Made by us from single values: no value may become a keyword of its own.
        static const QStringList keywords = {
            "DRIVER", "SERVER", "PORT", "DATABASE", "UID", "PWD", "Trusted_Connection", "ClientCharset", "DBQ"};
        for (const auto& [key, value] : driver.Pairs())
            fuzz::Require(keywords.contains(key), "a value became a keyword of the driver's string", detail);
    }
    // The login given to the connection reaches the driver as it was given, when the string
    // it is added to can be read at all (a brace the string leaves open takes in what follows).
    try {
        ConnectionString::Parse(request.connectionString);
    } catch (const com::ComError&) {
        return;
    }
    if (!request.userId.isEmpty() && (ours ? driver.Contains(QStringLiteral("UID")) : true))
        fuzz::Require(driver.ValueOr(QStringLiteral("UID")) == request.userId,
                      "the user name changed on its way to the driver", detail);
    if (!request.password.isEmpty() && (ours ? driver.Contains(QStringLiteral("PWD")) : true))
        fuzz::Require(driver.ValueOr(QStringLiteral("PWD")) == request.password,
                      "the password changed on its way to the driver", detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::Text(data, size);
    CheckRoundTrip(text);
    (void)ConnectionString::Masked(text);
    CheckDriverString(text.split(QLatin1Char('\n')));
    return 0;
}
