#pragma once

#include <QtGlobal>

#include <stdexcept>

namespace zendor {

// What work for an account that has logged out gives its awaiter instead of going on.
class AccountSessionEnded : public std::runtime_error {
public:
    AccountSessionEnded() : std::runtime_error("the account the work was for has logged out") {}
};

// The span of one signed-in account in this process: every logout ends it. Work begun for
// an account takes a stamp and, when it resumes, writes nothing of that account unless the
// stamp is still current, so nothing of one user reaches the next.
class AccountSession {
public:
    using Stamp = quint64;

    static Stamp current();
    static bool isCurrent(Stamp stamp) { return stamp == current(); }
    // Throws AccountSessionEnded when the stamp is not current.
    static void ensureCurrent(Stamp stamp);
    // Called by the logout.
    static void end();
};

} // namespace zendor
