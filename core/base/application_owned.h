#pragma once

#include <QCoreApplication>

#include <memory>
#include <stdexcept>

namespace zendor {

// The one lifetime of the process objects kept outside the service locator
// (ConnectivityService, AppThemeProvider, NotificationUtil): made on first use while the
// application object lives, and destroyed at the start of its destructor, before the toolkit
// shuts down. A later application object gets a new one.
template <class T>
class ApplicationOwned {
public:
    template <class Make>
    static T& get(Make make)
    {
        if (!object_) {
            if (!QCoreApplication::instance())
                throw std::logic_error("A process object is needed before the application object exists");
            object_ = make();
            qAddPostRoutine(&release);
        }
        return *object_;
    }

private:
    static void release() { object_.reset(); }

    static inline std::unique_ptr<T> object_;
};

} // namespace zendor
