/*
 * Checks how ServiceLocator makes, shares, refuses and releases objects. The fixture registers a
 * chain from Holder through UseCase and Repository down to Network and DataSource; the creators
 * look up what they need in the locator, so one lookup builds what lies below it. Other tests
 * register creators that throw, need themselves or finish later, and check that a failure leaves
 * nothing half registered. The last one follows the order in which clear() lets objects go.
 */
#include "core/app/service_registrations.h"
#include "core/base/service_locator.h"
#include "core/utils/awaiters.h"
#include "tests/core_services/test_helpers.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace zendor {
namespace {

// A small chain in the shape of the application's: use case -> repository
// interface (with one Impl) -> network info, data source.
struct Network {};
struct DataSource {};
// Registered and looked up under this interface type; callers do not name the implementation.
class Repository {
public:
    virtual ~Repository() = default;
    // Lets a test compare the Network inside the repository with the one the locator hands out.
    virtual Network* network() const = 0;
};
class RepositoryImpl : public Repository {
public:
    RepositoryImpl(std::shared_ptr<Network> n, std::shared_ptr<DataSource> d)
        : network_(std::move(n)), source(std::move(d))
    {
    }
    Network* network() const override { return network_.get(); }
    std::shared_ptr<Network> network_;
    std::shared_ptr<DataSource> source;
};
struct UseCase {
    std::shared_ptr<Repository> repository;
};
struct Holder {
    std::shared_ptr<UseCase> useCase;
};
// The flag is set only at the end of the asynchronous creation, so a test can tell a finished
// object from a default one.
struct Prefs {
    bool initialised = false;
};
// Left out of the registrations, so a lookup of it has to fail.
struct Unregistered {};
struct SelfNeeding {};

class ServiceLocatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        locator.registerLazySingleton<Network>([this](ServiceLocator&) {
            // Counts real creations, which shows both that registering makes nothing and that
            // later lookups share one object.
            ++networksMade;
            return std::make_shared<Network>();
        });
        locator.registerLazySingleton<DataSource>([](ServiceLocator&) { return std::make_shared<DataSource>(); });
        // The creator returns a RepositoryImpl, but the entry is stored under Repository.
        locator.registerLazySingleton<Repository>(
            [](ServiceLocator& l) { return std::make_shared<RepositoryImpl>(l.get<Network>(), l.get<DataSource>()); });
        locator.registerLazySingleton<UseCase>(
            [](ServiceLocator& l) { return std::make_shared<UseCase>(UseCase{l.get<Repository>()}); });
        // A factory and not a singleton: each lookup makes a new Holder, while the UseCase inside
        // it is the shared one.
        locator.registerFactory<Holder>(
            [](ServiceLocator& l) { return std::make_shared<Holder>(Holder{l.get<UseCase>()}); });
    }
    ServiceLocator locator;
    int networksMade = 0;
};

TEST_F(ServiceLocatorTest, FactoriesMakeNewObjectsThatShareTheirSingletons)
{
    EXPECT_EQ(networksMade, 0) << "registration creates nothing";
    const auto first = locator.get<Holder>();
    const auto second = locator.get<Holder>();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->useCase, second->useCase);
    EXPECT_EQ(first->useCase->repository, locator.get<Repository>());
    EXPECT_EQ(first->useCase->repository->network(), locator.get<Network>().get());
    // Two holders and two direct lookups have reached the Network by now, and it was made once.
    EXPECT_EQ(networksMade, 1);
}

TEST_F(ServiceLocatorTest, TheFirstLookupCreatesTheChainBelowIt)
{
    const auto useCase = locator.get<UseCase>();
    // The source is not part of the interface, so the test needs the concrete type to reach it.
    const auto* impl = dynamic_cast<const RepositoryImpl*>(useCase->repository.get());
    ASSERT_NE(impl, nullptr) << "the interface resolves to its one implementation";
    EXPECT_EQ(impl->source, locator.get<DataSource>());
    EXPECT_EQ(locator.get<UseCase>(), useCase);
}

TEST_F(ServiceLocatorTest, ALookupOfAnUnregisteredTypeNamesIt)
{
    // Written as a try block because the text of the error is checked, not just its type.
    try {
        locator.get<Unregistered>();
        FAIL();
    } catch (const ServiceNotRegistered& e) {
        EXPECT_NE(std::string(e.what()).find("zendor::(anonymous namespace)::Unregistered"), std::string::npos)
            << e.what();
    }
}

TEST_F(ServiceLocatorTest, FillingLooksUpOnlyWhatTheCallerLeftEmpty)
{
    auto given = std::make_shared<Unregistered>();
    // Remembers the object's address before the call, so a replaced pointer would be noticed
    // afterwards.
    const Unregistered* const givenObject = given.get();
    std::shared_ptr<UseCase> empty;
    // Unregistered would throw if it were looked up, so getting through this call already shows
    // that the given service was skipped.
    locator.fillUnset(given, empty);
    EXPECT_EQ(given.get(), givenObject) << "a given service stays, and an unregistered one is not looked up";
    EXPECT_EQ(empty, locator.get<UseCase>());
}

TEST_F(ServiceLocatorTest, ASecondRegistrationIsRefusedAndTheFirstStays)
{
    const auto before = locator.get<DataSource>();
    // The first registration was a lazy singleton and this one is a ready instance: the refusal
    // goes by type, whatever the kind of registration.
    EXPECT_THROW(locator.registerInstance<DataSource>(std::make_shared<DataSource>()), ServiceRegistrationError);
    EXPECT_THROW(locator.registerFactory<Holder>([](ServiceLocator&) { return std::make_shared<Holder>(); }),
                 ServiceRegistrationError);
    EXPECT_EQ(locator.get<DataSource>(), before);
    // The five types from SetUp; a refused registration adds no name.
    EXPECT_EQ(locator.registeredTypeNames().size(), 5u);
}

TEST_F(ServiceLocatorTest, ACreationErrorReachesTheCallerAndTheNextLookupTriesAgain)
{
    int attempts = 0;
    // The first attempt throws and the second succeeds. The lookup after that returns the stored
    // object without calling this again, so the count ends at 2.
    locator.registerLazySingleton<Prefs>([&](ServiceLocator&) {
        if (++attempts == 1)
            throw std::runtime_error("store not ready");
        return std::make_shared<Prefs>();
    });
    EXPECT_THROW(locator.get<Prefs>(), std::runtime_error);
    const auto made = locator.get<Prefs>();
    EXPECT_EQ(locator.get<Prefs>(), made);
    EXPECT_EQ(attempts, 2);
}

TEST_F(ServiceLocatorTest, ACreationThatNeedsItselfFailsInsteadOfRecursing)
{
    // Looks up the very type it is creating, which would recurse without end if the locator did
    // not notice a creation already under way.
    locator.registerLazySingleton<SelfNeeding>([](ServiceLocator& l) { return l.get<SelfNeeding>(); });
    EXPECT_THROW(locator.get<SelfNeeding>(), ServiceRegistrationError);
}

// A module row holds its dependencies by reference: a factory's object would be gone at once.
struct NeedsHolder {
    // Keeps only a reference, so something else has to keep the Holder alive for as long as this
    // object is used.
    explicit NeedsHolder(Holder& h) : holder(h) {}
    Holder& holder;
};

TEST_F(ServiceLocatorTest, ARowCannotHoldAFactorysObjectByReference)
{
    // The registration itself goes through; the error comes with the lookup, when the reference
    // would have to be handed out.
    registerFactory<NeedsHolder>(locator, Using<Holder>{});
    try {
        locator.get<NeedsHolder>();
        ADD_FAILURE() << "a reference to a factory's object was handed out";
    } catch (const ServiceRegistrationError& error) {
        EXPECT_NE(std::string(error.what()).find("Holder"), std::string::npos) << error.what();
    }
    EXPECT_NO_THROW(locator.getShared<UseCase>()) << "a singleton is kept alive by the locator";
}

// Sleeps before making the object, so there is a moment when creation has started but nothing is
// registered.
QCoro::Task<std::shared_ptr<Prefs>> initialisedPrefsLater()
{
    co_await sleepFor(std::chrono::milliseconds(1));
    auto prefs = std::make_shared<Prefs>();
    prefs->initialised = true;
    co_return prefs;
}

TEST(ServiceLocatorAsync, AnAwaitedSingletonIsRegisteredOnlyOnceCreated)
{
    ServiceLocator locator;
    // The task is kept and not awaited yet, so the checks below run while the creation is still
    // asleep.
    auto registration = locator.registerSingletonAsync<Prefs>(initialisedPrefsLater);
    EXPECT_FALSE(locator.isRegistered<Prefs>());
    EXPECT_THROW(locator.get<Prefs>(), ServiceNotRegistered);

    test::awaitTask(std::move(registration));
    ASSERT_TRUE(locator.isRegistered<Prefs>());
    EXPECT_TRUE(locator.get<Prefs>()->initialised);
    EXPECT_EQ(locator.get<Prefs>(), locator.get<Prefs>());
}

TEST(ServiceLocatorAsync, AFailedCreationRegistersNothing)
{
    ServiceLocator locator;
    auto failing = []() -> QCoro::Task<std::shared_ptr<Prefs>> {
        co_await sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error("cannot open");
    };
    // The creator's own error reaches whoever awaits the registration, and the type stays free.
    EXPECT_THROW(test::awaitTask(locator.registerSingletonAsync<Prefs>(failing)), std::runtime_error);
    EXPECT_FALSE(locator.isRegistered<Prefs>());
}

TEST(ServiceLocatorAsync, AReadyInstanceIsReturnedAsGiven)
{
    ServiceLocator locator;
    const auto object = std::make_shared<Prefs>();
    locator.registerInstance(object);
    EXPECT_EQ(locator.get<Prefs>(), object);
}

// Records its end, as the application's services hold plain references to what they were
// made from and must go before it.
template <int N>
struct Ending {
    // The number in the type makes each Ending a type of its own, so several can be registered
    // side by side in one locator.
    Ending(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~Ending() { log_.push_back(name_); }
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(ServiceLocatorClear, ReleasesTheLastMadeFirstAndCanBeFilledAgain)
{
    // Declared before the locator and so destroyed after it: objects still held at the end write
    // their names here as they go.
    std::vector<std::string> ended;
    ServiceLocator locator;
    locator.registerInstance<Ending<1>>(std::make_shared<Ending<1>>(ended, "ready instance"));
    // Registered before what it is made from: the order of making counts, not of registering.
    locator.registerLazySingleton<Ending<2>>([&](ServiceLocator& l) {
        // Makes Ending<3> before this object exists. The order of making is therefore ready
        // instance, network gate, repository, and clear() releases them in reverse.
        l.get<Ending<3>>();
        return std::make_shared<Ending<2>>(ended, "repository");
    });
    locator.registerLazySingleton<Ending<3>>(
        [&](ServiceLocator&) { return std::make_shared<Ending<3>>(ended, "network gate"); });
    // Never looked up, so it is never made and its name must not appear in the list.
    locator.registerLazySingleton<Ending<4>>(
        [&](ServiceLocator&) { return std::make_shared<Ending<4>>(ended, "never made"); });
    // The result is dropped, so the locator holds the last reference and clear() really ends the
    // object.
    locator.get<Ending<2>>();

    locator.clear();
    EXPECT_EQ(ended, (std::vector<std::string>{"repository", "network gate", "ready instance"}));
    EXPECT_TRUE(locator.registeredTypeNames().empty());
    EXPECT_THROW(locator.get<Ending<2>>(), ServiceNotRegistered);
    // Clearing also frees the types, so registering Ending<1> again is not refused as a second
    // registration.
    EXPECT_NO_THROW(locator.registerInstance<Ending<1>>(std::make_shared<Ending<1>>(ended, "again")));
}

} // namespace
} // namespace zendor
