#pragma once

#include <QString>

#include <cstdint>
#include <mutex>

namespace zendor {

struct DeveloperLogEntry {
    qint64 sequenceNumber = 0;
    int level = 0;
    QString name;
    qint64 timeMs = 0; // since the epoch
    QString message;
    QString stackTrace;
};

// The developer log: a debugging channel of its own, apart from the console.
// Entries are appended as JSON lines to one file and numbered in order.
class DeveloperLog {
public:
    static DeveloperLog& instance();

    // Where entries go from now on; empty means the per-user default.
    void setFilePath(const QString& path);
    QString filePath() const;

    DeveloperLogEntry write(int level, const QString& name, const QString& message, const QString& stackTrace);

private:
    DeveloperLog() = default;

    mutable std::mutex mutex_;
    QString filePath_;
    qint64 lastSequenceNumber_ = 0;
};

} // namespace zendor
