/*
 * Gives widget tests a common start: fonts loaded once per suite, light mode set before each test,
 * and a window created on demand.
 */
#pragma once

#include "core/widget/theme/app_fonts.h"
#include "core/widget/theme/app_theme_provider.h"
#include "tests/test_support/test_fonts.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace zendor::test {

// A 540 × 700 window in a chosen theme, with the bundled fonts loaded.
class WidgetFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadTestFontsOnce(); }

    void SetUp() override { useTheme(ThemeMode::light); }

    // The provider is shared by the whole process, so a mode set here outlasts the test until the
    // next SetUp resets it.
    void useTheme(ThemeMode mode) { AppThemeProvider::instance().setMode(mode); }

    // Created and shown on the first call, so tests that never ask for it open no window.
    QWidget& window()
    {
        if (!window_) {
            window_ = std::make_unique<QWidget>();
            window_->resize(540, 700);
            window_->setAutoFillBackground(true);
            window_->show();
        }
        return *window_;
    }

    std::unique_ptr<QWidget> window_;
};

} // namespace zendor::test
