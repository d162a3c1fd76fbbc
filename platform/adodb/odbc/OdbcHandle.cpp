/*
 * Implements the owning wrapper. The constructor allocates and throws with the parent's
 * diagnostics on failure. Moves hand the handle over and leave the source null, and reset frees a
 * non-null handle once.
 */
#include "platform/adodb/odbc/OdbcHandle.h"

#include "platform/adodb/odbc/OdbcDiagnostics.h"

#include <utility>

namespace adodb::odbc {

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : m_type(type)
{
    const SQLRETURN rc = SQLAllocHandle(type, parent, &m_handle);
    if (!succeeded(rc)) {
        m_handle = SQL_NULL_HANDLE;
        // The parent carries the reason (for instance no memory, or a closed connection).
        const SQLSMALLINT parentType = type == SQL_HANDLE_STMT ? SQL_HANDLE_DBC : SQL_HANDLE_ENV;
        throw OdbcDiagnostics::read(parentType, parent).toError(OdbcDiagnostics::Context::Statement);
    }
}

OdbcHandle::~OdbcHandle()
{
    reset();
}

OdbcHandle::OdbcHandle(OdbcHandle&& other) noexcept
    : m_type(other.m_type), m_handle(std::exchange(other.m_handle, SQLHANDLE{}))
{
}

OdbcHandle& OdbcHandle::operator=(OdbcHandle&& other) noexcept
{
    // Without this guard, a self-move would free the handle it is meant to keep.
    if (this != &other) {
        reset();
        m_type = other.m_type;
        m_handle = std::exchange(other.m_handle, SQLHANDLE{});
    }
    return *this;
}

void OdbcHandle::reset() noexcept
{
    if (m_handle != SQL_NULL_HANDLE) {
        SQLFreeHandle(m_type, m_handle);
        m_handle = SQL_NULL_HANDLE;
    }
}

}  // namespace adodb::odbc
