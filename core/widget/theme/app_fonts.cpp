/*
 * Registers the font files of a folder with Qt and redirects the family names used by the screens
 * to bundled faces. One table, familyMap, feeds both the substitutions and bundledFacesFor, so the
 * two cannot disagree. Loading needs the QGuiApplication to exist already.
 */
#include "core/widget/theme/app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>

#include <utility>
#include <vector>

namespace zendor {
namespace {

Q_LOGGING_CATEGORY(lcFonts, "zendor.fonts")

// Each named family on its own face, so the reading faces of the settings page differ.
const std::vector<std::pair<QString, QStringList>>& familyMap()
{
    // Left is the name asked for, right the faces in the order they are tried. The faces are
    // family names as stored inside the fonts, not file names.
    static const std::vector<std::pair<QString, QStringList>> map{
        {QStringLiteral("Dana"), {QStringLiteral("Vazirmatn"), QStringLiteral("Noto Sans Arabic")}},
        {QStringLiteral("IranSans"), {QStringLiteral("Noto Sans Arabic"), QStringLiteral("Vazirmatn")}},
        {QStringLiteral("Tahoma"), {QStringLiteral("Noto Kufi Arabic"), QStringLiteral("Vazirmatn")}},
        {QStringLiteral("Mitra"), {QStringLiteral("Nazli"), QStringLiteral("Noto Naskh Arabic")}},
        {QStringLiteral("Nazanin"), {QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Nazli")}},
        {QStringLiteral("Calibri"), {QStringLiteral("Noto Sans"), QStringLiteral("Vazirmatn")}},
    };
    return map;
}

} // namespace

QStringList bundledFacesFor(const QString& family)
{
    for (const auto& [name, faces] : familyMap()) {
        // Case is ignored, so "dana" finds Vazirmatn first; an unknown family gives an empty list.
        if (name.compare(family, Qt::CaseInsensitive) == 0)
            return faces;
    }
    return {};
}

FontLoadResult loadApplicationFonts(const QDir& fontsDir)
{
    FontLoadResult result;
    const QStringList files =
        fontsDir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        qCWarning(lcFonts) << "no font files in" << fontsDir.absolutePath();
    for (const QString& file : files) {
        const QString path = fontsDir.absoluteFilePath(file);
        const int id = QFontDatabase::addApplicationFont(path);
        // One bad file is recorded and skipped, and the rest still load.
        if (id < 0) {
            qCWarning(lcFonts) << "cannot load font" << path;
            result.failedFiles << path;
            continue;
        }
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            // A file can hold several families, and several files, such as a regular and a bold,
            // can share one; each family is listed once.
            if (!result.loadedFamilies.contains(family))
                result.loadedFamilies << family;
        }
    }
    for (const auto& [name, faces] : familyMap()) {
        // insertSubstitutions adds to what is already there, so the old list goes first. The order
        // above then decides, and a second call changes nothing.
        QFont::removeSubstitutions(name);
        QFont::insertSubstitutions(name, faces);
    }
    return result;
}

} // namespace zendor
