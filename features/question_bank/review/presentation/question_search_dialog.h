#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zendor {
class DialogRoute;
} // namespace zendor

namespace zendor::question_bank {

// What "جستجو" does with the typed text.
enum class SearchDecision { ignore, tooShort, search };
// Blank text is ignored; under two characters once trimmed is too short.
SearchDecision searchDecision(const QString& typed);

struct QuestionSearchActions {
    std::function<void(const QString&)> onSearch; // the text as typed, digits made Latin
    std::function<void()> onTooShort;
    std::function<void()> onClear;
};

// The review player's search: a text field with "پاک کردن جستجو" and "جستجو"; both close the
// dialog first. Null when the context is gone.
class QuestionSearchDialog {
public:
    static DialogRoute* open(QWidget* context, QuestionSearchActions actions);
};

} // namespace zendor::question_bank
