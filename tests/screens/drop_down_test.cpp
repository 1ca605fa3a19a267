// Every drop-down list of the pages, opened as a user opens it, in both themes: the open list
// is a framed surface over the page, its highlighted choice shows, and it reads right to left.
#include "core/widget/theme/app_theme_provider.h"
#include "features/settings/api/routes.h"
#include "features/support/api/routes.h"
#include "tests/screens/screens_fixture.h"
#include "tests/test_support/render_to_png.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace zendor::test {
namespace {

class DropDownTest : public ScreensFixture {
protected:
    void TearDown() override
    {
        AppThemeProvider::instance().setMode(ThemeMode::light);
        ScreensFixture::TearDown();
    }

    QList<QComboBox*> shownLists(const QString& route)
    {
        navigator().pushNamedAndRemoveUntil(kBase, noRouteStays);
        settle();
        navigator().pushNamed(route);
        settle();
        QList<QComboBox*> lists;
        EXPECT_TRUE(eventually([&] {
            lists.clear();
            for (QComboBox* list : currentPage()->findChildren<QComboBox*>())
                if (list->isVisible() && list->isEnabled() && list->count() > 1)
                    lists.append(list);
            return !lists.isEmpty();
        })) << "the page shows no drop-down list with choices";
        return lists;
    }
};

// The colour most of a row's pixels have, its background behind the text.
QColor backgroundOf(const QImage& image, const QRect& row)
{
    QHash<QRgb, int> counts;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > best)
            std::tie(most, best) = std::pair(it.key(), it.value());
    return QColor(most);
}

// The horizontal middle of the ink (pixels far from the row's background) of a row.
double inkCentre(const QImage& image, const QRect& row, const QColor& background)
{
    double sum = 0;
    int count = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            if (!nearlySameColour(QColor(image.pixel(x, y)), background, 60)) {
                sum += x;
                ++count;
            }
    return count ? sum / count : -1;
}

TEST_F(DropDownTest, AnOpenListIsAFramedSurfaceWithItsHighlightShownRightToLeft)
{
    window().activateWindow();
    for (const QString& route : {routes::settings, routes::createTicketPage}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            AppThemeProvider::instance().setMode(mode);
            int n = 0;
            for (QComboBox* list : shownLists(route)) {
                const std::string where = route.toStdString() + " " + list->accessibleName().toStdString() + " " +
                                          themeModeName(mode).toStdString();
                SCOPED_TRACE(where);
                list->setFocus(Qt::TabFocusReason);
                list->showPopup();
                QAbstractItemView* view = list->view();
                ASSERT_TRUE(eventually([&] { return view->isVisible(); }));
                // The arrows move the highlight off the current choice.
                const int current = list->currentIndex();
                const int highlighted = current == 0 ? 1 : 0;
                view->setCurrentIndex(list->model()->index(highlighted, 0));
                runPostedEvents();
                QWidget& popup = *view->window();
                const QImage image = renderToPng(
                    popup,
                    QStringLiteral("drop_down_%1_%2_%3").arg(route.mid(1), QString::number(n++), themeModeName(mode)));
                EXPECT_EQ(view->layoutDirection(), Qt::RightToLeft);

                const AppColors& colors = appThemeOf(list).colors();
                const QPoint inView = view->viewport()->mapTo(&popup, QPoint(0, 0));
                const QRect shownRow = view->visualRect(list->model()->index(highlighted, 0)).translated(inView);
                const QRect otherRow = view->visualRect(list->model()->index(current, 0)).translated(inView);
                const QColor surface = backgroundOf(image, otherRow);
                EXPECT_FALSE(nearlySameColour(surface, backgroundOf(image, shownRow), 24))
                    << "the highlighted choice looks like the others";
                EXPECT_TRUE(nearlySameColour(surface, colors.surface, 8)) << "the list has no surface of its own";
                const QColor edge(image.pixel(0, image.height() / 2));
                EXPECT_FALSE(nearlySameColour(edge, surface, 16)) << "the list has no frame";
                EXPECT_GT(inkCentre(image, otherRow, surface), otherRow.center().x())
                    << "the choice's text does not start on the right";
                list->hidePopup();
                ASSERT_TRUE(eventually([&] { return !view->isVisible(); }));
            }
        }
    }
}

} // namespace
} // namespace zendor::test
