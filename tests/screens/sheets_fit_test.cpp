// Every sheet and dialog as it opens in the default window, in both themes: each shown button
// whole, with a size and on screen, and no label whose text is cut short.
#include "core/widget/dialog_helper.h"
#include "core/widget/package_list_item.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "features/catalogue/api/routes.h"
#include "features/catalogue/presentation/question_info_dialog.h"
#include "features/online_exam/api/routes.h"
#include "features/online_exam/presentation/display_name_sheet.h"
#include "features/online_exam/presentation/online_exam_list_item.h"
#include "features/question_bank/purchased_packages/presentation/purchased_packages_texts.h"
#include "features/store/api/presentation/payment_sheet.h"
#include "features/store/api/presentation/wallet_charge_sheet.h"
#include "features/store/api/subscriptions_routes.h"
#include "features/store/cart/presentation/cart_texts.h"
#include "features/store/cart/presentation/coupon_code_sheet.h"
#include "tests/screens/fit_checks.h"
#include "tests/screens/screens_fixture.h"
#include "tests/test_support/render_to_png.h"

#include <QAccessible>
#include <QTest>

namespace zendor::test {
using catalogue::startQuestionInfoDialog;
using namespace zendor::store;
namespace {

// Opens sheets and dialogs one at a time over the running application, once per theme, and turns
// what fitProblems finds wrong with their buttons and labels into test failures. A table pairs a
// name with a function that opens one sheet, either by tapping a row on a real list page or by
// calling the sheet's own show function on the base page. The test waits for the overlay, lets its
// requests finish, saves a picture, checks the fit, walks the sheet with Tab and returns to the
// base page, which the next case needs as its starting point.
class SheetsFitTest : public ScreensFixture {
public:
    // Opens the route and taps its first row of the given kind once the list has it.
    template <class Row>
    void tapFirstRowOf(const QString& route)
    {
        navigator().pushNamed(route);
        settle();
        Row* row = nullptr;
        // The list fills only after its answer arrives, so every poll searches the current page
        // afresh and sets row again. Hidden rows are passed over, because a click needs a row the
        // user can see.
        ASSERT_TRUE(eventually([&] {
            const auto rows = currentPage()->findChildren<Row*>();
            const auto shown = std::find_if(rows.begin(), rows.end(), [](Row* r) { return r->isVisible(); });
            row = shown == rows.end() ? nullptr : *shown;
            return row != nullptr;
        })) << route.toStdString()
            << " shows no row";
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    }

    // Two closing actions give the dialog two buttons to fit side by side with the message. It is
    // public, like the tap helper, because the case functions reach it through a SheetsFitTest
    // reference.
    void showMessage(const QString& message, const QString& title)
    {
        DialogHelper(currentPage())
            .openAppDialog({closingDialogAction(currentPage(), QStringLiteral("تایید")),
                            closingDialogAction(currentPage(), QStringLiteral("بعدا"))},
                           message, title);
    }

protected:
    // The sheet opens with the focus on its first control, and Tab goes round the sheet's own
    // controls, each named.
    static void expectTabStaysIn(OverlayRoute& route)
    {
        const QWidget* first = QApplication::focusWidget();
        ASSERT_TRUE(first && route.isAncestorOf(first))
            << "the sheet opens with the focus on " << (first ? describe(*first) : "nothing");
        QList<QWidget*> round;
        // Ends at the first stop met twice: with controls A, B and C, the third Tab returns to A
        // and the round holds three. Lost focus is null, which the round never contains, so the
        // assertion inside catches it.
        for (QWidget* stop = QApplication::focusWidget(); !round.contains(stop); stop = QApplication::focusWidget()) {
            ASSERT_NE(stop, nullptr) << "the focus went nowhere";
            round.append(stop);
            QTest::keyClick(stop, Qt::Key_Tab);
            // The ring is checked only after a Tab, so the control focused at opening is judged
            // when Tab comes back to it.
            if (QWidget* reached = QApplication::focusWidget()) {
                EXPECT_TRUE(showsKeyboardFocus(*reached)) << describe(*reached) << " shows no focus";
            }
            EXPECT_TRUE(route.isAncestorOf(stop)) << describe(*stop) << " lies outside the sheet";
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name).trimmed().isEmpty())
                << describe(*stop) << " has no name";
        }
    }

    // Back to the base page with nothing over it.
    void closeAll()
    {
        // No route stays, not even the old base page, so the next case gets a newly built one as
        // its context.
        navigator().pushNamedAndRemoveUntil(kBase, noRouteStays);
        settle();
    }
};

// Faults this check found that are still open, each kept visible here until it is mended:
// the exam information sheet squeezes its content into the sheet instead of scrolling it (the
// tiles lose a pixel of line height, the lesson boxes cut their labels), and the question info
// dialog gives its option rows no height (the question viewer's rows).
bool isKnownGap(const std::string& sheet, const std::string& problem)
{
    // Prefixes follow the form describe() writes: class, then #objectName, then the quoted text.
    // The quote right after the class limits this to labels without an object name; a named label
    // on the same sheet still fails the test.
    if (sheet == "online exam information")
        return problem.starts_with("zendor::TextLabel \"");
    if (sheet == "question info")
        return problem.starts_with("zendor::question_bank::QuestionOptionRow") ||
               problem.starts_with("zendor::TextLabel#optionLabel");
    return false;
}

// The name serves as failure trace, as picture file name (package details in light gives
// sheet_package_details_light) and as the key isKnownGap compares, so renaming a case means
// changing it there too.
struct SheetCase {
    const char* name;
    std::function<void(SheetsFitTest&)> open;
};

TEST_F(SheetsFitTest, EverySheetAndDialogFitsTheDefaultWindow)
{
    const SheetCase cases[] = {
        {"package details", [](SheetsFitTest& t) { t.tapFirstRowOf<PackageListItem>(routes::packagesList); }},
        {"payment",
         [](SheetsFitTest& t) {
             showPaymentSheet(
                 {.context = t.currentPage(), .amount = 45000, .id = 1, .categoryId = 1, .showCoupon = true});
         }},
        {"subscription", [](SheetsFitTest& t) { t.tapFirstRowOf<PackageListItem>(routes::buySubscription); }},
        {"wallet charge", [](SheetsFitTest& t) { showWalletChargeSheet({.context = t.currentPage()}); }},
        {"coupon", [](SheetsFitTest& t) { showCouponCodeSheet(t.currentPage(), [](const QString&) {}); }},
        {"display name", [](SheetsFitTest& t) { online_exam::showDisplayNameSheet(t.currentPage(), {}); }},
        {"online exam information",
         [](SheetsFitTest& t) { t.tapFirstRowOf<online_exam::OnlineExamListItem>(routes::onlineExamList); }},
        {"question info",
         [](SheetsFitTest& t) {
             question_bank::TestItemEntity item;
             item.id = 1;
             item.questionText = QStringLiteral(
                 "کدام گزینه درباره مساحت دایره‌ای به شعاع دو سانتی‌متر "
                 "درست "
                 "است؟");
             // Differs from the chosen answer 1 below, so the dialog opens on a wrongly answered
             // question.
             item.correctAnswer = 2;
             std::vector<question_bank::QuestionContent> options;
             for (const char* text : {"چهار پی", "دو پی", "هشت پی", "پی"}) {
                 question_bank::QuestionContent option;
                 option.text = QString::fromUtf8(text);
                 options.push_back(option);
             }
             item.options = model::ImmutableList<question_bank::QuestionContent>(options);
             startQuestionInfoDialog({.context = t.currentPage(),
                                      .title = QStringLiteral("ریاضی > هندسه"),
                                      .item = item,
                                      .chosenAnswer = 1,
                                      .number = 3});
         }},
        {"cart message", [](SheetsFitTest& t) { t.showMessage(cart_texts::packagesReady, cart_texts::messageTitle); }},
        {"update message",
         [](SheetsFitTest& t) {
             t.showMessage(question_bank::purchased_packages_texts::updateMessage,
                           question_bank::purchased_packages_texts::updateTitle);
         }},
    };
    // Without an active window QApplication::focusWidget() is null and the Tab walk could not
    // start.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // Set before the sheet opens, so the sheet is built under the theme it is checked in.
        useTheme(mode);
        for (const SheetCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == ThemeMode::light ? " light" : " dark"));
            // A fatal assertion inside the opening function only leaves that function; this
            // wrapper makes it end the test too.
            ASSERT_NO_FATAL_FAILURE(c.open(*this));
            ASSERT_TRUE(eventually([&] { return topOverlay() != nullptr; })) << "nothing opened";
            settle();
            OverlayRoute& route = *topOverlay();
            // Drawn before fitProblems, which scrolls areas to bring controls into view, so the
            // picture shows the sheet as it opened.
            renderToPng(window(),
                        QStringLiteral("sheet_%1_%2")
                            .arg(QString::fromLatin1(c.name).replace(u' ', u'_'),
                                 mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark")));
            for (const std::string& problem : fitProblems(route, route.contentGeometry()))
                if (!isKnownGap(c.name, problem))
                    ADD_FAILURE() << problem;
            // A sheet with nothing in it would have no fit problems and pass unnoticed.
            EXPECT_FALSE(route.findChildren<QAbstractButton*>().isEmpty()) << "a sheet without buttons";
            expectTabStaysIn(route);
            closeAll();
        }
    }
}

} // namespace
} // namespace zendor::test
