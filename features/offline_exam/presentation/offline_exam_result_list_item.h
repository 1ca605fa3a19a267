#pragma once

#include "core/widget/tappable_card.h"
#include "features/offline_exam/api/data/offline_exam_records.h"

#include <functional>

namespace zendor {
class TextLabel;
} // namespace zendor

namespace zendor::offline_exam {

// A saved result's card: its number in its major, the taker, the major, the lesson count, and
// the total score, date and time under their icons.
class OfflineExamResultListItem : public TappableCard {
    Q_OBJECT
public:
    OfflineExamResultListItem(int index, const OfflineExamResultPtr& result, std::function<void()> onTap,
                              QWidget* parent = nullptr);

    TextLabel* numberLabel() const { return number_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextLabel* number_;
};

} // namespace zendor::offline_exam
