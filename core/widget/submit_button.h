#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QStackedLayout;

namespace zendor {

class PrimaryButton;

struct SubmitButtonOptions {
    QString title;
    std::function<void()> onPressed;
    double radius = 10;
    int height = 50;
    int indicatorSize = 28;
    // The busy face presses too, for owners that ignore a press while their request runs.
    bool pressableWhileLoading = false;
};

// A form's main button: its title, or LoadingIndicator in its place while busy. Its press sends
// a request, once per press (markSendsRequest).
class SubmitButton : public QWidget {
    Q_OBJECT
public:
    explicit SubmitButton(SubmitButtonOptions options, QWidget* parent = nullptr);

    void setLoading(bool loading);
    void setTitle(const QString& title);
    bool isLoading() const;
    PrimaryButton* button() const { return button_; }

private:
    QStackedLayout* stack_;
    PrimaryButton* button_;
    PrimaryButton* busy_;
};

} // namespace zendor
