/*
 * Drives the request helpers that controllers share, using small holders that record what reaches
 * them. A request marks the holder as loading, runs the call, and hands the answer or a DataFailed
 * to a handler, unless the holder is gone, the account has logged out or a newer request has
 * replaced it. Delayed coroutines stand for the calls, so a test can close, destroy or log out
 * while one is still out. The last part checks that forwarding use cases pass the named members to
 * an operation in order.
 */
#include "core/app/controller_request.h"
#include "core/app/forwarding_use_case.h"
#include "core/storage/account_session.h"
#include "core/utils/awaiters.h"
#include "tests/core_services/test_helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zendor::test {
namespace {

using namespace std::chrono_literals;

// The delay decides which of two overlapping requests would answer first, so the tests choose it
// to make the wrong outcome visible.
QCoro::Task<int> answerLater(int value, std::chrono::milliseconds after)
{
    auto wait = sleepFor(after);
    co_await std::move(wait);
    co_return value;
}

// The failure is taken by value, because the coroutine still needs it after the caller's
// expression has ended.
QCoro::Task<int> failLater(DataFailed failure, std::chrono::milliseconds after = 10ms)
{
    auto wait = sleepFor(after);
    co_await std::move(wait);
    throw failure;
}

// A state holder whose states are texts, with the request shape every controller uses.
class TextHolder : public Controller<QString> {
public:
    TextHolder() : Controller(QStringLiteral("initial"))
    {
        // Records only what is delivered after this point, so the initial state is not in the
        // list.
        listen(this, [this](const QString& state) { delivered.push_back(state); });
    }

    template <class Call, class OnSuccess>
    GuardedTask<void> request(Call call, OnSuccess onSuccess)
    {
        // The second argument is worked out when request() is called: a holder that already shows
        // "loading" counts as busy, and the new call is ignored.
        return controllerRequest(
            *this, state() == QStringLiteral("loading"), QStringLiteral("loading"),
            [this, call] {
                // Counted inside the call, so an ignored request leaves the number as it was.
                ++calls;
                return call();
            },
            onSuccess, [](const DataFailed& failure) { return QStringLiteral("failed: ") + failure.error()->text(); });
    }

    std::vector<QString> delivered;
    int calls = 0;
};

QString answerText(int value)
{
    return QStringLiteral("answer %1").arg(value);
}

TEST(ControllerRequest, LoadsThenShowsTheAnswerAndIgnoresARequestWhileOneRuns)
{
    TextHolder holder;
    // The request runs up to its first wait within this line, so the state is already "loading"
    // when the second one is made.
    auto first = holder.request([] { return answerLater(7, 50ms); }, &answerText);
    // With no delay, this answer would arrive before the first one if the request were not
    // ignored.
    auto second = holder.request([] { return answerLater(8, 0ms); }, &answerText);
    awaitTask(std::move(second));
    awaitTask(std::move(first));
    // Lets deliveries that are still queued arrive before the list is compared.
    drainEvents();
    EXPECT_EQ(holder.calls, 1);
    EXPECT_EQ(holder.delivered, (std::vector<QString>{"loading", "answer 7"}));
}

TEST(ControllerRequest, EveryFailureArrivesAsDataFailed)
{
    TextHolder holder;
    const DataFailed offline = DataFailed::of<NoInternetException>();
    auto failed = holder.request([offline] { return failLater(offline); }, &answerText);
    awaitTask(std::move(failed));
    EXPECT_EQ(holder.state(), "failed: NoInternetException");

    // A success handler that throws ends as the failure state, the error a plain AppException.
    auto refused = holder.request([] { return answerLater(1, 0ms); },
                                  [](int) -> QString { throw std::runtime_error("no tokens"); });
    // The holder was left in its failure state, which is not "loading", so this request is
    // accepted.
    awaitTask(std::move(refused));
    EXPECT_EQ(holder.state(), "failed: AppException");
}

TEST(ControllerRequest, NoHandlerRunsOnceTheHolderIsGone)
{
    auto holder = std::make_unique<TextHolder>();
    bool handled = false;
    auto request = holder->request([] { return answerLater(3, 30ms); },
                                   [&handled](int) {
                                       handled = true;
                                       return QString();
                                   });
    // The holder goes while the answer is still out. The task belongs to the test and lives on;
    // awaiting it throws OwnerGone, and the success handler must not have run.
    holder.reset();
    EXPECT_THROW(awaitTask(std::move(request)), OwnerGone);
    EXPECT_FALSE(handled);
}

// An answer, or a failure, for the account that has just logged out is neither kept nor shown.
TEST(ControllerRequest, NoHandlerRunsOnceTheAccountLoggedOutWhileTheRequestWasOut)
{
    const DataFailed offline = DataFailed::of<NoInternetException>();
    // One call that answers and one that fails, since both handlers have to be held back.
    const std::vector<std::function<QCoro::Task<int>()>> calls{
        [] { return answerLater(3, 30ms); },
        [offline] { return failLater(offline); },
    };
    for (const auto& call : calls) {
        TextHolder holder;
        bool handled = false;
        auto request = holder.request(call, [&handled](int) {
            handled = true;
            return QStringLiteral("kept");
        });
        // The request began in the session that ends here, so its outcome belongs to an account
        // that is no longer signed in.
        AccountSession::end();
        // Ends without throwing, unlike a request whose holder is gone. The state stays at
        // "loading", because neither handler may replace it.
        awaitTask(std::move(request));
        drainEvents();
        EXPECT_FALSE(handled);
        EXPECT_EQ(holder.state(), "loading");
    }

    // The next request, sent in the new session, is answered as ever.
    TextHolder holder;
    auto request = holder.request([] { return answerLater(4, 0ms); }, &answerText);
    awaitTask(std::move(request));
    EXPECT_EQ(holder.state(), "answer 4");
}

// A holder that keeps a status text and a flag beside its state, as the store's controllers do.
class StatusHolder : public Controller<QString> {
public:
    StatusHolder() : Controller(QStringLiteral("initial")) {}

    // The result is true only when the success handler ran to its end. An ignored, superseded,
    // failed or logged-out request gives false.
    GuardedTask<bool> request(std::function<QCoro::Task<int>()> call, RequestRules rules)
    {
        return statusRequest(
            *this, rules, [this] { handled.push_back(QStringLiteral("loading")); },
            [this, call] {
                ++calls;
                return call();
            },
            [this](int answer) {
                // A negative answer is how a test makes the success handler throw.
                if (answer < 0)
                    throw std::runtime_error("refused");
                handled.push_back(answerText(answer));
            },
            [this](const DataFailed& failure) {
                handled.push_back(QStringLiteral("failed: ") + failure.error()->text());
            });
    }

    std::vector<QString> handled;
    int calls = 0;
    // The rules passed to request() carry pointers to this flag and to latest, so the holder owns
    // both and each test picks the ones it needs.
    bool running = false;
    LatestRequest latest;
};

TEST(StatusRequest, OneAtATimeWhileItsFlagIsUpAndTheFlagIsDownWhenItEnds)
{
    StatusHolder holder;
    auto first = holder.request([] { return answerLater(7, 50ms); }, {.running = &holder.running});
    // The flag is up before request() returns, which is what makes the second request below end
    // with false and without a call.
    EXPECT_TRUE(holder.running);
    auto second = holder.request([] { return answerLater(8, 0ms); }, {.running = &holder.running});
    EXPECT_FALSE(awaitTask(std::move(second)));
    EXPECT_TRUE(awaitTask(std::move(first)));
    EXPECT_FALSE(holder.running);
    EXPECT_EQ(holder.calls, 1);
    EXPECT_EQ(holder.handled, (std::vector<QString>{"loading", "answer 7"}));

    // Skipped, it neither runs nor raises the flag.
    auto skipped = holder.request([] { return answerLater(9, 0ms); }, {.skip = true, .running = &holder.running});
    EXPECT_FALSE(awaitTask(std::move(skipped)));
    EXPECT_EQ(holder.calls, 1);
}

TEST(StatusRequest, EveryFailureReachesTheFailureHandlerAsDataFailed)
{
    const DataFailed offline = DataFailed::of<NoInternetException>();
    struct Case {
        const char* name;
        std::function<QCoro::Task<int>()> call;
        // The entry expected after "loading". An exception thrown by the success handler takes the
        // same way as a failed call, but as a plain AppException.
        QString handled;
    };
    const std::vector<Case> cases{
        {"a failed call", [offline] { return failLater(offline); }, "failed: NoInternetException"},
        {"a success handler that throws", [] { return answerLater(-1, 0ms); }, "failed: AppException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatusHolder holder;
        auto request = holder.request(c.call, {.running = &holder.running});
        EXPECT_FALSE(awaitTask(std::move(request)));
        EXPECT_EQ(holder.handled, (std::vector<QString>{"loading", c.handled}));
        EXPECT_FALSE(holder.running);
    }
}

// A sheet opened again asks anew: the answer, or failure, of the one asked before is dropped.
TEST(StatusRequest, TheAnswerOfASupersededRequestIsDropped)
{
    const DataFailed offline = DataFailed::of<NoInternetException>();
    // The 80 ms make sure that the older request comes back after the newer one, which has no
    // delay.
    const std::vector<std::function<QCoro::Task<int>()>> earlier{
        [] { return answerLater(1, 80ms); },
        [offline] { return failLater(offline, 80ms); },
    };
    for (const auto& call : earlier) {
        StatusHolder holder;
        // Only latest is given and no running flag, so the second request is not refused. Both
        // start, which accounts for the two "loading" entries.
        auto first = holder.request(call, {.latest = &holder.latest});
        auto second = holder.request([] { return answerLater(2, 0ms); }, {.latest = &holder.latest});
        EXPECT_TRUE(awaitTask(std::move(second)));
        // The older request ends with false and adds no entry, whether it brought an answer or a
        // failure.
        EXPECT_FALSE(awaitTask(std::move(first)));
        EXPECT_EQ(holder.handled, (std::vector<QString>{"loading", "loading", "answer 2"}));
    }
}

TEST(StatusRequest, NoHandlerRunsOnceTheHolderIsClosedOrGone)
{
    auto gone = std::make_unique<StatusHolder>();
    // The flag lies inside the holder that is destroyed next, so the request may not write to it
    // once the holder is gone.
    auto request = gone->request([] { return answerLater(3, 30ms); }, {.running = &gone->running});
    gone.reset();
    EXPECT_THROW(awaitTask(std::move(request)), OwnerGone);

    // A closed holder still lives: its flag comes down, so nothing stays marked as running.
    StatusHolder closed;
    auto closing = closed.request([] { return answerLater(3, 30ms); }, {.running = &closed.running});
    // Closing has the same effect on the awaiting side as destruction, an OwnerGone, but here the
    // flag can still be reached and has to be lowered.
    closed.close();
    EXPECT_THROW(awaitTask(std::move(closing)), OwnerGone);
    EXPECT_EQ(closed.handled, (std::vector<QString>{"loading"}));
    EXPECT_FALSE(closed.running);
}

TEST(StatusRequest, NoHandlerRunsOnceTheAccountLoggedOutWhileTheRequestWasOut)
{
    StatusHolder holder;
    auto request = holder.request([] { return answerLater(3, 30ms); }, {.running = &holder.running});
    // After a logout the request ends with false and no exception, the flag comes down, and only
    // the "loading" entry from before remains.
    AccountSession::end();
    EXPECT_FALSE(awaitTask(std::move(request)));
    EXPECT_EQ(holder.handled, (std::vector<QString>{"loading"}));
    EXPECT_FALSE(holder.running);
}

// Forwarding use cases: the fields reach the operation in the order they are named.
struct Lookup {
    QString name;
    qint64 id = 0;
    // A member function named in a forwarding list is called, and its result is passed on like a
    // field.
    QString label() const { return QStringLiteral("#") + QString::number(id); }
};

class Catalogue {
public:
    // Joins its arguments in the order received, so a swapped pair would show in the text.
    QCoro::Task<QString> find(qint64 id, QString name, QString label)
    {
        co_return QString::number(id) + QLatin1Char('/') + name + QLatin1Char('/') + label;
    }
    QCoro::Task<QString> all() { co_return QStringLiteral("all"); }
};

// The members follow the parameters of find, not their order in Lookup: id first, then name, then
// label.
struct FindUseCase final : ForwardingUseCase<&Catalogue::find, &Lookup::id, &Lookup::name, &Lookup::label> {
    using ForwardingUseCase::ForwardingUseCase;
};
struct FindAgainUseCase final : ForwardingUseCase<&Catalogue::find, &Lookup::id, &Lookup::name, &Lookup::label> {
    using ForwardingUseCase::ForwardingUseCase;
};
struct AllUseCase final : ForwardingUseCase<&Catalogue::all> {
    using ForwardingUseCase::ForwardingUseCase;
};
// Two use cases over one operation are still two services.
static_assert(!std::is_same_v<FindUseCase, FindAgainUseCase>);

TEST(ForwardingUseCase, PassesTheNamedFieldsInOrder)
{
    Catalogue catalogue;
    // Name "x" and id 4 go in; find receives 4, "x" and "#4" and returns "4/x/#4". The second use
    // case names no fields, so its call takes no argument.
    EXPECT_EQ(awaitTask(FindUseCase(catalogue).call({QStringLiteral("x"), 4})), "4/x/#4");
    EXPECT_EQ(awaitTask(AllUseCase(catalogue).call()), "all");
}

} // namespace
} // namespace zendor::test
