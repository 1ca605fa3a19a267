#pragma once

#include "core/base/widget_clock.h"
#include "core/widget/paged_list/paged_list_page.h"
#include "features/online_exam/domain/online_exam_entities.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace zendor {
class AppPreferences;
class IconButton;
class PagedListSearchField;
} // namespace zendor

namespace zendor::online_exam {

class ExamClock;

// The app bar's search of an exam list: the field (half the window wide, shown on demand)
// beside the search icon. Hiding the field keeps its text, so later pages still use it.
class ExamSearchActions : public QWidget {
    Q_OBJECT
public:
    ExamSearchActions(std::function<void()> onSearchIcon, WidgetClock& clock, QWidget* parent = nullptr);

    void setFieldVisible(bool visible);
    [[nodiscard]] std::optional<QString> query() const;
    [[nodiscard]] PagedListSearchField* field() const { return field_; }
    [[nodiscard]] IconButton* searchButton() const { return searchButton_; }
    // Widgets placed after the search icon (the basket).
    void addTrailing(QWidget* widget);

signals:
    void queryChanged(const std::optional<QString>& query);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitFieldWidth();

    PagedListSearchField* field_ = nullptr;
    IconButton* searchButton_ = nullptr;
};

struct OnlineExamCardData;

// An exam list's share of its page's frame: cards 10 from the list's edges and 4 apart, the
// placeholder card's skeleton while the first page loads.
PagedListPageOptions withExamCards(PagedListPageOptions options);
// The rows of exam cards, each built with the exam clock's time then.
PagedListView::ItemBuilder examRows(PagingController<OnlineExam>& paging, const ExamClock& clock,
                                    std::function<void(const OnlineExam&)> onTap);
// The same over any list of exams: the card and the tap of the row at an index.
PagedListView::ItemBuilder examCardRows(const ExamClock& clock, std::function<OnlineExamCardData(qsizetype)> cardAt,
                                        std::function<void(qsizetype)> onTap);

// The note asking for a name above the user's exams (the content below it) while the stored
// profile has none; it opens the profile page and reads the stored profile again when that
// page closes, each time it is shown and whenever the stored profile is written.
class ProfileIncompleteBanner : public QWidget {
    Q_OBJECT
public:
    explicit ProfileIncompleteBanner(AppPreferences& preferences, QWidget* parent = nullptr);

    void setContent(QWidget* content);

    // Reads the stored profile again.
    void rebuild();
    [[nodiscard]] bool showsNote() const;
    [[nodiscard]] QWidget* note() const { return note_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openProfile();

    AppPreferences& preferences_;
    QVBoxLayout* column_ = nullptr;
    QWidget* note_ = nullptr;
};

} // namespace zendor::online_exam
