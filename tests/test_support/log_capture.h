#pragma once

// Collects every line the application logs through Qt's message handler
// while it is alive, and restores the previous handler afterwards.
//
//   LogCapture log;
//   ... run code ...
//   EXPECT_TRUE(log.contains("send request"));
//   EXPECT_FALSE(log.contains(secretToken));

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zendor::test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    bool contains(const QString& text) const;
    QString joined() const { return lines().join(QLatin1Char('\n')); }

private:
    QtMessageHandler previous_ = nullptr;
};

} // namespace zendor::test
