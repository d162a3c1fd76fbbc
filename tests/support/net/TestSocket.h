#pragma once

#include <QString>

namespace testsupport {

// A socket a test holds while the object lives: on 127.0.0.1 at a port the system picks, or at
// a unix socket path. The port is the test's from the moment it is chosen, so nothing started
// meanwhile (another test's server, say) can take it.
class TestSocket {
public:
    // Bound and never listening: every connection to the port is refused.
    static TestSocket closedLoopback();
    // Listening: a connection waits in the queue until someone takes it, or for ever.
    static TestSocket listeningLoopback();
    static TestSocket listeningLocal(const QString& path);

    TestSocket(TestSocket&& other) noexcept;
    TestSocket& operator=(TestSocket&&) = delete;
    ~TestSocket();

    bool isValid() const { return m_fd >= 0; }
    // What failed when the socket is not valid.
    QString error() const;
    int fd() const { return m_fd; }
    // The loopback port; 0 for a unix socket or an invalid one.
    int port() const;

private:
    explicit TestSocket(int fd);
    void bindOrFail(const void* address, unsigned length);
    void listenOrFail();
    void fail();

    int m_fd = -1;
    int m_error = 0;
};

}  // namespace testsupport
