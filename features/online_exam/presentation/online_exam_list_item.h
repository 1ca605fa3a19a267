#pragma once

#include "features/online_exam/domain/online_exam_entities.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;

namespace zendor::online_exam {

// What an exam card shows; the store and the user's list give isPurchased, the results list
// gives isEntered.
struct OnlineExamCardData {
    std::optional<QString> title;
    std::optional<QString> owner;
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<ExamType> examType;
    std::optional<bool> isPurchased;
    std::optional<bool> isEntered;
};

OnlineExamCardData cardDataOf(const OnlineExamListDataEntity& exam);
// The card the loading lists show, shimmering.
OnlineExamCardData placeholderCardData();

// One exam of a list: its lines, the purchased fill and, while the exam runs at `now`, the
// "در حال برگزاری" ribbon. Decided when built; nothing redraws it as time passes.
class OnlineExamListItem : public QWidget {
    Q_OBJECT
public:
    OnlineExamListItem(const OnlineExamCardData& card, const QDateTime& now, std::function<void()> onTap,
                       QWidget* parent = nullptr);

    [[nodiscard]] bool showsRunningRibbon() const { return running_; }
    [[nodiscard]] bool isPurchasedFill() const { return purchased_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintRibbon(QPainter& painter) const;

    std::function<void()> onTap_;
    bool running_ = false;
    bool purchased_ = false;
};

// "عمومی" [switch] "خصوصی"; the switch is on for private.
class ExamTypeSwitch : public QWidget {
    Q_OBJECT
public:
    ExamTypeSwitch(bool isPrivate, std::function<void(bool isPrivate)> onChanged, QWidget* parent = nullptr);

    void setPrivate(bool isPrivate);
    [[nodiscard]] bool isPrivate() const;
    [[nodiscard]] QCheckBox* toggle() const { return toggle_; }

private:
    QCheckBox* toggle_ = nullptr;
};

} // namespace zendor::online_exam
