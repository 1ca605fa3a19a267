/*
 * Gives chosen buttons an accessible interface with the radio button role. Marking a button sets a
 * dynamic property on it, and a factory installed on the first call answers for buttons that carry
 * the property. The interface reads name, checked state and press action from the live button, so
 * it keeps no state of its own. The property must be set before the interface is queried, since
 * the factory looks at it then.
 */
#include "core/widget/single_choice.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace zendor {
namespace {

const char* const kSingleChoiceProperty = "zendorSingleChoice";

class SingleChoiceAccessible : public QAccessibleWidget {
public:
    explicit SingleChoiceAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::RadioButton)
    {
        // Objects connected to toggled(bool) are thereby reported as controlled by this button.
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins; otherwise the caption is used without its
        // mnemonic mark, so "&Yes" is read as "Yes".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QString(button()->text()).remove(u'&');
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        return button()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && button()->isEnabled())
            button()->click();
    }
};

QAccessibleInterface* singleChoiceFactory(const QString&, QObject* object)
{
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (button && button->property(kSingleChoiceProperty).toBool())
        return new SingleChoiceAccessible(button);
    // Null lets Qt go on to its other factories for this object.
    return nullptr;
}

} // namespace

void reportAsSingleChoice(QAbstractButton& button)
{
    // A function-local static runs its initialiser once, so marking many buttons installs one
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(singleChoiceFactory);
        return true;
    }();
    Q_UNUSED(installed);
    button.setProperty(kSingleChoiceProperty, true);
    // While assistive technology listens, the toolkit made the button's interface as it was set
    // up; that one would keep calling it a check box.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&button);
    // Dropping the cached interface makes the next query go through the factory, which now finds
    // the property.
    if (made && made->role() != QAccessible::RadioButton)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace zendor
