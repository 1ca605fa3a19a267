/*
 * Pins down how Controller and EventController deliver states and events, and what the global
 * observer hears of it. States and events are queued and reach listeners or handlers only when the
 * event loop runs, so tests emit or add first, then drain or poll the loop, then compare what was
 * recorded. Handlers that must stay suspended wait on a gate signal which the test emits. The
 * observer is one setting for all holders, so only the tests on the observer fixture install it.
 */
#include "core/app/event_controller.h"
#include "core/base/developer_log.h"
#include "core/base/state_holder.h"
#include "tests/core_services/test_helpers.h"

#include <QCoro/QCoroSignal>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace zendor {
namespace {

enum class Status { initial, loading, favorite, failed };

// Equality covers both members: {favorite, 2} and {initial, 2} are different states although their
// items match.
struct TestState {
    Status status = Status::initial;
    int items = 0;
    bool operator==(const TestState&) const = default;
};

// Adds only the start state {initial, 0}.
class CounterController : public Controller<TestState> {
public:
    CounterController() : Controller(TestState{}) {}
};

// Keeps the states it hears, in order. The callback holds this, so a recorder must stay where it
// is once attached; the subscription is tied to its context object.
struct Recorder {
    QObject context;
    std::vector<TestState> received;
    void attach(Controller<TestState>& c)
    {
        c.listen(&context, [this](const TestState& s) { received.push_back(s); });
    }
};

TEST(Controller, DeliversEveryStateInOrderAfterTheEmittingCodePauses)
{
    CounterController controller;
    Recorder recorder;
    recorder.attach(controller);

    controller.emitState({Status::loading, 0});
    controller.emitState({Status::initial, 1});
    controller.emitState({Status::favorite, 1});
    EXPECT_EQ(controller.state(), (TestState{Status::favorite, 1})) << "the current state changes at once";
    EXPECT_TRUE(recorder.received.empty()) << "listeners wait for the next pause";

    test::drainEvents();
    const std::vector<TestState> expected{{Status::loading, 0}, {Status::initial, 1}, {Status::favorite, 1}};
    EXPECT_EQ(recorder.received, expected);
}

TEST(Controller, DropsAStateEqualToTheCurrentOneOnceItHasEmitted)
{
    CounterController controller;
    Recorder recorder;
    recorder.attach(controller);

    controller.emitState(TestState{}); // equal to the initial state, but the first emit
    controller.emitState(TestState{});
    controller.emitState({Status::favorite, 2});
    controller.emitState({Status::favorite, 2});
    // The players' way to re-announce an unchanged state.
    controller.emitState({Status::initial, 2});
    controller.emitState({Status::favorite, 2});
    test::drainEvents();

    // Six emits leave four states. The second {initial, 0} and the second {favorite, 2} equal the
    // state before them, while the last {favorite, 2} is kept because {initial, 2} came in
    // between.
    const std::vector<TestState> expected{{}, {Status::favorite, 2}, {Status::initial, 2}, {Status::favorite, 2}};
    EXPECT_EQ(recorder.received, expected);
}

TEST(Controller, StatesEmittedByAListenerComeAfterTheWholeBatch)
{
    CounterController controller;
    std::vector<TestState> first;
    std::vector<TestState> second;
    QObject context;
    // Emits from inside a delivery: loading and initial are already queued, so failed has to line
    // up behind both, for this listener and for the one after it.
    controller.listen(&context, [&](const TestState& s) {
        first.push_back(s);
        if (s.status == Status::loading)
            controller.emitState({Status::failed, s.items});
    });
    controller.listen(&context, [&](const TestState& s) { second.push_back(s); });

    controller.emitState({Status::loading, 1});
    controller.emitState({Status::initial, 1});
    // The failed state is only emitted during delivery and may need another turn of the loop, so
    // this polls instead of draining once.
    ASSERT_TRUE(test::eventually([&] { return second.size() == 3; }));

    const std::vector<TestState> expected{{Status::loading, 1}, {Status::initial, 1}, {Status::failed, 1}};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
}

TEST(Controller, AThrowingListenerIsReportedAndDeliveryGoesOn)
{
    const QTemporaryDir logDir;
    // The log is one shared instance, so its path is remembered here and put back at the end.
    const QString previousLog = DeveloperLog::instance().filePath();
    DeveloperLog::instance().setFilePath(logDir.filePath("developer.log"));
    CounterController controller;
    std::vector<TestState> before;
    Recorder after;
    // Registered before the recorder, so its exception comes up while the recorder still has the
    // same state to hear.
    controller.listen(&after.context, [&](const TestState& s) {
        before.push_back(s);
        if (s.status == Status::loading)
            throw std::runtime_error("listener failed");
    });
    after.attach(controller);

    controller.emitState({Status::loading, 0});
    controller.emitState({Status::favorite, 2});
    test::drainEvents();

    const std::vector<TestState> expected{{Status::loading, 0}, {Status::favorite, 2}};
    EXPECT_EQ(before, expected);
    EXPECT_EQ(after.received, expected) << "a later listener still hears every state of the batch";
    const QByteArray log = test::readAll(logDir.filePath("developer.log"));
    // The listener throws for loading but not for favorite, which makes one line for two states.
    EXPECT_EQ(log.count('\n'), 1);
    EXPECT_TRUE(log.contains("std::runtime_error: listener failed")) << log.toStdString();
    // The checks above are EXPECTs, so a failing one does not keep the path from being put back.
    DeveloperLog::instance().setFilePath(previousLog);
}

TEST(Controller, ListenWhenRebuildsOnlyForTheNamedStatuses)
{
    CounterController controller;
    QObject context;
    std::vector<Status> rebuilt;
    controller.listenWhen(&context, whenStatus(Status::loading, Status::failed),
                          [&](const TestState& s) { rebuilt.push_back(s.status); });

    // Each state differs from the one before it, so none is dropped as a duplicate and the filter
    // alone cuts four down to two.
    for (const Status s : {Status::loading, Status::initial, Status::favorite, Status::failed})
        controller.emitState({s, 0});
    test::drainEvents();

    EXPECT_EQ(rebuilt, (std::vector<Status>{Status::loading, Status::failed}));
}

TEST(Controller, CloseStopsDeliveryEvenOfQueuedStates)
{
    CounterController controller;
    Recorder recorder;
    recorder.attach(controller);

    controller.emitState({Status::loading, 0});
    controller.close();
    // Emitting on a closed holder does not throw; the state is ignored, so loading stays the
    // current one.
    controller.emitState({Status::failed, 0});
    test::drainEvents();

    EXPECT_TRUE(recorder.received.empty());
    EXPECT_EQ(controller.state().status, Status::loading) << "a closed holder keeps its last state";
    EXPECT_TRUE(controller.isClosed());
}

TEST(Controller, AListenerGoneWithItsContextIsNotCalled)
{
    CounterController controller;
    int calls = 0;
    {
        QObject context;
        controller.listen(&context, [&](const TestState&) { ++calls; });
        // The state is queued while the context lives, and the context is gone before the loop
        // gets to deliver it.
        controller.emitState({Status::loading, 0});
    }
    test::drainEvents();
    EXPECT_EQ(calls, 0);
}

// Records what the global observer hears.
class RecordingObserver : public StateObserver {
public:
    std::vector<std::string> calls;
    void onCreate(const StateHolderBase&) override { calls.push_back("create"); }
    void onEvent(const StateHolderBase&, const std::any&) override { calls.push_back("event"); }
    // Writes a change as old and new items, such as "change 0->1". The cast throws
    // std::bad_any_cast for any other state type, so observed holders must use TestState.
    void onChange(const StateHolderBase&, const std::any& current, const std::any& next) override
    {
        calls.push_back("change " + std::to_string(std::any_cast<TestState>(current).items) + "->" +
                        std::to_string(std::any_cast<TestState>(next).items));
    }
    void onError(const StateHolderBase&, const std::exception_ptr&) override { calls.push_back("error"); }
    void onClose(const StateHolderBase&) override { calls.push_back("close"); }
};

// Installs the observer before the test body creates a holder, so that "create" is heard too, and
// removes it afterwards so that later tests are not recorded.
class ObserverTest : public ::testing::Test {
protected:
    void SetUp() override { StateHolderBase::setObserver(observer); }
    void TearDown() override { StateHolderBase::setObserver(nullptr); }
    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
};

TEST_F(ObserverTest, HearsCreationChangesAndClose)
{
    {
        CounterController controller;
        controller.emitState({Status::loading, 1});
        controller.emitState({Status::loading, 1}); // dropped: no change
        controller.emitState({Status::initial, 2});
        controller.close();
        controller.close();
    }
    // The repeated {loading, 1}, the second close and the destruction at the end of the block add
    // no entries.
    EXPECT_EQ(observer->calls, (std::vector<std::string>{"create", "change 0->1", "change 1->2", "close"}));
}

// Event-driven holder with two events whose handlers wait on a gate.
namespace test_event {
struct load {
    int id;
};
struct fail {};
// Has no handler in LoadingController, which the refusal tests rely on.
struct missing {};
} // namespace test_event
using TestEvent = std::variant<test_event::load, test_event::fail, test_event::missing>;

class HolderGate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

// Records when each load starts and finishes around its wait on the gate. Handlers are registered
// in the constructor, one per event type, and hold the gate by reference, so the gate must be
// declared before the controller and outlive it.
class LoadingController : public EventController<TestEvent, TestState> {
public:
    explicit LoadingController(HolderGate& gate) : EventController(TestState{})
    {
        // The event is taken by value so that its id lives in the coroutine frame and can still be
        // read after the wait.
        on<test_event::load>([this, &gate](test_event::load e) -> QCoro::Task<> {
            started.push_back(e.id);
            // The controller can be destroyed while the handler waits. The guard sits in the
            // coroutine frame, so it can be asked after resumption before any member is touched.
            QPointer<QObject> guard(this);
            co_await qCoro(&gate, &HolderGate::opened);
            if (!guard)
                co_return;
            finished.push_back(e.id);
            emitState({Status::favorite, e.id});
        });
        // A plain function rather than a coroutine, so it throws during the call.
        on<test_event::fail>([](const test_event::fail&) { throw std::runtime_error("handler failed"); });
    }
    std::vector<int> started;
    std::vector<int> finished;
};

TEST(EventController, HandlersOfSuccessiveEventsOverlap)
{
    HolderGate gate;
    LoadingController controller(gate);
    Recorder recorder;
    recorder.attach(controller);

    controller.add(test_event::load{1});
    controller.add(test_event::load{2});
    EXPECT_TRUE(controller.started.empty()) << "handlers start after the adding code pauses";

    ASSERT_TRUE(test::eventually([&] { return controller.started.size() == 2; }));
    EXPECT_TRUE(controller.finished.empty()) << "the second handler started while the first was waiting";

    // One emission wakes both waiting handlers. They emit {favorite, 1} and {favorite, 2}, which
    // differ, so the recorder gets both.
    emit gate.opened();
    ASSERT_TRUE(test::eventually([&] { return recorder.received.size() == 2; }));
    EXPECT_EQ(controller.finished, (std::vector<int>{1, 2}));
}

TEST(EventController, TheWholeUnionRunsTheHandlerOfItsActiveCase)
{
    HolderGate gate;
    LoadingController controller(gate);
    const TestEvent event = test_event::load{3};
    controller.add(event);
    ASSERT_TRUE(test::eventually([&] { return controller.started.size() == 1; }));
    EXPECT_EQ(controller.started, std::vector<int>{3});
    // The refusal comes out of add itself, before anything is queued for the loop.
    EXPECT_THROW(controller.add(TestEvent{test_event::missing{}}), std::logic_error);
}

TEST(EventController, AnEventWithoutHandlerIsRefusedByName)
{
    HolderGate gate;
    LoadingController controller(gate);
    try {
        controller.add(test_event::missing{});
        FAIL() << "expected a refusal";
    } catch (const std::logic_error& e) {
        // The message must carry the readable, fully qualified type name, including the anonymous
        // namespace.
        EXPECT_NE(std::string(e.what()).find("zendor::(anonymous namespace)::test_event::missing"), std::string::npos)
            << e.what();
    }
}

TEST(EventController, EventsAddedAfterCloseAreNotHandled)
{
    HolderGate gate;
    LoadingController controller(gate);
    // Still queued when close is called, so its handler never starts; the second add is ignored
    // without an exception.
    controller.add(test_event::load{1});
    controller.close();
    controller.add(test_event::load{2});
    test::drainEvents();
    EXPECT_TRUE(controller.started.empty());
}

TEST_F(ObserverTest, AHandlerErrorReachesTheObserverAndTheLoopGoesOn)
{
    HolderGate gate;
    LoadingController controller(gate);
    controller.add(test_event::fail{});
    controller.add(test_event::load{7});
    ASSERT_TRUE(test::eventually([&] { return controller.started.size() == 1; }));
    // "event", "error" belong to fail and the last "event" to load. There is no "change" because
    // load is still waiting at the gate, and no "close" because the controller is still alive.
    EXPECT_EQ(observer->calls, (std::vector<std::string>{"create", "event", "error", "event"}));
}

} // namespace
} // namespace zendor

#include "state_holder_test.moc"
