/*
 * Checks that the test process runs on Qt's offscreen platform, without a display.
 */
#include <gtest/gtest.h>
#include <QGuiApplication>

TEST(TestHarness, RunsUnderTheOffscreenPlatform)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}
