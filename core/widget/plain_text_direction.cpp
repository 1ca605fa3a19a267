/*
 * Copies an editor's layout direction into the default text option of its document, once on
 * attaching and again at each direction change. A small event filter does this and is a child of
 * the editor, so it is deleted along with it.
 */
#include "core/widget/plain_text_direction.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>

namespace zendor {
namespace {

void applyLayoutDirection(QPlainTextEdit& editor)
{
    const Qt::LayoutDirection direction = editor.layoutDirection();
    // Starting from the current option keeps its other settings, such as the wrap mode.
    QTextOption option = editor.document()->defaultTextOption();
    option.setTextDirection(direction);
    // The plain-text layout takes the alignment as it is, so it is given already mirrored.
    option.setAlignment(QStyle::visualAlignment(direction, Qt::AlignLeading));
    editor.document()->setDefaultTextOption(option);
}

class LayoutDirectionFollower : public QObject {
public:
    explicit LayoutDirectionFollower(QPlainTextEdit& editor) : QObject(&editor), editor_(editor)
    {
        editor.installEventFilter(this);
        applyLayoutDirection(editor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &editor_ && event->type() == QEvent::LayoutDirectionChange)
            applyLayoutDirection(editor_);
        // The event is passed on, so the editor still handles the change itself.
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit& editor_;
};

} // namespace

void followLayoutDirection(QPlainTextEdit& editor)
{
    new LayoutDirectionFollower(editor);
}

} // namespace zendor
