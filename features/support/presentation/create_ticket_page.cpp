#include "features/support/presentation/create_ticket_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/widget/app_text_field.h"
#include "core/widget/app_util.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/logo_background.h"
#include "core/widget/outlined_box.h"
#include "core/widget/primary_button.h"
#include "core/widget/screen_size.h"
#include "core/widget/scroll_body.h"
#include "core/widget/submit_button.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/support/presentation/ticket_texts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::support {
namespace {

constexpr int kSideMargin = 50;
constexpr int kBoxHeight = 55;
constexpr int kIconInset = 10;
constexpr double kButtonRadius = 28;

} // namespace

CreateTicketPage::CreateTicketPage(std::shared_ptr<TicketController> controller, std::shared_ptr<AppUtil> appUtil,
                                   QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), appUtil_(std::move(appUtil))
{
    setObjectName(QStringLiteral("createTicketPage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Spacing::noMargins);
    page->setSpacing(Spacing::none);
    page->addWidget(new CustomAppBar(
        {.title = new TextLabel(ticket_texts::requestTitle, [](const AppTextStyles& s) { return s.px16; })}, this));

    auto* background = new LogoBackground(this);
    page->addWidget(background, 1);
    auto* backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->setContentsMargins(Spacing::noMargins);
    auto* scroll = buildScrollBody({.seeThrough = true}, background);
    backgroundLayout->addWidget(scroll);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kSideMargin, Spacing::px16, kSideMargin, Spacing::px16);
    column->setSpacing(Spacing::px16);

    auto* notice = new TextLabel(
        ticket_texts::notice, [](const AppTextStyles& s) { return s.px14; }, content);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignJustify);
    column->addWidget(notice);
    column->addWidget(buildDepartmentBox(content));

    AppTextFieldOptions titleOptions;
    titleOptions.keyboardType = KeyboardType::text;
    titleOptions.prefixIconAsset = QStringLiteral("assets/images/ic_subject.svg");
    titleOptions.label = ticket_texts::titleLabel;
    title_ = new AppTextField(titleOptions, content);
    column->addWidget(title_);

    AppTextFieldOptions messageOptions;
    messageOptions.keyboardType = KeyboardType::multiline;
    messageOptions.prefixIconAsset = QStringLiteral("assets/images/ic_comment.svg");
    messageOptions.label = ticket_texts::messageLabel;
    messageOptions.minLines = 3;
    messageOptions.maxLines = 3;
    message_ = new AppTextField(messageOptions, content);
    column->addWidget(message_);

    column->addSpacing(static_cast<int>(ScreenSize::height() / 5.5));
    column->addWidget(buildSendButton(content));
    column->addStretch(1);
    scroll->setWidget(content);

    controller_->listenWhen(this, whenStatus(TicketStateStatus::loadedCategories, TicketStateStatus::changeCategory),
                            [this](const TicketState& state) { rebuildDepartments(state); });
    controller_->listenWhen(this,
                            whenStatus(TicketStateStatus::loadingCreateTickets, TicketStateStatus::loadedCreateTickets,
                                       TicketStateStatus::failedCreateTickets),
                            [this](const TicketState& state) { onSendState(state); });
    controller_->listenWhen(this, whenStatus(TicketStateStatus::failedCategories),
                            [this](const TicketState& state) { onFailure(state); });
    startDetached(controller_->getTicketCategories());
}

QWidget* CreateTicketPage::buildDepartmentBox(QWidget* parent)
{
    auto* box = new OutlinedBox({.outline = [](const AppColors& c) { return c.outline; }, .lineWidth = 2}, parent);
    box->setMinimumHeight(kBoxHeight);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(kIconInset, Spacing::none, kIconInset, Spacing::none);
    row->addWidget(new SvgIcon(
        QStringLiteral("assets/images/ic_department.svg"), [](const AppColors& c) { return c.text; }, QSize(22, 22),
        box));
    departments_ = new QComboBox(box);
    departments_->setObjectName(QStringLiteral("departmentMenu"));
    departments_->setAccessibleName(ticket_texts::department);
    departments_->setMinimumHeight(kBoxHeight - 4);
    // The menu's own arrow is hidden: the box draws its indicator.
    departments_->setStyleSheet(QStringLiteral("QComboBox { border: none; background: transparent; }"
                                               "QComboBox::drop-down { width: 0px; border: none; }"));
    departments_->setEnabled(false);
    connect(departments_, &QComboBox::activated, this, [this](int index) {
        const auto& categories = controller_->state().categories;
        if (categories && index >= 0 && static_cast<std::size_t>(index) < categories->size())
            controller_->changeTicketCategory((*categories)[static_cast<std::size_t>(index)]);
    });
    row->addWidget(departments_, 1);
    row->addWidget(new SvgIcon(
        QStringLiteral("assets/images/ic_arrow_drop_down.svg"), [](const AppColors& c) { return c.text; },
        QSize(22, 22), box));
    return box;
}

QWidget* CreateTicketPage::buildSendButton(QWidget* parent)
{
    // Both faces send: the button stays pressable while a request runs (the holder ignores it).
    send_ = new SubmitButton({.title = ticket_texts::sendTicket,
                              .onPressed = [this] { send(); },
                              .radius = kButtonRadius,
                              .height = kBoxHeight,
                              .indicatorSize = 25,
                              .pressableWhileLoading = true},
                             parent);
    return send_;
}

PrimaryButton* CreateTicketPage::sendButton() const
{
    return send_->button();
}

bool CreateTicketPage::isSending() const
{
    return send_->isLoading();
}

void CreateTicketPage::send()
{
    if (!controller_->state().categoryValue) {
        appUtil_->showSnackBar(this, ticket_texts::chooseDepartment);
        return;
    }
    if (title_->text().trimmed().isEmpty()) {
        appUtil_->showSnackBar(this, ticket_texts::enterTitle);
        return;
    }
    if (message_->text().trimmed().isEmpty()) {
        appUtil_->showSnackBar(this, ticket_texts::enterMessage);
        return;
    }
    startDetached(controller_->createTicket(message_->text(), title_->text()));
}

void CreateTicketPage::rebuildDepartments(const TicketState& state)
{
    departments_->clear();
    if (!state.categories) {
        departments_->setEnabled(false);
        return;
    }
    const QString chosen = state.categoryValue.value_or(
        state.categories->empty() ? QString() : state.categories->front()->title.value_or(QString()));
    int chosenIndex = 0;
    for (const TicketCategory& category : *state.categories) {
        const QString title = category ? category->title.value_or(QString()) : QString();
        departments_->addItem(title);
        if (category && category->id == state.categoryId && title == chosen)
            chosenIndex = departments_->count() - 1;
    }
    departments_->setCurrentIndex(chosenIndex);
    departments_->setEnabled(departments_->count() > 0);
}

void CreateTicketPage::onSendState(const TicketState& state)
{
    send_->setLoading(state.status == TicketStateStatus::loadingCreateTickets);
    if (state.status == TicketStateStatus::loadedCreateTickets) {
        appUtil_->showSnackBar(this, ticket_texts::created);
        if (AppNavigator* navigator = AppNavigator::of(this))
            navigator->closePage(this, true);
    } else if (state.status == TicketStateStatus::failedCreateTickets) {
        onFailure(state);
    }
}

void CreateTicketPage::onFailure(const TicketState& state)
{
    if (state.failure)
        appUtil_->showFailureMessage(this, state.failure->error());
}

} // namespace zendor::support

#include "moc_create_ticket_page.cpp"
