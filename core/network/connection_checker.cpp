/*
 * Finds out whether the network can be reached by running a ProbeRound over some addresses and
 * waiting for its verdict. hasConnection probes the configured list and also reports to the
 * callback, while probeAddress tries a single address and leaves the callback alone.
 */
#include "core/network/connection_checker.h"

#include "core/base/app_settings.h"
#include "core/network/probe_round.h"

#include <QPointer>

#include <QCoro/QCoroSignal>

namespace zendor {

ConnectionCheckerSettings ConnectionCheckerSettings::from(const AppSettings& settings)
{
    ConnectionCheckerSettings result;
    for (const QString& address : settings.connectivity.probeAddresses)
        result.addresses.append(QHostAddress(address));
    result.port = static_cast<quint16>(settings.connectivity.probePort);
    result.probeTimeout = std::chrono::milliseconds(settings.connectivity.probeTimeoutMs);
    return result;
}

ConnectionChecker::ConnectionChecker(ConnectionCheckerSettings settings, std::function<void(bool)> afterAnswer,
                                     QObject* parent)
    : QObject(parent), settings_(std::move(settings)), afterAnswer_(std::move(afterAnswer))
{
}

QCoro::Task<bool> ConnectionChecker::probe(QList<QHostAddress> addresses)
{
    const QPointer<ProbeRound> round = new ProbeRound(addresses, settings_.port, settings_.probeTimeout, this);
    // The signal is awaited only while the round is undecided; one decided during construction has
    // nothing more to announce, and the wait would not end.
    if (!round->isDecided())
        co_await qCoro(round.data(), &ProbeRound::decided);
    if (!round)
        co_return false; // the checker went away
    const bool result = round->result();
    // Deleted later, not at once, because this code may be running inside the round's own signal.
    round->deleteLater();
    co_return result;
}

QCoro::Task<bool> ConnectionChecker::hasConnection()
{
    const QPointer<ConnectionChecker> self(this);
    const QList<QHostAddress> addresses = settings_.addresses;
    const bool connected = co_await probe(addresses);
    // The callback is a member, so self is tested first; the caller gets its answer either way.
    if (self && afterAnswer_)
        afterAnswer_(connected);
    co_return connected;
}

QCoro::Task<bool> ConnectionChecker::probeAddress(QHostAddress address)
{
    const QList<QHostAddress> one{address};
    co_return co_await probe(one);
}

} // namespace zendor

#include "moc_connection_checker.cpp"
