#pragma once

#include "features/support/presentation/ticket_controller.h"

#include <QPlainTextEdit>
#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace zendor {
class AppUtil;
class IconButton;
class LoadingIndicator;
class PrimaryButton;
} // namespace zendor

namespace zendor::support {

// The reply field: one line growing to three, filled, without an outline. Ctrl+Enter sends.
class ReplyField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ReplyField(std::function<void()> onSubmit, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fitLines();
    void applyTheme();

    std::function<void()> onSubmit_;
};

// "/ticketDetailPage": one ticket's conversation, the reply bar or the closed notice, and the
// close action. Leaving pops with the ticket id when the ticket is closed by then.
class TicketDetailPage : public QWidget {
    Q_OBJECT
public:
    TicketDetailPage(std::shared_ptr<TicketController> controller, int ticketId, std::optional<QString> title,
                     std::shared_ptr<AppUtil> appUtil, QWidget* parent = nullptr);

    PrimaryButton* closeAction() const { return closeAction_; }
    QPlainTextEdit* replyField() const { return reply_; }
    IconButton* sendButton() const { return send_; }
    QWidget* replyRow() const { return replyRow_; }
    QWidget* closedNotice() const { return closedNotice_; }
    QWidget* conversation() const { return messages_; }
    bool showsReplyProgress() const;
    // Pops the page: with the ticket id when the ticket is closed.
    void leave();

private:
    QWidget* buildTitle();
    QWidget* buildBody(QWidget* parent);
    QWidget* buildBottomBar(QWidget* parent);
    bool isClosed() const;
    void confirmClose();
    void sendReply();
    void syncAction(const TicketState& state);
    void syncConversation(const TicketState& state);
    void syncBottomBar(const TicketState& state);
    void syncReplyProgress(const TicketState& state);
    void showFailure(const TicketState& state);

    std::shared_ptr<TicketController> controller_;
    std::shared_ptr<AppUtil> appUtil_;
    const int ticketId_;
    const std::optional<QString> title_;
    PrimaryButton* closeAction_ = nullptr;
    QStackedLayout* bodyStack_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* messages_ = nullptr;
    QVBoxLayout* messagesLayout_ = nullptr;
    QStackedLayout* bottomStack_ = nullptr;
    QWidget* emptyBottom_ = nullptr;
    QWidget* closedNotice_ = nullptr;
    QWidget* replyRow_ = nullptr;
    ReplyField* reply_ = nullptr;
    IconButton* send_ = nullptr;
    LoadingIndicator* replyProgress_ = nullptr;
};

} // namespace zendor::support
