/*
 * Counts sessions in one atomic number: work keeps the value it began with and compares it later,
 * and end() runs the registered saves before raising it.
 */
#include "core/storage/account_session.h"

#include <QPointer>

#include <atomic>
#include <vector>

namespace zendor {
namespace {

std::atomic<AccountSession::Stamp>& session()
{
    static std::atomic<AccountSession::Stamp> stamp{0};
    return stamp;
}

struct EndingSave {
    QPointer<const QObject> context;
    std::function<void()> save;
};

std::vector<EndingSave>& endingSaves()
{
    static std::vector<EndingSave> saves;
    return saves;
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

void AccountSession::beforeEnd(const QObject* context, std::function<void()> save)
{
    endingSaves().push_back({context, std::move(save)});
}

void AccountSession::end()
{
    std::vector<EndingSave>& saves = endingSaves();
    std::erase_if(saves, [](const EndingSave& entry) { return !entry.context; });
    // A copy: a save may close a page, which may register again.
    const std::vector<EndingSave> now = saves;
    for (const EndingSave& entry : now) {
        // Checked again for each entry, since an earlier save may have destroyed this context.
        if (entry.context)
            entry.save();
    }
    // Last, so the saves still run with the account's stamp current.
    ++session();
}

} // namespace zendor
