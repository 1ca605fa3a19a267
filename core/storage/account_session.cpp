#include "core/storage/account_session.h"

#include <atomic>

namespace zendor {
namespace {

std::atomic<AccountSession::Stamp>& session()
{
    static std::atomic<AccountSession::Stamp> stamp{0};
    return stamp;
}

} // namespace

AccountSession::Stamp AccountSession::current()
{
    return session().load();
}

void AccountSession::ensureCurrent(Stamp stamp)
{
    if (!isCurrent(stamp))
        throw AccountSessionEnded();
}

void AccountSession::end()
{
    ++session();
}

} // namespace zendor
