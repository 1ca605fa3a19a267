#include "core/os/os.h"

#include <windows.h>

#include <QDir>
#include <QMetaObject>
#include <QObject>

#include <mutex>
#include <string>

namespace zendor::os {
namespace {

HMODULE moduleOf(const void* address)
{
    // A null address would name the program itself.
    if (!address)
        return nullptr;
    HMODULE module = nullptr;
    const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (!GetModuleHandleExW(flags, static_cast<LPCWSTR>(address), &module))
        return nullptr;
    return module;
}

QString fileOf(HMODULE module)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size())
            return QDir::fromNativeSeparators(QString::fromWCharArray(path.data(), static_cast<qsizetype>(length)));
        path.resize(path.size() * 2);
    }
}

// The console's handler runs on a thread of its own; it posts to the watcher.
struct TerminationWatcher {
    std::mutex mutex;
    QObject* context = nullptr;
    std::function<void()> onRequest;
};

TerminationWatcher& terminationWatcher()
{
    static TerminationWatcher watcher;
    return watcher;
}

BOOL WINAPI onConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    {
        TerminationWatcher& watcher = terminationWatcher();
        const std::lock_guard lock(watcher.mutex);
        if (!watcher.context)
            return FALSE;
        QMetaObject::invokeMethod(watcher.context, watcher.onRequest, Qt::QueuedConnection);
    }
    // Windows ends the process as soon as a close handler returns; waiting here
    // gives the window its normal close within the system's time-out.
    if (event == CTRL_CLOSE_EVENT)
        Sleep(INFINITE);
    return TRUE;
}

} // namespace

int captureStack(void** frames, int capacity)
{
    // Skipping one frame: this function's own.
    return RtlCaptureStackBackTrace(1, static_cast<DWORD>(capacity), frames, nullptr);
}

QStringList describeFrames(void* const* frames, int count)
{
    // "module(+0xoffset) [0xaddress]": the offset is what addr2line takes.
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const auto address = reinterpret_cast<quintptr>(frames[i]);
        const HMODULE module = moduleOf(frames[i]);
        const QString file = module ? fileOf(module) : QStringLiteral("?");
        const quintptr offset = module ? address - reinterpret_cast<quintptr>(module) : address;
        lines << QStringLiteral("%1(+0x%2) [0x%3]").arg(file).arg(offset, 0, 16).arg(address, 0, 16);
    }
    return lines;
}

QString moduleFileOf(const void* address)
{
    const HMODULE module = moduleOf(address);
    return module ? fileOf(module) : QString();
}

std::tm localTime(std::time_t seconds)
{
    std::tm local{};
    localtime_s(&local, &seconds);
    return local;
}

bool meansStorageFull(int systemError)
{
    const auto error = static_cast<DWORD>(systemError);
    // NTFS reports a used-up quota as a full disk.
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == ERROR_FILE_TOO_LARGE;
}

void watchTermination(QObject* context, std::function<void()> onRequest)
{
    TerminationWatcher& watcher = terminationWatcher();
    {
        const std::lock_guard lock(watcher.mutex);
        watcher.context = context;
        watcher.onRequest = std::move(onRequest);
    }
    SetConsoleCtrlHandler(&onConsoleEvent, TRUE);
}

void stopWatchingTermination()
{
    SetConsoleCtrlHandler(&onConsoleEvent, FALSE);
    TerminationWatcher& watcher = terminationWatcher();
    const std::lock_guard lock(watcher.mutex);
    watcher.context = nullptr;
    watcher.onRequest = nullptr;
}

} // namespace zendor::os
