// The download page: selection, the download button, the package dialog and the editor's
// deletion, over the real download flow and question database.
#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/app_router.h"
#include "core/widget/icon_text_button.h"
#include "core/widget/package_list_item.h"
#include "core/widget/primary_button.h"
#include "core/widget/route_scope.h"
#include "core/widget/text_label.h"
#include "features/question_bank/api/routes.h"
#include "features/question_bank/downloads/presentation/package_download_dialog.h"
#include "features/question_bank/purchased_packages/presentation/purchased_packages_texts.h"
#include "tests/purchased_packages/purchased_packages_fixture.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/database_settle.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

using namespace std::chrono_literals;
using namespace purchased_packages_event;
using namespace purchased_packages_state;

// A row is either the package item itself or a widget that wraps one. Gives null when the page has
// no such row or the row holds no item.
PackageListItem* itemOf(DownloadPackagesPage* page, int index)
{
    QWidget* row = page->row(index);
    if (auto* item = qobject_cast<PackageListItem*>(row))
        return item;
    return row ? row->findChild<PackageListItem*>() : nullptr;
}

class DownloadPackagesPageTest : public PurchasedPackagesFixture {
protected:
    // Holds the mouse on the row's item and moves the manual clock instead of waiting, so the
    // press turns long without real time passing. The ASSERT leaves only this helper, not the
    // calling test.
    void longPress(DownloadPackagesPage* page, int index)
    {
        PackageListItem* item = itemOf(page, index);
        ASSERT_TRUE(item);
        QTest::mousePress(item, Qt::LeftButton, {}, item->rect().center());
        clock.advance(500ms);
        QTest::mouseRelease(item, Qt::LeftButton, {}, item->rect().center());
        settle();
    }

    // Toggles the row through its check box. The tests use it after longPress() has begun a
    // selection, to add further rows.
    void tick(DownloadPackagesPage* page, int index)
    {
        auto* box = page->row(index)->findChild<QCheckBox*>();
        ASSERT_TRUE(box);
        box->click();
        settle();
    }

    // Null while no download dialog exists, which is how the tests check that nothing has started.
    PackageDownloadDialog* dialog() { return window().findChild<PackageDownloadDialog*>(); }

    // The button of the open app dialog with that label.
    QAbstractButton* dialogButton(const QString& label)
    {
        // Searches only the topmost overlay, so a button with the same label on the page or in a
        // dialog underneath is not taken. Both the text and the accessible name are compared, as a
        // button may carry its label in either.
        OverlayRoute* top = OverlayHost::of(&window()).top();
        if (!top)
            return nullptr;
        for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
            if (button->text() == label || button->accessibleName() == label)
                return button;
        return nullptr;
    }

    // Reads the flags from the entities the test handed to the page, in course order. The page
    // marks those same objects, so its result shows here without asking the page.
    std::vector<bool> downloadedFlags(const PurchasedCoursePtr& shown)
    {
        std::vector<bool> flags;
        for (const PurchasedPackagePtr& package : *shown->quizPackages)
            flags.push_back(package->downloaded);
        return flags;
    }
};

// Works on a controller alone, with no page, to pin down how the events change the selection and
// its state.
TEST_F(DownloadPackagesPageTest, SelectionFollowsTheItemAndAllEvents)
{
    auto holder = makeController();
    // Events are handled from the queue, so each one is settled before the next expectation reads
    // the state.
    const auto run = [&](PurchasedPackagesEvent event) {
        holder->add(std::move(event));
        settle();
    };
    const auto selected = [&] { return holder->selectedItems(); };

    // The number is how many items there are: 3 selects the indexes 0 to 2. The same event sent
    // again, with all of them selected, clears the selection.
    run(addOrRemoveAll{3});
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(holder->selecting());
    run(addOrRemoveAll{3});
    EXPECT_TRUE(holder->state().is<clearSelectionState>());
    EXPECT_FALSE(holder->selecting());

    // The second value tells whether the index is selected already: false adds it, true takes it
    // out.
    run(addOrRemoveItem{1, false});
    run(addOrRemoveItem{1, true});
    EXPECT_TRUE(holder->state().is<clearSelectionState>()) << "removing the only index ends the selection";

    // The selected indexes live in the state, so the search bar's state drops index 0 and the next
    // add starts a fresh list: {2}, not {0, 2}. The selecting flag is kept apart from the state
    // and survives.
    run(addOrRemoveItem{0, false});
    run(toggleSearchBar{true});
    run(addOrRemoveItem{2, false});
    EXPECT_EQ(selected(), std::vector<int>{2}) << "a toggle replaced the selection's state";
    EXPECT_TRUE(holder->selecting());

    run(reset{});
    EXPECT_TRUE(holder->state().is<initial>());
    EXPECT_TRUE(holder->selecting()) << "reset keeps the flag";
}

TEST_F(DownloadPackagesPageTest, ALongPressStartsSelectingAndBackClearsItFirst)
{
    DownloadPackagesPage* page = showDownloadPage(course(4));
    EXPECT_FALSE(page->selectAllBox()->isVisibleTo(page));
    EXPECT_FALSE(page->badge()->isVisibleTo(page));

    // A long press both opens selection mode and selects the pressed row. With one of four rows
    // selected the badge reads 1 and the select-all box stays unchecked.
    longPress(page, 2);
    EXPECT_EQ(controller->selectedItems(), std::vector<int>{2});
    EXPECT_TRUE(page->selectAllBox()->isVisibleTo(page));
    EXPECT_FALSE(page->selectAllBox()->isChecked());
    EXPECT_TRUE(page->badge()->isVisibleTo(page));
    EXPECT_EQ(page->badge()->text(), QStringLiteral("1"));
    EXPECT_FALSE(dialogButton(QStringLiteral("بستن"))) << "the long press is no tap";

    page->selectAllBox()->click();
    settle();
    EXPECT_EQ(controller->selectedItems(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(page->selectAllBox()->isChecked());
    // With every row selected the box works the other way round: it clears the selection, and the
    // box itself disappears with it.
    page->selectAllBox()->click();
    settle();
    EXPECT_FALSE(page->selectAllBox()->isVisibleTo(page));

    longPress(page, 0);
    ASSERT_TRUE(controller->selecting());
    // While a selection is active, going back is spent on ending it, so the page must still be
    // visible afterwards.
    page->goBack();
    settle();
    EXPECT_TRUE(controller->state().is<clearSelectionState>());
    EXPECT_FALSE(page->badge()->isVisibleTo(page));
    EXPECT_TRUE(page->isVisible()) << "back only ended the selection";
}

TEST_F(DownloadPackagesPageTest, TheButtonAsksForASelectionFirst)
{
    DownloadPackagesPage* page = showDownloadPage(course(2));
    page->downloadButton()->click();
    settle();
    // Waits for the network to fall idle first; a count of zero taken at once could merely be too
    // early to see a request.
    ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
    EXPECT_EQ(snackBars, QStringList{QStringLiteral("لطفا ابتدا موردی را برای دانلود انتخاب کنید")});
    EXPECT_FALSE(dialog());
    EXPECT_EQ(server.requests().size(), 0);
}

TEST_F(DownloadPackagesPageTest, ASelectionDownloadsOneAfterAnotherAndMarksOnlyWhatInstalled)
{
    // Package 11 fails and package 12 succeeds, so the test can tell what was tried from what was
    // installed. Package 13 is in the course but never selected.
    server.answer(path(11), ScriptedAnswer::json(500, R"({"metadata":{"error":{"detail":"x"}}})"));
    server.answer(path(12), ScriptedAnswer::json(200, packageBody(12, 1, 2)));
    const PurchasedCoursePtr shown = course(3);
    DownloadPackagesPage* page = showDownloadPage(shown);
    longPress(page, 0);
    tick(page, 1);
    EXPECT_EQ(controller->selectedItems(), (std::vector<int>{0, 1}));
    EXPECT_EQ(page->badge()->text(), QStringLiteral("2"));

    page->downloadButton()->click();
    // A failed download leaves its dialog open with the failure row showing, and the rest of the
    // selection waits behind it.
    ASSERT_TRUE(eventually([&] { return dialog() && dialog()->failureRow()->isVisibleTo(dialog()); }));
    EXPECT_FALSE(page->downloadButton()->isEnabled()) << "the running selection takes no second press";
    // QAbstractButton::click() does nothing on a disabled button; the request counts below confirm
    // that no second run began.
    page->downloadButton()->click();
    // A download reads the question database before it asks: once the database has answered
    // everything posted, a download that wrongly started has sent its request.
    settleDatabase(*database);
    ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
    EXPECT_EQ(server.requestCount(path(11)), 1) << "a second press starts nothing";
    EXPECT_EQ(server.requestCount(path(12)), 0) << "the second waits for the failed dialog";

    auto* close = dialog()->findChild<IconTextButton*>(QStringLiteral("closeButton"));
    ASSERT_TRUE(close);
    // Closing the failed dialog is what lets the selection move on to package 12.
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    // In the order 11, 12, 13: failed, installed, never selected.
    ASSERT_TRUE(eventually([&] { return downloadedFlags(shown) == std::vector<bool>{false, true, false}; }));
    settle();
    EXPECT_FALSE(itemOf(page, 0)->isPurchased());
    EXPECT_TRUE(itemOf(page, 1)->isPurchased());
    EXPECT_TRUE(controller->state().is<clearSelectionState>());
    EXPECT_TRUE(awaitTask(local->isPackageDownloaded(12)));
}

// A selection replaces a downloaded package (its added questions too) only after the warning a
// row gives; "بستن" keeps it and the rest of the selection goes on.
TEST_F(DownloadPackagesPageTest, ASelectionWarnsBeforeReplacingADownloadedPackage)
{
    const QString update = QStringLiteral("بروزرسانی بسته");
    // The body's numbers are the package, its first question and the question count, so package 11
    // starts with questions 1 and 2.
    server.answer(path(11), ScriptedAnswer::json(200, packageBody(11, 1, 2)));
    // Installs package 11 through the service, without the page, so that the database really holds
    // something the selection could replace.
    awaitTask(service->downloadAndStorePackage(package(11), {}));
    // Stores a copy of question 2 as a question the user added. It gets an id of its own, and its
    // survival shows whether the package was replaced.
    const qint64 added = awaitTask(local->addQuestion(*awaitTask(local->getQuestionById(2))));
    // From here package 11 would come with question 1 alone, so a replacement is plain to see: {1}
    // instead of {1, 2, added}.
    server.answer(path(11), ScriptedAnswer::json(200, packageBody(11, 1, 1)));
    server.answer(path(12), ScriptedAnswer::json(200, packageBody(12, 5, 2)));
    const PurchasedCoursePtr shown = course(2);
    (*shown->quizPackages)[0]->downloaded = true;
    DownloadPackagesPage* page = showDownloadPage(shown);

    longPress(page, 0);
    tick(page, 1);
    page->downloadButton()->click();
    ASSERT_TRUE(eventually([&] { return dialogButton(update) != nullptr; }));
    const auto texts = OverlayHost::of(&window()).top()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QLabel* label) {
        return label->text() == purchased_packages_texts::updateMessage;
    })) << "the row's warning";
    EXPECT_FALSE(dialog()) << "nothing downloads before the answer";
    // Declining keeps package 11 as it is, and the run goes on to package 12 without asking again,
    // as that one is not downloaded.
    dialogButton(QStringLiteral("بستن"))->click();
    ASSERT_TRUE(eventually([&] { return downloadedFlags(shown) == std::vector<bool>{true, true}; }));
    ASSERT_TRUE(eventually([&] { return !dialog(); }));
    EXPECT_EQ(server.requestCount(path(11)), 1) << "only the first download";
    EXPECT_EQ(storedQuestionIds(11), (std::vector<qint64>{1, 2, added}));
    EXPECT_EQ(storedQuestionIds(12), (std::vector<qint64>{5, 6}));

    // The button is disabled while a selection runs, so a press before this point would be lost.
    ASSERT_TRUE(eventually([&] { return page->downloadButton()->isEnabled(); })) << "the selection's run has ended";
    longPress(page, 0);
    page->downloadButton()->click();
    ASSERT_TRUE(eventually([&] { return dialogButton(update) != nullptr; }));
    dialogButton(update)->click();
    // The count of two is the install through the service at the start plus this confirmed update.
    ASSERT_TRUE(eventually([&] { return server.requestCount(path(11)) == 2 && !dialog(); }));
    // The update replaced the whole package: question 2 and the added question are both gone.
    EXPECT_EQ(storedQuestionIds(11), std::vector<qint64>{1});
}

// Only the entity is marked as downloaded; the database holds nothing until the update runs. The
// tap therefore shows that the offer of edit and update follows from the flag.
TEST_F(DownloadPackagesPageTest, ADownloadedPackageOffersAnUpdate)
{
    server.answer(path(11), ScriptedAnswer::json(200, packageBody(11, 1, 2)));
    const PurchasedCoursePtr shown = course(1);
    (*shown->quizPackages)[0]->downloaded = true;
    DownloadPackagesPage* page = showDownloadPage(shown);
    itemOf(page, 0)->tap();
    settle();
    ASSERT_TRUE(dialogButton(QStringLiteral("ویرایش بسته")));
    dialogButton(QStringLiteral("بروزرسانی بسته"))->click();
    ASSERT_TRUE(eventually([&] { return !snackBars.isEmpty(); }));
    EXPECT_EQ(snackBars, QStringList{QStringLiteral("بسته با موفقیت بروزرسانی شد")});
    EXPECT_TRUE(awaitTask(local->isPackageDownloaded(11)));
}

TEST_F(DownloadPackagesPageTest, AnEditorThatDeletedThePackageLeavesItNotDownloaded)
{
    // The editor's stand-in; the test pops it with true, as the editor closes after deleting its package.
    RouteRow editor{routes::editCreateQuestion,
                    [](const RouteArguments&) -> PageBuilder { return [](RouteScope&) { return new QWidget; }; }};
    // The course is taken out of the arguments when the route is generated and captured by value,
    // so the page builder can run later without them.
    RouteRow download{routes::downloadPackages, [this](const RouteArguments& arguments) -> PageBuilder {
                          auto course = arguments.optional<PurchasedCoursePtr>();
                          return [this, course](RouteScope& scope) {
                              return new DownloadPackagesPage(scope.holder<PurchasedPackagesController>(), course,
                                                              locator, clock);
                          };
                      }};
    AppRouter router({download, editor}, locator, PageWrapper{});
    auto* navigator = new AppNavigator([&router](const RouteSettings& s) { return router.generate(s); }, &window());
    // Without transitions a push or pop is complete after settling, with no animation time to wait
    // for.
    navigator->setTransitionsEnabled(false);
    navigator->setGeometry(window().rect());
    navigator->show();

    const PurchasedCoursePtr shown = course(2);
    (*shown->quizPackages)[1]->downloaded = true;
    navigator->pushNamed(routes::downloadPackages, std::any(shown));
    settle();
    auto* page = qobject_cast<DownloadPackagesPage*>(navigator->currentContent());
    ASSERT_TRUE(page);
    itemOf(page, 1)->tap();
    settle();
    ASSERT_TRUE(dialogButton(QStringLiteral("ویرایش بسته")));
    dialogButton(QStringLiteral("ویرایش بسته"))->click();
    settle();
    ASSERT_EQ(navigator->routeNames().last(), routes::editCreateQuestion);
    // The pointer form of any_cast gives null for another type instead of throwing, so the ASSERT
    // below can report it.
    const RouteArgumentList* sent = std::any_cast<RouteArgumentList>(&navigator->currentRoute()->arguments);
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->size(), 4U);
    // The arguments are read by position: the package's title comes first and its id third. Each
    // is wrapped in an optional, and any_cast needs that exact type.
    EXPECT_EQ(std::any_cast<std::optional<QString>>(sent->at(0)), QStringLiteral("بسته آزمون 12"));
    EXPECT_EQ(std::any_cast<std::optional<qint64>>(sent->at(2)), 12);

    // Popping with true hands the result back to the download page, which then clears the
    // package's downloaded flag and its row's mark.
    navigator->popPage(QVariant(true));
    ASSERT_TRUE(eventually([&] { return !(*shown->quizPackages)[1]->downloaded; }));
    settle();
    EXPECT_FALSE(itemOf(page, 1)->isPurchased());
    // The navigator is a child of the window and its callback refers to the local router, so it
    // must be deleted before the router goes out of scope.
    delete navigator;
}

} // namespace
} // namespace zendor::test
