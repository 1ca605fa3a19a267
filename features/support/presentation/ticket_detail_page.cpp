/*
 * Shows one ticket as a conversation with a reply field, a close action and a notice once the
 * ticket is closed. The constructor builds the widgets, registers listeners on the controller and
 * then starts loading the detail. From there user actions only start requests; the sync methods
 * redraw from the TicketState that comes back. Each listener is limited to certain statuses, so
 * progress of a reply does not touch the close action and closing does not rebuild the messages.
 * On leaving, the page hands back the ticket id if the ticket is closed.
 */
#include "features/support/presentation/ticket_detail_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/widget/app_util.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/empty_box.h"
#include "core/widget/icon_button.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/logo_background.h"
#include "core/widget/plain_text_direction.h"
#include "core/widget/primary_button.h"
#include "core/widget/request_button.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/scroll_body.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/support/presentation/ticket_dialogs.h"
#include "features/support/presentation/ticket_message_item.h"
#include "features/support/presentation/ticket_texts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace zendor::support {
namespace {

constexpr int kBarPadding = 8;
constexpr int kSendSize = 60;
// Upper limit for the height of the reply field, not for the length of the text.
constexpr int kMaxReplyLines = 3;
constexpr int kMessagesMargin = 16;

// For the close action and the bottom bar. Reply statuses are left out, so sending a reply does
// not switch the bar.
const auto detailAndClose = whenStatus(TicketStateStatus::initial, TicketStateStatus::loadingTicketDetail,
                                       TicketStateStatus::loadedTicketDetail, TicketStateStatus::failedTicketDetail,
                                       TicketStateStatus::loadingCloseTicket, TicketStateStatus::loadedCloseTicket,
                                       TicketStateStatus::failedCloseTicket);
// For the conversation. Close statuses are left out, as closing a ticket does not change its
// messages.
const auto detailAndReply = whenStatus(TicketStateStatus::initial, TicketStateStatus::loadingTicketDetail,
                                       TicketStateStatus::loadedTicketDetail, TicketStateStatus::failedTicketDetail,
                                       TicketStateStatus::loadingTicketReply, TicketStateStatus::loadedTicketReply,
                                       TicketStateStatus::failedTicketReply);

// Empty means that no ticket is loaded, which callers must tell apart from an open one: syncAction
// treats the two differently.
std::optional<bool> closedFlag(const TicketState& state)
{
    if (!state.ticketDetail || !state.ticketDetail->ticket)
        return std::nullopt;
    return state.ticketDetail->ticket->closed;
}

} // namespace

// A plain text editor that sets its own height and calls onSubmit on Ctrl+Enter.
ReplyField::ReplyField(std::function<void()> onSubmit, QWidget* parent)
    : QPlainTextEdit(parent), onSubmit_(std::move(onSubmit))
{
    setObjectName(QStringLiteral("replyField"));
    setPlaceholderText(ticket_texts::replyLabel);
    setAccessibleName(ticket_texts::replyLabel);
    setFrameShape(QFrame::NoFrame);
    // Tab moves the focus on instead of typing a tab character, so the send button can be reached
    // from the keyboard.
    setTabChangesFocus(true);
    followLayoutDirection(*this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical policy is fixed because fitLines sets the height itself after every text
    // change.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { fitLines(); });
    applyTheme();
    // No text change has happened yet, so the first height has to be set by hand.
    fitLines();
}

// One line grows the field up to three; beyond that it scrolls.
void ReplyField::fitLines()
{
    int lines = 0;
    // Counts the lines as displayed, so a long paragraph that wraps counts more than once. A block
    // that is not laid out yet has no lines and counts as one.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = std::clamp(lines, 1, kMaxReplyLines);
    const int lineHeight = fontMetrics().lineSpacing();
    // With a line spacing of 20, two lines give 20 * 2 + 2 * 8 + 8 = 64 pixels; five lines are
    // clamped to three and give 84.
    setFixedHeight(lineHeight * lines + 2 * kBarPadding + 8);
}

// The colours are written into the style sheet as fixed values, so it has to be built again for
// each theme; event() does that.
void ReplyField::applyTheme()
{
    const AppColors& colors = appThemeOf(this).colors();
    setStyleSheet(QStringLiteral("QPlainTextEdit#replyField { background: %1; color: %2; border: none; "
                                 "border-radius: 10px; padding: %3px; }")
                      .arg(colors.surface.name(QColor::HexArgb), colors.text.name(QColor::HexArgb))
                      .arg(kBarPadding));
}

bool ReplyField::event(QEvent* event)
{
    if (event->type() == ThemeChangeEvent::eventType())
        applyTheme();
    // The event is passed on after the restyling, so the base class still handles it.
    return QPlainTextEdit::event(event);
}

void ReplyField::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Both the main and the keypad Enter submit when Ctrl is held, and the key is consumed even
    // without a callback. Enter without Ctrl reaches the editor and starts a new line.
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
        if (onSubmit_)
            onSubmit_();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// The widgets come first, because the listeners use them without null checks. The request starts
// last, so that its loading state already finds the listeners in place.
TicketDetailPage::TicketDetailPage(std::shared_ptr<TicketController> controller, int ticketId,
                                   std::optional<QString> title, std::shared_ptr<AppUtil> appUtil, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      appUtil_(std::move(appUtil)),
      ticketId_(ticketId),
      title_(std::move(title))
{
    setObjectName(QStringLiteral("ticketDetailPage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Spacing::noMargins);
    page->setSpacing(Spacing::none);
    closeAction_ = new PrimaryButton({.title = ticket_texts::closeTicket, .onPressed = [this] { confirmClose(); }});
    closeAction_->setAccessibleName(ticket_texts::closeTicket);
    page->addWidget(
        new CustomAppBar({.title = buildTitle(), .action = closeAction_, .onBack = [this] { leave(); }}, this));

    auto* background = new LogoBackground(this);
    page->addWidget(background, 1);
    auto* column = new QVBoxLayout(background);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(Spacing::none);
    column->addWidget(buildBody(background), 1);
    column->addWidget(buildBottomBar(background));

    controller_->listenWhen(this, detailAndClose, [this](const TicketState& state) {
        syncAction(state);
        syncBottomBar(state);
    });
    controller_->listenWhen(this, detailAndReply, [this](const TicketState& state) { syncConversation(state); });
    controller_->listenWhen(this,
                            whenStatus(TicketStateStatus::loadingTicketReply, TicketStateStatus::loadedTicketReply,
                                       TicketStateStatus::failedTicketReply),
                            [this](const TicketState& state) { syncReplyProgress(state); });
    // Failures of the three requests this page starts end in one handler.
    controller_->listenWhen(this,
                            whenStatus(TicketStateStatus::failedTicketDetail, TicketStateStatus::failedTicketReply,
                                       TicketStateStatus::failedCloseTicket),
                            [this](const TicketState& state) { showFailure(state); });
    startDetached(controller_->getTicketDetail(ticketId_));
}

QWidget* TicketDetailPage::buildTitle()
{
    auto* title = new QWidget;
    auto* lines = new QVBoxLayout(title);
    lines->setContentsMargins(Spacing::noMargins);
    lines->setSpacing(Spacing::none);
    lines->addWidget(new TextLabel(
        ticket_texts::requestTitle, [](const AppTextStyles& s) { return s.px15; }, title));
    lines->addWidget(new TextLabel(
        title_.value_or(QString()), [](const AppTextStyles& s) { return s.px12; }, title));
    return title;
}

// A stack of two layers: the scrolled messages at index 0 and the loading indicator at index 1.
// syncConversation selects the indicator by that index, so the order of adding matters.
QWidget* TicketDetailPage::buildBody(QWidget* parent)
{
    auto* body = new QWidget(parent);
    bodyStack_ = new QStackedLayout(body);
    scroll_ = buildScrollBody({.seeThrough = true}, body);
    messages_ = new QWidget;
    messages_->setObjectName(QStringLiteral("conversation"));
    messages_->setAutoFillBackground(false);
    messagesLayout_ = new QVBoxLayout(messages_);
    messagesLayout_->setContentsMargins(kMessagesMargin, Spacing::none, kMessagesMargin, kMessagesMargin);
    // The stretch stays the last item and keeps a short conversation at the top. Messages are
    // inserted before it.
    messagesLayout_->addStretch(1);
    scroll_->setWidget(messages_);
    bodyStack_->addWidget(scroll_);
    auto* loading = new QWidget(body);
    auto* centre = new QVBoxLayout(loading);
    centre->addWidget(new LoadingIndicator(40, 40, loading), 0, Qt::AlignCenter);
    bodyStack_->addWidget(loading);
    return body;
}

// Stacks three alternatives in one band: an empty box while the detail loads, the notice for a
// closed ticket, and the reply row. syncBottomBar picks the one to show.
QWidget* TicketDetailPage::buildBottomBar(QWidget* parent)
{
    auto* band = new RoundedPanel([](const AppColors& c) { return c.card; }, RoundedPanel::Corners::top(10), parent);
    auto* padding = new QVBoxLayout(band);
    padding->setContentsMargins(kBarPadding, kBarPadding, kBarPadding, kBarPadding);
    auto* stackHolder = new QWidget(band);
    bottomStack_ = new QStackedLayout(stackHolder);
    padding->addWidget(stackHolder);

    emptyBottom_ = new EmptyBox(stackHolder);
    bottomStack_->addWidget(emptyBottom_);

    closedNotice_ = new QWidget(stackHolder);
    closedNotice_->setObjectName(QStringLiteral("closedNotice"));
    auto* notice = new QVBoxLayout(closedNotice_);
    notice->setSpacing(Spacing::px16);
    notice->addWidget(new SvgIcon(
                          QStringLiteral("assets/images/ic_warning.svg"), [](const AppColors& c) { return c.danger; },
                          QSize(28, 28), closedNotice_),
                      0, Qt::AlignHCenter);
    notice->addWidget(new TextLabel(
                          ticket_texts::closedNotice, [](const AppTextStyles& s) { return s.px14; }, closedNotice_),
                      0, Qt::AlignHCenter);
    bottomStack_->addWidget(closedNotice_);

    replyRow_ = new QWidget(stackHolder);
    auto* row = new QHBoxLayout(replyRow_);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(Spacing::px8);
    reply_ = new ReplyField([this] { sendReply(); }, replyRow_);
    row->addWidget(reply_, 1, Qt::AlignVCenter);
    auto* sendArea = new QWidget(replyRow_);
    sendArea->setFixedSize(kSendSize, kSendSize);
    send_ = new IconButton(
        QStringLiteral("assets/images/ic_send_message.svg"), [](const AppColors& c) { return c.primary; },
        QSize(28, 28), sendArea);
    send_->setObjectName(QStringLiteral("sendReply"));
    markSendsRequest(*send_);
    send_->setAccessibleName(ticket_texts::sendReply);
    send_->setGeometry(0, 0, kSendSize, kSendSize);
    connect(send_, &QAbstractButton::clicked, this, [this] { sendReply(); });
    // The indicator covers the send button exactly and is created after it, so it is drawn on top.
    // It lets mouse events through to the button below.
    replyProgress_ = new LoadingIndicator(kSendSize, kSendSize, sendArea);
    replyProgress_->setGeometry(0, 0, kSendSize, kSendSize);
    replyProgress_->setAttribute(Qt::WA_TransparentForMouseEvents);
    replyProgress_->hide();
    row->addWidget(sendArea, 0, Qt::AlignVCenter);
    bottomStack_->addWidget(replyRow_);
    bottomStack_->setCurrentWidget(replyRow_);
    return band;
}

// Read from the controller's state each time; a ticket that is not loaded counts as open.
bool TicketDetailPage::isClosed() const
{
    return closedFlag(controller_->state()).value_or(false);
}

// Asks for the indicator's own hidden flag, so the answer is also right while the page itself is
// not on screen.
bool TicketDetailPage::showsReplyProgress() const
{
    return !replyProgress_->isHidden();
}

// The result is the ticket id if the ticket is closed, whether that happened here or before the
// page was opened, and an invalid QVariant otherwise. Without a navigator nothing happens.
void TicketDetailPage::leave()
{
    const QVariant result = isClosed() ? QVariant(ticketId_) : QVariant();
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->closePage(this, result);
}

void TicketDetailPage::confirmClose()
{
    // The page may be gone by the time the question is answered, so the callback holds a guarded
    // pointer and then does nothing.
    const QPointer<TicketDetailPage> page(this);
    askToConfirm(this, ticket_texts::closeTicket, ticket_texts::closeMessage, ticket_texts::yes, ticket_texts::no,
                 [page] {
                     if (page)
                         startDetached(page->controller_->closeTicket(page->ticketId_));
                 });
}

void TicketDetailPage::sendReply()
{
    const QString text = reply_->toPlainText();
    // Trimming serves only this check: a reply of blanks is refused, while any other text is sent
    // with its spaces and line breaks as typed.
    if (text.trimmed().isEmpty()) {
        appUtil_->showSnackBar(this, ticket_texts::enterReply);
        return;
    }
    startDetached(controller_->replyTicket(text, ticketId_));
}

// A loaded ticket decides alone: the action shows while it is open. With no ticket the action is
// hidden only during loading, so it is visible after a failed load.
void TicketDetailPage::syncAction(const TicketState& state)
{
    const std::optional<bool> closed = closedFlag(state);
    closeAction_->setVisible(closed ? !*closed : state.status != TicketStateStatus::loadingTicketDetail);
}

// Rebuilds all messages from the state instead of adding single ones, as replyTicket extends the
// same answers list in place.
void TicketDetailPage::syncConversation(const TicketState& state)
{
    if (state.status == TicketStateStatus::loadingTicketDetail) {
        bodyStack_->setCurrentIndex(1);
        return;
    }
    bodyStack_->setCurrentWidget(scroll_);
    // Stops at one item to spare the trailing stretch. A layout item does not own its widget, so
    // both are deleted, the widget first because it is reached through the item.
    while (messagesLayout_->count() > 1) {
        QLayoutItem* item = messagesLayout_->takeAt(0);
        delete item->widget();
        delete item;
    }
    if (!state.ticketDetail || !state.ticketDetail->answers)
        return;
    int index = 0;
    // Counting up from 0 keeps the order of the answers and leaves the stretch behind them.
    for (const TicketAnswer& answer : *state.ticketDetail->answers)
        messagesLayout_->insertWidget(index++, new TicketMessageItem(answer, messages_));
    if (state.status == TicketStateStatus::loadedTicketReply) {
        // The scroll range grows only once the new message is laid out, so the jump to the end
        // waits for the event loop. The guarded pointer covers a page closed in between.
        QTimer::singleShot(0, scroll_, [scroll = QPointer<QScrollArea>(scroll_)] {
            if (scroll)
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        });
    }
}

// Loading comes first, so a reload shows the empty box even if an earlier detail is still in the
// state. A failed load without a ticket ends at the reply row.
void TicketDetailPage::syncBottomBar(const TicketState& state)
{
    if (state.status == TicketStateStatus::loadingTicketDetail)
        bottomStack_->setCurrentWidget(emptyBottom_);
    else if (closedFlag(state).value_or(false))
        bottomStack_->setCurrentWidget(closedNotice_);
    else
        bottomStack_->setCurrentWidget(replyRow_);
}

// Only a sent reply empties the field; after a failure the text stays and can be sent again.
void TicketDetailPage::syncReplyProgress(const TicketState& state)
{
    replyProgress_->setVisible(state.status == TicketStateStatus::loadingTicketReply);
    if (state.status == TicketStateStatus::loadedTicketReply) {
        // Emptied after the current frame, as the sent text leaves the field.
        QTimer::singleShot(0, reply_, [field = QPointer<ReplyField>(reply_)] {
            if (field)
                field->clear();
        });
    }
}

void TicketDetailPage::showFailure(const TicketState& state)
{
    if (state.failure)
        appUtil_->showFailureMessage(this, state.failure->error());
}

} // namespace zendor::support

#include "moc_ticket_detail_page.cpp"
