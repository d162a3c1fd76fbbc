#include "tests/support/net/TestSocket.h"

#include <QFile>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace testsupport {

namespace {

// The port stays 0, so bind lets the system pick a free one, which port() reads back afterwards.
sockaddr_in loopbackAnyPort()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

TestSocket TestSocket::closedLoopback()
{
    TestSocket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address = loopbackAnyPort();
    s.bindOrFail(&address, sizeof address);
    return s;
}

TestSocket TestSocket::listeningLoopback()
{
    TestSocket s = closedLoopback();
    s.listenOrFail();
    return s;
}

TestSocket TestSocket::listeningLocal(const QString& path)
{
    TestSocket s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The zeroed sun_path must keep a terminating NUL after the copy, so a name as long as the
    // buffer is refused as too long.
    if (std::size_t(name.size()) >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        s.fail();
        return s;
    }
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    s.bindOrFail(&address, sizeof address);
    s.listenOrFail();
    return s;
}

// errno is read at once, while it still belongs to the ::socket call that failed.
TestSocket::TestSocket(int fd) : m_fd(fd), m_error(fd < 0 ? errno : 0) {}

// The source is left at -1, so its destructor closes nothing.
TestSocket::TestSocket(TestSocket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)), m_error(other.m_error) {}

TestSocket::~TestSocket()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString TestSocket::error() const
{
    return QString::fromLocal8Bit(std::strerror(m_error));
}

// getsockname reports the port bind chose; for a unix socket the family is not AF_INET, so 0.
int TestSocket::port() const
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (m_fd < 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || address.sin_family != AF_INET)
        return 0;
    return ntohs(address.sin_port);
}

// Skipped after an earlier failure, so the first errno is kept.
void TestSocket::bindOrFail(const void* address, unsigned length)
{
    if (m_fd >= 0 && ::bind(m_fd, static_cast<const sockaddr*>(address), length) != 0)
        fail();
}

void TestSocket::listenOrFail()
{
    if (m_fd >= 0 && ::listen(m_fd, SOMAXCONN) != 0)
        fail();
}

void TestSocket::fail()
{
    // errno is saved before close, which may overwrite it.
    m_error = errno;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

}  // namespace testsupport
