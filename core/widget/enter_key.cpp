// Enter and Return act on the focused control as Space does, throughout the application: a
// button (a tab, an answer option, a check box) is clicked once per press, a held key
// repeating nothing; a drop-down list opens. The toolkit's buttons take only Space, and its
// drop-down only Space and the arrows. Text fields keep Enter for themselves (a form submits).
#include "core/base/application_owned.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace zendor {
namespace {

bool isEnter(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

class EnterPresses : public QObject {
public:
    static EnterPresses& instance()
    {
        return ApplicationOwned<EnterPresses>::get([] { return std::make_unique<EnterPresses>(); });
    }

    EnterPresses() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !isEnter(*static_cast<QKeyEvent*>(event)))
            return false;
        // The control the key was sent to only: one it leaves goes on to its parents, seen here
        // again. That is the focused one, when any is.
        auto* widget = qobject_cast<QWidget*>(watched);
        const QWidget* focused = QApplication::focusWidget();
        if (!widget || (focused && widget != focused) || !widget->isEnabled())
            return false;
        const bool repeat = static_cast<QKeyEvent*>(event)->isAutoRepeat();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!repeat)
                button->click();
            event->accept();
            return true;
        }
        if (auto* list = qobject_cast<QComboBox*>(widget); list && !list->isEditable()) {
            if (!repeat)
                list->showPopup();
            event->accept();
            return true;
        }
        return false;
    }
};

// Only an application with widgets has controls to press.
void installEnterKeyFromTheStart()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        EnterPresses::instance();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installEnterKeyFromTheStart)

} // namespace zendor
