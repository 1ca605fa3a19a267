#pragma once

#include <QByteArray>
#include <QIODevice>

namespace zendor {

// The body of a request that is not idempotent (a POST). Qt 6.4's HTTP channel sends a request
// again when its connection closes before the answer, after rewinding the body; this body
// refuses to rewind, so Qt fails the request with ContentReSendError instead of sending it a
// second time. Whether the server acted on it cannot be known then: the caller reads the state
// again rather than guessing.
class SendOnceBody : public QIODevice {
    Q_OBJECT
public:
    explicit SendOnceBody(QByteArray bytes, QObject* parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override { return bytes_.size(); }
    bool reset() override { return false; }
    bool seek(qint64 position) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    const QByteArray bytes_;
    qint64 position_ = 0;
};

} // namespace zendor
