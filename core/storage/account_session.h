#pragma once

#include <QtGlobal>

namespace zendor {

// The span of one signed-in account in this process: every logout ends it. Work begun for
// an account takes a stamp and, when it resumes, writes nothing of that account unless the
// stamp is still current, so nothing of one user reaches the next.
class AccountSession {
public:
    using Stamp = quint64;

    static Stamp current();
    static bool isCurrent(Stamp stamp) { return stamp == current(); }
    // Called by the logout.
    static void end();
};

} // namespace zendor
