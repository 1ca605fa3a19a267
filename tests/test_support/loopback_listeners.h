#pragma once

// Plain TCP listeners on loopback addresses for connectivity tests. Any address
// of 127.0.0.0/8 works on Linux, so several probes can share one port:
//
//   auto open = LoopbackListener::accepting(QHostAddress("127.0.0.2"));
//   auto hole = LoopbackListener::blackHole(QHostAddress("127.0.0.3"), open.port());
//   // 127.0.0.4 on open.port() has no listener and refuses at once.
//
// An accepting listener completes every TCP handshake (the kernel does it; no
// event loop is needed). A black hole leaves connects pending until the
// client gives up: its one-place backlog is filled by a connection of its own.

#include <QHostAddress>

namespace zendor::test {

class LoopbackListener {
public:
    static LoopbackListener accepting(const QHostAddress& address, quint16 port = 0);
    static LoopbackListener blackHole(const QHostAddress& address, quint16 port = 0);

    LoopbackListener(LoopbackListener&& other) noexcept;
    LoopbackListener& operator=(LoopbackListener&&) = delete;
    LoopbackListener(const LoopbackListener&) = delete;
    ~LoopbackListener();

    quint16 port() const { return port_; }
    QHostAddress address() const { return address_; }

private:
    LoopbackListener(const QHostAddress& address, quint16 port, int backlog);

    QHostAddress address_;
    quint16 port_ = 0;
    int listenFd_ = -1;
    int fillerFd_ = -1;
};

} // namespace zendor::test
