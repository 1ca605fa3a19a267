/*
 * Checks how a row of the route table turns a route's argument into a page. The fixture fills a
 * RouteTable with small pages that store what they were given, and an AppRouter made from its rows
 * reads the argument in generate() and makes the widget in build(). Reading comes first, so a
 * wrong argument throws before a page exists. Holders and services come from the RouteScope handed
 * to build(), which is why the tests make their own scopes and compare object identities.
 */
#include "core/app/navigation/route_table.h"
#include "core/base/service_locator.h"
#include "tests/app/app_fixture.h"

#include <gtest/gtest.h>

namespace zendor::test {
namespace {

// A page that keeps what its row gave it.
struct ArgumentPage : QWidget {
    // Counts constructions across all instances, so a test can prove that no page was made. It is
    // static and outlives a test, hence the reset in SetUp().
    static inline int built = 0;
    ArgumentPage(std::shared_ptr<PageController> holder, QString text, std::optional<qint64> number)
        : controller(std::move(holder)), title(std::move(text)), id(number)
    {
        ++built;
    }
    std::shared_ptr<PageController> controller;
    QString title;
    std::optional<qint64> id;
};

struct PlainPage : QWidget {};

struct TitlePage : QWidget {
    explicit TitlePage(QString text) : title(std::move(text)) {}
    QString title;
};

struct Counter {
    int count = 0;
};

// The services a page names for its row: an entry, the locator itself and a struct filled by it.
struct ServedPage : QWidget {
    // Has a static from(ServiceLocator&), through which the row can fill it without knowing its
    // members.
    struct Bundle {
        std::shared_ptr<Counter> counter;
        static Bundle from(ServiceLocator& locator) { return {locator.get<Counter>()}; }
    };
    ServedPage(QString text, std::shared_ptr<Counter> entry, ServiceLocator& at, Bundle services)
        : title(std::move(text)), counter(std::move(entry)), locator(&at), bundle(std::move(services))
    {
    }
    QString title;
    std::shared_ptr<Counter> counter;
    // Kept as a pointer so that the test can compare which locator was passed, not just what it
    // contains.
    ServiceLocator* locator;
    Bundle bundle;
};

class PageRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ArgumentPage::built = 0;
        // A factory gives a new controller at each lookup, so two equal pointers in a test prove
        // that the scope kept its holder.
        locator.registerFactory<PageController>([](ServiceLocator&) { return std::make_shared<PageController>(); });
        // The template names the page, its holder and then the argument types in constructor
        // order. NoHolder leaves the holder out, as TitlePage has no parameter for it.
        table.page<ArgumentPage, PageController, QString, std::optional<qint64>>(QStringLiteral("/list"));
        table.page<TitlePage, NoHolder, QString>(QStringLiteral("/one"));
        table.page<PlainPage>(QStringLiteral("/plain"));
    }

    // Reads the argument as the navigator does; builds the page only when asked to.
    std::unique_ptr<QWidget> build(const QString& name, std::any argument, RouteScope& scope)
    {
        // Made anew at each call from the current rows, so a row that a test adds after SetUp() is
        // found too.
        const AppRouter router(table.rows(), locator, PageWrapper{});
        const RouteDefinition route = router.generate({name, std::move(argument)});
        return std::unique_ptr<QWidget>(route.build(scope));
    }

    ServiceLocator locator;
    RouteTable table;
};

TEST_F(PageRowTest, APageGetsItsArgumentsByPositionAndItsRoutesHolder)
{
    RouteScope first(locator);
    RouteScope second(locator);
    // The 7 is stored as an int although the row names qint64, and the row has to convert it. The
    // second list holds an empty std::any in the same position, which becomes nullopt.
    const auto withId = build(QStringLiteral("/list"), RouteArgumentList{QStringLiteral("عنوان"), 7}, first);
    const auto withoutId = build(QStringLiteral("/list"), RouteArgumentList{QStringLiteral("x"), std::any()}, second);
    const auto* a = dynamic_cast<ArgumentPage*>(withId.get());
    const auto* b = dynamic_cast<ArgumentPage*>(withoutId.get());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->title, QStringLiteral("عنوان"));
    EXPECT_EQ(a->id, 7);
    EXPECT_EQ(b->id, std::nullopt) << "an optional position may hold none";
    // The page was built earlier with this scope. Asking the scope again must give that same
    // controller, although the locator's factory would make a new one.
    EXPECT_EQ(a->controller, first.holder<PageController>()) << "the holder of the page's own route";
    EXPECT_NE(a->controller, b->controller) << "each route has its own holder";

    const auto one = build(QStringLiteral("/one"), QStringLiteral("تنها"), first);
    EXPECT_EQ(dynamic_cast<TitlePage*>(one.get())->title, QStringLiteral("تنها")) << "one argument is the value";
}

TEST_F(PageRowTest, APageGetsTheServicesItNamesFromItsRoutesLocatorAfterItsArguments)
{
    // A locator apart from the fixture's. Counter is registered here only, so a lookup in the
    // router's locator could not supply this one.
    ServiceLocator routes;
    const auto counter = std::make_shared<Counter>();
    routes.registerInstance<Counter>(counter);
    // withServices lists what follows the arguments: Counter is looked up, ServiceLocator is the
    // locator itself, and Bundle is made by its from().
    table.page<ServedPage, NoHolder, QString>(QStringLiteral("/served"),
                                              withServices<Counter, ServiceLocator, ServedPage::Bundle>);
    RouteScope scope(routes);
    const auto built = build(QStringLiteral("/served"), QStringLiteral("تنها"), scope);
    const auto* page = dynamic_cast<ServedPage*>(built.get());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title, QStringLiteral("تنها"));
    EXPECT_EQ(page->counter, counter);
    EXPECT_EQ(page->locator, &routes) << "the route's locator, not the router's";
    EXPECT_EQ(page->bundle.counter, counter);
}

TEST_F(PageRowTest, WhatAPageOpensLaterFindsTheLocatorOfItsRoute)
{
    QWidget page;
    // The scope is a child of the page, so the page owns it, and a widget below the same page can
    // find it.
    auto* scope = new RouteScope(locator, &page);
    auto* button = new QWidget(&page);
    EXPECT_EQ(&RouteScope::locatorOf(button), &scope->locator());
    ServiceLocator given;
    EXPECT_EQ(&RouteScope::locatorOf(button, &given), &given) << "a locator given wins";
    // No scope belongs to this widget and no locator is given, so the lookup throws instead of
    // returning a null or default locator.
    const QWidget alone;
    EXPECT_THROW(RouteScope::locatorOf(&alone), std::logic_error);
}

TEST_F(PageRowTest, AWrongArgumentIsRefusedBeforeAnythingIsBuilt)
{
    // In order: a number where the title belongs, text where the number belongs, a list one item
    // short, a bare value where a list is needed, no value for a required text, and a number for a
    // text. The short list is refused although its second position is optional: the position may
    // be empty but must be there.
    const struct {
        const char* route;
        std::any argument;
    } cases[] = {
        {"/list", RouteArgumentList{7, 7}},
        {"/list", RouteArgumentList{QStringLiteral("x"), QStringLiteral("7")}},
        {"/list", RouteArgumentList{QStringLiteral("x")}},
        {"/list", QStringLiteral("x")},
        {"/one", std::any()},
        {"/one", 7},
    };
    const AppRouter router(table.rows(), locator, PageWrapper{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        // Only generate() is called, never build(), so the error has to come from reading the
        // argument.
        EXPECT_THROW(router.generate({QString::fromLatin1(c.route), c.argument}), RouteArgumentError);
    }
    EXPECT_EQ(ArgumentPage::built, 0);
}

TEST_F(PageRowTest, EachRowHasAnExampleArgumentItAccepts)
{
    // One scope serves all rows here; the test asks only that each page can be built, not that
    // holders differ.
    RouteScope scope(locator);
    for (const RouteRow& row : table.rows()) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_NE(build(row.name, table.exampleArguments(row.name), scope), nullptr);
    }
    EXPECT_FALSE(table.exampleArguments(QStringLiteral("/plain")).has_value());
}

// The body a shell embeds: made by its row in the scope it is given, outside the route's wrapper.
TEST_F(PageRowTest, ABuiltRowMakesItsPageInTheGivenScopeAndThePageAloneIsUnwrapped)
{
    table.add(QStringLiteral("/body"), [](RouteScope& scope) -> QWidget* {
        return new ArgumentPage(scope.holder<PageController>(), QStringLiteral("body"), std::nullopt);
    });
    // The wrapper takes the page as its child, so deleting the returned wrapper deletes the page
    // too.
    const AppRouter router(table.rows(), locator, [](QWidget* page) {
        auto* wrapper = new QWidget;
        wrapper->setObjectName(QStringLiteral("wrapper"));
        page->setParent(wrapper);
        return wrapper;
    });
    RouteScope scope(locator);
    // page() gives a builder for the bare page, while generate() below gives a route whose build()
    // applies the wrapper. The same row and scope serve both.
    const std::unique_ptr<QWidget> body(router.page({QStringLiteral("/body"), {}})(scope));
    const auto* page = dynamic_cast<ArgumentPage*>(body.get());
    ASSERT_NE(page, nullptr) << "no wrapper around the page";
    EXPECT_EQ(page->controller, scope.holder<PageController>());

    const std::unique_ptr<QWidget> routed(router.generate({QStringLiteral("/body"), {}}).build(scope));
    EXPECT_EQ(routed->objectName(), QStringLiteral("wrapper")) << "a pushed route keeps its wrapper";
    // An unknown name gives a placeholder page that can be told by its object name, not a null
    // pointer or an exception.
    const std::unique_ptr<QWidget> unknown(router.page({QStringLiteral("/none"), {}})(scope));
    EXPECT_EQ(unknown->objectName(), QStringLiteral("undefinedRoutePage"));
}

} // namespace
} // namespace zendor::test
