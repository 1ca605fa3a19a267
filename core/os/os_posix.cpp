/*
 * Gives the core its stack traces, module lookups, local time, storage-full test and termination
 * watch on POSIX systems. For termination, the signal handler only writes a byte into a pipe; a
 * socket notifier then wakes the event loop, where the callback runs as ordinary code. For traces,
 * the addresses from captureStack can go to describeFrames, which turns them into text with C++
 * names demangled.
 */
#include "core/os/os.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace zendor::os {
namespace {

// The first backtrace() loads the unwinder; do it before any throw needs it.
const bool unwinderLoaded = [] {
    std::array<void*, 1> frame{};
    return backtrace(frame.data(), 1) >= 0;
}();

QString demangledFrame(const char* symbol)
{
    // glibc gives "file(mangled+0x12) [0xaddr]".
    const QString text = QString::fromLocal8Bit(symbol);
    const qsizetype open = text.indexOf(u'(');
    const qsizetype plus = text.indexOf(u'+', open);
    // "app(_Z3foov+0x12) [0x4005d0]" has open 3 and plus 11, so the seven characters between
    // become "foo()". In "app(+0x12)" plus is open + 1: there is no name, and the text is returned
    // as it came.
    if (open < 0 || plus <= open + 1)
        return text;
    const QByteArray mangled = text.mid(open + 1, plus - open - 1).toLocal8Bit();
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !name)
        return text;
    return text.left(open + 1) + QString::fromLocal8Bit(name.get()) + text.mid(plus);
}

int g_signalPipe[2] = {-1, -1};
QPointer<QSocketNotifier> g_notifier;

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already carries a request.
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

int captureStack(void** frames, int capacity)
{
    // Caps the fixed buffer: a capacity of 300 asks backtrace for 257 entries and returns at most
    // 256, once the own frame is dropped.
    constexpr int most = 256;
    std::array<void*, most + 1> all{};
    // One more than asked, for this function's own frame, which is left out.
    const int count = backtrace(all.data(), std::min(capacity, most) + 1);
    if (count <= 1)
        return 0;
    std::copy(all.begin() + 1, all.begin() + count, frames);
    return count - 1;
}

QStringList describeFrames(void* const* frames, int count)
{
    if (count <= 0)
        return {};
    const std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << (symbols ? demangledFrame(symbols.get()[i]) : QString());
    return lines;
}

QString moduleFileOf(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

std::tm localTime(std::time_t seconds)
{
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

bool meansStorageFull(int systemError)
{
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}

void watchTermination(QObject* context, std::function<void()> onRequest)
{
    if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // A new watcher replaces the last one. The QPointer is already null if the earlier context, as
    // parent, took its notifier along.
    delete g_notifier;
    g_notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(g_notifier, &QSocketNotifier::activated, context, [onRequest = std::move(onRequest)] {
        char buffer[16];
        // Empties the pipe, so signals that arrived close together make one request; the read end
        // is non-blocking, so the loop ends once nothing is left.
        while (::read(g_signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        onRequest();
    });
    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

void stopWatchingTermination()
{
    if (!g_notifier)
        return;
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    delete g_notifier;
}

} // namespace zendor::os
