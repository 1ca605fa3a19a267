#pragma once

#include <QWidget>

#include <functional>

class QProgressBar;

namespace zendor {
class TextLabel;
} // namespace zendor

namespace zendor::question_bank {

class ViewerTextButton;

// current / total between two turned arrows, and a progress line of current / total limited
// to 0 … 1 (0 without questions). A click anywhere on it, or Space / Enter, calls onTap.
class QuestionCounter : public QWidget {
    Q_OBJECT
public:
    QuestionCounter(int current, int total, std::function<void()> onTap, QWidget* parent = nullptr);

    static double progressOf(int current, int total);
    QString counterText() const;
    double progress() const { return progressOf(current_, total_); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int current_;
    int total_;
    std::function<void()> onTap_;
};

struct QuestionNavigationInputs {
    int current = 1; // 1-based
    int total = 1;
    std::function<void()> onPrevious;
    std::function<void()> onNext;
    std::function<void()> onJump;
};

// The bottom bar of the question pages: "تست قبلی", the counter (a click opens the jump
// sheet) and "تست بعدی", which is disabled at the last question.
class QuestionNavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;

    explicit QuestionNavigationBar(QuestionNavigationInputs inputs, QWidget* parent = nullptr);

    ViewerTextButton* previousButton() const { return previous_; }
    ViewerTextButton* nextButton() const { return next_; }
    QuestionCounter* counter() const { return counter_; }

    // The object name of the part that has the focus, or none; a bar made for the next question
    // gives the focus to the same part, so the keyboard user stays where they were.
    QString focusedPart() const;
    void focusPart(const QString& name);

private:
    ViewerTextButton* previous_;
    QuestionCounter* counter_;
    ViewerTextButton* next_;
};

} // namespace zendor::question_bank
