/*
 * Drives the shared widgets as a user or a screen reader would and checks what comes out: sizes,
 * callbacks, focus, accessible names and painted pixels. Pixel tests fix a widget's size, paint it
 * into an image and compare chosen points with known colours, so those coordinates hold only for
 * the sizes set beside them. Dialogs, sheets and pages go into the fixture's window(), while tests
 * of direction or keyboard focus build a host of their own. Scroll timing comes from a hand-moved
 * clock and the snap effect from an animation that is never started, so neither has to wait for
 * real time.
 */
#include "core/base/model/value_operations.h"
#include "core/widget/app_bottom_sheet.h"
#include "core/widget/app_text_field.h"
#include "core/widget/asset_picture.h"
#include "core/widget/content_over_picture.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/dialog_helper.h"
#include "core/widget/hide_keyboard_on_scroll.h"
#include "core/widget/icon_button.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/logo_background.h"
#include "core/widget/offline_ribbon.h"
#include "core/widget/outlined_box.h"
#include "core/widget/overlay_host.h"
#include "core/widget/package_list_item.h"
#include "core/widget/page_indicator.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/primary_button.h"
#include "core/widget/retry_button.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/single_choice.h"
#include "core/widget/skeleton_list.h"
#include "core/widget/snap_effect/snap_effect.h"
#include "core/widget/submit_button.h"
#include "core/widget/svg_icon.h"
#include "core/widget/tap_area.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_theme_provider.h"
#include "tests/test_support/icon_pointing.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/render_to_png.h"
#include "tests/test_support/screen_checks.h"
#include "tests/widget/widget_fixture.h"

#include <QAbstractAnimation>
#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace zendor {
namespace {

using namespace std::chrono_literals;

// Adds nothing to the shared fixture; the tests lean on its window(), window_ and useTheme().
class ComponentsTest : public test::WidgetFixture {};

TEST_F(ComponentsTest, AppBarReportsItsPreferredHeight)
{
    // A layout goes by sizeHint(), so it has to agree with preferredHeight(), for the default of
    // 56 as well as for a height that was given.
    EXPECT_EQ(CustomAppBar({}).preferredHeight(), 56);
    EXPECT_EQ(CustomAppBar({}).sizeHint().height(), 56);
    EXPECT_EQ(CustomAppBar({.toolbarHeight = 84}).preferredHeight(), 84);
    EXPECT_EQ(CustomAppBar({.toolbarHeight = 84}).sizeHint().height(), 84);
}

TEST_F(ComponentsTest, AppBarBackRunsOnBackOrClosesTheTopRoute)
{
    int backs = 0;
    // With an onBack handler the click runs it and needs no route to close.
    CustomAppBar withHandler({.onBack = [&] { ++backs; }});
    QTest::mouseClick(withHandler.backButton(), Qt::LeftButton);
    EXPECT_EQ(backs, 1);

    DialogHelper(&window()).openAppDialog({}, QStringLiteral("پیام"), QStringLiteral("عنوان"));
    // This bar has no handler and is built inside the dialog's route, so its click must close that
    // route; the count falls to 0.
    auto* bar = new CustomAppBar({}, OverlayHost::of(&window()).top());
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    EXPECT_EQ(OverlayHost::of(&window()).routeCount(), 0);
    // With showBack off there is no button at all, so callers of backButton() must expect null.
    EXPECT_FALSE(CustomAppBar({.showBack = false}).backButton());
}

TEST_F(ComponentsTest, PrimaryButtonPaddingFollowsItsContent)
{
    // The padding depends on what the button shows: an icon alone gets the default, a title gets
    // 20 at the left and right, and a padding given in the options wins over both.
    const PrimaryButton iconOnly({.iconAsset = QStringLiteral("assets/images/ic_close.svg"), .onPressed = [] {}});
    EXPECT_FALSE(iconOnly.showsTitle());
    EXPECT_EQ(iconOnly.contentPadding(), PrimaryButton::kDefaultPadding);

    const PrimaryButton titleOnly({.title = QStringLiteral("تایید"), .onPressed = [] {}});
    EXPECT_TRUE(titleOnly.showsTitle());
    EXPECT_EQ(titleOnly.contentPadding(), QMargins(20, 0, 20, 0));

    const PrimaryButton given({.title = QStringLiteral("تایید"), .padding = QMargins(1, 2, 3, 4)});
    EXPECT_EQ(given.contentPadding(), QMargins(1, 2, 3, 4));
    EXPECT_FALSE(given.isEnabled()); // no onPressed

    // With neither icon nor title the button still counts as one with a title, whose text is
    // empty.
    const PrimaryButton neither({});
    EXPECT_TRUE(neither.showsTitle());
    EXPECT_EQ(neither.text(), QString());
}

TEST_F(ComponentsTest, ARetitledButtonShowsAndMeasuresItsNewTitle)
{
    PrimaryButton button({.title = QStringLiteral("شروع"), .onPressed = [] {}});
    // The width is taken before the change, so a size hint left over from the short title would
    // fail the comparison below.
    const int before = button.sizeHint().width();
    button.setTitle(QStringLiteral("ارسال مجدد پاسخ ها"));
    EXPECT_EQ(button.text(), QStringLiteral("ارسال مجدد پاسخ ها"));
    EXPECT_GT(button.sizeHint().width(), before);

    SubmitButton submit({.title = QStringLiteral("متوجه شدم"), .onPressed = [] {}});
    // SubmitButton passes the title on to the button inside it. The accessible name has to change
    // along with the text, or a screen reader would go on reading the old title.
    submit.setTitle(QStringLiteral("ارسال مجدد"));
    EXPECT_EQ(submit.button()->text(), QStringLiteral("ارسال مجدد"));
    EXPECT_EQ(submit.button()->accessibleName(), QStringLiteral("ارسال مجدد"));
}

TEST_F(ComponentsTest, PrimaryButtonWithOnlyAnIconShowsThePictureInTheTextColour)
{
    // At 60 by 48 the centre is (30, 24), where the strokes of the cross meet; (30, 4) lies above
    // the cross and shows the button's own fill. There is no onPressed, so the colour is checked
    // on a disabled button.
    PrimaryButton button({.iconAsset = QStringLiteral("assets/images/ic_close.svg"), .size = QSize(60, 48)});
    const QImage image = button.grab().toImage();
    // The cross's centre is drawn in the text colour.
    EXPECT_EQ(image.pixelColor(30, 24), AppColors::forMode(ThemeMode::light).text);
    EXPECT_EQ(image.pixelColor(30, 4), AppColors::forMode(ThemeMode::light).card);
}

TEST_F(ComponentsTest, ALabelInsideAButtonKeepsItsOwnColour)
{
    // A child of a button takes the button's text role unless told otherwise.
    QPushButton button;
    button.resize(200, 40);
    auto* label = new TextLabel(
        QStringLiteral("زندور"), [](const AppTextStyles& s) { return boldTextStyle(s.px21); }, &button);
    // Plain red is easy to tell from the button's text colour, so red pixels can come only from
    // the label's own setting.
    label->setColor([](const AppColors&) { return QColor(Qt::red); });
    label->setGeometry(button.rect());
    const QImage image = label->grab().toImage();
    // Only pixels of exactly this red count. The smoothed edges of letters are blends and are
    // passed over, so a single fully covered pixel is enough.
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
    }
    EXPECT_GT(red, 0) << "the letters are drawn in the label's colour";
}

TEST_F(ComponentsTest, TextFieldLimitsLengthAndReportsChanges)
{
    QStringList changes;
    AppTextField field(
        {.label = QStringLiteral("نام"), .maxLength = 3, .onChanged = [&](const QString& t) { changes << t; }});
    // Six keys are typed against a limit of 3: "abc" goes in, and "def" must neither change the
    // text nor be reported as a longer one.
    QTest::keyClicks(field.editor(), QStringLiteral("abcdef"));
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
    EXPECT_EQ(changes.last(), QStringLiteral("abc"));

    // The limit also holds for text set from code and for a field of several lines: "abcd" with a
    // limit of 2 becomes "ab".
    AppTextField multi({.maxLength = 2, .maxLines = 3});
    multi.setText(QStringLiteral("abcd"));
    EXPECT_EQ(multi.text(), QStringLiteral("ab"));

    AppTextField flipped(
        {.flipSuffixIcon = true, .suffixIconAsset = QStringLiteral("assets/images/ic_arrow_forward.svg")});
    // The flipped icon is found by its object name, which the test of directional icons below
    // relies on too.
    EXPECT_TRUE(flipped.findChild<QWidget*>(QStringLiteral("flippedIcon")));
}

// A multi-line field starts its lines at the layout's start edge, as a one-line field does:
// the right edge in right to left, whether the text is Persian or Latin and while the label
// rests inside it.
TEST_F(ComponentsTest, MultiLineFieldsStartTheirLinesAtTheLayoutsStartEdge)
{
    // In the case with empty text the resting label is what gets drawn, so it is the label's place
    // that is measured.
    const struct {
        Qt::LayoutDirection direction;
        QString text;
    } cases[] = {
        {Qt::RightToLeft, QStringLiteral("متن سوال")},
        {Qt::RightToLeft, QStringLiteral("abc")},
        {Qt::RightToLeft, QString()},
        {Qt::LeftToRight, QStringLiteral("abc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.direction == Qt::RightToLeft ? "rtl " : "ltr ") + c.text.toStdString());
        QWidget host;
        host.setLayoutDirection(c.direction);
        // Made before it joins its page, as pages build their fields.
        auto* field = new AppTextField({.label = QStringLiteral("پیام"), .minLines = 3, .maxLines = 5});
        // The host's direction reaches the field here, after its constructor has run. A field that
        // settled its alignment while being built would keep the wrong edge.
        field->setParent(&host);
        field->resize(400, 120);
        field->setText(c.text);
        host.show();
        const QImage image = test::renderToPng(*field, QStringLiteral("text_field_lines"));
        // The columns are searched within the editor's area alone, and whatever differs from the
        // surface colour counts as ink.
        const auto [first, last] =
            test::inkColumns(image, field->editor()->geometry(), appThemeOf(field).colors().surface);
        const int width = field->editor()->width();
        // Without any ink the edge checks below would say nothing about alignment, so the test
        // stops here.
        ASSERT_LE(first, last) << "something is drawn";
        // For an editor 380 wide, right to left means that the ink starts beyond column 190 and
        // reaches past 364; left to right means that it starts before 16 and ends before 190.
        if (c.direction == Qt::RightToLeft) {
            EXPECT_GT(first, width / 2);
            EXPECT_GT(last, width - 16) << "the line starts at the right edge";
        } else {
            EXPECT_LT(last, width / 2);
            EXPECT_LT(first, 16);
        }
    }
}

// An icon that points along the line keeps its meaning in both directions: back arrows point to
// the line's start, forward arrows to its end, and a row's two chevrons point out to their own
// ends.
TEST_F(ComponentsTest, DirectionalIconsPointTheSameWayAlongTheLineInBothDirections)
{
    // The direction is given along the line, not as left or right, so that one table serves both
    // layout directions.
    enum class Heading { start, end };
    const QString nextQuestion = QStringLiteral("assets/images/ic_next_question.svg");
    const PaletteColor text = [](const AppColors& c) { return c.text; };
    const struct {
        const char* name;
        // Each builder makes its control as a child of the host, which owns it, and returns the
        // widget whose area holds the icon. That may be a part of the control rather than the
        // whole.
        std::function<QWidget*(QWidget& host)> build;
        QString asset;
        Heading heading;
    } uses[] = {
        {"app bar back",
         [](QWidget& host) {
             auto* bar = new CustomAppBar({}, &host);
             bar->resize(540, bar->preferredHeight());
             // Looked up by object name; if the name changes, the result is null and the assertion
             // in the loop below reports it.
             return bar->findChild<QWidget*>(QStringLiteral("appBarBack"));
         },
         QStringLiteral("assets/images/ic_arrow_back.svg"), Heading::start},
        {"row arrow",
         [](QWidget& host) {
             auto* row = PackageListItem::titleOnly(QStringLiteral("ریاضی"), {}, &host);
             row->resize(540, row->sizeHint().height());
             // The row may hold other icons as well, so the first one whose asset points along the
             // line is taken.
             for (auto* icon : row->findChildren<SvgIcon*>())
                 if (pointsAlongTheLine(icon->assetPath()))
                     return static_cast<QWidget*>(icon);
             // The casts here and above give both returns the same type, which a lambda without a
             // declared return type needs.
             return static_cast<QWidget*>(nullptr);
         },
         QStringLiteral("assets/images/ic_arrow_forward.svg"), Heading::end},
        {"send",
         [&text](QWidget& host) {
             return new IconButton(QStringLiteral("assets/images/ic_send_message.svg"), text, QSize(28, 28), &host);
         },
         QStringLiteral("assets/images/ic_send_message.svg"), Heading::end},
        {"field's leading chevron",
         [&](QWidget& host) {
             // One asset serves both ends of the field, and flipSuffixIcon mirrors the trailing
             // one. The two field cases together show that the chevrons point away from each
             // other.
             auto* field = new AppTextField(
                 {.flipSuffixIcon = true, .suffixIconAsset = nextQuestion, .prefixIconAsset = nextQuestion}, &host);
             field->resize(400, field->sizeHint().height());
             return field->findChild<QWidget*>(QStringLiteral("fieldIcon"));
         },
         nextQuestion, Heading::start},
        {"field's trailing chevron",
         [&](QWidget& host) {
             auto* field = new AppTextField(
                 {.flipSuffixIcon = true, .suffixIconAsset = nextQuestion, .prefixIconAsset = nextQuestion}, &host);
             field->resize(400, field->sizeHint().height());
             return field->findChild<QWidget*>(QStringLiteral("flippedIcon"));
         },
         nextQuestion, Heading::end},
    };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        for (const auto& use : uses) {
            SCOPED_TRACE(std::string(use.name) + (direction == Qt::RightToLeft ? " rtl" : " ltr"));
            QWidget host;
            host.setLayoutDirection(direction);
            host.resize(540, 200);
            host.setAutoFillBackground(true);
            QWidget* icon = use.build(host);
            ASSERT_NE(icon, nullptr);
            host.show();
            // Layout requests posted while the widgets were built and shown are delivered now, so
            // the icons are in their final places before the picture is taken.
            QCoreApplication::sendPostedEvents();
            const QImage image = test::renderToPng(host, QStringLiteral("directional_icon"));
            // The icon can be nested several widgets deep, so its place is worked out in the
            // host's coordinates, which are those of the image.
            const QRect area(icon->mapTo(&host, QPoint(0, 0)), icon->size());
            // An IconButton's own size is its whole tap area, so the size of the drawn icon is
            // asked for instead. The other widgets are as large as their icons.
            const QSize drawnSize =
                qobject_cast<IconButton*>(icon) ? qobject_cast<IconButton*>(icon)->iconSizeHint() : icon->size();
            // Left is right for a start icon in left to right (true == true) and for an end icon
            // in right to left (false == false). The two mixed cases, such as a back arrow in
            // right to left, give false and so point right.
            const bool towardsLeft = (use.heading == Heading::start) == (direction == Qt::LeftToRight);
            // The icons lie on different backgrounds, so the most common colour within the icon's
            // own area is taken as its background.
            EXPECT_EQ(test::pointingOf(image, area, test::dominantColour(image.copy(area)), use.asset, drawnSize),
                      towardsLeft ? test::Pointing::left : test::Pointing::right);
        }
    }
}

TEST_F(ComponentsTest, KeyboardGuardHidesAtMostOncePer500ms)
{
    // Time moves only through advance(), so the 500 ms limit is tested exactly and without
    // sleeping.
    test::ManualWidgetClock clock;
    double inset = 300;
    int hides = 0;
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    hideKeyboardOnScroll(&bar, {.bottomInset = [&] { return inset; }, .hide = [&] { ++hides; }}, clock);

    // The first scroll hides at 0 ms, and the one at 100 ms is too soon and is dropped. Each step
    // sets a new value, because a scroll bar does not signal a value it already has.
    bar.setValue(10);
    clock.advance(100ms);
    bar.setValue(20);
    EXPECT_EQ(hides, 1);
    clock.advance(500ms); // 600 ms after the first
    bar.setValue(30);
    EXPECT_EQ(hides, 2);

    // The clock now stands at 1200 ms, 600 ms after the last hide, so the limit would allow
    // another. The inset of 0 alone holds it back.
    clock.advance(600ms);
    inset = 0; // keyboard closed
    bar.setValue(40);
    EXPECT_EQ(hides, 2);
}

TEST_F(ComponentsTest, KeyboardGuardsOfTwoListsAreIndependent)
{
    test::ManualWidgetClock clock;
    int hides = 0;
    const KeyboardPort keyboard{.bottomInset = [] { return 300.0; }, .hide = [&] { ++hides; }};
    QScrollBar first(Qt::Vertical), second(Qt::Vertical);
    first.setRange(0, 100);
    second.setRange(0, 100);
    hideKeyboardOnScroll(&first, keyboard, clock);
    hideKeyboardOnScroll(&second, keyboard, clock);
    // Both bars move at the same instant of one clock. A limit shared between the guards would
    // drop the second hide and leave the count at 1.
    first.setValue(1);
    second.setValue(1);
    EXPECT_EQ(hides, 2);
}

// Records how often the effect ran its program and the uniforms of the latest run. It is held
// through a shared_ptr, so copies of the program lambda all write to the same record.
struct ProgramProbe {
    int calls = 0;
    SnapUniforms last;
};

TEST_F(ComponentsTest, SnapEffectAtZeroPaintsTheChildItself)
{
    // The animation is never started; the test sets its time by hand. It is declared before the
    // effect, which is given a pointer to it, and so outlives the effect.
    QVariantAnimation controller;
    controller.setStartValue(0.0);
    controller.setEndValue(1.0);
    auto probe = std::make_shared<ProgramProbe>();
    auto* child = new QWidget;
    // A plain widget does not paint its palette's window colour unless it is asked to, and the red
    // pixel below depends on that.
    child->setAutoFillBackground(true);
    QPalette palette = child->palette();
    palette.setColor(QPalette::Window, Qt::red);
    child->setPalette(palette);
    SnapEffect effect(&controller, child);
    // This program ignores the picture it is given and returns solid blue, so one pixel tells
    // which path painted: red for the child itself, blue for the program.
    effect.setProgram([probe](const SnapUniforms& u, const QImage& sampler) {
        ++probe->calls;
        probe->last = u;
        QImage out(sampler.size(), QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::blue);
        return out;
    });
    effect.resize(80, 40);

    EXPECT_EQ(effect.grab().toImage().pixelColor(40, 20), QColor(Qt::red));
    EXPECT_EQ(probe->calls, 0);

    // Half the duration of a linear run from 0 to 1 gives 0.5, the value expected both from the
    // effect and in the uniforms.
    controller.setCurrentTime(controller.duration() / 2);
    EXPECT_DOUBLE_EQ(effect.value(), 0.5);
    EXPECT_EQ(effect.grab().toImage().pixelColor(40, 20), QColor(Qt::blue));
    // At least one call, not exactly one, since a grab may paint more than once.
    EXPECT_GE(probe->calls, 1);
    EXPECT_FLOAT_EQ(probe->last.progress, 0.5f);
    EXPECT_FLOAT_EQ(probe->last.width, 80);
    EXPECT_FLOAT_EQ(probe->last.height, 40);
    EXPECT_EQ(model::toText(SnapShaderType::split), QStringLiteral("SnapShaderType.split"));
}

TEST_F(ComponentsTest, SplitProgramDissolvesFromWholeToNothing)
{
    QImage source(60, 30, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::green);
    // Adds up the alpha of the whole output as a measure of how much of the picture is left. The
    // source is opaque, so a whole picture gives 60 * 30 * 255 = 459000.
    const auto coverage = [&](float progress) {
        const QImage out = splitSnapProgram({60, 30, progress}, source);
        qint64 alpha = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                alpha += qAlpha(out.pixel(x, y));
        return alpha;
    };
    EXPECT_GT(coverage(0.01f), coverage(0.5f));
    EXPECT_GT(coverage(0.5f), coverage(0.99f));
    // The end must be exactly empty: a few faint pixels left at 1.0 would stay visible once the
    // effect has finished.
    EXPECT_EQ(coverage(1.0f), 0);
}

TEST_F(ComponentsTest, RibbonSitsInTheTopLeftCornerInRightToLeftAndLetsTouchesThrough)
{
    int clicks = 0;
    // A radius of 0 lets the page's colour reach its corners, and the expanding size policy lets
    // it fill the ribbon widget, so the points read below show either page or ribbon.
    auto* page = new PrimaryButton({.title = QStringLiteral("صفحه"), .onPressed = [&] { ++clicks; }, .radius = 0});
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The colour is opaque, so the ribbon's pixel can be compared exactly, with no blending with
    // the page beneath.
    const QColor colour = QColor::fromRgba(0xFFD62246);
    OfflineRibbon ribbon(page, colour, 70, QPointF(0, 0));
    ribbon.resize(300, 200);
    ribbon.show();
    EXPECT_EQ(ribbon.ribbonBox(), QRectF(0, 0, 70, 70));
    const QImage image = ribbon.grab().toImage();
    EXPECT_EQ(image.pixelColor(3, 3), colour); // top left: the ribbon
    // With legs of 70 along the top and left, a point is inside the triangle while x + y is below
    // 70: (3, 3) gives 6, (66, 66) gives 132.
    EXPECT_EQ(image.pixelColor(66, 66), AppColors::forMode(ThemeMode::light).card); // beyond the hypotenuse
    EXPECT_EQ(image.pixelColor(296, 3), AppColors::forMode(ThemeMode::light).card); // top right: the page
    // childAt() passes over widgets that let the mouse through, so finding the page here shows
    // that the ribbon does not catch the click.
    QWidget* underCorner = ribbon.childAt(3, 3);
    ASSERT_EQ(underCorner, page);
    QTest::mouseClick(underCorner, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicks, 1);

    ribbon.setOffset(QPointF(5, 24)); // below the top inset
    EXPECT_EQ(ribbon.ribbonBox(), QRectF(5, 24, 70, 70));
}

TEST_F(ComponentsTest, PageIndicatorSizesAndColours)
{
    const PageIndicator active(true);
    EXPECT_EQ(active.barWidth(), 30);
    // The colours are written as alpha, red, green, blue: the active bar is opaque, while the
    // inactive one has alpha 0x80, about half.
    EXPECT_EQ(active.barColor().rgba(), 0xFFE5B1D2u);
    // The hint is 5 wider than the bar of 30, so neighbouring indicators keep a gap even in a
    // layout without spacing.
    EXPECT_EQ(active.sizeHint(), QSize(35, 8));
    const PageIndicator inactive(false);
    EXPECT_EQ(inactive.barWidth(), 8);
    EXPECT_EQ(inactive.barColor().rgba(), 0x80BE3C8Fu);
}

TEST_F(ComponentsTest, ContentOverPictureFillsTheHostAboveThePicture)
{
    auto* host = new QWidget(&window());
    host->setGeometry(0, 0, 300, 200);
    QWidget* content = contentOverPicture(host, QStringLiteral("assets/images/splash.png"));
    auto* button = new PrimaryButton({.title = QStringLiteral("ورود"), .onPressed = [] {}}, content);
    button->setGeometry(10, 10, 100, 40);
    host->show();
    // Runs the pending layout and resize events first, so the geometries compared below are the
    // final ones.
    QCoreApplication::processEvents();

    // Only the host's direct children are searched, so a picture placed inside the content could
    // not be mistaken for the background.
    auto* picture = host->findChild<AssetPicture*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->isValid());
    EXPECT_EQ(picture->geometry(), host->rect());
    EXPECT_EQ(content->geometry(), host->rect());
    // The content is on top: a point over its child reaches the child, not the picture.
    EXPECT_EQ(host->childAt(20, 20), button);
}

TEST_F(ComponentsTest, LogoBackgroundDrawsTheFadedLogoOnlyInItsCentre)
{
    LogoBackground background(&window());
    background.setGeometry(0, 0, 400, 500);
    // With no background filled in, each pixel that is not transparent belongs to the logo.
    background.setAutoFillBackground(false);
    QImage image(background.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The empty flags leave out the window background and the child widgets, both of which
    // render() would draw by default.
    background.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());

    const QRect logo = background.logoRect();
    // Centred in 400 by 500: (400 - 260) / 2 = 70 and (500 - 200) / 2 = 150.
    EXPECT_EQ(logo, QRect(70, 150, 260, 200));
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha == 0)
                continue;
            // These assertions end the test at the first stray pixel, instead of reporting
            // thousands of them. 40 % of 255 is 102, and the limit of 103 leaves one step for
            // rounding.
            ASSERT_TRUE(logo.contains(x, y)) << x << "," << y;
            // Faded: no stroke is drawn at more than 40 % cover.
            ASSERT_LE(alpha, 103) << x << "," << y;
            ++inked;
        }
    EXPECT_GT(inked, 0);
}

TEST_F(ComponentsTest, AnOutlinedBoxStrokesWithinItsEdgesAndFillsOnlyWhenAsked)
{
    const AppColors& colors = AppThemeProvider::instance().theme().colors();
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled" : "unfilled");
        // The fill is left unset here, and an unset fill means that the inside stays transparent.
        // The style is built anew in each round because the box takes it by move.
        OutlinedBoxStyle style{.outline = [](const AppColors& c) { return c.primary; }, .lineWidth = 2};
        if (filled)
            style.fill = [](const AppColors& c) { return c.background; };
        OutlinedBox box(std::move(style), &window());
        box.setGeometry(0, 0, 120, 50);
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        box.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());

        // The whole line lies inside: the outermost columns and rows are the outline.
        EXPECT_EQ(image.pixelColor(0, 25).rgba(), colors.primary.rgba());
        // Column 119 is the last of 120 and row 49 the last of 50. A line centred on the edge
        // would lose half its width outside the widget and show here only as a blend.
        EXPECT_EQ(image.pixelColor(119, 25).rgba(), colors.primary.rgba());
        EXPECT_EQ(image.pixelColor(60, 49).rgba(), colors.primary.rgba());
        // Rounded: the very corner stays bare.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        if (filled)
            EXPECT_EQ(image.pixelColor(60, 25).rgba(), colors.background.rgba());
        else
            EXPECT_EQ(qAlpha(image.pixel(60, 25)), 0);
    }
}

TEST_F(ComponentsTest, SkeletonListHasTwentyPaddedCopies)
{
    // The list takes a function that builds a row, not a row, since each copy has to be a widget
    // of its own.
    SkeletonList list(
        [] { return new TextLabel(QStringLiteral("ردیف"), [](const AppTextStyles& s) { return s.px14; }); });
    EXPECT_EQ(list.items().size(), SkeletonList::kCopies);
    EXPECT_EQ(list.layout()->contentsMargins(), QMargins(10, 10, 10, 10));
    // Each copy sits in a wrapper, and it is the wrapper's layout that adds the 2 above and below;
    // the copy itself is left unchanged.
    EXPECT_EQ(list.items().first()->parentWidget()->layout()->contentsMargins(), QMargins(0, 2, 0, 2));
}

// Looks at the first animation found among the widget's descendants. A widget without one counts
// as not animating, and so does one whose animation is paused, so the animation must be a child
// object of the widget to be seen here.
bool animates(const QWidget& widget)
{
    const auto* animation = widget.findChild<QAbstractAnimation*>();
    return animation && animation->state() == QAbstractAnimation::Running;
}

// Nothing hidden keeps a timer going: built and not shown, inside a hidden page, or behind
// another widget of a stack.
TEST_F(ComponentsTest, ProgressAnimationsRunOnlyWhileShown)
{
    const struct {
        const char* name;
        std::function<QWidget*(QWidget* parent)> build;
    } cases[] = {
        {"loading indicator", [](QWidget* parent) { return new LoadingIndicator(25, 25, parent); }},
        {"skeleton list",
         [](QWidget* parent) { return new SkeletonList([] { return new QLabel(QStringLiteral("ردیف")); }, parent); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = new QWidget(&window());
        auto* stack = new QStackedLayout(page);
        QWidget* progress = c.build(page);
        EXPECT_FALSE(animates(*progress)) << "not shown yet";
        // The first widget added to a stacked layout becomes the current one, so the progress
        // widget is in front and the cover, added later, is hidden.
        stack->addWidget(progress);
        auto* cover = new QLabel(QStringLiteral("بعدی"), page);
        stack->addWidget(cover);
        page->show();
        EXPECT_TRUE(animates(*progress));

        // Hiding the page hides the progress widget only through its parent. The widget's own
        // hidden flag is not set, so the animation has to follow real visibility.
        page->hide();
        EXPECT_FALSE(animates(*progress)) << "a covered page";
        page->show();
        EXPECT_TRUE(animates(*progress));

        stack->setCurrentWidget(cover);
        EXPECT_FALSE(animates(*progress)) << "behind another widget of its stack";
        stack->setCurrentWidget(progress);
        EXPECT_TRUE(animates(*progress));
        // Removes the page with all its children from the shared window before the next case
        // builds its own.
        delete page;
    }
}

// Every component in both themes (written to $ZENDOR_SCREENSHOT_DIR for a look when set):
// the theme's colours where the picture must show them, and the ribbon's band over the page.
TEST_F(ComponentsTest, GalleryRendersInBothThemes)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // The theme is switched before the window is dropped, so the new window and all that goes
        // into it are built under the new theme.
        useTheme(mode);
        window_.reset();
        auto* column = new QVBoxLayout(&window());
        column->setContentsMargins(0, 0, 0, 0);
        SCOPED_TRACE(themeModeName(mode).toStdString());
        const AppColors colours = AppColors::forMode(mode);
        auto* title = new TextLabel(QStringLiteral("تنظیمات برنامه"), [](const AppTextStyles& s) { return s.px16; });
        title->setColor([](const AppColors& c) { return c.foreground; });
        auto* appBar = new CustomAppBar({.title = title, .backgroundColor = colours.primary});
        column->addWidget(appBar);
        auto* body = new QWidget;
        auto* bodyColumn = new QVBoxLayout(body);
        bodyColumn->setContentsMargins(16, 16, 16, 16);
        bodyColumn->setSpacing(12);
        for (const char* face : {"Dana", "Tahoma", "Mitra", "Nazanin"}) {
            auto* sample =
                new TextLabel(QStringLiteral("%1: سوال شماره یک از بانک نمونه سوالات").arg(QLatin1String(face)),
                              [face](const AppTextStyles& s) {
                                  TextStyle style = s.px16;
                                  style.family = QString::fromLatin1(face);
                                  return style;
                              });
            bodyColumn->addWidget(sample);
        }
        bodyColumn->addWidget(new AppTextField(
            {.prefixIconAsset = QStringLiteral("assets/images/ic_info.svg"), .label = QStringLiteral("شماره موبایل")}));
        auto* filled = new AppTextField({.label = QStringLiteral("نام و نام خانوادگی")});
        filled->setText(QStringLiteral("علی رضایی"));
        bodyColumn->addWidget(filled);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(new PrimaryButton({.title = QStringLiteral("ورود به برنامه"), .onPressed = [] {}}));
        buttons->addWidget(
            new PrimaryButton({.iconAsset = QStringLiteral("assets/images/ic_close.svg"), .onPressed = [] {}}));
        buttons->addWidget(new RetryButton([] {}));
        buttons->addWidget(new LoadingIndicator(25, 25));
        bodyColumn->addLayout(buttons);
        auto* dots = new QHBoxLayout;
        dots->addStretch();
        // Four indicators, of which the second is the active one.
        for (int i = 0; i < 4; ++i)
            dots->addWidget(new PageIndicator(i == 1));
        dots->addStretch();
        bodyColumn->addLayout(dots);
        // The 1 at the end is the stretch in the column: the list takes the height that the rows
        // above leave over.
        bodyColumn->addWidget(new SkeletonList([] {
                                  auto* row = new QWidget;
                                  auto* rowLayout = new QHBoxLayout(row);
                                  rowLayout->addWidget(new TextLabel(QStringLiteral("عنوان بسته تستی"),
                                                                     [](const AppTextStyles& s) { return s.px14; }));
                                  rowLayout->addStretch();
                                  rowLayout->addWidget(new TextLabel(QStringLiteral("۱۲"),
                                                                     [](const AppTextStyles& s) { return s.px14; }));
                                  return row;
                              }),
                              1);
        // A half-transparent ribbon, so its pixels must be a mix of the danger colour and the
        // page. An opaque one would not show whether the page is still drawn beneath.
        QColor half = colours.danger;
        half.setAlphaF(0.5);
        // The ribbon wraps the body, so it is the ribbon that goes into the column and the body is
        // seen through it.
        auto* ribbon = new OfflineRibbon(body, half);
        column->addWidget(ribbon, 1);
        window().show();
        QCoreApplication::processEvents();
        const QImage gallery = test::renderToPng(window(), QStringLiteral("gallery_") + model::toText(mode));
        // Two pixels below the top edge, above the title's text, the bar shows nothing but its
        // background.
        EXPECT_EQ(gallery.pixelColor(appBar->width() / 2, 2), colours.primary) << "the app bar";
        // Four pixels in from the bottom left corner lies within the body's margin of 16, where no
        // child can cover the page colour.
        const QPoint bodyMargin = body->mapTo(&window(), QPoint(4, body->height() - 4));
        EXPECT_EQ(gallery.pixelColor(bodyMargin), colours.background) << "the page";
        const QPoint band = ribbon->mapTo(&window(), ribbon->ribbonBox().topLeft().toPoint() + QPoint(4, 4));
        // Blending rounds each channel, so the colours are compared with a small tolerance rather
        // than exactly.
        EXPECT_TRUE(test::nearlySameColour(gallery.pixelColor(band), test::blended(half, colours.background)))
            << "the ribbon's band: " << gallery.pixelColor(band).name().toStdString();

        auto* yes = new PrimaryButton({.title = QStringLiteral("بله"), .onPressed = [] {}});
        auto* no = new PrimaryButton({.title = QStringLiteral("خیر"), .onPressed = [] {}});
        DialogHelper(&window()).openAppDialog({yes, no},
                                              QStringLiteral("آیا از خروج از حساب کاربری خود اطمینان دارید؟"),
                                              QStringLiteral("خروج از حساب"), {.type = DialogType::info});
        const QImage dialog = test::renderToPng(window(), QStringLiteral("dialog_") + model::toText(mode));
        // The same point showed the bare page a moment ago, so a different colour there can come
        // only from what the dialog put over it.
        EXPECT_NE(dialog.pixelColor(bodyMargin), colours.background) << "the barrier covers the page";
        // The dialog is closed before the sheet opens, so the sheet's picture shows it over the
        // page alone.
        OverlayHost::of(&window()).popTop();

        auto* content =
            new TextLabel(QStringLiteral("محتوای برگه پایین"), [](const AppTextStyles& s) { return s.px15; });
        content->setMinimumHeight(120);
        content->setAlignment(Qt::AlignCenter);
        showAppBottomSheet({.child = content, .context = &window(), .title = QStringLiteral("پرش به تست")});
        test::renderToPng(window(), QStringLiteral("sheet_") + model::toText(mode));
        OverlayHost::of(&window()).popTop();
    }
}

// A tap area is reached with Tab, Enter and Space tap it, and it is named by its texts.
TEST_F(ComponentsTest, ATapAreaIsAKeyboardControlNamedByItsText)
{
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    // Gives the focus a place to start from, so that Tab has to find its way to the area.
    auto* before = new QLineEdit(&host);
    column->addWidget(before);
    int taps = 0;
    auto* area = new TapArea([&taps] { ++taps; }, &host);
    auto* row = new QHBoxLayout(area);
    row->addWidget(new TextLabel(
        QStringLiteral("۱۲ نظر"), [](const AppTextStyles& s) { return s.px14; }, area));
    column->addWidget(area);
    host.show();
    QCoreApplication::processEvents();
    // The label was added after the area was built, so the name cannot have been settled in the
    // constructor; it has to follow the texts placed inside.
    EXPECT_EQ(area->accessibleName(), QStringLiteral("۱۲ نظر"));

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(area->hasFocus());
    // Return is the key of the main block and Enter that of the number pad. Qt reports them as
    // different keys, so both need handling.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(area, key);
    EXPECT_EQ(taps, 3);
    QTest::keyClick(area, Qt::Key_A);
    EXPECT_EQ(taps, 3);
}

// Tab brings a ring into view over the control, above a card that fills it; a click does not.
TEST_F(ComponentsTest, TheKeyboardsFocusIsDrawnOverEveryKindOfControl)
{
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    } cases[] = {
        {"tap area filled by a card",
         [](QWidget* parent) {
             auto* area = new TapArea([] {}, parent);
             auto* layout = new QVBoxLayout(area);
             // Without margins the card covers the area completely, so a ring painted by the area
             // itself would be hidden beneath it.
             layout->setContentsMargins(0, 0, 0, 0);
             layout->addWidget(
                 new RoundedPanel([](const AppColors& c) { return c.surface; }, RoundedPanel::Corners::all(10), area));
             area->setAccessibleName(QStringLiteral("ردیف"));
             return area;
         }},
        {"primary button",
         [](QWidget* parent) {
             return new PrimaryButton({.title = QStringLiteral("خرید"), .onPressed = [] {}}, parent);
         }},
        {"icon button",
         [](QWidget* parent) {
             return new IconButton(
                 QStringLiteral("assets/images/ic_search.svg"), [](const AppColors& c) { return c.text; },
                 QSize(24, 24), parent);
         }},
        {"icon and text button", [](QWidget* parent) { return new RetryButton([] {}, parent); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        auto* before = new QLineEdit(&host);
        column->addWidget(before);
        QWidget* control = c.make(&host);
        control->setMinimumSize(60, 40);
        column->addWidget(control);
        host.show();
        host.activateWindow();
        // A widget gets the focus only while its window is active, and activation is asynchronous,
        // so the test waits for it before it sends Tab.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        auto* ring = control->findChild<QWidget*>(QStringLiteral("focusRing"));
        ASSERT_NE(ring, nullptr);

        // The focus is first put elsewhere and then moved with Tab, because the reason for a focus
        // change decides whether the ring shows.
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(control->hasFocus());
        EXPECT_TRUE(ring->isVisible());
        EXPECT_EQ(ring->geometry(), control->rect());
        // Siblings are painted in the order of the child list, so the last one lies on top.
        // Children added to a control later must not end up above the ring.
        EXPECT_EQ(control->children().last(), ring) << "the ring lies above the control's own children";
        // One pixel in from the left edge, at half height, lies on the ring's line and away from
        // rounded corners.
        const QColor edge = control->grab().toImage().pixelColor(1, control->height() / 2);
        EXPECT_EQ(edge.rgb(), appThemeOf(control).themeData().focusRing.rgb()) << qPrintable(edge.name());

        before->setFocus();
        EXPECT_FALSE(ring->isVisible());
        // The control has the focus here just as it had after Tab; only the reason differs, and
        // that alone keeps the ring hidden.
        control->setFocus(Qt::MouseFocusReason);
        EXPECT_FALSE(ring->isVisible()) << "a click shows no ring";
    }
}

// The contrast of two colours as the web's accessibility rules measure it (1 to 21).
double contrast(const QColor& a, const QColor& b)
{
    // Undoes the screen's gamma for each channel, then weighs the channels by how bright they look
    // to the eye, green the most. Black gives 0 and white gives 1.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ring stands out of whatever its control is drawn on, in both themes: at least 3 to 1
// (what the rules ask of a focus indicator) between the surface and one of the ring's lines.
TEST_F(ComponentsTest, TheFocusRingStandsOutOfEverySurfaceInBothThemes)
{
    const struct {
        const char* name;
        // A function rather than a colour, since each surface is read again from the theme in
        // force in each mode.
        std::function<QColor(const AppTheme&)> surface;
    } surfaces[] = {
        {"app bar", [](const AppTheme& t) { return t.themeData().appBarBackground; }},
        {"page", [](const AppTheme& t) { return t.themeData().pageBackground; }},
        {"card", [](const AppTheme& t) { return t.colors().card; }},
        {"surface", [](const AppTheme& t) { return t.colors().surface; }},
        {"first intro slide", [](const AppTheme& t) { return t.colors().introSlide1; }},
        {"second intro slide", [](const AppTheme& t) { return t.colors().introSlide2; }},
        {"third intro slide", [](const AppTheme& t) { return t.colors().introSlide3; }},
        {"fourth intro slide", [](const AppTheme& t) { return t.colors().introSlide4; }},
    };
    QWidget host;
    host.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&host);
    auto* before = new QLineEdit(&host);
    column->addWidget(before);
    auto* button = new IconButton(
        QStringLiteral("assets/images/ic_menu.svg"), [](const AppColors& c) { return c.foreground; }, QSize(24, 24),
        &host);
    // The icon of 24 is centred in 48, leaving 12 on each side, so the columns scanned below hold
    // ring and surface but no part of the icon.
    button->setFixedSize(48, 48);
    column->addWidget(button);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // The button keeps its focus while the theme changes, so the ring has to take up the new
        // colours without being shown anew.
        useTheme(mode);
        for (const auto& s : surfaces) {
            SCOPED_TRACE(std::string(s.name) + (mode == ThemeMode::light ? " light" : " dark"));
            const QColor surface = s.surface(AppThemeProvider::instance().theme());
            QPalette palette = host.palette();
            palette.setColor(QPalette::Window, surface);
            host.setPalette(palette);
            // The host is grabbed, not the button, so that the surface behind the button is in the
            // picture.
            const QImage shot = host.grab(QRect(button->pos(), button->size())).toImage();
            // Starts at 1, the lowest contrast there is. The best of the five columns counts, so
            // one line of the ring that stands out is enough even where another blends into the
            // surface.
            double best = 1;
            for (int x = 0; x < 5; ++x)
                best = std::max(best, contrast(shot.pixelColor(x, button->height() / 2), surface));
            EXPECT_GE(best, 3.0);
        }
    }
}

// Enter and Return press a focused button, as Space does.
TEST_F(ComponentsTest, EnterPressesEveryKindOfButton)
{
    int presses = 0;
    const auto count = [&presses] { ++presses; };
    PrimaryButton primary({.title = QStringLiteral("خرید"), .onPressed = count});
    IconButton icon(
        QStringLiteral("assets/images/ic_search.svg"), [](const AppColors& c) { return c.text; }, QSize(24, 24));
    // This button is given no callback when built, so the shared counter is connected to its
    // clicked signal.
    QObject::connect(&icon, &QAbstractButton::clicked, count);
    RetryButton retry(count);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{&primary, &icon, &retry}) {
        SCOPED_TRACE(button->metaObject()->className());
        presses = 0;
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(button, key);
        // A letter key must not press, so the count stays at one press for each of the three keys
        // before it.
        QTest::keyClick(button, Qt::Key_A);
        EXPECT_EQ(presses, 3);
    }
}

// Returns the name a screen reader would get. A widget without an accessible interface gives a
// marker text, so the comparison fails with a readable message instead of following a null
// pointer. The interface belongs to Qt and is not deleted here.
QString accessibleNameOf(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// A button showing only an icon is named by its tooltip, unless it was given a name of its own.
TEST_F(ComponentsTest, IconOnlyButtonsAreNamedForScreenReaders)
{
    const auto icon = [] {
        return std::make_unique<IconButton>(
            QStringLiteral("assets/images/ic_search.svg"), [](const AppColors& c) { return c.text; }, QSize(20, 20));
    };
    CustomAppBar bar({});
    EXPECT_EQ(accessibleNameOf(bar.backButton()), QStringLiteral("بازگشت")) << "the back arrow";

    const std::unique_ptr<IconButton> retitled = icon();
    retitled->setToolTip(QStringLiteral("جستجو"));
    EXPECT_EQ(accessibleNameOf(retitled.get()), QStringLiteral("جستجو"));
    retitled->setToolTip(QStringLiteral("بستن"));
    EXPECT_EQ(accessibleNameOf(retitled.get()), QStringLiteral("بستن")) << "a new tooltip renames it";

    const std::unique_ptr<IconButton> named = icon();
    // The name is set before the tooltip, so the tooltip's later change is the one that must not
    // overwrite it.
    named->setAccessibleName(QStringLiteral("نمایش پاسخ"));
    named->setToolTip(QStringLiteral("پاسخ"));
    EXPECT_EQ(accessibleNameOf(named.get()), QStringLiteral("نمایش پاسخ")) << "its own name wins";

    PagedListSearchField field;
    // The clear button is a tool button inside the field and is found by its type. The list is
    // checked first, because the loop would pass without testing anything if it were empty.
    const QList<QToolButton*> clear = field.findChildren<QToolButton*>();
    ASSERT_FALSE(clear.isEmpty()) << "the field's clear button";
    for (QToolButton* button : clear)
        EXPECT_EQ(accessibleNameOf(button), QStringLiteral("پاک کردن"));
}

// A row marked as one choice of several is a radio button to screen readers, and keeps working as
// a stand-alone button: its siblings are not unchecked for it, its press action clicks it.
TEST_F(ComponentsTest, ASingleChoiceRowIsReportedAsARadioButtonAndKeepsItsBehaviour)
{
    QWidget host;
    auto* first = new QRadioButton(QStringLiteral("یک"), &host);
    auto* second = new QRadioButton(QStringLiteral("دو"), &host);
    int clicks = 0;
    for (QRadioButton* radio : {first, second}) {
        // Radio buttons under one parent exclude each other by default. With that off, checking
        // one leaves its siblings as they are.
        radio->setAutoExclusive(false);
        reportAsSingleChoice(*radio);
        QObject::connect(radio, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(first);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::RadioButton);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("یک"));
    EXPECT_TRUE(face->state().checkable);
    EXPECT_FALSE(face->state().checked);

    // The second is checked first, so the press on the first would clear it if the two still
    // excluded each other. setChecked() does not emit clicked, so the count stays 0 until the
    // press.
    second->setChecked(true);
    ASSERT_NE(face->actionInterface(), nullptr);
    // Presses through the accessibility interface, as a screen reader does; it must go through a
    // real click, so that the clicked handlers run.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(face->state().checked);
    EXPECT_TRUE(second->isChecked()) << "the state, not the toolkit, unchecks the others";
    // Qt refuses to uncheck the chosen button of an exclusive group, so this works only while the
    // exclusion stays off.
    first->setChecked(false);
    EXPECT_FALSE(face->state().checked) << "a chosen row can still be cleared";
}

} // namespace
} // namespace zendor
