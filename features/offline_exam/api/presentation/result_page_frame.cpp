/*
 * Lays out the common frame of a result page: an app bar on top and a scrolling column over the
 * logo background. The caller gets back the title, the scroll area and the column, and adds its
 * own widgets to that column.
 */
#include "features/offline_exam/api/presentation/result_page_frame.h"

#include "core/widget/custom_app_bar.h"
#include "core/widget/logo_background.h"
#include "core/widget/scroll_body.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::offline_exam {
namespace {

constexpr int kSideMargin = 16;

} // namespace

ResultPageFrame buildResultPageFrame(QWidget* page, const QString& title, QWidget* action, std::function<void()> onBack)
{
    ResultPageFrame frame;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(Spacing::noMargins);
    layout->setSpacing(Spacing::none);
    frame.title = new TextLabel(title, [](const AppTextStyles& s) { return s.px15; });
    layout->addWidget(new CustomAppBar({.title = frame.title, .action = action, .onBack = std::move(onBack)}, page));

    auto* background = new LogoBackground(page);
    // The stretch of 1 gives the background all the height the app bar leaves.
    layout->addWidget(background, 1);
    auto* backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->setContentsMargins(Spacing::noMargins);
    frame.scroll = buildScrollBody({.seeThrough = true}, background);
    backgroundLayout->addWidget(frame.scroll);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    frame.column = new QVBoxLayout(content);
    frame.column->setContentsMargins(kSideMargin, Spacing::px12, kSideMargin, Spacing::px16);
    frame.column->setSpacing(Spacing::px4);
    // The scroll area takes ownership of the content here. The layout has to be set before this
    // call, or the content would not become visible.
    frame.scroll->setWidget(content);
    return frame;
}

} // namespace zendor::offline_exam
