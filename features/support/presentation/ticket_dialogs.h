#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zendor::support {

// A question with two answers over context's window; each answer closes it first. Only the
// answers close it: a tap outside and Escape do nothing.
void askToConfirm(QWidget* context, const QString& title, const QString& message, const QString& yesText,
                  const QString& noText, std::function<void()> onYes, std::function<void()> onNo = {});

} // namespace zendor::support
