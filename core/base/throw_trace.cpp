/*
 * Records the stack of each wrapped throw in a ring of recent throws and later finds it again by
 * the address of the exception object. The linker wrapper at the end fills the ring;
 * `stackTraceOf` searches it and falls back to the current stack. Both sides hold the same mutex,
 * since throws and reports may come from different threads.
 */
#include "core/base/throw_trace.h"

#include "core/os/os.h"

#include <QStringList>

#include <array>
#include <cstddef>
#include <mutex>
#include <typeinfo>

namespace zendor {
namespace {

constexpr int maxFrames = 64;
constexpr std::size_t remembered = 32;

struct ThrowRecord {
    const void* object = nullptr;
    std::array<void*, maxFrames> frames{};
    int frameCount = 0;
};

// The most recent throws, so a trace survives being carried in an
// exception_ptr across awaits and threads until it is reported.
struct ThrowHistory {
    std::mutex mutex;
    std::array<ThrowRecord, remembered> records{};
    std::size_t next = 0;
};

ThrowHistory& history()
{
    static ThrowHistory instance;
    return instance;
}

// Drops the innermost `skip` frames and numbers the rest from #0; with no more than `skip` frames
// captured the result is empty.
QString formatFrames(void* const* frames, int count, int skip)
{
    if (count <= skip)
        return {};
    const QStringList described = os::describeFrames(frames + skip, count - skip);
    QStringList lines;
    for (qsizetype i = 0; i < described.size(); ++i)
        lines << QStringLiteral("#%1 %2").arg(i).arg(described[i]);
    return lines.join(u'\n');
}

// Rethrowing is the standard way to look inside an exception_ptr. The address serves only as a
// search key, and anything not derived from std::exception gives null, which leads to the
// fallback.
const void* thrownObject(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return &e;
    } catch (...) {
        return nullptr;
    }
}

} // namespace

QString currentStackTrace()
{
    std::array<void*, maxFrames> frames{};
    const int count = os::captureStack(frames.data(), maxFrames);
    return formatFrames(frames.data(), count, 1);
}

QString stackTraceOf(const std::exception_ptr& error)
{
    const void* object = error ? thrownObject(error) : nullptr;
    if (object) {
        ThrowHistory& h = history();
        const std::lock_guard lock(h.mutex);
        // Walks back from the newest record, because a freed exception's address can be used again
        // and the latest throw must win. `next` is the slot to be written next: with `next` 0, i =
        // 1 reads slot 31. Adding `remembered` before subtracting keeps the unsigned index from
        // wrapping.
        for (std::size_t i = 1; i <= remembered; ++i) {
            const ThrowRecord& record = h.records[(h.next + remembered - i) % remembered];
            if (record.object == object)
                return formatFrames(record.frames.data(), record.frameCount, 1);
        }
    }
    return currentStackTrace();
}

} // namespace zendor

// Every throw in code linked with `--wrap=__cxa_throw` passes here first.
extern "C" {
[[noreturn]] void __real___cxa_throw(void*, std::type_info*, void (*)(void*));

[[noreturn]] void __wrap___cxa_throw(void* object, std::type_info* type, void (*destructor)(void*))
{
    auto& h = zendor::history();
    {
        // The lock ends with this block, before the real throw, which never returns here.
        const std::lock_guard lock(h.mutex);
        zendor::ThrowRecord& record = h.records[h.next];
        h.next = (h.next + 1) % zendor::remembered;
        record.object = object;
        record.frameCount = zendor::os::captureStack(record.frames.data(), zendor::maxFrames);
    }
    __real___cxa_throw(object, type, destructor);
}
}
