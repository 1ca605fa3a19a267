/*
 * Passes a fixed icon, the shared label and the caller's callback to IconTextButton, then names
 * itself.
 */
#include "core/widget/retry_button.h"

namespace zendor {

RetryButton::RetryButton(std::function<void()> onPressed, QWidget* parent)
    : IconTextButton(QStringLiteral("assets/images/ic_refresh.svg"), kRetryText, std::move(onPressed), parent)
{
    setObjectName(QStringLiteral("retryButton"));
}

} // namespace zendor

#include "moc_retry_button.cpp"
