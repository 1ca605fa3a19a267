/*
 * Builds the shared dialogs as DialogRoutes and pushes them on the OverlayHost of the context
 * widget. The open functions fill the route's card with a column of title, message and actions, or
 * title and options, then hand it to shown(), which pushes the route or deletes it when the
 * context is gone. The show functions are coroutines over the same builders that wait for the
 * route's closed signal.
 */
#include "core/widget/dialog_helper.h"

#include "core/widget/dialog_route.h"
#include "core/widget/overlay_host.h"
#include "core/widget/primary_button.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/svg_icon.h"
#include "core/widget/tap_area.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"

#include <QBoxLayout>
#include <QCoro/QCoroSignal>

namespace zendor {
namespace {

// An entry of a simple dialog: its title, 24 pixels in from the sides; a press runs onTap.
// One entry of a simple dialog: a Tab stop named by its title, run by a click, Enter or Space.
class SimpleDialogOption : public TapArea {
public:
    // onTap is passed on as it is, with no closing of the dialog added around it.
    SimpleDialogOption(const SheetOption& option, QWidget* parent) : TapArea(option.onTap, parent)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(Spacing::px24, Spacing::px8, Spacing::px24, Spacing::px8);
        layout->addWidget(new TextLabel(
            option.title, [](const AppTextStyles& s) { return s.px15; }, this));
        setAccessibleName(option.title);
    }
};

QWidget* titleArea(const QString& title, DialogType type, QWidget* parent)
{
    auto* area = new QWidget(parent);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(Spacing::none, Spacing::px8, Spacing::none, Spacing::none);
    column->setSpacing(Spacing::px8);
    // Only info gets the info icon in the primary colour; the other case falls to the alert icon
    // in the danger colour. The colour test below has to stay in step with this one.
    const QString& asset = type == DialogType::info ? kInfoIconAsset : kAlertIconAsset;
    auto* icon = new SvgIcon(
        asset, [type](const AppColors& c) { return type == DialogType::info ? c.primary : c.danger; }, {}, area);
    icon->setObjectName(QStringLiteral("dialogIcon"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* titleLabel = new TextLabel(
        title, [](const AppTextStyles& s) { return s.px15; }, area);
    titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    titleLabel->setAlignment(Qt::AlignHCenter);
    titleLabel->setWordWrap(true);
    column->addWidget(titleLabel);
    return area;
}

} // namespace

DialogHelper::DialogHelper(QWidget* context) : context_(context)
{
}

DialogRoute* DialogHelper::shown(DialogRoute* route) const
{
    if (!context_) {
        // The page that asked went while the dialog was on its way: nothing to show it over.
        qWarning("dialog not shown: its page is gone");
        // The card's layout has made the actions children of the card by now, so they are deleted
        // along with the route. A caller that gets null must not touch them again.
        delete route;
        return nullptr;
    }
    OverlayHost::of(context_).push(route);
    return route;
}

// Captures the window, not the context, so a press still finds the overlay host after the context
// widget has gone. The pop comes before then runs; the other way round, a dialog opened by then
// would be the one popped. context itself must not be null, since its window is read at once.
QWidget* closingDialogAction(QWidget* context, const QString& text, std::function<void()> then)
{
    const QPointer<QWidget> window(context->window());
    auto* button = new PrimaryButton({.title = text, .onPressed = [window, then = std::move(then)] {
                                          if (window)
                                              OverlayHost::of(window).popTop();
                                          if (then)
                                              then();
                                      }});
    button->setAccessibleName(text);
    return button;
}

DialogRoute* DialogHelper::openAppDialog(const QList<QWidget*>& actions, const QString& message, const QString& title,
                                         const AppDialogOptions& options)
{
    // One flag feeds both settings, so a dialog that is not dismissible turns off the barrier and
    // popAllowed together.
    auto* route = new DialogRoute({.barrierDismissible = options.dismissible, .popAllowed = options.dismissible});
    route->setObjectName(QStringLiteral("appDialog"));
    auto* column = new QVBoxLayout(route->card());
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(Spacing::none);
    column->addWidget(titleArea(title, options.type, route->card()));

    auto* messageLabel = new TextLabel(
        message, [](const AppTextStyles& s) { return s.px15; }, route->card());
    messageLabel->setObjectName(QStringLiteral("dialogMessage"));
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(options.centerMessage ? Qt::AlignHCenter : Qt::AlignLeading);
    // A nested layout gives the message its own margins, while the column stays without any.
    auto* messageArea = new QVBoxLayout;
    messageArea->setContentsMargins(Spacing::px24, Spacing::px16, Spacing::px24, Spacing::px24);
    messageArea->addWidget(messageLabel);
    column->addLayout(messageArea);

    if (!actions.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(Spacing::px24, Spacing::none, Spacing::px24, Spacing::px24);
        row->setSpacing(Spacing::px8);
        row->addStretch();
        for (QWidget* action : actions)
            row->addWidget(action);
        // Joining the column gives the actions the card as their parent, so from here on the
        // dialog owns them.
        column->addLayout(row);
    }
    return shown(route);
}

DialogRoute* DialogHelper::openImageSourceDialog(const QList<SheetOption>& options)
{
    auto* route = new DialogRoute({});
    route->setObjectName(QStringLiteral("imageSourceDialog"));
    auto* column = new QVBoxLayout(route->card());
    // No side margins here, so the entries span the card's full width. The title and each entry
    // bring their own px24 inset, which keeps their texts aligned.
    column->setContentsMargins(Spacing::none, Spacing::px24, Spacing::none, Spacing::px16);
    column->setSpacing(Spacing::none);
    auto* titleLabel = new TextLabel(
        kImageSourceDialogTitle, [](const AppTextStyles& s) { return s.px18; }, route->card());
    titleLabel->setContentsMargins(Spacing::px24, Spacing::none, Spacing::px24, Spacing::px12);
    column->addWidget(titleLabel);
    for (const SheetOption& option : options)
        column->addWidget(new SimpleDialogOption(option, route->card()));
    return shown(route);
}

// The arguments are taken by value so that they live in the coroutine's frame and do not depend on
// the caller's variables. Nothing of the helper is used after the wait, so the DialogHelper may be
// gone before the dialog closes.
QCoro::Task<> DialogHelper::showAppDialog(QList<QWidget*> actions, QString message, QString title,
                                          AppDialogOptions options)
{
    DialogRoute* route = openAppDialog(actions, message, title, options);
    if (route)
        co_await qCoro(route, &OverlayRoute::closed);
}

QCoro::Task<> DialogHelper::showImageSourceDialog(QList<SheetOption> options)
{
    DialogRoute* route = openImageSourceDialog(options);
    // A null route was never shown and would never emit closed, so the task completes without
    // waiting.
    if (route)
        co_await qCoro(route, &OverlayRoute::closed);
}

} // namespace zendor
