/*
 * Keeps the current theme bundle, pushes it into QApplication and tells subscribed widgets when it
 * is replaced. Widgets normally come in through appThemeOf, which subscribes them and returns the
 * bundle. setMode swaps the bundle, applies it, then signals, and each subscriber gets a
 * ThemeChangeEvent and a repaint.
 */
#include "core/widget/theme/app_theme_provider.h"

#include "core/base/application_owned.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QWidget>

namespace zendor {
namespace {

const char* const kSubscribedProperty = "_zendor_theme_subscribed";

} // namespace

QEvent::Type ThemeChangeEvent::eventType()
{
    // The static registers the type once, so every event carries the same number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

AppThemeProvider& AppThemeProvider::instance()
{
    return ApplicationOwned<AppThemeProvider>::get(
        [] { return std::unique_ptr<AppThemeProvider>(new AppThemeProvider(nullptr)); });
}

AppThemeProvider::AppThemeProvider(QObject* parent)
    : QObject(parent), theme_(std::make_shared<const AppTheme>(ThemeMode::light))
{
    applyToApplication();
}

void AppThemeProvider::setMode(ThemeMode mode)
{
    if (mode == theme_->mode())
        return;
    // The new bundle must be in place before the signal, because listeners read it back through
    // theme(). A reference from theme() does not keep the old bundle alive; themeHandle() does.
    theme_ = std::make_shared<const AppTheme>(mode);
    applyToApplication();
    emit themeChanged();
}

void AppThemeProvider::subscribe(QWidget* widget)
{
    if (widget->property(kSubscribedProperty).toBool())
        return;
    // The mark on the widget lets appThemeOf be called on every paint without adding another
    // connection.
    widget->setProperty(kSubscribedProperty, true);
    // With widget as the context object, Qt drops the connection when the widget is destroyed.
    connect(this, &AppThemeProvider::themeChanged, widget, [widget] {
        ThemeChangeEvent event;
        QCoreApplication::sendEvent(widget, &event);
        widget->update();
    });
}

void AppThemeProvider::applyToApplication() const
{
    // Set before the check below, so the locale applies even without a QApplication.
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    const ThemeData& data = theme_->themeData();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setFont(data.defaultFont);
    QApplication::setPalette(data.palette);
    app->setStyleSheet(data.styleSheet);
}

const AppTheme& appThemeOf(QWidget* widget)
{
    auto& provider = AppThemeProvider::instance();
    if (widget)
        provider.subscribe(widget);
    return provider.theme();
}

} // namespace zendor

#include "moc_app_theme_provider.cpp"
