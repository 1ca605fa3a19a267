#pragma once

#include "core/base/widget_clock.h"
#include "features/settings/presentation/settings_controller.h"

#include <QWidget>

#include <memory>

class QComboBox;

namespace zendor {
class IconButton;
class TextLabel;
} // namespace zendor

namespace zendor::settings {

class ThemeToggleButton;

// "/settingsPage": the font face, font size and picture zoom of questions, written when the page
// closes, and the theme, switched at once with a circular reveal. Always closes with true.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(std::shared_ptr<SettingsController> controller, WidgetClock& clock = WidgetClock::system(),
                          QWidget* parent = nullptr);
    ~SettingsPage() override;

    QComboBox* fontStyleMenu() const { return fontStyle_; }
    QComboBox* fontSizeMenu() const { return fontSize_; }
    QComboBox* imageSizeMenu() const { return imageSize_; }
    IconButton* resetButton() const { return reset_; }
    ThemeToggleButton* themeToggle() const { return toggle_; }
    TextLabel* versionLabel() const { return version_; }

private:
    QWidget* buildAppBar();
    QWidget* buildContent();
    QWidget* buildVersion();
    QComboBox* addChoice(QLayout* column, const QString& icon, const QString& heading, const QStringList& labels,
                         std::function<void(const QString&)> choose);
    void showChoices();
    void switchTheme();
    void closePage();
    void saveOnce();

    std::shared_ptr<SettingsController> controller_;
    WidgetClock& clock_;
    QComboBox* fontStyle_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    QComboBox* imageSize_ = nullptr;
    IconButton* reset_ = nullptr;
    ThemeToggleButton* toggle_ = nullptr;
    TextLabel* version_ = nullptr;
    bool saved_ = false;
};

} // namespace zendor::settings
