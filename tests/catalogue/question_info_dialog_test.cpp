/*
 * Exercises the question dialog end to end: a question is opened over a page, its buttons are
 * clicked, and the results are read from the overlay stack, the snack bar, the local database, the
 * scripted server and the recorded payment sheet call. The fixture puts a real local data source
 * on a database in the test folder, so installing or deleting package 700 decides which buttons
 * the dialog offers. Server answers have to be scripted before the click that loads the package.
 * The tests wait with eventually() wherever a result arrives later than the click that causes it.
 */
#include "core/widget/icon_button.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/overlay_host.h"
#include "core/widget/snack_bar_host.h"
#include "features/catalogue/api/presentation/package_details_sheet.h"
#include "features/catalogue/presentation/catalogue_texts.h"
#include "features/catalogue/presentation/category_texts.h"
#include "features/catalogue/presentation/question_info_dialog.h"
#include "features/online_exam/api/data/online_exam_test_model.h"
#include "features/online_exam/api/online_exam_results_module.h"
#include "features/question_bank/api/data/local_packages_helper.h"
#include "features/question_bank/api/presentation/question_view.h"
#include "features/question_bank/database/local_data_source_impl.h"
#include "features/question_bank/viewer/presentation/question_option_row.h"
#include "features/store/api/cart_module.h"
#include "tests/catalogue/payment_sheet_double.h"
#include "tests/test_support/first_screens_fixture.h"
#include "tests/test_support/render_to_png.h"
#include "tests/test_support/screen_checks.h"

#include <QAbstractButton>

#include <map>

namespace zendor::test {
using namespace zendor::question_bank;
using namespace zendor::catalogue;
using namespace zendor::online_exam;
using namespace zendor::store;
namespace {

const QString kPackagePath = QStringLiteral("/api/v1/exam/exam-quiz-package-result");
const QString kCartAddPath = QStringLiteral("/api/v1/financial/add");
// The same id links both kinds of question to one stored row: an offline question carries it as
// its own id, an online one in its quiz field.
constexpr qint64 kBankId = 5001;
constexpr qint64 kPackageId = 700;

QuestionContent option(qint64 id, const char* text)
{
    return {.id = id, .text = QString::fromUtf8(text)};
}

// The part shared by both kinds of question. correctAnswer is a position counted from 1, while the
// options have ids 11 to 14, so a test can tell a position from an id: position 2 is id 12.
// favorite is false here, so a true flag seen later must have come from the database.
TestItemEntity question()
{
    TestItemEntity item;
    item.questionText = QStringLiteral("کدام گزینه درست است؟");
    item.answerText = QStringLiteral("گزینه دوم درست است.");
    item.correctAnswer = 2;
    item.option1 = option(11, "یک");
    item.option2 = option(12, "دو");
    item.option3 = option(13, "سه");
    item.option4 = option(14, "چهار");
    item.favorite = false;
    return item;
}

// Has no quizPackageInfo, only the package id, and the tests expect no package button for it.
TestItemEntity offlineQuestion()
{
    TestItemEntity item = question();
    item.id = kBankId;
    item.quizPackage = kPackageId;
    return item;
}

// An online-exam question of package 700 in catalogue category 2001 (none: a category made for the exam).
TestItemEntity onlineQuestion(std::optional<qint64> categoryId = 2001)
{
    TestItemEntity item = question();
    // Differs from the bank id on purpose of the checks: a favourite stored under 77 instead of
    // 5001 would leave the installed row unchanged.
    item.id = 77;
    item.quiz = kBankId;
    item.exam = 9;
    QuizPackageCategoryModel category;
    // With an id the category is a catalogue one; with nullopt only the exam's own category is
    // filled, which leaves no category id to send when the package is requested.
    if (categoryId) {
        CategoryBean bean;
        bean.id = categoryId;
        category.dbCategory = bean;
    } else {
        category.examCategory = ExamCategoryModel{QStringLiteral("دوازدهم"), QStringLiteral("تجربی")};
    }
    // Filled through a local pointer first and then moved into the item, so the item ends up
    // holding the finished record.
    auto source = std::make_shared<QuizPackageInfoModel>();
    source->id = kPackageId;
    source->title = QStringLiteral("بسته سلول");
    source->category = std::move(category);
    item.quizPackageInfo = std::move(source);
    return item;
}
// The package as the server sends it: not purchased and not in the cart, so the details offer both
// buying and adding to the cart. The price of 12.5 is what the tests later read back as 12500.
ScriptedAnswer packageAnswer()
{
    const Json package{
        {"id", kPackageId},
        {"category", {{"id", 2001}, {"title", "سلول و بافت"}, {"parent", {{"id", 200}, {"title", "زیست شناسی"}}}}},
        {"quiz_count", 40},
        {"user_purchased", false},
        {"is_added_to_cart", false},
        {"title", "بسته سلول"},
        {"price", 12.5}};
    return ScriptedAnswer::json(200, QByteArray::fromStdString(Json{{"data", package}}.dump()));
}

// Gives each test its own database, services and window on top of the base fixture. The helpers
// below assume SetUp has run, and those that open the dialog use sheetPage as its context.
class QuestionInfoDialogTest : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        // Comes first because the lines below use the folder, locator and window that this class
        // does not declare itself.
        FirstScreensFixture::SetUp();
        database = std::make_unique<AppDatabase>(folder.filePath(QStringLiteral("Documents")));
        categories = std::make_unique<TestCategoryDao>(*database);
        packages = std::make_unique<TestPackageDao>(*database);
        items = std::make_unique<TestItemDao>(*database);
        localData = std::make_unique<LocalDataSourceImpl>(*categories, *packages, *items, *database);
        // The question bank's packages on the test's database, without its download service: a
        // paid package cannot start downloading here.
        locator.registerInstance<LocalPackagesHelper>(std::make_shared<LocalPackagesHelper>(*localData));
        locator.registerInstance<ImageCacheService>(std::make_shared<ImageCacheService>(folder.filePath("cache")));
        wireFeatures(locator, coreServices(), {cart::registerServices, online_exam::registerOnlineExamResults});
        window = std::make_unique<QWidget>();
        window->resize(420, 760);
        window->setLayoutDirection(Qt::RightToLeft);
        // Owned by the window as its Qt child, so the raw pointer is valid only as long as that
        // window; a test that replaces the window must set it again.
        sheetPage = new QWidget(window.get());
        sheetPage->setGeometry(window->rect());
        window->show();
        // The record is a function-local static that outlives a single test, so it is emptied
        // here; otherwise a count of 1 could include a call from an earlier test.
        paymentSheetCalls() = {};
    }

    // Question 5001 of package 700 on the device, with its favourite flag.
    void installPackage(bool favorite)
    {
        TestPackageEntity package{.id = kPackageId,
                                  .category = std::make_shared<const CategoryEntity>(
                                      CategoryEntity{.id = 2001, .title = QStringLiteral("سلول و بافت")}),
                                  .title = QStringLiteral("بسته سلول")};
        // The package and its category are stored before the question row that refers to the
        // package by id.
        awaitTask(localData->saveCategoriesAndPackage(package));
        TestItemData row;
        row.id = kBankId;
        row.quizPackage = kPackageId;
        row.questionText = QStringLiteral("کدام گزینه درست است؟");
        row.favorite = favorite;
        awaitTask(localData->replacePackageQuestions({row}));
    }

    // Reads the row straight from the database rather than from the dialog, so it shows what was
    // really saved. The result is nullopt both when the row is missing and when its flag is unset.
    std::optional<bool> storedFavorite()
    {
        const std::optional<TestItemData> row = awaitTask(localData->getQuestionById(kBankId));
        return row ? row->favorite : std::nullopt;
    }

    // Waits until the dialog is shown and returns a pointer the caller does not own. It is null if
    // the route is already gone, which is why several tests assert on it first. The default chosen
    // answer is position 3, a wrong one, since the correct position is 2.
    QuestionInfoDialogRoute* open(TestItemEntity item, std::optional<qint64> chosen = 3)
    {
        QuestionInfoDialog dialog{.context = sheetPage,
                                  .title = QStringLiteral("علوم تجربی - زیست شناسی - بسته سلول"),
                                  .item = std::move(item),
                                  .chosenAnswer = chosen,
                                  .number = 4,
                                  .locator = &locator,
                                  .clock = &clock};
        QPointer<QuestionInfoDialogRoute> shown = awaitTask(showQuestionInfoDialog(std::move(dialog)));
        return shown.data();
    }

    OverlayRoute* topOverlay() { return OverlayHost::of(window.get()).top(); }
    QString snackBarMessage() { return SnackBarHost::of(window.get(), clock).currentMessage(); }

    // Lists the names in a fixed order, package button first, so they can be compared with an
    // expected list. The package button may be absent; the close button is taken to exist.
    static QStringList buttonNames(QuestionInfoDialogRoute* dialog)
    {
        QStringList names;
        if (dialog->packageButton())
            names << dialog->packageButton()->accessibleName();
        names << dialog->closeButton()->accessibleName();
        return names;
    }

    // Clicks the package button and waits for the details to become the top overlay. The package
    // answer must be scripted beforehand. A timeout records a failure but still returns, with
    // null, so callers assert on the result before using it.
    PackageDetailsDialog* detailsAfterLoad(QuestionInfoDialogRoute* dialog)
    {
        dialog->packageButton()->click();
        EXPECT_TRUE(eventually([&] { return qobject_cast<PackageDetailsDialog*>(topOverlay()) != nullptr; }));
        return qobject_cast<PackageDetailsDialog*>(topOverlay());
    }

    // Finds an action by its accessible name, and returns null when the sheet does not offer it.
    static QAbstractButton* detailsButton(PackageDetailsDialog* details, const QString& name)
    {
        for (QAbstractButton* button : details->actionButtons())
            if (button->accessibleName() == name)
                return button;
        return nullptr;
    }

    // Declared before the objects built on it: members are destroyed in reverse order, so
    // localData goes first and the database last.
    std::unique_ptr<AppDatabase> database;
    std::unique_ptr<TestCategoryDao> categories;
    std::unique_ptr<TestPackageDao> packages;
    std::unique_ptr<TestItemDao> items;
    std::unique_ptr<LocalDataSourceImpl> localData;
    QWidget* sheetPage = nullptr;
};

TEST_F(QuestionInfoDialogTest, TheFavouriteAndPackageButtonFollowWhereTheQuestionComesFrom)
{
    const struct {
        const char* name;
        TestItemEntity item;
        bool packageOnDevice;
        bool favourite;
        QStringList buttons;
    } cases[] = {
        {"an offline exam question", offlineQuestion(), true, true, {category_texts::close}},
        {"online, package not on the device",
         onlineQuestion(),
         false,
         false,
         {category_texts::buyPackage, category_texts::close}},
        {"online, package on the device",
         onlineQuestion(),
         true,
         true,
         {category_texts::packageDetails, category_texts::close}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The database is shared by all three cases, so each one sets the package's presence
        // itself instead of relying on what the case before left behind.
        if (c.packageOnDevice)
            installPackage(true);
        else
            awaitTask(localData->deletePackageLocally(kPackageId));
        QuestionInfoDialogRoute* dialog = open(c.item);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(buttonNames(dialog), c.buttons);
        ASSERT_NE(dialog->questionView(), nullptr);
        EXPECT_EQ(dialog->questionView()->favoriteButton() != nullptr, c.favourite);
        if (c.packageOnDevice) {
            // The local question bank's flag wins; a toggle is written under the bank id.
            EXPECT_EQ(dialog->item()->favorite, true);
            dialog->questionView()->favoriteButton()->click();
            // The click is followed by a wait because the flag on the item may change later; the
            // stored flag is read only after that.
            ASSERT_TRUE(eventually([&] { return dialog->item()->favorite == false; }));
            EXPECT_EQ(storedFavorite(), false);
        }
        dialog->closeButton()->click();
        EXPECT_EQ(topOverlay(), nullptr);
    }
}

// Chosen and correct answers go in as positions and must come out as option ids. Position 3 gives
// 13 and correct position 2 gives 12. A missing answer, a position such as 0 or 7, or an option
// without an id gives no value, so nothing is marked in its place.
TEST_F(QuestionInfoDialogTest, OptionMarksUseTheOptionIds)
{
    TestItemEntity noCorrect = offlineQuestion();
    noCorrect.correctAnswer.reset();
    TestItemEntity outOfRange = offlineQuestion();
    outOfRange.correctAnswer = 0;
    TestItemEntity withoutId = offlineQuestion();
    withoutId.option2->id.reset();
    const struct {
        const char* name;
        TestItemEntity item;
        std::optional<qint64> chosen;
        std::optional<qint64> chosenValue;
        std::optional<qint64> correctValue;
    } cases[] = {
        {"answered", offlineQuestion(), 3, 13, 12},
        {"unanswered", offlineQuestion(), std::nullopt, std::nullopt, 12},
        {"no correct option", noCorrect, 1, 11, std::nullopt},
        {"positions outside 1 to 4", outOfRange, 7, std::nullopt, std::nullopt},
        {"the correct option without an id", withoutId, 2, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuestionInfoDialogRoute* dialog = open(c.item, c.chosen);
        const QuestionViewInputs& inputs = dialog->questionView()->inputs();
        EXPECT_EQ(inputs.groupValue, c.chosenValue);
        EXPECT_EQ(inputs.correctAnswer, c.correctValue);
        // Holds even for the cases with no chosen or no correct option: the dialog shows the
        // answer regardless.
        EXPECT_TRUE(dialog->questionView()->answerShown());
        dialog->close();
    }
}

TEST_F(QuestionInfoDialogTest, ThePackageIsAskedForOnceAndOnlyWithItsThreeIds)
{
    // The delay keeps the first request open long enough for the second click to land while the
    // package is still loading.
    server.answer(kPackagePath, packageAnswer().after(std::chrono::milliseconds(300)));
    QuestionInfoDialogRoute* withoutCategory = open(onlineQuestion(std::nullopt));
    withoutCategory->packageButton()->click();
    // Lets work queued by the click run before the count is read, so a request sent a little later
    // would still be noticed.
    runPostedEvents();
    ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
    EXPECT_EQ(server.requestCount(kPackagePath), 0);
    withoutCategory->close();

    QuestionInfoDialogRoute* dialog = open(onlineQuestion());
    dialog->packageButton()->click();
    ASSERT_TRUE(eventually([&] { return dialog->packageButton()->findChild<LoadingIndicator*>()->isVisible(); }));
    // A second click during the load must not send another request; the count below stays at 1.
    dialog->packageButton()->click();
    ASSERT_TRUE(eventually([&] { return qobject_cast<PackageDetailsDialog*>(topOverlay()) != nullptr; }));
    ASSERT_EQ(server.requestCount(kPackagePath), 1);
    // Both sides are parsed, so key order and spacing do not matter. The ids come from three
    // places in the item: the package record, the exam field and the catalogue category.
    EXPECT_EQ(Json::parse(server.requests(kPackagePath).first().body.toStdString()),
              Json::parse(R"({"quiz_pack_id": 700, "exam_id": 9, "category_id": 2001})"));
    auto* details = qobject_cast<PackageDetailsDialog*>(topOverlay());
    EXPECT_EQ(details->package()->price, 12500);
    EXPECT_EQ(OverlayHost::of(window.get()).routeCount(), 1) << "the question dialog closed";
}

TEST_F(QuestionInfoDialogTest, AFailedPackageLoadLeavesTheButtonWithAMessage)
{
    server.answer(kPackagePath,
                  ScriptedAnswer::json(404, R"({"metadata": {"error": {"detail": "بسته مورد نظر یافت نشد"}}})"));
    QuestionInfoDialogRoute* dialog = open(onlineQuestion());
    dialog->packageButton()->click();
    ASSERT_TRUE(eventually([&] { return snackBarMessage() == QStringLiteral("بسته مورد نظر یافت نشد"); }));
    // After a failure the question dialog is still on top and its loading indicator is hidden
    // again.
    EXPECT_EQ(topOverlay(), dialog);
    EXPECT_FALSE(dialog->packageButton()->findChild<LoadingIndicator*>()->isVisible());
}

TEST_F(QuestionInfoDialogTest, TheCartActionClosesTheSheetAndTellsTheAnswerSheet)
{
    const struct {
        const char* name;
        ScriptedAnswer cartAnswer;
        QString message;
        std::optional<qint64> cartRow;
    } cases[] = {
        {"added",
         ScriptedAnswer::json(200, R"({"data": {"item_type": "quiz_package", "item_id": 700, "item_cart_id": 3}})"),
         category_texts::addedToCart, 3},
        {"refused", ScriptedAnswer::json(400, R"({"metadata": {"error": {"detail": "x"}}})"),
         catalogue_texts::addToCartFailed, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new window, which destroys the old one with its page and overlays. The
        // page pointer is therefore set again before anything is opened.
        window = std::make_unique<QWidget>();
        window->resize(420, 760);
        sheetPage = new QWidget(window.get());
        window->show();
        server.answer(kPackagePath, packageAnswer());
        server.answer(kCartAddPath, c.cartAnswer);
        PackageDetailsDialog* details = detailsAfterLoad(open(onlineQuestion()));
        ASSERT_NE(details, nullptr);
        // Taken before the click, because the click closes the sheet and the record is still
        // checked afterwards.
        const PackagePtr shown = details->package();
        detailsButton(details, catalogue_texts::addToCart)->click();
        EXPECT_EQ(topOverlay(), nullptr);
        ASSERT_TRUE(eventually([&] { return snackBarMessage() == c.message; })) << snackBarMessage().toStdString();
        // Whoever shows this package again shows it as the cart now holds it.
        EXPECT_EQ(shown->isInCart(), c.cartRow.has_value());
        EXPECT_EQ(shown->itemCartId, c.cartRow);
    }
    // Opening the details again loads a fresh record.
    EXPECT_EQ(server.requestCount(kPackagePath), 2);
}

TEST_F(QuestionInfoDialogTest, AWalletPaymentShowsThePurchaseBeforeTheDownload)
{
    server.answer(kPackagePath, packageAnswer());
    PackageDetailsDialog* details = detailsAfterLoad(open(onlineQuestion()));
    ASSERT_NE(details, nullptr);
    detailsButton(details, catalogue_texts::buyPackage)->click();
    ASSERT_EQ(paymentSheetCalls().count, 1);
    // Refers into the static record, so it stays usable while no further sheet is recorded.
    const PaymentSheet& payment = *paymentSheetCalls().last;
    EXPECT_EQ(payment.context, sheetPage);
    EXPECT_EQ(payment.amount, 12500);
    EXPECT_EQ(payment.id, kPackageId);
    EXPECT_EQ(payment.categoryId, 2001);
    EXPECT_TRUE(payment.showCoupon);
    // No download service here: the download cannot start and the sheet offers it.
    payment.onWalletPaid();
    EXPECT_EQ(topOverlay(), details);
    EXPECT_NE(detailsButton(details, catalogue_texts::downloadPackage), nullptr);
}

TEST_F(QuestionInfoDialogTest, ScreensInBothThemes)
{
    // The assertions return from this lambda only, not from the test around it. Visibility is
    // waited for on the close button, and the other widgets are checked after that.
    const auto expectShown = [&](QuestionInfoDialogRoute* dialog, const QString& packageAction) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(eventually([&] { return bool(isShownInside(*window, dialog->closeButton())); }));
        EXPECT_TRUE(isShownInside(*window, dialog->packageButton()));
        EXPECT_EQ(dialog->packageButton()->accessibleName(), packageAction);
        EXPECT_EQ(dialog->closeButton()->accessibleName(), category_texts::close);
        ASSERT_NE(dialog->questionView(), nullptr);
        EXPECT_TRUE(isShownInside(*window, dialog->questionView()->optionRow(1)));
        for (const QString& text : {QStringLiteral("کدام گزینه درست است؟"), QStringLiteral("یک"), QStringLiteral("دو"),
                                    QStringLiteral("سه"), QStringLiteral("چهار")})
            EXPECT_TRUE(showsText(*dialog, text));
    };
    std::map<ThemeMode, QImage> buyScreens;
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        SCOPED_TRACE(theme.toStdString());
        // Removing the package makes the dialog offer buying; installing it further down makes the
        // same question offer the details. Doing both in each pass matters, because the light pass
        // leaves the package installed for the dark one.
        awaitTask(localData->deletePackageLocally(kPackageId));
        QuestionInfoDialogRoute* buy = open(onlineQuestion());
        runPostedEvents();
        expectShown(buy, category_texts::buyPackage);
        buyScreens[mode] = renderToPng(*window, QStringLiteral("question_info_buy_") + theme);
        buy->close();
        installPackage(false);
        QuestionInfoDialogRoute* details = open(onlineQuestion(), std::nullopt);
        runPostedEvents();
        expectShown(details, category_texts::packageDetails);
        renderToPng(*window, QStringLiteral("question_info_details_") + theme);
        details->close();
    }
    // The theme provider is shared beyond this test, so the light mode is put back for whatever
    // runs next.
    AppThemeProvider::instance().setMode(ThemeMode::light);
    // More than 0.3 of the picture has to differ between the themes, so a dialog that kept its
    // light colours in dark mode would be likely to fail here.
    EXPECT_GT(differingShare(buyScreens[ThemeMode::light], buyScreens[ThemeMode::dark]), 0.3)
        << "the dialog follows the theme";
}

} // namespace
} // namespace zendor::test
