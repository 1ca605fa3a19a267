#pragma once

#include <QString>
#include <QStringView>

namespace zendor {

// The form in which a text search compares, the same for the text searched and for the query:
// Persian and Arabic-Indic digits as Latin ones, Arabic yeh (and alef maksura) and kaf as the
// Persian letters, the zero-width non-joiner and tatweel left out, letter case folded. Persian
// keyboards differ in which of these forms they type, and a reader takes them for one.
QString searchFolded(QStringView text);

// The Arabic yeh, alef maksura and kaf of a search sent to the server in their Persian forms,
// the forms its texts are written in; nothing else changes.
QString withPersianLetters(QStringView text);

} // namespace zendor
