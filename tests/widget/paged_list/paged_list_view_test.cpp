/*
 * Drives a shown list view through its paging controller and checks which pages it asks for and
 * what it displays. The tests play the data source: they wait for a page request, answer with
 * rows, an end or an error, let events run, then look at the built rows and the visible layer. One
 * test puts a real loader in that place, and the search field is tested apart from the list on a
 * clock moved by hand.
 */
#include "core/widget/paged_list/paged_list_loader.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/paged_list/paged_list_view.h"

#include "tests/test_support/eventually.h"
#include "tests/test_support/manual_widget_clock.h"

#include "core/widget/retry_button.h"
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace zendor {
namespace {

using namespace std::chrono_literals;

std::vector<QString> rows(int first, int count)
{
    std::vector<QString> result;
    for (int i = first; i < first + count; ++i)
        result.push_back(QStringLiteral("ردیف %1").arg(i));
    return result;
}

// Member order matters: the spy is connected before the view exists, so the view's first request
// cannot be missed, and the view is destroyed before the controller its row builder reads. Rows
// are fixed at 40 px in a 400 px view, so a test knows whether its rows fill the screen.
class PagedListViewTest : public ::testing::Test {
protected:
    PagedListViewTest()
        : requests(&paging, &PagingControllerBase::pageRequested),
          view(paging, [this](qsizetype index, QWidget* parent) {
              auto* label = new QLabel(paging.itemAt(index), parent);
              label->setFixedHeight(40);
              return label;
          })
    {
        view.resize(360, 400);
        view.setLayoutDirection(Qt::RightToLeft);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // The view asks from the event loop; the request may already be in.
    bool waitForRequests(qsizetype count)
    {
        // More requests than count also pass, so tests that forbid extra ones compare the exact
        // size afterwards.
        return test::eventually([&] { return requests.size() >= count; });
    }

    // The view stacks its scroll area and its placeholders in one layout; the current widget tells
    // which of them the user sees.
    QWidget* shown() const { return static_cast<QStackedLayout*>(view.layout())->currentWidget(); }

    RetryButton* retryButton() const { return view.findChild<RetryButton*>(); }

    PagingController<QString> paging;
    QSignalSpy requests;
    PagedListView view;
};

TEST_F(PagedListViewTest, AsksForTheFirstPageAndShowsItsProgress)
{
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().at(0).toInt(), 1);
    EXPECT_NE(shown(), view.scrollArea());
    EXPECT_EQ(retryButton(), nullptr);
}

TEST_F(PagedListViewTest, AppendsRowsAndAsksForMoreOnlyNearTheEnd)
{
    ASSERT_TRUE(waitForRequests(1));
    paging.appendPage(rows(1, 20), 2); // 20 rows of 40 px: far more than a 400 px screen
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), view.scrollArea());
    EXPECT_EQ(view.builtRowCount(), 20);
    // The rows take at least 800 px, so 400 px or more remain below the screen and page 2 is not
    // due yet.
    EXPECT_EQ(requests.size(), 1);

    view.scrollArea()->verticalScrollBar()->setValue(view.scrollArea()->verticalScrollBar()->maximum());
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(requests.last().at(0).toInt(), 2);

    paging.appendLastPage(rows(21, 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(view.builtRowCount(), 23);
    view.grab().save(QStringLiteral("paged_list_rows.png"));
}

TEST_F(PagedListViewTest, FirstPageErrorShowsRetryThatAsksAgain)
{
    ASSERT_TRUE(waitForRequests(1));
    paging.setError(makeAppException<NoInternetException>());
    QCoreApplication::processEvents();
    ASSERT_NE(retryButton(), nullptr);
    EXPECT_TRUE(retryButton()->isVisible());
    view.grab().save(QStringLiteral("paged_list_first_error.png"));
    QTest::mouseClick(retryButton(), Qt::LeftButton);
    // No wait follows the click: the request has to be emitted while the click is handled. It is
    // for page 1 again, since no page has arrived.
    EXPECT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.last().at(0).toInt(), 1);
}

TEST_F(PagedListViewTest, LaterPageErrorKeepsTheRowsWithARetryRow)
{
    ASSERT_TRUE(waitForRequests(1));
    paging.appendPage(rows(1, 3), 2);
    ASSERT_TRUE(waitForRequests(2)); // three rows do not fill the screen: page 2 at once
    paging.setError(makeAppException<AppException>());
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), view.scrollArea());
    // The retry row is not counted among the built rows.
    EXPECT_EQ(view.builtRowCount(), 3);
    ASSERT_NE(retryButton(), nullptr);
    view.grab().save(QStringLiteral("paged_list_later_error.png"));
    QTest::mouseClick(retryButton(), Qt::LeftButton);
    EXPECT_EQ(requests.last().at(0).toInt(), 2);
}

TEST_F(PagedListViewTest, AnEmptyListShowsTheNoContentText)
{
    paging.appendLastPage({});
    QCoreApplication::processEvents();
    const auto* label = qobject_cast<QLabel*>(shown());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("محتوایی برای نمایش موجود نیست"));
    view.grab().save(QStringLiteral("paged_list_empty.png"));

    paging.refresh(); // back to the first-page progress, rows rebuilt from scratch
    paging.appendLastPage(rows(1, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(view.builtRowCount(), 2);
}

// A source that answers at once, as a cache or a broken server might: an answer with neither
// rows nor pagination must not chain requests without end; only the user's scroll asks again.
TEST_F(PagedListViewTest, APageThatAddsNoRowsWaitsForTheUserToScroll)
{
    // The coroutine never suspends, so an answer arrives within the request itself. A missing
    // pagination leaves the list ongoing, even when the page is empty.
    PagedListLoader<QString> loader(paging, [](int page, std::optional<QString>) -> QCoro::Task<PageOfItems<QString>> {
        if (page == 1)
            co_return PageOfItems<QString>{rows(1, 20), std::nullopt};
        co_return PageOfItems<QString>{};
    });
    loader.reload();
    QCoreApplication::processEvents();
    ASSERT_EQ(view.builtRowCount(), 20);
    // Later counts are relative to this one, so the test does not depend on how many requests the
    // first load took.
    const qsizetype before = requests.size();

    QScrollBar* const bar = view.scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitForRequests(before + 1));
    // A follow-up request would come from the event loop; running the posted events first gives an
    // unwanted one the chance to show up in the exact count.
    test::runPostedEvents();
    ASSERT_EQ(requests.size(), before + 1) << "page 2 added nothing: no page 3 by itself";
    EXPECT_EQ(paging.status(), PagingStatus::ongoing);

    // The bar already stands at its maximum, and setting the same value again would signal
    // nothing. Ten pixels up is a real move that is still near the end. The empty page 2 counts as
    // answered, so page 3 is next.
    bar->setValue(bar->maximum() - 10);
    ASSERT_TRUE(waitForRequests(before + 2));
    test::runPostedEvents();
    ASSERT_EQ(requests.size(), before + 2);
    EXPECT_EQ(requests.last().at(0).toInt(), 3);
}

// Each change restarts the wait: the 999 ms step ends 1499 ms after the first text but only 999 ms
// after the second, so nothing is reported. One more millisecond gives a single query, and the
// first text is never sent.
TEST(PagedListSearchField, ReportsTheTrimmedQueryASecondAfterTheLastChange)
{
    test::ManualWidgetClock clock;
    PagedListSearchField field(nullptr, clock);
    QSignalSpy queries(&field, &PagedListSearchField::queryChanged);
    field.setText(QStringLiteral(" ر"));
    clock.advance(500ms);
    field.setText(QStringLiteral(" ریاضی  "));
    clock.advance(999ms);
    EXPECT_EQ(queries.size(), 0);
    clock.advance(1ms);
    ASSERT_EQ(queries.size(), 1);
    EXPECT_EQ(queries.at(0).at(0).value<std::optional<QString>>(), QStringLiteral("ریاضی"));

    // Text of spaces alone trims to nothing and is reported as no query, not as an empty string.
    field.setText(QStringLiteral("   "));
    clock.advance(1s);
    ASSERT_EQ(queries.size(), 2);
    EXPECT_EQ(queries.at(1).at(0).value<std::optional<QString>>(), std::nullopt);
}

} // namespace
} // namespace zendor
