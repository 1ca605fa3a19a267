#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace zendor {

// The coroutine type of every page and controller. It belongs to an owner, a QObject: the
// object of a member coroutine, or the first argument of a free one (a reference, pointer or
// QPointer to a QObject, or a helper whose context() names one). At each suspension it
// resumes only while its owner is alive and, for a state holder, not closed; otherwise its
// frame is destroyed there (its locals unwind) and it never runs another line. A coroutine
// with no owner does not compile.
//
// It starts at once, as QCoro::Task does. Whoever awaits a task whose owner went away gets
// OwnerGone; startDetached takes that one as no error.
template <class T = void>
class GuardedTask;

// Thrown to the awaiter of a guarded task whose owner went away before it finished. It is no
// failure, so it stands outside std::exception: a `catch (const std::exception&)` around a
// holder's task never takes the holder's leaving (its page's) for an error, and
// currentAppException passes it on rather than turning it into one.
class OwnerGone {
public:
    const char* what() const noexcept;
};

namespace guarded_detail {

// g++ 12 hands a member coroutine's object to the promise as a reference type.
template <class T>
concept QObjectDerived = std::derived_from<std::remove_cvref_t<T>, QObject>;

// A helper bound to a page (a dialog helper) lends the page as the owner.
template <class T>
concept HasContext = !QObjectDerived<T> && requires(const std::remove_cvref_t<T>& helper)
{
    {
        helper.context()
        } -> std::convertible_to<QObject*>;
};

template <class Owner>
concept ClosableOwner = requires(const Owner& owner)
{
    {
        owner.isClosed()
        } -> std::convertible_to<bool>;
};

// What a suspended body asks before it goes on.
class Owner {
public:
    template <QObjectDerived O>
    explicit Owner(O* owner) : object_(const_cast<std::remove_cv_t<O>*>(owner))
    {
        if constexpr (ClosableOwner<O>)
            isClosed_ = [](const QObject* o) { return static_cast<const O*>(o)->isClosed(); };
    }

    bool gone() const { return !object_ || (isClosed_ && isClosed_(object_.data())); }

private:
    QPointer<QObject> object_;
    bool (*isClosed_)(const QObject*) = nullptr;
};

struct Dropped {};

template <class T>
struct Outcome {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    std::variant<std::monostate, Value, std::exception_ptr, Dropped> result;
    std::coroutine_handle<> awaiting;
    bool ready() const { return result.index() != 0; }
    void finish()
    {
        if (const auto next = std::exchange(awaiting, {}))
            next.resume();
    }
};

// Ends a body whose result is set: its frame goes, then whoever awaits it goes on.
template <class P>
void endBody(std::coroutine_handle<P> body)
{
    const auto outcome = body.promise().outcome();
    body.destroy();
    outcome->finish();
}

// Runs when an awaited operation completes: resumes the body while its owner lives.
struct Gate {
    struct promise_type {
        Gate get_return_object() { return Gate{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

template <class Promise>
Gate resumeWhileOwned(std::coroutine_handle<Promise> body)
{
    if (body.promise().ownerGone())
        body.promise().drop(body);
    else
        body.resume();
    co_return;
}

template <class Awaitable>
decltype(auto) awaiterOf(Awaitable&& awaitable)
{
    if constexpr (QCoro::detail::has_member_operator_coawait<Awaitable>)
        return std::forward<Awaitable>(awaitable).operator co_await();
    else if constexpr (requires { typename QCoro::detail::awaiter_type_t<std::remove_cvref_t<Awaitable>>; })
        return QCoro::detail::awaiter_type_t<std::remove_cvref_t<Awaitable>>{awaitable};
    else
        return std::forward<Awaitable>(awaitable);
}

// Wraps an awaiter so that the body's resumption passes through a Gate.
template <class Inner, class Promise>
class GatedAwaiter {
public:
    explicit GatedAwaiter(Inner&& inner) : inner_(std::forward<Inner>(inner)) {}

    bool await_ready() { return inner_.await_ready(); }

    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> body)
    {
        const auto gate = resumeWhileOwned(body).handle;
        using Result = decltype(inner_.await_suspend(std::coroutine_handle<>(gate)));
        if constexpr (std::is_void_v<Result>) {
            inner_.await_suspend(gate);
            return std::noop_coroutine();
        } else if constexpr (std::same_as<Result, bool>) {
            if (inner_.await_suspend(gate))
                return std::noop_coroutine();
            gate.destroy();
            return body;
        } else {
            return inner_.await_suspend(gate);
        }
    }

    decltype(auto) await_resume() { return inner_.await_resume(); }

private:
    Inner inner_;
};

// At the end the frame goes at once; then whoever awaits the task goes on.
struct FinalStep {
    bool await_ready() noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> body) noexcept
    {
        endBody(body);
    }
    void await_resume() noexcept {}
};

// The shared outcome, and co_return's half of the promise.
template <class T>
class Returns {
public:
    template <class U>
    requires std::convertible_to<U, T>
    void return_value(U&& value) { outcome_->result.template emplace<1>(std::forward<U>(value)); }
    std::shared_ptr<Outcome<T>> outcome() const { return outcome_; }

protected:
    std::shared_ptr<Outcome<T>> outcome_ = std::make_shared<Outcome<T>>();
};

template <>
class Returns<void> {
public:
    void return_void() { outcome_->result.emplace<1>(); }
    std::shared_ptr<Outcome<void>> outcome() const { return outcome_; }

protected:
    std::shared_ptr<Outcome<void>> outcome_ = std::make_shared<Outcome<void>>();
};

// Its constructors take the coroutine's arguments (the object first, for a member); with
// no QObject among the first of them there is none to call, and the coroutine does not compile.
template <class T>
class Promise : public Returns<T> {
public:
    template <QObjectDerived O, class... Args>
    Promise(O& owner, Args&&...) : owner_(&owner)
    {
    }
    template <QObjectDerived O, class... Args>
    Promise(O* owner, Args&&...) : owner_(owner)
    {
    }
    template <QObjectDerived O, class... Args>
    Promise(const QPointer<O>& owner, Args&&...) : owner_(owner.data())
    {
    }
    template <HasContext H, class... Args>
    Promise(H& helper, Args&&...) : owner_(static_cast<QObject*>(helper.context()))
    {
    }

    GuardedTask<T> get_return_object() { return GuardedTask<T>(this->outcome_); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalStep final_suspend() noexcept { return {}; }
    void unhandled_exception() { this->outcome_->result = std::current_exception(); }

    template <class Awaitable>
    auto await_transform(Awaitable&& awaitable)
    {
        using Inner = decltype(awaiterOf(std::forward<Awaitable>(awaitable)));
        return GatedAwaiter<Inner, Promise>(awaiterOf(std::forward<Awaitable>(awaitable)));
    }

    bool ownerGone() const { return owner_.gone(); }

    void drop(std::coroutine_handle<Promise> body)
    {
        this->outcome_->result = Dropped{};
        endBody(body);
    }

private:
    Owner owner_;
};

} // namespace guarded_detail

template <class T>
class [[nodiscard]] GuardedTask {
public:
    using promise_type = guarded_detail::Promise<T>;
    using value_type = T;

    GuardedTask(GuardedTask&&) noexcept = default;
    GuardedTask& operator=(GuardedTask&&) noexcept = default;
    GuardedTask(const GuardedTask&) = delete;
    GuardedTask& operator=(const GuardedTask&) = delete;

    auto operator co_await() const noexcept
    {
        struct Awaiter {
            std::shared_ptr<guarded_detail::Outcome<T>> outcome;
            bool await_ready() const noexcept { return outcome->ready(); }
            void await_suspend(std::coroutine_handle<> awaiting) noexcept { outcome->awaiting = awaiting; }
            T await_resume()
            {
                auto& result = outcome->result;
                if (const auto* error = std::get_if<std::exception_ptr>(&result))
                    std::rethrow_exception(*error);
                if (std::holds_alternative<guarded_detail::Dropped>(result))
                    throw OwnerGone();
                if constexpr (!std::is_void_v<T>)
                    return std::move(std::get<1>(result));
            }
        };
        return Awaiter{outcome_};
    }

private:
    friend class guarded_detail::Promise<T>;
    explicit GuardedTask(std::shared_ptr<guarded_detail::Outcome<T>> outcome) : outcome_(std::move(outcome)) {}

    std::shared_ptr<guarded_detail::Outcome<T>> outcome_;
};

} // namespace zendor
