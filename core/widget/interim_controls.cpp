/*
 * Builds two small controls from stock Qt widgets, each centred in a holder widget that the given
 * parent owns.
 */
#include "core/widget/interim_controls.h"

#include <QIcon>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zendor {

QWidget* makeInterimLoadingIndicator(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    auto* bar = new QProgressBar(holder);
    // An empty range makes QProgressBar show a busy animation instead of a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(48, 6);
    layout->addWidget(bar, 0, Qt::AlignCenter);
    // LoadingIndicator sets the same object name, so a lookup by name finds either.
    holder->setObjectName(QStringLiteral("loadingIndicator"));
    return holder;
}

QWidget* makeInterimRetryButton(QWidget* parent, std::function<void()> retry)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    auto* button = new QToolButton(holder);
    button->setObjectName(QStringLiteral("retryButton"));
    button->setText(QStringLiteral("تلاش مجدد"));
    button->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh")));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // With holder as the context object, the connection ends when the holder is destroyed.
    QObject::connect(button, &QToolButton::clicked, holder, std::move(retry));
    layout->addWidget(button, 0, Qt::AlignCenter);
    return holder;
}

} // namespace zendor
