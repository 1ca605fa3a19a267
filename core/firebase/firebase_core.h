#pragma once

#include "core/base/app_settings.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zendor {

// Firebase core on the desktop: it takes the five options as they stand and
// succeeds; push messaging and notifications report their own failures.
class FirebaseCore {
public:
    static QCoro::Task<> initializeApp(FirebaseOptions options);
    static bool isInitialized();
    static const FirebaseOptions& options(); // throws std::logic_error before initializeApp
};

} // namespace zendor
