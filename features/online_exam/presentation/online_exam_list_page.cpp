/*
 * Shows the exams for sale with a search field, a type switch and a basket button, and connects
 * them to the controller. User actions go to the controller, and its states come back through
 * onState, which updates the widget that the status concerns. Tapping an exam opens the
 * information sheet in buy mode, and the cart page returns a result that the controller applies to
 * the list. Work that can finish after the page is gone holds either a QPointer to the page or a
 * shared pointer to the controller.
 */
#include "features/online_exam/presentation/online_exam_list_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/widget/dialog_helper.h"
#include "core/widget/paged_list/paged_list_page.h"
#include "core/widget/theme/app_spacing.h"
#include "features/online_exam/api/routes.h"
#include "features/online_exam/presentation/exam_list_widgets.h"
#include "features/online_exam/presentation/online_exam_info_sheet.h"
#include "features/online_exam/presentation/online_exam_list_item.h"
#include "features/online_exam/presentation/online_exam_texts.h"
#include "features/store/api/cart_routes.h"
#include "features/store/api/presentation/basket_button.h"
#include "features/store/api/presentation/cart_page_result.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zendor::online_exam {

using store::BasketButton;
using store::CartCount;
using store::CartPageResult;

namespace {

constexpr int kSwitchMargin = 10;

// A free coroutine that takes the page as a QPointer, because the page may be destroyed while the
// cart is open. The pointer is tested again after the wait for that reason.
GuardedTask<void> openCartFor(QPointer<OnlineExamListPage> page)
{
    AppNavigator* navigator = page ? AppNavigator::of(page) : nullptr;
    if (!navigator)
        co_return;
    auto opened = navigator->pushNamedForResult(routes::cartPage);
    const QVariant result = co_await std::move(opened);
    if (page)
        page->onCartResult(result);
}

} // namespace

OnlineExamListPage::OnlineExamListPage(std::shared_ptr<OnlineExamListController> controller, WidgetClock& clock,
                                       QWidget* parent)
    : QWidget(parent), controller_(std::move(controller))
{
    setObjectName(QStringLiteral("onlineExamListPage"));
    // The button only asks for the opposite of the current state; the field itself moves when
    // onState receives toggleSearchBar. An unset value counts as hidden, so the first press shows
    // the field.
    search_ = new ExamSearchActions(
        [this] { controller_->setSearchBarVisible(!controller_->state().toggleSearchBar.value_or(false)); }, clock);
    search_->addTrailing(buildBasket());
    // A changed query starts the list again from page 1, since the pages already loaded belong to
    // the old query.
    connect(search_, &ExamSearchActions::queryChanged, this,
            [this](const std::optional<QString>& query) { controller_->getOnlineExams(true, query); });
    PagedListView::ItemBuilder rows =
        examRows(controller_->pagingController(), controller_->examClock(), [this, &clock](const OnlineExam& exam) {
            // The callback holds the controller and the exam by value, so a purchase can still be
            // recorded if this page is destroyed first. The clock is passed by address and has to
            // outlive the sheet.
            showOnlineExamInfoSheet({.context = this,
                                     .exam = exam,
                                     .type = OnlineExamBottomSheetType::buy,
                                     .onBought = [controller = controller_, exam] { controller->onExamBought(exam); },
                                     .store = controller_,
                                     .clock = &clock});
        });
    list_ = buildPagedListPage(*this, controller_->pagingController(), std::move(rows),
                               withExamCards({.appBar = {.action = search_},
                                              .title = online_exam_texts::storeTitle,
                                              .titleStyle = [](const AppTextStyles& s) { return s.px16; },
                                              .bodyMargins = {0, kSwitchMargin, 0, 0},
                                              .holder = [this](QWidget* body) { return buildTypeSwitch(body); }}))
                .list;

    // Listening starts after the search field, basket and list page are built, because onState
    // writes to such widgets, and before the first requests, so that their states are not missed.
    controller_->listen(this, [this](const OnlineExamListState& state) { onState(state); });
    startDetached(controller_->getCartCount());
    controller_->getOnlineExams();
}

// The type switch above the list.
PagedListHolder OnlineExamListPage::buildTypeSwitch(QWidget* body)
{
    auto* holder = new QWidget(body);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(Spacing::noMargins);
    typeSwitch_ = new ExamTypeSwitch(
        false,
        [this](bool isPrivate) {
            const ExamType type = isPrivate ? ExamType::privateExam : ExamType::publicExam;
            // The click has already moved the switch, so when the controller refuses the change
            // during a load, the switch is set back to the type still shown. The current search
            // text is passed along, so a type change keeps the search.
            if (!controller_->changeExamType(type, search_->query()))
                typeSwitch_->setPrivate(controller_->state().examType == ExamType::privateExam);
        },
        holder);
    column->addWidget(typeSwitch_, 0, Qt::AlignHCenter);
    // The list is made elsewhere and handed to place, which puts it under the switch. Its stretch
    // of 1 gives it the remaining height.
    return {.widget = holder, .place = [column](PagedListView& list) { column->addWidget(&list, 1); }};
}

QWidget* OnlineExamListPage::buildBasket()
{
    basket_ = new BasketButton([this] { openCart(); });
    return basket_;
}

QLabel* OnlineExamListPage::badge() const
{
    return basket_->badge();
}

void OnlineExamListPage::onState(const OnlineExamListState& state)
{
    // The status says which part of the state is new, so each case touches just one widget.
    // Loading and failure statuses fall to the default and change nothing here.
    switch (state.status) {
    case OnlineExamListStateStatus::toggleSearchBar:
        search_->setFieldVisible(state.toggleSearchBar.value_or(false));
        break;
    case OnlineExamListStateStatus::cartCountLoaded:
        // A missing count is handed on as missing, not turned into 0.
        basket_->showCount(CartCount(state.cartCount));
        break;
    case OnlineExamListStateStatus::changeExamType:
        typeSwitch_->setPrivate(state.examType == ExamType::privateExam);
        break;
    default:
        break;
    }
}

void OnlineExamListPage::openCart()
{
    startDetached(openCartFor(this));
}

void OnlineExamListPage::onCartResult(const QVariant& result)
{
    // Leaving the cart page without a CartPageResult, for example with an empty value, leaves the
    // marks and the count alone.
    if (!result.canConvert<CartPageResult>())
        return;
    controller_->applyCartResult(result.value<CartPageResult>());
}

void OnlineExamListPage::onBought(const OnlineExam& exam)
{
    controller_->onExamBought(exam);
    const QPointer<OnlineExamListPage> page(this);
    DialogHelper dialogs(this);
    dialogs.openAppDialog(
        {closingDialogAction(this, online_exam_texts::yes,
                             [page] {
                                 if (AppNavigator* navigator = page ? AppNavigator::of(page) : nullptr)
                                     navigator->pushReplacementNamed(routes::myOnlineExamList, std::any(false));
                             }),
         closingDialogAction(this, online_exam_texts::no)},
        online_exam_texts::boughtMessage, online_exam_texts::boughtTitle);
}

} // namespace zendor::online_exam

#include "moc_online_exam_list_page.cpp"
