#pragma once

#include "core/base/app_settings.h"
#include "core/widget/dialog_route.h"
#include "features/home/api/presentation/about_us_controller.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

namespace zendor {
class TextLabel;
} // namespace zendor

namespace zendor::home {

// Hands a link to the platform's default application; failures are only logged.
using UrlOpener = std::function<void(const QUrl& url)>;
UrlOpener defaultUrlOpener();

// "درباره ما": the about text, loaded from the server at every opening. Its controller is
// closed with the dialog.
class AboutUsDialog : public DialogRoute {
    Q_OBJECT
public:
    explicit AboutUsDialog(std::shared_ptr<AboutUsController> controller);
    ~AboutUsDialog() override;

    QWidget* stateArea() const { return stateArea_; }
    TextLabel* description() const { return description_; }

private:
    void onState(const AboutUsState& state);

    std::shared_ptr<AboutUsController> controller_;
    QWidget* stateArea_;
    QWidget* loading_;
    QWidget* retry_;
    QWidget* scroll_;
    TextLabel* description_;
};

// One contact row: its icon, label, shown value and the link a tap opens.
struct ContactRow {
    QString iconAsset;
    QString label;
    QString value;
    QUrl link;
};

// The rows of the contact dialog from the settings, in order.
std::vector<ContactRow> contactRows(const ContactSettings& contact);
// A phone number in groups of four, three and four digits ("0210 000 0000").
QString groupedPhoneNumber(const QString& number);
// Whether value without its blanks reads as a number (then it is laid out left to right).
bool readsAsNumber(const QString& value);

// "ارتباط با ما": name, version and the ways to reach support.
class ContactUsDialog : public DialogRoute {
    Q_OBJECT
public:
    ContactUsDialog(const AppSettings& settings, UrlOpener openUrl = defaultUrlOpener());

    // The tappable rows in order, the second phone number last.
    const std::vector<QWidget*>& tapAreas() const { return tapAreas_; }

private:
    std::vector<QWidget*> tapAreas_;
};

} // namespace zendor::home
