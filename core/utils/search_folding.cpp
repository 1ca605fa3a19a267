#include "core/utils/search_folding.h"

namespace zendor {

namespace {

constexpr char16_t kZeroWidthNonJoiner = u'\u200C';
constexpr char16_t kTatweel = u'\u0640';

char16_t persianLetter(char16_t c)
{
    switch (c) {
    case u'\u064A': // Arabic yeh
    case u'\u0649': // alef maksura, typed for a final yeh
        return u'\u06CC';
    case u'\u0643': // Arabic kaf
        return u'\u06A9';
    default:
        return c;
    }
}

char16_t foldedForSearch(char16_t c)
{
    if (c >= u'\u06F0' && c <= u'\u06F9')
        return char16_t(u'0' + (c - u'\u06F0'));
    if (c >= u'\u0660' && c <= u'\u0669')
        return char16_t(u'0' + (c - u'\u0660'));
    return persianLetter(c);
}

// ASCII and the Arabic block have no case but A to Z, folded in the loop; a text with any
// other character is left to Qt's full case folding.
bool foldsWithoutQt(char16_t c)
{
    return c < 0x80 || (c >= 0x0600 && c <= 0x06FF);
}

} // namespace

QString withPersianLetters(QStringView text)
{
    QString persian = text.toString();
    for (QChar& ch : persian)
        ch = QChar(persianLetter(ch.unicode()));
    return persian;
}

QString searchFolded(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    bool qtFoldsTheRest = false;
    for (const QChar ch : text) {
        char16_t c = ch.unicode();
        if (c == kZeroWidthNonJoiner || c == kTatweel)
            continue;
        c = foldedForSearch(c);
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        qtFoldsTheRest = qtFoldsTheRest || !foldsWithoutQt(c);
        *out++ = QChar(c);
    }
    folded.truncate(out - folded.constData());
    if (qtFoldsTheRest)
        return std::move(folded).toCaseFolded();
    return folded;
}

} // namespace zendor
