#pragma once

// A slow line in front of a loopback server: a TCP relay on 127.0.0.1 that passes each
// direction at a fixed rate, TLS and all, so a client connected to it sends and receives as
// over a slow mobile line.
//
//   TestHttpsServer server;
//   ThrottledLine line(server.port(), 64 * 1024);          // 64 KiB/s each way
//   settings.api.domain = line.hostAndPort();

#include <QString>
#include <QtGlobal>

#include <memory>

namespace zendor::test {

class ThrottledLine {
public:
    ThrottledLine(quint16 serverPort, qint64 bytesPerSecond);
    ~ThrottledLine();
    ThrottledLine(const ThrottledLine&) = delete;
    ThrottledLine& operator=(const ThrottledLine&) = delete;

    QString hostAndPort() const; // "127.0.0.1:<port>"

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zendor::test
