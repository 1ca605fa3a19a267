/*
 * Builds whole list pages around a paging controller filled by hand and checks what ends up in the
 * widget tree. Each test passes buildPagedListPage a row builder and options, then inspects the
 * returned frame and the page's children. Appended items become row widgets once events have run.
 * The controller is declared before the page, so the page and its list are destroyed first, while
 * the controller they refer to still exists.
 */
#include "core/widget/logo_background.h"
#include "core/widget/paged_list/paged_list_page.h"

#include "tests/test_support/eventually.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zendor {
namespace {

QWidget* rowOf(PagingController<QString>& paging, qsizetype index, QWidget* parent)
{
    return new QLabel(paging.itemAt(index), parent);
}

// A first-page progress the test can find.
PagedListPlaceholders namedProgress()
{
    PagedListPlaceholders placeholders = PagedListPlaceholders::standard();
    // Only this builder is replaced; the rest stay standard. The object name is what findChild
    // looks up later.
    placeholders.firstPageProgress = [](QWidget* parent) {
        auto* progress = new QLabel(QStringLiteral("…"), parent);
        progress->setObjectName(QStringLiteral("givenProgress"));
        return progress;
    };
    return placeholders;
}

TEST(PagedListPageTest, StandaloneHasAppBarAndBackgroundEmbeddedTheListAlone)
{
    for (const bool embedded : {false, true}) {
        SCOPED_TRACE(embedded ? "embedded" : "standalone");
        PagingController<QString> paging;
        QWidget page;
        const PagedListFrame frame = buildPagedListPage(
            page, paging, [&paging](qsizetype index, QWidget* parent) { return rowOf(paging, index, parent); },
            {.title = QStringLiteral("فهرست"),
             .embedded = embedded,
             .listName = QStringLiteral("probeList"),
             .placeholders = namedProgress()});
        page.resize(360, 640);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

        EXPECT_EQ(frame.appBar != nullptr, !embedded);
        EXPECT_EQ(page.findChild<CustomAppBar*>() != nullptr, !embedded);
        EXPECT_EQ(page.findChild<LogoBackground*>() != nullptr, !embedded);
        EXPECT_EQ(page.findChild<PagedListView*>(QStringLiteral("probeList")), frame.list);
        // isVisible() needs the ancestors shown as well, so this depends on page.show() above; the
        // wait gives the event loop time to bring the placeholder up.
        EXPECT_TRUE(test::eventually([&] {
            const auto* progress = frame.list->findChild<QLabel*>(QStringLiteral("givenProgress"));
            return progress && progress->isVisible();
        })) << "the list shows the placeholders it was given";

        paging.appendLastPage({QStringLiteral("یک"), QStringLiteral("دو")});
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.list->builtRowCount(), 2);
    }
}

// What the holder shows is made before the list, so Tab reaches it first.
TEST(PagedListPageTest, TheHolderIsMadeBeforeTheListAndTakesIt)
{
    PagingController<QString> paging;
    QWidget page;
    QPushButton* above = nullptr;
    QWidget* placedIn = nullptr;
    const PagedListFrame frame = buildPagedListPage(
        page, paging, [&paging](qsizetype index, QWidget* parent) { return rowOf(paging, index, parent); },
        {.holder = [&](QWidget* body) {
            auto* holder = new QWidget(body);
            auto* column = new QVBoxLayout(holder);
            above = new QPushButton(QStringLiteral("بالا"), holder);
            column->addWidget(above);
            // place runs after the outer lambda has returned, so column and holder, its locals,
            // are captured by value; placedIn belongs to the test and goes by reference.
            return PagedListHolder{.widget = holder, .place = [&, column, holder](PagedListView& list) {
                                       column->addWidget(&list, 1);
                                       placedIn = holder;
                                   }};
        }});
    ASSERT_NE(above, nullptr);
    // Adding the list to the holder's layout has made the holder its parent.
    EXPECT_EQ(frame.list->parentWidget(), placedIn);
    bool buttonSeen = false;
    // The focus chain is a ring, so the walk ends on coming back to the page. A widget inside the
    // list met before the button fails the test; the last check catches a button missing from the
    // chain.
    for (QWidget* next = page.nextInFocusChain(); next != &page; next = next->nextInFocusChain()) {
        buttonSeen = buttonSeen || next == above;
        if (frame.list->isAncestorOf(next)) {
            EXPECT_TRUE(buttonSeen) << "the list comes first in Tab order";
        }
    }
    EXPECT_TRUE(buttonSeen);
}

} // namespace
} // namespace zendor
