/*
 * Builds and paints one cart item as a card: a sticker coloured by item type beside a column of
 * title, price line and description. CartRow reads the item once, in its constructor, and keeps no
 * copy, so a changed item needs a new row. Two free functions turn optional amounts and
 * descriptions into display text, while the sticker and the struck label paint themselves and look
 * up their colours at each paint.
 */
#include "features/store/cart/presentation/cart_row.h"

#include "core/utils/category_path.h"
#include "core/utils/money.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/svg_icon.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/store/cart/presentation/cart_texts.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStyle>

namespace zendor::store {
namespace {

struct StickerLook {
    std::optional<QColor> tint; // none: the picture's own colour
    QColor labelColor;
};

StickerLook stickerLook(const std::optional<BuyItemType>& type, const AppColors& colors)
{
    // An empty optional equals no enum value, so a missing type falls through both tests to the
    // untinted look.
    if (type == BuyItemType::quizPackage)
        return {colors.positive, Qt::black};
    if (type == BuyItemType::subscribePack)
        return {colors.blue, Qt::white};
    return {std::nullopt, Qt::white};
}

QImage stickerPicture(const std::optional<QColor>& tint)
{
    QImage image(assetResourcePath(QStringLiteral("assets/images/ic_sticker.png")));
    // A picture that failed to load is handed back null, since a painter can't work on a null
    // image.
    if (image.isNull() || !tint)
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // SourceIn keeps the alpha already in the picture and replaces its colour, so the fill below
    // takes the sticker's shape instead of covering the whole square. This needs the alpha format
    // chosen above.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), *tint);
    return image;
}

} // namespace

QString cartPriceText(std::optional<qint64> toman)
{
    return formatPrice(static_cast<double>(toman.value_or(0))) + cart_texts::toman;
}

QString cartDescriptionText(const std::optional<CartItemDescription>& description)
{
    if (!description)
        return {};
    // The category wins when both a category and a text are present.
    if (description->category)
        return joinCategoryPath(description->category.get());
    return description->text.value_or(QString());
}

void StruckTextLabel::paintEvent(QPaintEvent* event)
{
    // The text is painted first so that the line lies on top of it.
    TextLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), 1));
    // The line is as long as the text but never longer than the label: a text 140 wide in a label
    // 100 wide gets a line of 100.
    const int textWidth = std::min(width(), fontMetrics().horizontalAdvance(text()));
    // alignedRect mirrors the alignment for right-to-left layouts, which keeps the line over the
    // text in both directions.
    const QRect area = QStyle::alignedRect(layoutDirection(), alignment(), QSize(textWidth, height()), rect());
    painter.drawLine(area.left(), area.center().y(), area.right(), area.center().y());
}

CartSticker::CartSticker(std::optional<BuyItemType> type, QWidget* parent) : QWidget(parent), type_(type)
{
    setFixedSize(kSize, kSize);
    setAccessibleName(label());
}

QString CartSticker::label() const
{
    if (type_ == BuyItemType::subscribePack)
        return cart_texts::plan;
    if (type_ == BuyItemType::exam)
        return cart_texts::exam;
    // A missing type ends here too, as does any type not tested above.
    return cart_texts::package;
}

void CartSticker::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appThemeOf(this);
    const StickerLook look = stickerLook(type_, theme.colors());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(rect(), stickerPicture(look.tint));
    // The ribbon hangs at x 8..34 of the picture; its label runs down it.
    painter.translate(21, kSize / 2.0 - 4);
    // The origin now sits at (21, 31), and after the turn the x axis points down the widget. The
    // label's 24-high rectangle therefore covers x 9 to 33 on screen, inside the ribbon, and the
    // text is centred on y 31.
    painter.rotate(90);
    QFont font = boldTextStyle(theme.textStyles().px12).font();
    painter.setFont(font);
    painter.setPen(look.labelColor);
    painter.drawText(QRectF(-kSize / 2.0, -12, kSize, 24), Qt::AlignCenter, label());
}

CartRow::CartRow(const CartItemEntity& item, QWidget* parent) : QWidget(parent)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(Spacing::noMargins);
    // Widgets created here without a parent get one when their layout takes them in, so the row
    // ends up owning them.
    auto* card = new RoundedPanel([](const AppColors& c) { return c.card; }, RoundedPanel::Corners::all(10));
    outer->addWidget(card);

    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(Spacing::none, Spacing::none, Spacing::px12, Spacing::px8);
    layout->addWidget(new CartSticker(item.itemType), 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(Spacing::none, Spacing::px10, Spacing::none, Spacing::none);
    column->setSpacing(Spacing::px6);
    auto* title =
        new TextLabel(item.itemTitle.value_or(QString()), [](const AppTextStyles& s) { return boldTextStyle(s.px15); });
    title->setWordWrap(true);
    column->addWidget(title);

    auto* prices = new QHBoxLayout;
    prices->setSpacing(Spacing::px8);
    const auto priceStyle = [](const AppTextStyles& s) { return s.px14; };
    // Presence decides, not the amount: a discounted price of 0 still strikes the old price and
    // shows 0 after it.
    if (item.discountedPrice) {
        prices->addWidget(new StruckTextLabel(cartPriceText(item.itemPrice), priceStyle));
        prices->addWidget(new TextLabel(cartPriceText(item.discountedPrice), priceStyle));
    } else {
        prices->addWidget(new TextLabel(cartPriceText(item.itemPrice), priceStyle));
    }
    // Takes up the spare width so the prices stay together at the start of the line.
    prices->addStretch();
    column->addLayout(prices);

    auto* description =
        new TextLabel(cartDescriptionText(item.itemDescription), [](const AppTextStyles& s) { return s.px13; });
    description->setWordWrap(true);
    description->setColor([](const AppColors& c) { return c.hint; });
    column->addWidget(description);
    layout->addLayout(column, 1);
    setAccessibleName(item.itemTitle.value_or(QString()));
}

} // namespace zendor::store

#include "moc_cart_row.cpp"
