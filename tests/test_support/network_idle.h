#pragma once

#include "core/network/probe_round.h"

#include <QNetworkReply>
#include <QObject>

#include <algorithm>

namespace zendor::test {

// The replies of client (an ApiClient, say) still waiting for their answer.
inline qsizetype runningReplies(const QObject& client)
{
    const QList<QNetworkReply*> replies = client.findChildren<QNetworkReply*>();
    return std::count_if(replies.cbegin(), replies.cend(),
                         [](const QNetworkReply* reply) { return reply->isRunning(); });
}

// True once every request started through the connection gate's checker and the client has
// its answer: no probe of the gate is undecided and no reply still runs. A request whose start
// is still queued is not seen.
inline bool networkIdle(const QObject& checker, const QObject& client)
{
    const QList<ProbeRound*> probes = checker.findChildren<ProbeRound*>();
    return std::all_of(probes.cbegin(), probes.cend(), [](const ProbeRound* probe) { return probe->isDecided(); }) &&
           runningReplies(client) == 0;
}

} // namespace zendor::test
