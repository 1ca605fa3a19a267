/*
 * Gives tests an AppRoot inside the test window whose deep-link channel is answered by a fake
 * plugin. The root sends its calls to the fake and sets a message handler on it; from then on
 * deliver() passes links straight to that handler. The root is built once, on the first call that
 * needs it, and uses the fixture's locator, plugin and key by pointer, so it is deleted before
 * they go.
 */
#pragma once

#include "core/app/deep_links/deep_link_service.h"
#include "core/app/navigation/main_navigator_key.h"
#include "core/app/root/app_root.h"
#include "core/app/root/app_root_hooks.h"
#include "tests/app/app_fixture.h"
#include "tests/test_support/eventually.h"

#include <QTest>

namespace zendor::test {

// The deep-link plugin behind the messenger: answers its three methods and sends links as
// events while someone listens.
class FakeDeepLinkPlugin final : public PlatformMessenger {
public:
    // While empty, getInitialLink is answered with a null result, as for a start without a link.
    std::optional<QString> initialLink;
    bool failInitialLink = false;
    QStringList calls;

    // Replies before it returns. A requested failure wins over an initial link, and any other
    // method, such as listen or cancel, gets a null result. Calls on other channels get an empty
    // reply and are not recorded.
    void send(const QString& channel, const QByteArray& message, ReplyHandler onReply) override
    {
        if (channel != kDeepLinksChannel) {
            onReply(std::nullopt);
            return;
        }
        const std::string method = Json::parse(message.toStdString())["method"].get<std::string>();
        calls << QString::fromStdString(method);
        Json reply = {{"result", nullptr}};
        if (method == "getInitialLink" && failInitialLink)
            reply = {{"error", {{"code", "unavailable"}, {"message", "the launch arguments cannot be read"}}}};
        else if (method == "getInitialLink" && initialLink)
            reply = {{"result", initialLink->toStdString()}};
        onReply(QByteArray::fromStdString(reply.dump()));
    }

    void setMessageHandler(const QString& channel, MessageHandler handler) override
    {
        if (channel == kDeepLinksChannel)
            handler_ = std::move(handler);
    }

    // Follows the handler alone, not the recorded calls: setting an empty handler ends the
    // listening.
    bool isListening() const { return static_cast<bool>(handler_); }

    // A later link, as the plugin sends it; false when nobody listens.
    bool deliver(const QString& link)
    {
        if (!handler_)
            return false;
        // The single pair in braces makes a JSON object with the key "event", not an array. The
        // handler is called directly, before deliver() returns.
        handler_(QByteArray::fromStdString(Json{{"event", link.toStdString()}}.dump()));
        return true;
    }

private:
    MessageHandler handler_;
};

// A shown AppRoot over the probe table, with the test's locator, preferences and key.
class RootFixture : public NavigatorFixture {
protected:
    void SetUp() override
    {
        NavigatorFixture::SetUp();
        locator.registerFactory<AppController>([](ServiceLocator&) { return std::make_shared<AppController>(); });
        preferences = openPreferences();
        // The same object is kept in the field, so a test that signs in through it changes what
        // the root reads.
        locator.registerInstance<AppPreferences>(preferences);
    }

    void TearDown() override
    {
        // Must come before the base tears down, while the window and the locator still exist.
        // Deleting null does nothing, so tests that never built a root are fine.
        delete root_;
        // The hooks are global; resetting them keeps one test's hooks out of the next.
        appRootHooks() = {};
        NavigatorFixture::TearDown();
    }

    // Over the probe table unless given a generator (and with it the table's lookup).
    AppRoot& root(RouteGenerator generate = {}, RouteLookup hasRoute = {})
    {
        // Arguments count only on the call that builds the root and are ignored later, so a test
        // with its own table must call this before rootNavigator() or waitUntilListening().
        if (!root_) {
            if (!generate) {
                router_ = std::make_unique<AppRouter>(probeTable(), locator, PageWrapper{});
                generate = [this](const RouteSettings& s) { return router_->generate(s); };
                hasRoute = [this](const QString& name) { return router_->hasRoute(name); };
            }
            root_ = new AppRoot(AppRootOptions{.locator = &locator,
                                               .messenger = &plugin,
                                               .generateRoute = std::move(generate),
                                               .hasRoute = std::move(hasRoute),
                                               .navigatorKey = &key},
                                &window());
            // Without transitions a push or pop shows its final state at once, so tests need not
            // wait.
            root_->navigator()->setTransitionsEnabled(false);
            root_->setGeometry(window().rect());
            root_->show();
        }
        return *root_;
    }

    AppNavigator& rootNavigator() { return *root().navigator(); }

    void waitUntilListening()
    {
        root();
        // The root asks for the launching link before it listens, so the handler may be set only
        // after some turns of the event loop.
        ASSERT_TRUE(eventually([this] { return plugin.isListening(); }));
    }

    std::shared_ptr<AppPreferences> preferences;
    FakeDeepLinkPlugin plugin;
    NavigatorKey key{QStringLiteral("Test Navigator")};
    AppRoot* root_ = nullptr;
};

} // namespace zendor::test
