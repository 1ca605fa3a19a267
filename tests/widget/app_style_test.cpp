/*
 * Paints a push button and a check box into images and compares them to check what AppStyle
 * changes about the style it is built on. One test hands two styles to the same helper and
 * compares pixels; the other installs the style for the application and asks for the focus frame
 * alone. Both first show that the plain Windows style does draw a focus mark, since two equal
 * images would otherwise prove nothing.
 */
#include "core/widget/theme/app_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <gtest/gtest.h>

#include <memory>

namespace zendor {
namespace {

// A focused push button and check box as `style` paints them, with and without the focus.
QImage painted(QStyle& style, QWidget& control, bool focused)
{
    // A widget does not own the style set on it, so the caller must keep the style alive and
    // detach it afterwards.
    control.setStyle(&style);
    control.resize(120, 40);
    QStyleOption option;
    option.initFrom(&control);
    QImage image(control.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (auto* button = qobject_cast<QPushButton*>(&control)) {
        QStyleOptionButton options;
        options.initFrom(button);
        options.text = button->text();
        // Both flags are set or cleared outright, whatever initFrom() read, so two images of one
        // control differ by the focus alone.
        options.state.setFlag(QStyle::State_HasFocus, focused);
        options.state.setFlag(QStyle::State_KeyboardFocusChange, focused);
        style.drawControl(QStyle::CE_PushButton, &options, &painter, button);
    } else if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        QStyleOptionButton options;
        options.initFrom(box);
        options.text = box->text();
        options.state.setFlag(QStyle::State_HasFocus, focused);
        options.state.setFlag(QStyle::State_KeyboardFocusChange, focused);
        style.drawControl(QStyle::CE_CheckBox, &options, &painter, box);
    }
    return image;
}

// Windows' own style marks the focus with a dotted rectangle; ours shows it by the focus ring alone.
TEST(AppStyle, DrawsNoFocusMarksOfItsOwn)
{
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(windows, nullptr) << QStyleFactory::keys().join(u' ').toStdString();
    // A second Windows instance, so that the two styles compared share no object.
    AppStyle ours(QStyleFactory::create(QStringLiteral("Windows")));
    QPushButton button(QStringLiteral("ثبت"));
    QCheckBox box(QStringLiteral("یادآوری"));
    for (QWidget* control : {static_cast<QWidget*>(&button), static_cast<QWidget*>(&box)}) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_NE(painted(*windows, *control, true), painted(*windows, *control, false))
            << "the fixture: Windows' style marks the focus";
        EXPECT_EQ(painted(ours, *control, true), painted(ours, *control, false));
        EXPECT_EQ(painted(ours, *control, false), painted(*windows, *control, false)) << "the rest is the base's";
        // Back to the application's style, so the control keeps no pointer to a style this test
        // owns.
        control->setStyle(nullptr);
    }
}

// Installed, it is what every widget paints with, through the theme's style sheet too.
TEST(AppStyle, IsTheApplicationsStyleOnceInstalled)
{
    // The name is kept, not the pointer: QApplication::setStyle() deletes the style it replaces.
    const QString platformStyle = QApplication::style()->name();
    QPushButton button(QStringLiteral("ثبت"));
    const auto focusFrame = [&button] {
        QStyleOptionFocusRect option;
        option.initFrom(&button);
        option.rect = QRect(0, 0, 120, 40);
        option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The style is looked up on each call, so one lambda measures whichever style is installed
        // at that moment.
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &button);
        return image;
    };
    QImage blank(120, 40, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    QApplication::setStyle(QStringLiteral("Windows"));
    ASSERT_NE(focusFrame(), blank) << "the fixture: Windows' style draws a focus frame";
    QApplication::setStyle(platformStyle);

    installAppStyle();
    EXPECT_EQ(focusFrame(), blank);
    QApplication::setStyle(platformStyle);
}

} // namespace
} // namespace zendor
