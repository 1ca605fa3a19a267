#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace zendor {

// The folder of the font files next to the application library ("data/assets/fonts").
inline constexpr const char* kFontsSubfolder = "assets/fonts";

struct FontLoadResult {
    QStringList loadedFamilies;
    QStringList failedFiles;
};

// Adds every .ttf/.otf of fontsDir as an application font and maps the families the screens
// name ("Dana", "IranSans", "Tahoma", "Mitra", "Nazanin", "Calibri") onto the bundled faces.
// A file that fails to load is logged; the substitutions stand either way so that fonts
// installed on the system still serve.
FontLoadResult loadApplicationFonts(const QDir& fontsDir);

// The bundled faces behind one of the named families, best first.
QStringList bundledFacesFor(const QString& family);

} // namespace zendor
