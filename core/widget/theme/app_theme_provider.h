#pragma once

#include "core/widget/theme/app_theme.h"

#include <QEvent>
#include <QObject>

#include <memory>

class QWidget;

namespace zendor {

// Sent to every widget that read the theme through appThemeOf when a new bundle is provided.
class ThemeChangeEvent : public QEvent {
public:
    static QEvent::Type eventType();
    ThemeChangeEvent() : QEvent(eventType()) {}
};

// Holds the one current bundle of the application, built once per theme change, and applies
// it to the toolkit: palette, generated style sheet, default font, right to left, fa_IR.
class AppThemeProvider : public QObject {
    Q_OBJECT
public:
    static AppThemeProvider& instance();

    const AppTheme& theme() const { return *theme_; }
    std::shared_ptr<const AppTheme> themeHandle() const { return theme_; }

    // Builds and provides a new bundle when the mode differs from the current one.
    void setMode(ThemeMode mode);

    // Registers widget for a ThemeChangeEvent and a repaint on each change (once per widget).
    void subscribe(QWidget* widget);

signals:
    void themeChanged();

private:
    explicit AppThemeProvider(QObject* parent);
    void applyToApplication() const;

    std::shared_ptr<const AppTheme> theme_;
};

// The bundle provided above widget; widget is told (ThemeChangeEvent, repaint) when it changes.
const AppTheme& appThemeOf(QWidget* widget);

} // namespace zendor
