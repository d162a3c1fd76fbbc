/*
 * Holds the settings of one database connection and the provider session opened from them. Open
 * resolves a provider through the registry and keeps the session it returns. Execute, Close and
 * Session need that session and raise ObjectClosed without it, while the setters refuse any change
 * once it exists. Each open and close bumps a generation counter, which sets read from the session
 * compare.
 */
#include "platform/adodb/recordset/Connection.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/provider/ProviderRegistry.h"
#include "platform/adodb/recordset/Recordset.h"

namespace adodb {

namespace {
[[noreturn]] void RaiseOpen()
{
    RaiseError(errors::ObjectOpen, errors::Text(errors::ObjectOpen));
}
}  // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    // Any raise from Close is swallowed, because an exception leaving a destructor would terminate
    // the program.
    if (m_session) {
        try {
            m_session->Close();
        } catch (...) {
            // A connection dropped while open closes quietly, as the platform does.
        }
    }
}

void Connection::SetProvider(const QString& provider)
{
    if (m_session)
        RaiseOpen();
    m_provider = provider;
}

void Connection::SetConnectionString(const QString& connectionString)
{
    if (m_session)
        RaiseOpen();
    m_connectionString = connectionString;
}

void Connection::SetConnectionTimeout(int seconds)
{
    if (m_session)
        RaiseOpen();
    if (seconds < 0)
        RaiseError(errors::InvalidArgument, QStringLiteral("The connection time-out cannot be negative."));
    m_timeout = seconds;
}

void Connection::Open(const QString& connectionString, const QString& userId, const QString& password, int)
{
    if (m_session)
        RaiseOpen();
    // An empty argument keeps the string set before; a non-empty one replaces it even if the
    // resolve or open below then raises.
    if (!connectionString.isEmpty())
        m_connectionString = connectionString;
    const auto provider = ProviderRegistry::instance().Resolve(m_provider, m_connectionString);
    ConnectionRequest request;
    request.provider = m_provider;
    request.connectionString = m_connectionString;
    request.timeoutSeconds = m_timeout;
    request.userId = userId;
    request.password = password;
    // The session is set and the generation bumped only after a successful open; a raise from
    // Resolve or from the provider leaves the connection closed.
    m_session = provider->Open(request);
    ++m_generation;
}

RecordsetPtr Connection::Execute(const QString& commandText, std::int64_t* recordsAffected, int options)
{
    if (!m_session)
        RaiseObjectClosed();
    // An options value of -1 has every bit set, so it is excluded explicitly and opens a set like
    // any value without the ExecuteNoRecords bit.
    if (options != -1 && (options & static_cast<int>(ExecuteOptionEnum::ExecuteNoRecords))) {
        const std::int64_t affected = m_session->Execute(commandText);
        if (recordsAffected)
            *recordsAffected = affected;
        return nullptr;
    }
    auto set = std::make_shared<Recordset>();
    set->SetCursorLocation(CursorLocationEnum::UseServer);
    // A connection not held by a shared pointer is referred to without being owned.
    ConnectionPtr self = weak_from_this().lock();
    // The aliasing constructor with an empty owner gives a pointer that owns nothing, so the set
    // never deletes this connection; the caller must keep the connection alive while the set uses
    // it.
    if (!self)
        self = ConnectionPtr(ConnectionPtr(), this);
    set->Open(commandText, self, CursorTypeEnum::OpenForwardOnly, LockTypeEnum::ReadOnly);
    if (recordsAffected)
        *recordsAffected = -1;
    return set;
}

void Connection::Close()
{
    if (!m_session)
        RaiseObjectClosed();
    // The session is taken out and the generation bumped before the provider's Close runs, so the
    // connection already reads as closed even when Close raises.
    auto session = std::move(m_session);
    m_session.reset();
    ++m_generation;
    session->Close();
}

ObjectStateEnum Connection::State() const
{
    return m_session ? ObjectStateEnum::Open : ObjectStateEnum::Closed;
}

std::shared_ptr<ProviderSession> Connection::Session() const
{
    if (!m_session)
        RaiseObjectClosed();
    return m_session;
}

}  // namespace adodb
