/*
 * Wraps a one-line or a multi-line Qt editor in a field that paints its own fill, outline and
 * label. The constructor picks the editor from the options, and text(), setText() and editor()
 * hide which one it is. Edits go out through onChanged and then textChanged. The label's place
 * follows from focus and content: both changes trigger a repaint, and paintEvent either gives the
 * label to the editor as its placeholder or draws it small in a gap of the outline.
 */
#include "core/widget/app_text_field.h"

#include "core/widget/plain_text_direction.h"
#include "core/widget/svg_icon.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTimer>

namespace zendor {
namespace {

constexpr QSize kIconSize{24, 24};
constexpr int kLabelInset = 12;

// Hints steer the on-screen keyboard; they are no check of the text, which may still arrive by
// paste or from a hardware keyboard.
Qt::InputMethodHints hintsFor(KeyboardType type)
{
    switch (type) {
    case KeyboardType::number:
        return Qt::ImhDigitsOnly;
    case KeyboardType::phone:
        return Qt::ImhDialableCharactersOnly;
    case KeyboardType::email:
        return Qt::ImhEmailCharactersOnly;
    case KeyboardType::text:
    case KeyboardType::name:
    case KeyboardType::multiline:
        break;
    }
    return Qt::ImhNone;
}

} // namespace

AppTextField::AppTextField(AppTextFieldOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options))
{
    setObjectName(QStringLiteral("appTextField"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::px12, Spacing::px16, Spacing::px12, Spacing::px8);
    row->setSpacing(Spacing::px8);
    if (!options_.prefixIconAsset.isEmpty())
        row->addWidget(makeIcon(options_.prefixIconAsset, false));

    // From here on exactly one of multi_ and line_ is set, and the other stays null.
    const bool multiline = options_.maxLines > 1 || options_.keyboardType == KeyboardType::multiline;
    QWidget* input = nullptr;
    if (multiline) {
        multi_ = new QPlainTextEdit(this);
        multi_->setFrameShape(QFrame::NoFrame);
        multi_->setTabChangesFocus(true);
        followLayoutDirection(*multi_);
        multi_->viewport()->setAutoFillBackground(false);
        const int lineHeight = multi_->fontMetrics().lineSpacing();
        multi_->setMinimumHeight(lineHeight * std::max(1, options_.minLines) + 8);
        // With a line height of 20, minLines 2 and maxLines 4 the editor is 48 to 88 high. Taking
        // the larger of the two counts keeps the maximum from falling below minLines.
        multi_->setMaximumHeight(lineHeight * std::max(options_.minLines, options_.maxLines) + 8);
        connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
            QString value = multi_->toPlainText();
            // QPlainTextEdit has no length limit of its own. Setting the shortened text runs this
            // handler again with a value that fits, and that inner run notifies the listeners; the
            // return keeps the outer one from notifying twice. The cursor is moved because
            // setPlainText puts it at the start.
            if (options_.maxLength && value.size() > *options_.maxLength) {
                value.truncate(*options_.maxLength);
                multi_->setPlainText(value);
                multi_->moveCursor(QTextCursor::End);
                return;
            }
            if (options_.onChanged)
                options_.onChanged(value);
            emit textChanged(value);
            update();
        });
        input = multi_;
    } else {
        line_ = new QLineEdit(this);
        line_->setFrame(false);
        if (options_.maxLength)
            line_->setMaxLength(*options_.maxLength);
        connect(line_, &QLineEdit::textChanged, this, [this](const QString& value) {
            if (options_.onChanged)
                options_.onChanged(value);
            emit textChanged(value);
            update();
        });
        // Enter, not a loss of focus: moving on to another field or page submits nothing.
        connect(line_, &QLineEdit::returnPressed, this, [this] {
            if (options_.onEditingComplete)
                options_.onEditingComplete();
        });
        input = line_;
    }
    input->setObjectName(QStringLiteral("appTextFieldEditor"));
    // The label is painted by the field; screen readers hear it as the name of the field and
    // of its editor, the Tab stop.
    setAccessibleName(options_.label);
    input->setAccessibleName(options_.label);
    input->setInputMethodHints(hintsFor(options_.keyboardType));
    input->setAttribute(Qt::WA_TranslucentBackground);
    // The field paints its own fill and outline.
    input->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    // Focus changes happen on the editor, but it is the field that must repaint its label.
    input->installEventFilter(this);
    row->addWidget(input, 1);
    if (!options_.suffixIconAsset.isEmpty())
        row->addWidget(makeIcon(options_.suffixIconAsset, options_.flipSuffixIcon));

    setEnabled(options_.enabled);
    // Setting focus on the field passes it to the editor.
    setFocusProxy(input);
    applyTheme();
    // Waits for the event loop, by which time the code building the page has returned. With the
    // editor as context, the call is dropped if the editor is deleted first.
    if (options_.autofocus)
        QTimer::singleShot(0, input, [input] { input->setFocus(); });
}

QWidget* AppTextField::makeIcon(const QString& asset, bool flipped)
{
    const PaletteColor tint = [](const AppColors& c) { return c.text; };
    auto* icon = new SvgIcon(asset, tint, kIconSize, this);
    icon->setReversed(flipped);
    icon->setObjectName(flipped ? QStringLiteral("flippedIcon") : QStringLiteral("fieldIcon"));
    return icon;
}

QWidget* AppTextField::editor() const
{
    return line_ ? static_cast<QWidget*>(line_) : multi_;
}

QString AppTextField::text() const
{
    return line_ ? line_->text() : multi_->toPlainText();
}

void AppTextField::setLabel(const QString& label)
{
    // A name that differs from the old label was set by someone else and is kept. options_.label
    // is replaced last, since both comparisons need its old value.
    if (editor()->accessibleName() == options_.label)
        editor()->setAccessibleName(label);
    if (accessibleName() == options_.label)
        setAccessibleName(label);
    options_.label = label;
    update();
}

void AppTextField::setText(const QString& value)
{
    // A changed text runs the same handlers as typing, so onChanged and textChanged report it as
    // well.
    if (line_)
        line_->setText(value);
    else
        multi_->setPlainText(value);
}

bool AppTextField::labelFloats() const
{
    return editor()->hasFocus() || !text().isEmpty();
}

void AppTextField::applyTheme()
{
    const AppTheme& theme = appThemeOf(this);
    QPalette palette = editor()->palette();
    palette.setColor(QPalette::Text, theme.colors().text);
    palette.setColor(QPalette::Base, Qt::transparent);
    // The placeholder stands in for the resting label, so it gets the full text colour.
    palette.setColor(QPalette::PlaceholderText, theme.colors().text);
    editor()->setPalette(palette);
    editor()->setFont(theme.textStyles().px14.font());
}

bool AppTextField::event(QEvent* e)
{
    // Palette and font are copies of the theme's values and must be set again when it changes.
    if (e->type() == ThemeChangeEvent::eventType())
        applyTheme();
    return QWidget::event(e);
}

bool AppTextField::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == editor() && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, e);
}

void AppTextField::paintEvent(QPaintEvent*)
{
    // Resting inside the field, the label reads like a placeholder.
    const QString resting = labelFloats() ? QString() : options_.label;
    // Set only when it differs, so an ordinary repaint leaves the editor alone.
    if (line_ && line_->placeholderText() != resting)
        line_->setPlaceholderText(resting);
    else if (multi_ && multi_->placeholderText() != resting)
        multi_->setPlaceholderText(resting);
    const AppTheme& theme = appThemeOf(this);
    const AppColors& colors = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QFont labelFont = theme.textStyles().px14.font();
    const QFontMetrics metrics(labelFont);
    // Half the label's line height, so the top of the outline runs through the middle of the
    // floating label. With a height of 20 the box starts at 10.75, the 0.75 being half the line's
    // width.
    const double top = metrics.height() / 2.0;
    // The line lies inside the edge.
    const QRectF box =
        QRectF(rect()).adjusted(kBorderWidth / 2, top + kBorderWidth / 2, -kBorderWidth / 2, -kBorderWidth / 2);
    QPainterPath outline;
    outline.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(outline, colors.surface);

    const bool floats = labelFloats() && !options_.label.isEmpty();
    QRectF gap;
    if (floats) {
        QFont small = labelFont;
        small.setPixelSize(qRound(labelFont.pixelSize() * 0.75));
        const double labelWidth = QFontMetricsF(small).horizontalAdvance(options_.label) + 2;
        // Right to left, in a field 300 wide with a label width of 50, the box ends at 299.25 and
        // the label starts at 237.25. The gap adds 4 on each side and runs from 233.25 to 291.25.
        const double start =
            layoutDirection() == Qt::RightToLeft ? box.right() - kLabelInset - labelWidth : box.left() + kLabelInset;
        gap = QRectF(start - kGapPadding, 0, labelWidth + 2 * kGapPadding, top * 2);
    }
    painter.save();
    if (floats) {
        QPainterPath clip;
        clip.addRect(QRectF(rect()));
        QPainterPath hole;
        hole.addRect(gap);
        // Cuts the gap out of the clip, so the outline breaks there and doesn't cross the label.
        // The fill was painted before this and stays whole; the restore below lifts the clip
        // before the label is drawn.
        painter.setClipPath(clip.subtracted(hole));
    }
    painter.setPen(QPen(colors.text, kBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.restore();

    if (options_.label.isEmpty())
        return;
    painter.setPen(isEnabled() ? colors.text : colors.hint);
    // A resting label needs no drawing here, as the editor shows it as its placeholder.
    if (floats) {
        QFont small = labelFont;
        small.setPixelSize(qRound(labelFont.pixelSize() * 0.75));
        painter.setFont(small);
        painter.drawText(gap.adjusted(kGapPadding, 0, -kGapPadding, 0), Qt::AlignCenter, options_.label);
    }
}

} // namespace zendor

#include "moc_app_text_field.cpp"
