#pragma once

#include <QWidget>

#include <functional>

class QStackedLayout;

namespace zendor {

class PrimaryButton;

// The sign-in pages' main button: its title, or LoadingIndicator in its place while busy.
class SubmitButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    SubmitButton(const QString& title, std::function<void()> onPressed, QWidget* parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const;
    PrimaryButton* button() const { return button_; }

private:
    QStackedLayout* stack_;
    PrimaryButton* button_;
    QWidget* busy_;
};

} // namespace zendor
