#pragma once

#include "core/network/app_exception.h"

#include <QString>

#include <exception>
#include <memory>

namespace zendor {

// The result of a repository or use case. DataSuccess is returned, DataFailed thrown.
// Both are plain handles: copies are the same object, and two results are equal only
// when they are that same object.
template <class T>
class DataSuccess {
public:
    explicit DataSuccess(T data) : data_(std::make_shared<const T>(std::move(data))) {}

    const T& data() const { return *data_; }

    friend bool operator==(const DataSuccess& a, const DataSuccess& b) { return a.data_ == b.data_; }
    friend QString zendorToText(const DataSuccess&) { return QStringLiteral("Instance of 'DataSuccess'"); }
    friend std::size_t zendorHash(const DataSuccess& value) { return std::hash<const void*>{}(value.data_.get()); }

private:
    std::shared_ptr<const T> data_;
};

class DataFailed : public std::exception {
public:
    explicit DataFailed(AppExceptionPtr error);

    template <class E, class... Args>
    static DataFailed of(Args&&... args)
    {
        return DataFailed(makeAppException<E>(std::forward<Args>(args)...));
    }

    // Inside a catch block: the current failure as a DataFailed (kept when it is one). OwnerGone is
    // thrown on, as by currentAppException.
    static DataFailed fromCurrentException();

    const AppExceptionPtr& error() const { return identity_->error; }
    const char* what() const noexcept override;

    friend bool operator==(const DataFailed& a, const DataFailed& b) { return a.identity_ == b.identity_; }
    friend QString zendorToText(const DataFailed&) { return QStringLiteral("Instance of 'DataFailed'"); }
    friend std::size_t zendorHash(const DataFailed& value) { return std::hash<const void*>{}(value.identity_.get()); }

private:
    struct Identity {
        AppExceptionPtr error;
    };
    std::shared_ptr<const Identity> identity_;
};

} // namespace zendor
