#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>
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
    // Called by the logout: first runs every live `beforeEnd` save, then ends the session.
    static void end();
    // Runs `save` at each later end, just before it, while `context` lives (GUI thread): what an
    // open page keeps for its account (a review's place) is written while it is still that
    // account's, since the page itself goes only after the logout.
    static void beforeEnd(const QObject* context, std::function<void()> save);
};

} // namespace zendor
