#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace zendor {

// The numbered circle of a stepper header: filled once its step is active or open.
class StepBadge : public QWidget {
    Q_OBJECT
public:
    StepBadge(int number, QWidget* parent = nullptr);

    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int number_;
    bool highlighted_ = false;
};

// A vertical list of numbered steps; only the open step shows its content. A step is marked
// active once its choice is made. Only the headers of the steps before the open one react to a
// tap (or Space / Enter) and call onStepTapped.
class VerticalStepper : public QWidget {
    Q_OBJECT
public:
    VerticalStepper(const std::vector<QString>& titles, std::function<void(int)> onStepTapped,
                    QWidget* parent = nullptr);

    int count() const { return static_cast<int>(steps_.size()); }
    int currentStep() const { return current_; }
    void setCurrentStep(int index);
    void setActive(int index, bool active);
    bool isActive(int index) const { return steps_.at(index).active; }
    // Replaces the step's content (the old one is hidden and deleted later).
    void setContent(int index, QWidget* content);
    QWidget* content(int index) const { return steps_.at(index).content; }
    QAbstractButton* header(int index) const { return steps_.at(index).header; }

private:
    struct Step {
        QAbstractButton* header = nullptr;
        StepBadge* badge = nullptr;
        QWidget* holder = nullptr;
        QWidget* content = nullptr;
        bool active = false;
    };
    void refresh();

    std::vector<Step> steps_;
    std::function<void(int)> onStepTapped_;
    int current_ = 0;
};

} // namespace zendor
