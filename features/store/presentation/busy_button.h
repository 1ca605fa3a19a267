#pragma once

#include "core/widget/primary_button.h"

#include <QWidget>

class QStackedLayout;

namespace zendor {
class LoadingIndicator;
} // namespace zendor

namespace zendor::store {

// A primary button that, while its request runs, gives way to a 30 × 30 loading indicator
// and takes no taps; one press sends one request (markSendsRequest).
class BusyButton : public QWidget {
    Q_OBJECT
public:
    BusyButton(PrimaryButtonOptions options, const QString& accessibleName, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const;
    PrimaryButton* button() const { return button_; }

private:
    QStackedLayout* stack_;
    PrimaryButton* button_;
    LoadingIndicator* indicator_;
};

} // namespace zendor::store
