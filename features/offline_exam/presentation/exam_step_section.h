#pragma once

#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace zendor {

// One numbered step of the vertical step indicator: a header the user may tap and a body
// shown while the step is open.
class ExamStepSection : public QWidget {
    Q_OBJECT
public:
    ExamStepSection(int number, const QString& title, std::function<void()> onHeaderTapped, QWidget* parent = nullptr);

    void setOpen(bool open);
    void setActive(bool active);
    bool isOpen() const;
    bool isActive() const { return active_; }
    // Drops the body's rows; the caller adds new ones to bodyLayout().
    void clearBody();
    QVBoxLayout* bodyLayout() const { return bodyLayout_; }
    QWidget* body() const { return body_; }
    QPushButton* header() const { return header_; }

private:
    void showHeader();

    QPushButton* header_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    int number_;
    QString title_;
    bool active_ = false;
};

} // namespace zendor
