#pragma once

#include <QString>

#include <functional>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace zendor {
class TextLabel;
} // namespace zendor

namespace zendor::offline_exam {

struct ResultPageFrame {
    TextLabel* title = nullptr;
    QScrollArea* scroll = nullptr;
    // The scrolling content's column.
    QVBoxLayout* column = nullptr;
};

// The frame of the result pages: the app bar (title, action, back), then a vertically scrolling
// column over the shared background. An empty onBack closes the page.
ResultPageFrame buildResultPageFrame(QWidget* page, const QString& title, QWidget* action,
                                     std::function<void()> onBack = {});

} // namespace zendor::offline_exam
