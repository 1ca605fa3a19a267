/*
 * Checks the theme from its raw colour tokens up to what widgets receive. The first tests build
 * theme and text style objects directly and need no window, while those on ThemeProviderTest go
 * through the process-wide provider and the loaded test fonts. There a widget subscribes by
 * reading its theme, and a change of mode then reaches it as an event.
 */
#include "core/base/model/value_operations.h"
#include "core/widget/theme/app_fonts.h"
#include "core/widget/theme/app_theme.h"
#include "core/widget/theme/app_theme_provider.h"
#include "tests/widget/widget_fixture.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>

namespace zendor {
namespace {

using test::WidgetFixture;

// The expected colours of one mode as QRgb values, laid out 0xAARRGGBB, so the comparisons cover
// alpha as well.
struct TokenCase {
    ThemeMode mode;
    QRgb background;
    QRgb text;
    QRgb accent;
    QRgb foreground;
};

class ThemeTokensTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ThemeTokensTest, PageBackgroundAndTextFollowTheMode)
{
    const TokenCase& c = GetParam();
    const AppTheme theme(c.mode);
    // The background token has to arrive unchanged in three places: the colour set, the page
    // background and the palette's Window role. Changing only one of them would give neighbouring
    // surfaces different colours.
    EXPECT_EQ(theme.colors().background.rgba(), c.background);
    EXPECT_EQ(theme.themeData().pageBackground.rgba(), c.background);
    EXPECT_EQ(theme.themeData().palette.color(QPalette::Window).rgba(), c.background);
    EXPECT_EQ(theme.colors().text.rgba(), c.text);
    EXPECT_EQ(theme.textStyles().px14.color.rgba(), c.text);
    EXPECT_EQ(theme.colors().accent.rgba(), c.accent);
    EXPECT_EQ(theme.colors().foreground.rgba(), c.foreground);
    EXPECT_EQ(theme.themeData().appBarBackground, theme.colors().primary);
}

// The light accent is the one translucent value: its alpha byte 0x7F is 127 of 255. In dark mode
// text and foreground share one colour.
INSTANTIATE_TEST_SUITE_P(Modes, ThemeTokensTest,
                         ::testing::Values(TokenCase{ThemeMode::light, 0xFFFFFFFE, 0xFF1B2D45, 0x7F00D1AB, 0xFF00214D},
                                           TokenCase{ThemeMode::dark, 0xFF121212, 0xFFEAEFF4, 0xFF007F6B, 0xFFEAEFF4}));

// Dark is the fallback for names that are not recognised. The match is case-sensitive, so "Light"
// also gives dark.
TEST(ThemeModeTest, OnlyLightNameGivesLight)
{
    EXPECT_EQ(themeModeFromName(QStringLiteral("light")), ThemeMode::light);
    EXPECT_EQ(themeModeFromName(QStringLiteral("dark")), ThemeMode::dark);
    EXPECT_EQ(themeModeFromName(QStringLiteral("")), ThemeMode::dark);
    EXPECT_EQ(themeModeFromName(QStringLiteral("Light")), ThemeMode::dark);
}

TEST(TextStylesTest, EverySizeIsDanaNormalWithItsSize)
{
    const AppTextStyles styles(QColor(0xFF123456));
    // Holds pointers into styles, which therefore has to outlive the table.
    const std::vector<std::pair<const TextStyle*, double>> table{
        {&styles.px12, 12}, {&styles.px13, 13}, {&styles.px14, 14}, {&styles.px15, 15},
        {&styles.px16, 16}, {&styles.px18, 18}, {&styles.px20, 20}, {&styles.px21, 21}};
    for (const auto& [style, size] : table) {
        EXPECT_EQ(style->family, QStringLiteral("Dana"));
        EXPECT_EQ(style->fallbackFamilies, QStringList{QStringLiteral("Calibri")});
        EXPECT_EQ(style->weight, 400);
        EXPECT_EQ(style->size, size);
        EXPECT_TRUE(style->inherit);
        EXPECT_EQ(style->color, QColor(0xFF123456));
    }
}

TEST(TextStylesTest, BoldKeepsSizeAndColour)
{
    const AppTextStyles styles(QColor(0xFF123456));
    const TextStyle bold = boldTextStyle(styles.px16);
    EXPECT_EQ(bold.weight, 700);
    EXPECT_EQ(bold.size, 16);
    EXPECT_EQ(bold.color, styles.px16.color);
    // The numeric weight must survive the conversion to a QFont, or bold text would be measured
    // and drawn as normal.
    EXPECT_EQ(bold.font().weight(), QFont::Bold);
}

TEST(FontSizeTest, TextFormAndValues)
{
    EXPECT_EQ(model::toText(FontSize::px30), QStringLiteral("FontSize.px30"));
    EXPECT_EQ(model::toText(FontSize::px12), QStringLiteral("FontSize.px12"));
    EXPECT_EQ(fontSizeValue(FontSize::px21), 21.0);
    // The list runs from the largest size to the smallest.
    EXPECT_EQ(allFontSizes.front(), FontSize::px30);
    EXPECT_EQ(allFontSizes.back(), FontSize::px12);
}

class ThemeProviderTest : public WidgetFixture {};

TEST_F(ThemeProviderTest, AppliesRightToLeftPersianAndNotifiesReaders)
{
    // These are application-wide settings, read here without any window being created.
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(QLocale().name(), QStringLiteral("fa_IR"));

    QWidget reader;
    int notified = 0;
    // Counts theme change events sent to the reader. Returning false from the filter lets each
    // event travel on to the widget.
    struct Counter : QObject {
        int* count;
        explicit Counter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            *count += e->type() == ThemeChangeEvent::eventType() ? 1 : 0;
            return false;
        }
    } counter(&notified);
    reader.installEventFilter(&counter);
    appThemeOf(&reader);
    appThemeOf(&reader); // reading twice subscribes once

    // SetUp left the provider in light mode, so this is a real change and sends one event. With
    // two subscriptions the count would be 2.
    useTheme(ThemeMode::dark);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(appThemeOf(&reader).colors().background.rgba(), 0xFF121212u);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFF121212u);

    useTheme(ThemeMode::dark); // same mode: no new bundle
    EXPECT_EQ(notified, 1);
    // Going back to light is a change again, which shows that the subscription outlives the first
    // notification.
    useTheme(ThemeMode::light);
    EXPECT_EQ(notified, 2);
}

// The four reading faces of the settings page and the UI family must land on distinct faces.
TEST_F(ThemeProviderTest, NamedFamiliesResolveToDistinctBundledFaces)
{
    QStringList resolved;
    // For each name the face Qt really picked is compared with the first bundled face listed for
    // it, so a silent system substitute fails the test.
    for (const char* family : {"Dana", "Tahoma", "Mitra", "Nazanin", "IranSans"}) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(16);
        // Qt adds the foundry ("Nazli [shfw]") when the system holds the same family.
        const QString actual = QFontInfo(font).family().section(QStringLiteral(" ["), 0, 0);
        EXPECT_EQ(actual.toStdString(), bundledFacesFor(QString::fromLatin1(family)).first().toStdString()) << family;
        resolved << actual;
    }
    // Five names leave five entries only if no two of them resolved to the same face.
    resolved.removeDuplicates();
    EXPECT_EQ(resolved.size(), 5);
}

TEST_F(ThemeProviderTest, GlyphsMissingFromDanaFallBack)
{
    const QFont font = AppTextStyles(Qt::black).px14.font();
    // The order matters: Qt tries Dana first and turns to Calibri for glyphs it lacks.
    EXPECT_EQ(font.families(), (QStringList{QStringLiteral("Dana"), QStringLiteral("Calibri")}));
    EXPECT_TRUE(QFontMetricsF(font).inFont(QChar(0x0628))); // beh
}

} // namespace
} // namespace zendor
