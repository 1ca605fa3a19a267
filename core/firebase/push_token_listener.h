#pragma once

#include "core/firebase/push_token_follower.h"

#include <QWidget>

namespace zendor {

// Shows its child unchanged and follows the push token for as long as it
// lives (the whole application's content).
class PushTokenListener : public QWidget {
    Q_OBJECT
public:
    // Empty option members take the process's messaging and preferences.
    PushTokenListener(QWidget* child, TokenRefreshAction onTokenRefresh, PushTokenFollowerOptions options = {},
                      QWidget* parent = nullptr);

    QWidget* child() const { return child_; }

private:
    QWidget* child_;
    PushTokenFollower* follower_;
};

} // namespace zendor
