#pragma once

#include "core/widget/app_util.h"
#include "features/store/receipt/presentation/receipt_controller.h"

#include <QWidget>

#include <memory>

namespace zendor {
class PagedListView;
} // namespace zendor

namespace zendor::store {

// "لیست تراکنش ها": the user's transactions as a paged list over the logo background.
class ReceiptPage : public QWidget {
    Q_OBJECT
public:
    // The process's AppUtil unless one is given.
    explicit ReceiptPage(std::shared_ptr<ReceiptController> controller, std::shared_ptr<AppUtil> appUtil,
                         QWidget* parent = nullptr);

    PagedListView* list() const { return list_; }

private:
    std::shared_ptr<ReceiptController> controller_;
    std::shared_ptr<AppUtil> appUtil_;
    PagedListView* list_;
};

} // namespace zendor::store
