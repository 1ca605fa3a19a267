#pragma once

#include "core/base/guarded_task.h"
#include "core/widget/app_util.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace zendor::store {

// Opens a payment gateway's address in the browser; an address that is not https with a
// host is refused with a toast over context. Never fails towards its caller.
GuardedTask<> openPaymentGateway(QPointer<QWidget> context, QString url, std::shared_ptr<AppUtil> appUtil);

} // namespace zendor::store
