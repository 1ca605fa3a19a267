#pragma once

#include <QObject>

#include <memory>

namespace zendor {

// Lets the caller of a request cancel it; a cancelled request fails with reason `canceled`.
// One token may cancel several requests. A request started with a cancelled token fails
// without being sent.
class CancelToken : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<CancelToken> create() { return std::make_shared<CancelToken>(); }

    bool isCanceled() const { return canceled_; }
    void cancel()
    {
        if (canceled_)
            return;
        canceled_ = true;
        emit canceled();
    }

signals:
    void canceled();

private:
    bool canceled_ = false;
};

} // namespace zendor
