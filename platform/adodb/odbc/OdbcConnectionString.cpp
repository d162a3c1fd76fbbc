#include "platform/adodb/odbc/OdbcConnectionString.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/provider/ConnectionString.h"

#include <QStringList>

namespace adodb::odbc {

namespace {

enum class Family { Bridge, SqlServer, Jet };

// The provider name without its version suffix ("SQLOLEDB.1" is "SQLOLEDB").
Family familyOf(const QString& provider)
{
    const QString name = provider.trimmed().section(u'.', 0, 0).toUpper();
    if (name.isEmpty() || name == u"MSDASQL")
        return Family::Bridge;
    if (name == u"SQLOLEDB" || name == u"SQLNCLI")
        return Family::SqlServer;
    if (provider.trimmed().startsWith(QLatin1String("Microsoft.Jet.OLEDB"), Qt::CaseInsensitive))
        return Family::Jet;
    RaiseError(errors::ProviderNotFound, errors::Text(errors::ProviderNotFound));
}

class Builder {
public:
    void add(const QString& keyword, const QString& value) { m_parts.append(keyword + u'=' + OdbcConnectionString::quote(value)); }
    QString text() const { return m_parts.join(u';'); }

private:
    QStringList m_parts;
};

QString firstOf(const ConnectionString& parsed, std::initializer_list<const char*> keywords)
{
    for (const char* keyword : keywords) {
        if (const auto value = parsed.Value(QLatin1String(keyword)))
            return *value;
    }
    return {};
}

bool isYes(const QString& value)
{
    const QString v = value.trimmed().toLower();
    return v == u"sspi" || v == u"yes" || v == u"true";
}

// The pieces of an ODBC string as written, split at the ';' that stand outside braces.
QStringList splitPieces(const QString& text)
{
    QStringList pieces;
    QString current;
    bool braced = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (braced) {
            current += c;
            if (c == u'}') {
                if (i + 1 < text.size() && text[i + 1] == u'}')
                    current += text[++i];
                else
                    braced = false;
            }
        } else if (c == u';') {
            pieces.append(current);
            current.clear();
        } else {
            if (c == u'{' && current.contains(u'=') && current.section(u'=', 1).trimmed().isEmpty())
                braced = true;
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        pieces.append(current);
    return pieces;
}

// The MySQL driver's flag that drops database names from "db.table.column" also drops them
// from the driver's own catalog queries, so primary keys and columns could not be read.
constexpr qint64 mySqlNoSchemaFlag = 64;

// The bridge hands ODBC strings to the driver as they are. A Provider keyword is the
// bridge's own and goes; repeated OPTION keywords of the MySQL driver are or-ed into one
// value, so every flag asked for takes effect (but the one above).
QString bridgeString(const QString& text, const ConnectionRequest& request)
{
    QStringList kept;
    qint64 options = 0;
    int optionCount = 0;
    for (const QString& piece : splitPieces(text)) {
        const QString keyword = piece.section(u'=', 0, 0).trimmed();
        if (keyword.compare(u"Provider", Qt::CaseInsensitive) == 0)
            continue;
        // unixODBC opens the first data source of the user's odbc.ini for an empty name; the
        // empty name means the default data source, and its absence is the usual error.
        if (keyword.compare(u"DSN", Qt::CaseInsensitive) == 0 && piece.section(u'=', 1).trimmed().isEmpty()) {
            kept.append(QStringLiteral("DSN=Default"));
            continue;
        }
        if (keyword.compare(u"OPTION", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const qint64 value = piece.section(u'=', 1).trimmed().toLongLong(&ok);
            if (ok) {
                options |= value;
                ++optionCount;
                continue;
            }
        }
        kept.append(piece);
    }
    if (optionCount > 0)
        kept.append(QStringLiteral("OPTION=%1").arg(options & ~mySqlNoSchemaFlag));
    if (!request.userId.isEmpty())
        kept.append(QStringLiteral("UID=") + OdbcConnectionString::quote(request.userId));
    if (!request.password.isEmpty())
        kept.append(QStringLiteral("PWD=") + OdbcConnectionString::quote(request.password));
    QString result = kept.join(u';');
    if (text.endsWith(u';') && !result.isEmpty())
        result += u';';
    return result;
}

QString sqlServerString(const ConnectionString& parsed, const ConnectionRequest& request)
{
    Builder out;
    out.add(QStringLiteral("DRIVER"), OdbcConnectionString::sqlServerDriver());
    QString server = firstOf(parsed, {"Data Source", "Server", "Address", "Addr"}).trimmed();
    if (server.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        server = server.mid(4);
    // "host,port" names the port the way SQL Server clients write it.
    const qsizetype comma = server.indexOf(u',');
    QString port;
    if (comma >= 0) {
        port = server.mid(comma + 1).trimmed();
        server = server.left(comma).trimmed();
    }
    out.add(QStringLiteral("SERVER"), server);
    if (!port.isEmpty())
        out.add(QStringLiteral("PORT"), port);
    const QString database = firstOf(parsed, {"Initial Catalog", "Database"});
    if (!database.isEmpty())
        out.add(QStringLiteral("DATABASE"), database);
    const QString user = request.userId.isEmpty() ? firstOf(parsed, {"User ID", "UID", "User"}) : request.userId;
    const QString password = request.password.isEmpty() ? firstOf(parsed, {"Password", "PWD"}) : request.password;
    if (isYes(firstOf(parsed, {"Integrated Security", "Trusted_Connection"})) && user.isEmpty()) {
        out.add(QStringLiteral("Trusted_Connection"), QStringLiteral("Yes"));
    } else {
        out.add(QStringLiteral("UID"), user);
        out.add(QStringLiteral("PWD"), password);
    }
    out.add(QStringLiteral("ClientCharset"), QStringLiteral("UTF-8"));
    return out.text();
}

QString jetString(const ConnectionString& parsed)
{
    Builder out;
    out.add(QStringLiteral("DRIVER"), OdbcConnectionString::accessDriver());
    QString file = firstOf(parsed, {"Data Source"});
    file.replace(u'\\', u'/');
    out.add(QStringLiteral("DBQ"), file);
    return out.text();
}

}  // namespace

QString OdbcConnectionString::quote(const QString& value)
{
    return ConnectionString::QuoteValue(value);
}

QString OdbcConnectionString::translate(const ConnectionRequest& request)
{
    QString provider = request.provider;
    if (provider.trimmed().isEmpty()) {
        // A Provider keyword inside the string chooses as the property would.
        const ConnectionString parsed = ConnectionString::Parse(request.connectionString);
        provider = parsed.ValueOr(QStringLiteral("Provider"));
    }
    switch (familyOf(provider)) {
    case Family::Bridge:
        return bridgeString(request.connectionString, request);
    case Family::SqlServer:
        return sqlServerString(ConnectionString::Parse(request.connectionString), request);
    case Family::Jet:
        return jetString(ConnectionString::Parse(request.connectionString));
    }
    return {};
}

}  // namespace adodb::odbc
