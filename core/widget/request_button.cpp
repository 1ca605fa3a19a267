#include "core/widget/request_button.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <optional>

namespace zendor {
namespace {

// The toolkit hands a double click's second click to the button as a press (and as a double
// click), and its release then clicks. Held keys repeat no press anyway (Space by the toolkit,
// Enter by enter_key.cpp).
class OnePressPerRequest : public QObject {
public:
    explicit OnePressPerRequest(QAbstractButton& button) : QObject(&button) { button.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const quint64 at = static_cast<QMouseEvent*>(event)->timestamp();
            const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
            if (lastPress_ && at >= *lastPress_ && at - *lastPress_ < interval) {
                event->accept();
                return true;
            }
            lastPress_ = at;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::optional<quint64> lastPress_;
};

} // namespace

void markSendsRequest(QAbstractButton& button)
{
    new OnePressPerRequest(button);
}

} // namespace zendor
