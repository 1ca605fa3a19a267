/*
 * Wraps a widget in a margin-free layout and ties a push token follower to its lifetime. The
 * constructor fills in the missing messaging option, creates the follower as a child object and
 * starts it last, so destroying the widget also ends the following.
 */
#include "core/firebase/push_token_listener.h"

#include "core/firebase/firebase_service.h"
#include "core/widget/theme/app_spacing.h"

#include <QVBoxLayout>

namespace zendor {
namespace {

PushTokenFollowerOptions completed(PushTokenFollowerOptions options, TokenRefreshAction onTokenRefresh)
{
    if (!options.messaging)
        options.messaging = FirebaseService::instance().messaging();
    // The constructor's own argument wins: a callback already present in the options is
    // overwritten, even by an empty one.
    options.onTokenRefresh = std::move(onTokenRefresh);
    return options;
}

} // namespace

PushTokenListener::PushTokenListener(QWidget* child, TokenRefreshAction onTokenRefresh,
                                     PushTokenFollowerOptions options, QWidget* parent)
    : QWidget(parent),
      child_(child),
      follower_(new PushTokenFollower(completed(std::move(options), std::move(onTokenRefresh)), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    layout->addWidget(child_);
    follower_->start();
}

} // namespace zendor

#include "moc_push_token_listener.cpp"
