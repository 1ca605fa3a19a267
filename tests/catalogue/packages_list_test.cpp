/*
 * Tests the package list and its details dialog: paging and search in the controller, the page in
 * its two modes, and buying, cart marks and navigation from the dialog. Controller tests take a
 * bare holder from the locator, while page tests use showPage(), which also keeps the controller
 * so that states can be read or pushed in. Rows and dialog share the same package objects, so a
 * purchase or cart change made through one is seen by the other. As answers arrive through the
 * event loop and the typing delay follows the fixture's clock, tests wait for states and move the
 * clock by hand.
 */
#include "core/app/navigation/route_table.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/icon_button.h"
#include "core/widget/overlay_host.h"
#include "core/widget/package_list_item.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/retry_button.h"
#include "core/widget/skeleton_list.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/tap_area.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/catalogue/api/catalogue_module.h"
#include "features/catalogue/api/presentation/package_details_sheet.h"
#include "features/catalogue/presentation/catalogue_texts.h"
#include "features/catalogue/presentation/packages_list_page.h"
#include "features/comments/api/routes.h"
#include "features/question_bank/api/data/packages_list_data.h"
#include "features/store/api/cart_module.h"
#include "features/store/api/presentation/cart_page_result.h"
#include "tests/catalogue/payment_sheet_double.h"
#include "tests/test_support/first_screens_fixture.h"
#include "tests/test_support/render_to_png.h"
#include "tests/test_support/screen_checks.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::test {
using namespace zendor::question_bank;
using namespace zendor::catalogue;
using namespace zendor::store;
namespace {

const QString kAllPath = QStringLiteral("/api/v1/quiz/package");
// Ends in the course id, so tests that use this path ask for course 4.
const QString kCoursePath = QStringLiteral("/api/v1/quiz/category/list/packs/4");

// The id decides the variants: odd ids have a star average, multiples of 4 are bought, multiples
// of 5 are free, and comments run through 0, 1 and 2. Record 1 is thus rated, for sale at 12.5 and
// has one comment. Some keys of a full record are left out, so reading has to cope with their
// absence.
Json packageRecord(int id)
{
    return Json{
        {"id", id},
        {"category",
         {{"id", 30},
          {"title", "مطالعات اجتماعی"},
          {"parent", {{"id", 4}, {"title", "تیزهوشان سوم"}, {"parent", {{"id", 1}, {"title", "اول تا ششم"}}}}}}},
        {"comments_count", id % 3},
        {"quiz_count", 40},
        {"star_avg", id % 2 ? Json(4.96) : Json(nullptr)},
        {"user_purchased", id % 4 == 0},
        {"is_added_to_cart", false},
        {"provider", "زندور"},
        {"title", "بسته " + std::to_string(id)},
        {"price", id % 5 == 0 ? Json(0) : Json(12.5)}};
}

// Rows first..first+count-1; pagination only when lastPage is given.
ScriptedAnswer packagesPage(int first, int count, std::optional<int> page = {}, std::optional<int> lastPage = {})
{
    Json rows = Json::array();
    for (int id = first; id < first + count; ++id)
        rows.push_back(packageRecord(id));
    Json body{{"data", rows}};
    // Whoever gives lastPage must give page as well, since it is read here without a check.
    if (lastPage)
        body["metadata"] = {{"pagination", {{"total", 99}, {"current_page", *page}, {"last_page", *lastPage}}}};
    return ScriptedAnswer::json(200, QByteArray::fromStdString(body.dump()));
}

// The list's rows, without the skeleton's.
QList<PackageListItem*> rowsOf(const PackagesListPage* page)
{
    return page->list()->scrollArea()->findChildren<PackageListItem*>();
}

// Sets up the catalogue over the scripted server with a window of its own. Pages are built
// directly in that window, with no navigator, unless a test makes one.
class PackagesListTest : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        wireFeatures(locator, coreServices(), {catalogue::registerServices});
        window = std::make_unique<QWidget>();
        window->resize(420, 760);
        window->setLayoutDirection(Qt::RightToLeft);
    }

    // Tests that need two lists, or a new one per case, call this again and rely on holders that
    // share no list.
    std::shared_ptr<PackagesListController> makeController() { return locator.get<PackagesListController>(); }

    // Without a course id the page lists all packages, with one it lists that course. The window
    // is the page's parent, and a later call puts a new controller in the member.
    PackagesListPage* showPage(std::optional<qint64> courseId = {}, std::optional<QString> title = {})
    {
        controller = makeController();
        auto* page = new PackagesListPage(controller, courseId, std::move(title), locator, clock, window.get());
        page->setGeometry(window->rect());
        page->show();
        window->show();
        return page;
    }

    std::vector<int> pagesAsked(const QString& path) const
    {
        std::vector<int> pages;
        for (const RecordedRequest& request : server.requests(path))
            pages.push_back(request.query.queryItemValue(QStringLiteral("page")).toInt());
        return pages;
    }

    static std::vector<qint64> idsOf(PackagesListController& holder)
    {
        std::vector<qint64> ids;
        // There may be no list at all, for example just after a reload has emptied it. That gives
        // no ids.
        if (holder.pagingController().itemList())
            for (const PackagePtr& package : *holder.pagingController().itemList())
                ids.push_back(*package->id);
        return ids;
    }

    // Set by showPage() and null before it. Tests push states in through it as if a load had
    // ended.
    std::shared_ptr<PackagesListController> controller;
};

TEST_F(PackagesListTest, ThePageSizeAndPaginationDecideTheLastPage)
{
    // 19 rows end the list in spite of five promised pages, and 20 end it on page 1 of 1. Null
    // data is not taken for a short last page: the list stays open with no rows.
    const struct {
        const char* name;
        ScriptedAnswer answer;
        PagingStatus status;
        qsizetype rows;
    } cases[] = {
        {"19 rows", packagesPage(1, 19, 1, 5), PagingStatus::completed, 19},
        {"20 on the last page", packagesPage(1, 20, 1, 1), PagingStatus::completed, 20},
        {"20 without pagination", packagesPage(1, 20), PagingStatus::ongoing, 20},
        {"no data", ScriptedAnswer::json(200, R"({"data": null})"), PagingStatus::ongoing, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer(kCoursePath, c.answer);
        auto holder = makeController();
        holder->getPackages(4);
        ASSERT_TRUE(eventually([&] { return holder->state().status == PackagesListStateStatus::getPackagesLoaded; }));
        EXPECT_EQ(holder->pagingController().status(), c.status);
        EXPECT_EQ(holder->pagingController().itemCount(), c.rows);
    }
}

TEST_F(PackagesListTest, ASearchWhilePageThreeLoadsShowsOnlyItsFirstPage)
{
    server.answerWith(QStringLiteral("/api/v1/quiz/package"), [](const RecordedRequest& request) {
        const int page = request.query.queryItemValue(QStringLiteral("page")).toInt();
        if (request.query.hasQueryItem(QStringLiteral("search")))
            return packagesPage(900, 2, 1, 1);
        // Page 3 holds rows 41 to 60 and comes 300 ms late, long enough for the search to be asked
        // while it is under way.
        ScriptedAnswer answer = packagesPage((page - 1) * 20 + 1, 20, page, 9);
        return page == 3 ? answer.after(std::chrono::milliseconds(300)) : answer;
    });
    auto holder = makeController();
    PagingController<PackagePtr>& paging = holder->pagingController();
    holder->getPackages(std::nullopt);
    ASSERT_TRUE(eventually([&] { return paging.itemCount() == 20; }));
    paging.requestNextPage();
    ASSERT_TRUE(eventually([&] { return paging.itemCount() == 40; }));
    paging.requestNextPage();
    // Makes sure that page three has really been asked for before the search cuts in.
    ASSERT_TRUE(server.waitForRequests(kAllPath, 3));
    holder->getPackages(std::nullopt, {.refresh = true, .query = QStringLiteral("۱۲")});
    // The reload empties the list (no list at all) before the search's page fills it.
    ASSERT_TRUE(eventually(
        [&] { return server.requestCount(kAllPath) == 4 && everyRequestAnswered() && paging.itemCount() > 0; }));
    runPostedEvents();
    // Only the search's rows may be left. Had page three been appended late, ids from 41 on would
    // show up here.
    EXPECT_EQ(idsOf(*holder), (std::vector<qint64>{900, 901}));
    EXPECT_EQ(server.requests(kAllPath).last().query.queryItemValue(QStringLiteral("search")), QStringLiteral("12"));
}

TEST_F(PackagesListTest, AFailedLaterPageRetriedIsAppendedOnce)
{
    // The third answer is the one the retry gets: rows 21 to 40, the same page that failed just
    // before.
    server.answerSequence(kAllPath, {packagesPage(1, 20, 1, 3), ScriptedAnswer::json(500, R"({"data": null})"),
                                     packagesPage(21, 20, 2, 3)});
    auto holder = makeController();
    PagingController<PackagePtr>& paging = holder->pagingController();
    holder->getPackages(std::nullopt);
    ASSERT_TRUE(eventually([&] { return paging.itemCount() == 20; }));
    paging.requestNextPage();
    ASSERT_TRUE(eventually([&] { return paging.status() == PagingStatus::subsequentPageError; }));
    EXPECT_EQ(holder->state().status, PackagesListStateStatus::getPackagesFailed);
    paging.retryLastFailedRequest();
    ASSERT_TRUE(eventually([&] { return paging.itemCount() == 40; }));
    // Page 2 is already loaded, so asking for it again may not grow the list beyond 40 rows.
    holder->getPackages(std::nullopt, {.page = 2});
    runPostedEvents();
    ASSERT_TRUE(eventually([&] {
        return holder->state().status != PackagesListStateStatus::getPackagesLoading && everyRequestAnswered();
    }));
    EXPECT_EQ(paging.itemCount(), 40);
    EXPECT_EQ(idsOf(*holder).back(), 40);
}

TEST_F(PackagesListTest, TwoListsNeverCancelEachOther)
{
    // The full list is still waiting for its answer when the course list starts. If a new load
    // cancelled the other holder's, the three rows would never arrive.
    server.answer(kAllPath, packagesPage(1, 3, 1, 1).after(std::chrono::milliseconds(200)));
    server.answer(kCoursePath, packagesPage(50, 2, 1, 1));
    auto all = makeController();
    auto course = makeController();
    all->getPackages(std::nullopt);
    course->getPackages(4);
    ASSERT_TRUE(eventually(
        [&] { return all->pagingController().itemCount() == 3 && course->pagingController().itemCount() == 2; }));
}

TEST_F(PackagesListTest, CartResultsChangeOnlyPackageMarksAndCountEveryRow)
{
    server.answer(kAllPath, packagesPage(1, 5, 1, 1));
    auto holder = makeController();
    holder->getPackages(std::nullopt);
    ASSERT_TRUE(eventually([&] { return holder->pagingController().itemCount() == 5; }));
    // Marks the rows directly through the shared pointers, so that a cleared mark can be told from
    // one that was never set.
    for (const PackagePtr& package : *holder->pagingController().itemList())
        package->isAddedToCart = true;
    // The rows have ids 1 to 5 in order, so id 4 sits at index 3.
    const auto inCart = [&](qint64 id) { return holder->pagingController().itemAt(id - 1)->isInCart(); };

    holder->clearCartMarks({1, 2, 3}, 3);
    EXPECT_EQ(holder->state().cartCount, 0) << "never below 0, also from none";

    PackagesListState counted = holder->state();
    // Sets the count to 5 and carries the other total over, as a new state replaces the old one
    // whole.
    holder->emitState(PackagesListState{PackagesListStateStatus::getCartCountLoaded, 5, counted.totalTestPackages});
    CartPageResult result;
    // Both removed rows lower the count, 5 to 3, but only the package loses its mark. Id 4 belongs
    // to a plan here, and package 4 merely has the same number.
    result.removed = {{BuyItemType::subscribePack, 4}, {BuyItemType::quizPackage, 5}};
    holder->applyCartResult(result);
    EXPECT_TRUE(inCart(4)) << "a plan's id never marks a package";
    EXPECT_FALSE(inCart(5));
    EXPECT_EQ(holder->state().cartCount, 3);

    CartPageResult bought;
    // A bought package leaves the cart as well: the count falls from 3 to 2 and the row becomes
    // purchased.
    bought.bought = {{BuyItemType::quizPackage, 4}};
    holder->applyCartResult(bought);
    EXPECT_TRUE(holder->pagingController().itemAt(3)->isPurchased());
    EXPECT_EQ(holder->state().cartCount, 2);
}

TEST_F(PackagesListTest, TheSearchFieldSendsOneTrimmedQueryASecondAfterTyping)
{
    server.answer(kAllPath, packagesPage(1, 3, 1, 1));
    PackagesListPage* page = showPage();
    ASSERT_TRUE(server.waitForRequests(kAllPath, 1));
    ASSERT_TRUE(eventually([&] { return controller->state().status == PackagesListStateStatus::getPackagesLoaded; }));
    // Each text arrives 300 ms after the last and starts the delay anew. 900 ms pass in all, yet
    // no search is due.
    for (const QString& text : {QStringLiteral("ف"), QStringLiteral("فی"), QStringLiteral("فیز")}) {
        page->searchField()->setText(text);
        clock.advance(std::chrono::milliseconds(300));
    }
    // Gives a search sent too early the chance to reach the server before the count is read.
    runPostedEvents();
    ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
    EXPECT_EQ(server.requestCount(kAllPath), 1);
    clock.advance(std::chrono::milliseconds(1000));
    ASSERT_TRUE(server.waitForRequests(kAllPath, 2));
    EXPECT_EQ(server.requests(kAllPath).last().query.queryItemValue(QStringLiteral("search")), QStringLiteral("فیز"));

    ASSERT_TRUE(eventually([&] { return controller->state().status == PackagesListStateStatus::getPackagesLoaded; }));
    // Blanks only clear the search, so the request goes out without the key.
    page->searchField()->setText(QStringLiteral("   "));
    clock.advance(std::chrono::milliseconds(1000));
    ASSERT_TRUE(server.waitForRequests(kAllPath, 3));
    EXPECT_FALSE(server.requests(kAllPath).last().query.hasQueryItem(QStringLiteral("search")));
}

// At the window's width the search hint shows whole, as wide as in a field with room to spare.
TEST_F(PackagesListTest, TheSearchHintIsShownWhole)
{
    window->resize(540, 700);
    server.answer(kAllPath, packagesPage(1, 3, 1, 1));
    PackagesListPage* page = showPage();
    ASSERT_TRUE(eventually([&] { return controller->state().status == PackagesListStateStatus::getPackagesLoaded; }));
    runPostedEvents();
    renderToPng(*window, QStringLiteral("packages_search_hint"));
    QLineEdit* field = page->searchField();
    // The hint's ink alone, without a text cursor beside it.
    field->clearFocus();
    // Measures the hint from its first to its last inked column, with the field's most frequent
    // colour as the background. The rectangle is drawn in by 2 pixels to keep the border out.
    const auto hintInk = [](QLineEdit& edit) {
        const QImage image = renderToPng(edit, QStringLiteral("packages_search_field"));
        const auto [first, last] = inkColumns(image, edit.rect().adjusted(2, 2, -2, -2), dominantColour(image));
        return last - first;
    };
    // Copies font, palette, direction and style from the real field, so that only the width
    // differs: 1000 pixels leave the hint all the room it needs.
    PagedListSearchField roomy;
    roomy.setPlaceholderText(field->placeholderText());
    roomy.setFont(field->font());
    roomy.setPalette(field->palette());
    roomy.setLayoutDirection(field->layoutDirection());
    roomy.setStyleSheet(field->styleSheet());
    roomy.resize(1000, field->height());
    roomy.show();
    // A few pixels of difference are allowed for drawing. A hint that is cut would come out much
    // narrower.
    EXPECT_NEAR(hintInk(*field), hintInk(roomy), 3) << "the hint is cut";
}

TEST_F(PackagesListTest, ModesShowTheSearchOrTheCourseTitle)
{
    server.answer(kAllPath, packagesPage(1, 3, 1, 1));
    server.answer(kCoursePath, packagesPage(1, 3, 1, 1));
    PackagesListPage* all = showPage();
    EXPECT_NE(all->searchField(), nullptr);
    ASSERT_TRUE(eventually([&] { return rowsOf(all).size() == 3; }));
    // In the full list a row is read out with its category path from the root down to the title.
    EXPECT_EQ(rowsOf(all).first()->accessibleName(), QStringLiteral("اول تا ششم>تیزهوشان سوم>مطالعات اجتماعی>بسته 1"));
    delete all;
    PackagesListPage* course = showPage(4, QStringLiteral("تیزهوشان سوم"));
    // A course page has no search field, so callers have to expect null here. Its rows are named
    // by their title alone, as the course already gives the context.
    EXPECT_EQ(course->searchField(), nullptr);
    ASSERT_TRUE(eventually([&] { return rowsOf(course).size() == 3; }));
    EXPECT_EQ(rowsOf(course).first()->accessibleName(), QStringLiteral("بسته 1"));
}

TEST_F(PackagesListTest, AFailedFirstPageShowsTheMessageAndRetries)
{
    // The message shown is the detail text inside the failed answer's metadata. The second answer
    // serves the retry.
    server.answerSequence(kAllPath,
                          {ScriptedAnswer::json(400, R"({"metadata": {"error": {"detail": "خطای آزمایشی"}}})"),
                           packagesPage(1, 2, 1, 1)});
    showPage();
    ASSERT_TRUE(eventually([&] { return SnackBarHost::of(window.get(), clock).currentMessage() == "خطای آزمایشی"; }));
    RetryButton* retry = nullptr;
    // Looks the button up again on each turn, since it may not exist yet, and keeps the one found
    // for the click below.
    ASSERT_TRUE(eventually([&] { return (retry = window->findChild<RetryButton*>()) && retry->isVisible(); }));
    retry->click();
    ASSERT_TRUE(eventually([&] { return rowsOf(window->findChild<PackagesListPage*>()).size() == 2; }));
}

TEST_F(PackagesListTest, APriceTooLargeForWholeTomanFailsThePageLikeAWrongKind)
{
    Json record = packageRecord(1);
    // In toman this would be 9.3e18, just above the 64-bit limit of about 9.22e18, so the
    // conversion has to refuse it.
    record["price"] = 9.3e15; // once shown as -9,223,372,036,854,775,808 تومان
    server.answerSequence(kAllPath,
                          {ScriptedAnswer::json(200, QByteArray::fromStdString(Json{{"data", {record}}}.dump())),
                           packagesPage(1, 2, 1, 1)});
    showPage();
    RetryButton* retry = nullptr;
    ASSERT_TRUE(eventually([&] { return (retry = window->findChild<RetryButton*>()) && retry->isVisible(); }));
    // The record fails the page instead of showing a row with a false price.
    EXPECT_TRUE(rowsOf(window->findChild<PackagesListPage*>()).isEmpty());
    retry->click();
    ASSERT_TRUE(eventually([&] { return rowsOf(window->findChild<PackagesListPage*>()).size() == 2; }));
}

// The dialog for a package, with the download state given.
PackageDetailsDialog* openDialog(QWidget* window, ServiceLocator& locator, const PackagePtr& package, bool downloaded,
                                 std::function<void(PackageDetailsDialog&)> onBuy = {})
{
    // The package is shared with the caller, so changes made to it afterwards also reach the
    // dialog. Without onBuy, a tap on buy calls nothing.
    PackageDetailsSheet sheet{window, package, std::move(onBuy), {}, &locator};
    auto* dialog = new PackageDetailsDialog(std::move(sheet), downloaded);
    OverlayHost::of(window).push(dialog);
    return dialog;
}

// The names of the action buttons in their order on the dialog, so comparisons also fix which one
// comes first.
QStringList buttonTitles(const PackageDetailsDialog& dialog)
{
    QStringList titles;
    for (const QAbstractButton* button : dialog.actionButtons())
        titles << button->accessibleName();
    return titles;
}

TEST_F(PackagesListTest, TheDetailsButtonsFollowTheUsersRelationToThePackage)
{
    // The download state matters only once the package is bought: the case in the cart is marked
    // as downloaded and still offers buying and removing.
    const struct {
        const char* name;
        bool purchased;
        bool inCart;
        bool downloaded;
        QStringList titles;
    } cases[] = {
        {"for sale", false, false, false, {catalogue_texts::buyPackage, catalogue_texts::addToCart}},
        {"in the cart", false, true, true, {catalogue_texts::buyPackage, catalogue_texts::removeFromCart}},
        {"bought", true, false, false, {catalogue_texts::downloadPackage}},
        {"downloaded", true, false, true, {catalogue_texts::updatePackage, catalogue_texts::editPackage}},
    };
    window->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PackagePtr package = toPackagesListEntity(PackagesListData::fromJson(packageRecord(1)));
        package->userPurchased = c.purchased;
        package->isAddedToCart = c.inCart;
        PackageDetailsDialog* dialog = openDialog(window.get(), locator, package, c.downloaded);
        EXPECT_EQ(buttonTitles(*dialog), c.titles);
        // The link for adding a comment is there for buyers only.
        EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("addCommentLink")) != nullptr, c.purchased);
        renderToPng(*window, QStringLiteral("package_details_") + QString::fromLatin1(c.name).replace(' ', '_'));
        // Closed before the next case, so that dialogs do not pile up over the window and into its
        // picture.
        dialog->close();
    }
}

TEST_F(PackagesListTest, ASecondBuyTapWhilePayingOpensNothing)
{
    window->show();
    const PackagePtr package = toPackagesListEntity(PackagesListData::fromJson(packageRecord(1)));
    // The callback only counts and never reports an end, so the payment stays open between the two
    // clicks.
    int payments = 0;
    PackageDetailsDialog* dialog =
        openDialog(window.get(), locator, package, false, [&payments](PackageDetailsDialog&) { ++payments; });
    QAbstractButton* buy = dialog->actionButtons().first();
    buy->click();
    buy->click();
    EXPECT_EQ(payments, 1);
    EXPECT_FALSE(buy->isEnabled());
    // The button stays off until the dialog hears that the payment is over, however it ended.
    dialog->paymentEnded();
    EXPECT_TRUE(buy->isEnabled());
}

TEST_F(PackagesListTest, AWalletPurchaseMarksTheRowAndLeavesTheDownloadButton)
{
    server.answer(kAllPath, packagesPage(1, 3, 1, 1));
    PackagesListPage* page = showPage();
    ASSERT_TRUE(eventually([&] { return rowsOf(page).size() == 3; }));
    controller->emitState(PackagesListState{PackagesListStateStatus::getCartCountLoaded, 2, std::nullopt});
    // The very object behind the first row. The dialog gets the same one, which is how the
    // purchase shows in both.
    const PackagePtr package = controller->pagingController().itemAt(0);
    PackageDetailsDialog* dialog = openDialog(window.get(), locator, package, false);
    // The double goes on counting across tests, so only the difference counts.
    const int before = paymentSheetCalls().count;
    page->buy(*dialog);
    ASSERT_EQ(paymentSheetCalls().count, before + 1);
    const PaymentSheet& sheet = *paymentSheetCalls().last;
    // 12.5 thousand toman are passed on as 12500. The category is the package's own, 30, and not
    // one of its parents.
    EXPECT_EQ(sheet.amount, 12500);
    EXPECT_EQ(sheet.id, 1);
    EXPECT_EQ(sheet.categoryId, 30);
    EXPECT_TRUE(sheet.showCoupon);
    // The server's cart lost a row the list did not know of.
    cart::registerServices(locator);
    server.answer(QStringLiteral("/api/v1/financial/list"),
                  ScriptedAnswer::json(200,
                                       R"({"data":{"item_list":[{"id":9,"item_id":4,"item_type":"quiz_package",)"
                                       R"("item_title":"بسته","item_price":10}],"total_amount":10,"order_id":1}})"));
    // Plays the part of the payment sheet reporting success. The package is marked at once, while
    // the count of 2 stays until the server's list, with its single item, brings it to 1.
    sheet.onWalletPaid();
    EXPECT_TRUE(package->isPurchased());
    EXPECT_EQ(controller->state().cartCount, 2) << "not in the cart: the count stays";
    EXPECT_TRUE(eventually([&] { return controller->state().cartCount == 1; })) << "then the server's count";
    EXPECT_EQ(buttonTitles(*dialog), QStringList{catalogue_texts::downloadPackage}) << "the download failed here";
    ASSERT_TRUE(eventually([&] { return rowsOf(page).first()->isPurchased(); }));
}

TEST_F(PackagesListTest, RatingTapsOpenCommentsOnlyWhenThereAreSome)
{
    window->show();
    // Record 3 has no comments as it is; setting 0 below keeps the case independent of that rule.
    const PackagePtr package = toPackagesListEntity(PackagesListData::fromJson(packageRecord(3)));
    package->commentsCount = 0;
    PackageDetailsDialog* dialog = openDialog(window.get(), locator, package, false);
    auto* rating = dialog->findChild<TapArea*>(QStringLiteral("ratingBox"));
    ASSERT_NE(rating, nullptr);
    rating->tap();
    EXPECT_TRUE(dialog->isVisible()) << "no comments: the tap does nothing";
}

// A page opened from the details (they step aside meanwhile) leaves on Escape as its back arrow
// does, wherever the user left the focus, and the details come back.
TEST_F(PackagesListTest, EscapeLeavesAPageOpenedFromTheDetailsLikeItsBackArrow)
{
    const auto blank = [](const RouteArguments&) -> PageBuilder { return [](RouteScope&) { return new QWidget; }; };
    // Stand-ins with the real app bar: where Escape goes is what matters here.
    const auto withAppBar = [](const RouteArguments&) -> PageBuilder {
        return [](RouteScope&) {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->addWidget(new CustomAppBar({}, page));
            // A second place for the focus besides the back arrow, since a text field handles keys
            // of its own.
            column->addWidget(new QLineEdit(page));
            column->addStretch(1);
            return page;
        };
    };
    const auto backArrow = [](QWidget& page) -> QWidget* { return page.findChild<CustomAppBar*>()->backButton(); };
    const auto field = [](QWidget& page) -> QWidget* { return page.findChild<QLineEdit*>(); };
    // Opens the comments, but only for a package that has some, hence the count of 4 set below.
    const auto rating = [](PackageDetailsDialog& dialog) {
        dialog.findChild<TapArea*>(QStringLiteral("ratingBox"))->tap();
    };
    // This link exists only on a bought package, so the case that uses it sets purchased.
    const auto addComment = [](PackageDetailsDialog& dialog) {
        dialog.findChild<QAbstractButton*>(QStringLiteral("addCommentLink"))->click();
    };
    const struct {
        const char* name;
        bool purchased;
        std::function<void(PackageDetailsDialog&)> open;
        QString route;
        std::function<QWidget*(QWidget&)> focused;
    } cases[] = {
        {"the comments, focus on the back arrow", false, rating, routes::comments, backArrow},
        {"the comments, focus in a field", false, rating, routes::comments, field},
        {"adding a comment, focus on the back arrow", true, addComment, routes::addComment, backArrow},
    };
    // The root route is needed so that leaving the opened page leads back to somewhere: the names
    // must end as "/" alone.
    AppNavigator& nav =
        navigatorWith({{QStringLiteral("/"), blank}, {routes::comments, withAppBar}, {routes::addComment, withAppBar}});
    nav.pushNamed(QStringLiteral("/"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PackagePtr package = toPackagesListEntity(PackagesListData::fromJson(packageRecord(1)));
        package->commentsCount = 4;
        package->userPurchased = c.purchased;
        // Turns null if the dialog is destroyed, so the check after Escape does not touch a dead
        // object.
        const QPointer<PackageDetailsDialog> dialog = openDialog(nav.currentContent(), locator, package, false);
        c.open(*dialog);
        ASSERT_TRUE(eventually([&] { return nav.routeNames().back() == c.route; }));
        // The focus is put on the widget under test first, and the key goes to that same widget.
        QWidget* target = c.focused(*nav.currentContent());
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(eventually([&] { return nav.routeNames() == QStringList{QStringLiteral("/")}; }))
            << nav.routeNames().join(u',').toStdString();
        ASSERT_TRUE(dialog) << "Escape closed the details instead";
        EXPECT_FALSE(dialog->isClosed());
        EXPECT_TRUE(eventually([&] { return dialog->isVisible(); })) << "the details come back";
        dialog->close();
    }
}

// The basket is named with its count, the way a screen reader says the badge beside it.
TEST_F(PackagesListTest, TheBasketsNameCarriesItsCount)
{
    server.answer(kAllPath, packagesPage(1, 3, 1, 1));
    PackagesListPage* page = showPage();
    ASSERT_TRUE(eventually([&] { return rowsOf(page).size() == 3; }));
    // A count of 0 and an unknown count both leave the bare name. From 1 on the number follows
    // after a comma.
    const struct {
        std::optional<int> rows;
        QString name;
    } cases[] = {
        {1, QStringLiteral("سبد خرید، 1")},
        {12, QStringLiteral("سبد خرید، 12")},
        {0, QStringLiteral("سبد خرید")},
        {std::nullopt, QStringLiteral("سبد خرید")},
    };
    for (const auto& c : cases) {
        // An unknown count is shown as -1 in the trace, to tell it from 0.
        SCOPED_TRACE(c.rows.value_or(-1));
        controller->emitState(PackagesListState{PackagesListStateStatus::getCartCountLoaded, c.rows, std::nullopt});
        QAccessibleInterface* basket = QAccessible::queryAccessibleInterface(page->basketButton());
        // The state reaches the button through the event loop, so the name is read again until it
        // matches.
        EXPECT_TRUE(eventually([&] { return basket->text(QAccessible::Name) == c.name; }))
            << basket->text(QAccessible::Name).toStdString();
    }
}

TEST_F(PackagesListTest, ScreensInBothThemes)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // Set before the page is built, so that the page starts out in the theme being pictured.
        AppThemeProvider::instance().setMode(mode);
        const QString suffix = mode == ThemeMode::light ? QStringLiteral("_light") : QStringLiteral("_dark");
        server.answer(kAllPath, packagesPage(1, 8, 1, 1));
        PackagesListPage* page = showPage();
        ASSERT_TRUE(eventually([&] { return rowsOf(page).size() == 8; }));
        renderToPng(*window, QStringLiteral("packages_all") + suffix);
        // The window holds one page at a time, so the old one goes before the next is shown and
        // pictured.
        delete page;
        server.answer(kCoursePath, ScriptedAnswer::json(200, R"({"data": []})"));
        page = showPage(4, QStringLiteral("تیزهوشان سوم"));
        ASSERT_TRUE(
            eventually([&] { return controller->state().status == PackagesListStateStatus::getPackagesLoaded; }));
        runPostedEvents();
        renderToPng(*window, QStringLiteral("packages_empty") + suffix);
        delete page;
        // Never answers by itself, which keeps the placeholder on screen for as long as the
        // picture needs.
        server.answer(kCoursePath, ScriptedAnswer::stalled());
        page = showPage(4, QStringLiteral("تیزهوشان سوم"));
        ASSERT_TRUE(eventually([&] {
            const auto* skeleton = page->findChild<SkeletonList*>();
            return skeleton && skeleton->isVisible();
        }));
        renderToPng(*window, QStringLiteral("packages_skeleton") + suffix);
        delete page;
        // Lets the held request go before the next theme scripts the same path again.
        server.releaseStalls();
    }
    // The provider outlives this test, so the light theme is put back for those that follow.
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

} // namespace
} // namespace zendor::test
