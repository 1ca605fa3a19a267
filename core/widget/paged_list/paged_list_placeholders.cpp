#include "core/widget/paged_list/paged_list_placeholders.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zendor {

namespace {

QWidget* busyIndicator(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    auto* bar = new QProgressBar(holder);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(48, 6);
    layout->addWidget(bar, 0, Qt::AlignCenter);
    return holder;
}

QWidget* retryControl(QWidget* parent, std::function<void()> retry)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    auto* button = new QToolButton(holder);
    button->setObjectName(QStringLiteral("pagedListRetry"));
    button->setText(QStringLiteral("تلاش مجدد"));
    button->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh")));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QObject::connect(button, &QToolButton::clicked, holder, std::move(retry));
    layout->addWidget(button, 0, Qt::AlignCenter);
    return holder;
}

QWidget* centredText(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

PagedListPlaceholders PagedListPlaceholders::standard()
{
    return {
        .firstPageProgress = busyIndicator,
        .firstPageError = retryControl,
        .newPageProgress = busyIndicator,
        .newPageError = retryControl,
        .noItemsFound = [](QWidget* parent) { return centredText(parent, noItemsFoundText); },
    };
}

} // namespace zendor
