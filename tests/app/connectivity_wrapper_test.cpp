#include "core/app/navigation/connectivity_recheck_guard.h"
#include "core/app/navigation/connectivity_wrapper.h"
#include "core/widget/offline_ribbon.h"
#include "core/widget/text_label.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/render_to_png.h"
#include "tests/widget/widget_fixture.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <vector>

namespace zendor::test {
namespace {

using namespace std::chrono_literals;

// Counts how often a widget is shown or laid out again, which a rebuild would do.
class CountingPage : public QWidget {
public:
    CountingPage()
    {
        setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(this);
        content = new TextLabel(QStringLiteral("صفحه‌ی آزمون‌های من"),
                                [](const AppTextStyles& s) { return s.px18; });
        layout->addWidget(content, 0, Qt::AlignCenter);
    }
    QPointer<TextLabel> content;
    int shows = 0;

protected:
    void showEvent(QShowEvent* event) override
    {
        ++shows;
        QWidget::showEvent(event);
    }
};

// Two visible pages side by side, each in its wrapper, sharing one guard on a manual clock.
class ConnectivityWrapperTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        auto* layout = new QHBoxLayout(&window());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (int i = 0; i < 2; ++i) {
            pages[i] = new CountingPage;
            wrappers[i] = new ConnectivityWrapper(pages[i], service, guard);
            layout->addWidget(wrappers[i]);
        }
        // Children added to a shown window are shown by a posted call.
        QCoreApplication::sendPostedEvents();
        showsBefore = pages[0]->shows;
    }

    void osNetworkChanged() { emit service.connectivityChanged(); }

    ManualWidgetClock clock;
    int rechecks = 0;
    ConnectivityRecheckGuard guard{clock, [this] { ++rechecks; }};
    // Never asked to check here: the guard's re-checks are counted instead.
    ConnectivityService service{ReachabilitySettings{QUrl(QStringLiteral("https://127.0.0.1:9/"))}};
    CountingPage* pages[2] = {};
    ConnectivityWrapper* wrappers[2] = {};
    int showsBefore = 0;
};

TEST_F(ConnectivityWrapperTest, NetworkChangesWithinTwoSecondsShareOneRecheck)
{
    osNetworkChanged();
    EXPECT_EQ(rechecks, 1) << "the first event re-checks at once";
    clock.advance(400ms);
    osNetworkChanged();
    clock.advance(400ms);
    osNetworkChanged();
    EXPECT_EQ(rechecks, 1) << "three events in one second, on two pages, give one re-check";

    clock.advance(1300ms); // 2.1 s after the first
    osNetworkChanged();
    EXPECT_EQ(rechecks, 2);
}

TEST_F(ConnectivityWrapperTest, AThemeChangeRechecksOnlyOnceAnEventHasArrived)
{
    useTheme(ThemeMode::dark);
    EXPECT_EQ(rechecks, 0) << "no event yet, nothing to re-check";

    osNetworkChanged();
    clock.advance(2100ms);
    useTheme(ThemeMode::light);
    EXPECT_EQ(rechecks, 2) << "a rebuild holding an event asks again once the guard has cleared";
}

TEST_F(ConnectivityWrapperTest, TheRibbonComesAndGoesWithoutRebuildingThePage)
{
    const QPointer<TextLabel> content = pages[0]->content;
    const QRect pageGeometry = pages[0]->geometry();
    EXPECT_EQ(wrappers[0]->ribbon(), nullptr) << "the stream starts connected";

    emit service.statusChanged(ConnectionStatus{false});
    for (ConnectivityWrapper* wrapper : wrappers) {
        ASSERT_NE(wrapper->ribbon(), nullptr);
        EXPECT_TRUE(wrapper->ribbon()->isVisible());
        EXPECT_EQ(wrapper->ribbon()->geometry(),
                  QRect(0, 0, ConnectivityWrapper::kRibbonSize, ConnectivityWrapper::kRibbonSize))
            << "its corner alone";
        EXPECT_TRUE(wrapper->ribbon()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the page stays usable";
    }
    EXPECT_EQ(pages[0]->parentWidget(), wrappers[0]);
    EXPECT_EQ(pages[0]->geometry(), pageGeometry);
    EXPECT_EQ(pages[0]->content, content);
    EXPECT_EQ(pages[0]->shows, showsBefore);

    // The ribbon sits in the top-left corner (the end corner in right to left): danger at half opacity.
    const QImage offline = renderToPng(window(), QStringLiteral("app_connectivity_offline"));
    const QColor danger = appThemeOf(&window()).colors().danger;
    const QColor background = appThemeOf(&window()).colors().background;
    const QColor corner = offline.pixelColor(3, 3);
    EXPECT_NEAR(corner.red(), (danger.red() + background.red()) / 2, 4);
    EXPECT_NEAR(corner.green(), (danger.green() + background.green()) / 2, 4);
    EXPECT_NEAR(corner.blue(), (danger.blue() + background.blue()) / 2, 4);

    emit service.statusChanged(ConnectionStatus{true});
    EXPECT_EQ(wrappers[0]->ribbon(), nullptr);
    EXPECT_EQ(wrappers[1]->ribbon(), nullptr);
    EXPECT_EQ(pages[0]->content, content);
    EXPECT_EQ(pages[0]->shows, showsBefore);
    EXPECT_EQ(renderToPng(window(), QStringLiteral("app_connectivity_online")).pixelColor(3, 3), background);
}

TEST_F(ConnectivityWrapperTest, EachWrapperListensToTheStatusStreamWhileItLives)
{
    EXPECT_EQ(service.listenerCount(), 2);
    delete wrappers[1];
    EXPECT_EQ(service.listenerCount(), 1);
}

// The ribbon is no picture alone: assistive technology finds a notification named "آفلاین" in
// its corner and is alerted once per loss by each page on screen, not by a hidden one, nor
// again when the ribbon is only drawn anew. The toolkit hands events to listeners only while a
// screen reader is active on the platform, so the alerts are counted only then.
TEST_F(ConnectivityWrapperTest, GoingOfflineIsAnnouncedAsAnAlertByThePagesOnScreen)
{
    static std::vector<std::pair<QObject*, QAccessible::Event>>* seen = nullptr;
    std::vector<std::pair<QObject*, QAccessible::Event>> events;
    seen = &events;
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        if (seen)
            seen->emplace_back(event->object(), event->type());
    });
    const auto alerts = [&] {
        return std::count_if(events.begin(), events.end(),
                             [](const auto& event) { return event.second == QAccessible::Alert; });
    };
    wrappers[1]->hide();

    emit service.statusChanged(ConnectionStatus{false});
    emit service.statusChanged(ConnectionStatus{false});
    useTheme(ThemeMode::dark);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(wrappers[0]->ribbon());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Notification);
    EXPECT_EQ(accessible->text(QAccessible::Name), kOfflineLabel);
    if (QAccessible::isActive()) {
        EXPECT_EQ(alerts(), 1);
    }

    emit service.statusChanged(ConnectionStatus{true});
    emit service.statusChanged(ConnectionStatus{false});
    if (QAccessible::isActive()) {
        EXPECT_EQ(alerts(), 2) << "a new loss is told again";
    }
    QAccessible::installUpdateHandler(nullptr);
    seen = nullptr;
}

} // namespace
} // namespace zendor::test
