#include "core/app/controller_request.h"
#include "core/app/forwarding_use_case.h"
#include "core/storage/account_session.h"
#include "tests/core_services/test_helpers.h"

#include <QCoro/QCoroTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zendor::test {
namespace {

using namespace std::chrono_literals;

QCoro::Task<int> answerLater(int value, std::chrono::milliseconds after)
{
    auto wait = QCoro::sleepFor(after);
    co_await std::move(wait);
    co_return value;
}

QCoro::Task<int> failLater(DataFailed failure)
{
    auto wait = QCoro::sleepFor(10ms);
    co_await std::move(wait);
    throw failure;
}

// A state holder whose states are texts, with the request shape every controller uses.
class TextHolder : public Controller<QString> {
public:
    TextHolder() : Controller(QStringLiteral("initial"))
    {
        listen(this, [this](const QString& state) { delivered.push_back(state); });
    }

    template <class Call, class OnSuccess>
    GuardedTask<void> request(Call call, OnSuccess onSuccess)
    {
        return controllerRequest(
            *this, state() == QStringLiteral("loading"), QStringLiteral("loading"),
            [this, call] {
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
    auto first = holder.request([] { return answerLater(7, 50ms); }, &answerText);
    auto second = holder.request([] { return answerLater(8, 0ms); }, &answerText);
    awaitTask(std::move(second));
    awaitTask(std::move(first));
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
    holder.reset();
    EXPECT_THROW(awaitTask(std::move(request)), OwnerGone);
    EXPECT_FALSE(handled);
}

// An answer, or a failure, for the account that has just logged out is neither kept nor shown.
TEST(ControllerRequest, NoHandlerRunsOnceTheAccountLoggedOutWhileTheRequestWasOut)
{
    const DataFailed offline = DataFailed::of<NoInternetException>();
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
        AccountSession::end();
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

// Forwarding use cases: the fields reach the operation in the order they are named.
struct Lookup {
    QString name;
    qint64 id = 0;
    QString label() const { return QStringLiteral("#") + QString::number(id); }
};

class Catalogue {
public:
    QCoro::Task<QString> find(qint64 id, QString name, QString label)
    {
        co_return QString::number(id) + QLatin1Char('/') + name + QLatin1Char('/') + label;
    }
    QCoro::Task<QString> all() { co_return QStringLiteral("all"); }
};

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
    EXPECT_EQ(awaitTask(FindUseCase(catalogue).call({QStringLiteral("x"), 4})), "4/x/#4");
    EXPECT_EQ(awaitTask(AllUseCase(catalogue).call()), "all");
}

} // namespace
} // namespace zendor::test
