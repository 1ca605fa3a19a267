/*
 * Keeps a backtrace for each throw that passes the wrapped __cxa_throw, filed under the thrown
 * object's address in a mutex-guarded ring of 32 records. When an error is reported later, its
 * exception_ptr is rethrown to learn that address, and the newest record bearing it supplies the
 * frames, which are turned into text only then. An error without a record gets the reporting
 * caller's own stack instead.
 */
#include "core/app/throw_trace.h"

#include <QStringList>

#include <array>
#include <cstddef>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace zendor {
namespace {

constexpr int maxFrames = 64;
constexpr std::size_t remembered = 32;

struct ThrowRecord {
    // Only a key: it is compared, never dereferenced, since the exception may be long destroyed.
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
    // A frame without a symbol, such as "app(+0x12)", has the plus right after the bracket and is
    // returned as it came.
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

QString formatFrames(void* const* frames, int count, int skip)
{
    if (count <= skip)
        return {};
    // backtrace_symbols returns one malloc'd block holding the pointers and their strings, so a
    // single free releases it all.
    const std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames + skip, count - skip), std::free);
    QStringList lines;
    for (int i = 0; i < count - skip; ++i)
        lines << QStringLiteral("#%1 %2").arg(i).arg(symbols ? demangledFrame(symbols.get()[i]) : QString());
    return lines.join(u'\n');
}

const void* thrownObject(const std::exception_ptr& error)
{
    // Rethrowing is how the object inside an exception_ptr is reached; error keeps that object
    // alive, so its address stays good after the handler.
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
    const int count = backtrace(frames.data(), maxFrames);
    return formatFrames(frames.data(), count, 1);
}

QString stackTraceOf(const std::exception_ptr& error)
{
    const void* object = error ? thrownObject(error) : nullptr;
    if (object) {
        ThrowHistory& h = history();
        const std::lock_guard lock(h.mutex);
        // Newest first, because a freed exception's address can be reused by a later throw. With
        // next at 0, i = 1 gives (0 + 32 - 1) % 32 = 31, the slot written last.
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
        const std::lock_guard lock(h.mutex);
        zendor::ThrowRecord& record = h.records[h.next];
        h.next = (h.next + 1) % zendor::remembered;
        record.object = object;
        record.frameCount = backtrace(record.frames.data(), zendor::maxFrames);
    }
    __real___cxa_throw(object, type, destructor);
}
}
