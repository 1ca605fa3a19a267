#pragma once

#include "core/base/guarded_task.h"
#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "core/widget/clock_animation.h"
#include "core/widget/overlay_route.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QGridLayout;

namespace zendor {
class IconButton;
class TextLabel;
} // namespace zendor

namespace zendor::shell {

class SideMenuGroup;
class SideMenuItem;
class SideMenuRow;

// Where the menu takes what it shows and opens: the page's locator (the locator of the page's
// route when null) and the system clock unless the opener gives its own.
struct SideMenuServices {
    ServiceLocator* locator = nullptr;
    WidgetClock* clock = &WidgetClock::system();
};

// The main shell's drawer: slides in from the start side over page, dimmed; Escape and a tap
// outside close it. Each opening reads the stored profile and wallet again and asks for the cart.
class SideMenuDrawer;
SideMenuDrawer* showSideMenu(QWidget& page, const SideMenuServices& services);

// The drawer's content. It keeps no state of its own: it shows what the preferences hold when
// built, the stored profile again whenever it is written while the drawer is open, and adds
// the cart count when that arrives. Every tap first closes the drawer.
class SideMenu : public QWidget {
    Q_OBJECT
public:
    SideMenu(QPointer<QWidget> page, std::function<void()> closeDrawer, SideMenuServices services = {},
             QWidget* parent = nullptr);

    TextLabel* namePill() const { return namePill_; }
    // The profile picture over the header; null without one.
    QWidget* cover() const { return cover_; }
    IconButton* profileButton() const { return profileButton_; }
    TextLabel* balance() const { return balance_; }
    SideMenuRow* walletBox() const { return walletBox_; }
    SideMenuRow* fieldsBox() const { return fieldsBox_; }
    const QList<SideMenuGroup*>& groups() const { return groups_; }
    // Every entry, group children included, in display order.
    const QList<SideMenuItem*>& items() const { return items_; }
    SideMenuItem* item(const QString& title) const;

signals:
    // The cart request ended, with or without a count.
    void cartCountRead();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    // The stored profile's name (the product name without one) and picture.
    void showProfile();
    QWidget* buildWallet();
    SideMenuRow* walletBoxWith(const QString& icon, QWidget* text, std::function<void()> onTap, QWidget* parent);
    QWidget* buildEntries();
    SideMenuItem* entryRow(const struct SideMenuItemModel& model, bool isChild, QWidget* parent);
    void placeProfileButton();
    // Closes the drawer, then runs action.
    std::function<void()> closingThen(std::function<void()> action) const;
    GuardedTask<> showCartCount();

    QPointer<QWidget> page_;
    std::function<void()> closeDrawer_;
    SideMenuServices services_;
    QGridLayout* headerStack_ = nullptr;
    TextLabel* namePill_ = nullptr;
    QWidget* cover_ = nullptr;
    std::optional<QString> coverUrl_;
    QWidget* profileHolder_ = nullptr;
    IconButton* profileButton_ = nullptr;
    TextLabel* balance_ = nullptr;
    SideMenuRow* walletBox_ = nullptr;
    SideMenuRow* fieldsBox_ = nullptr;
    QList<SideMenuGroup*> groups_;
    QList<SideMenuItem*> items_;
};

// The drawer route: at most kMaxWidth wide, at the start side (the right in right to left).
class SideMenuDrawer : public OverlayRoute {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 330;
    static constexpr std::chrono::milliseconds kSlideDuration{250};

    SideMenuDrawer(QWidget& page, const SideMenuServices& services);

    SideMenu* menu() const { return menu_; }
    QWidget* panel() const { return panel_; }
    QRect contentGeometry() const override;

protected:
    void layoutContent() override;

private:
    QWidget* panel_;
    SideMenu* menu_;
    ClockAnimation slide_;
    double shown_ = 0;
};

} // namespace zendor::shell
