/*
 * Keeps the Firebase options in one process-wide slot, empty until `initializeApp` fills it.
 */
#include "core/firebase/firebase_core.h"

#include <stdexcept>

namespace zendor {
namespace {

std::optional<FirebaseOptions>& initialized()
{
    static std::optional<FirebaseOptions> options;
    return options;
}

} // namespace

QCoro::Task<> FirebaseCore::initializeApp(FirebaseOptions options)
{
    initialized() = std::move(options);
    co_return;
}

bool FirebaseCore::isInitialized()
{
    return initialized().has_value();
}

// The reference points into that slot, so a later `initializeApp` changes what it shows.
const FirebaseOptions& FirebaseCore::options()
{
    if (!initialized())
        throw std::logic_error("Firebase is used before it was initialised");
    return *initialized();
}

} // namespace zendor
