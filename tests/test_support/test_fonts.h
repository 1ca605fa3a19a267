#pragma once

#include "core/widget/theme/app_fonts.h"

#include <QDir>

namespace zendor::test {

// The bundled faces, loaded once per test binary, so screens render as they do in the app.
inline void loadTestFontsOnce()
{
    static const bool loaded = [] {
        loadApplicationFonts(QDir(QStringLiteral(ZENDOR_TEST_FONTS_DIR)));
        return true;
    }();
    (void)loaded;
}

} // namespace zendor::test
