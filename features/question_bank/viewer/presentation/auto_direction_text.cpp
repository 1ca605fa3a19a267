#include "features/question_bank/viewer/presentation/auto_direction_text.h"

#include "core/widget/theme/app_spacing.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace zendor::question_bank {
namespace {

enum class WordDirection { rightToLeft, leftToRight, uncounted };

// Strongly right to left, as the bidirectional algorithm reads it: Persian and Arabic-Indic
// digits and the Arabic percent and number signs are weak, so they decide nothing.
bool isRightToLeftLetter(char32_t c)
{
    const QChar::Direction direction = QChar::direction(c);
    return direction == QChar::DirR || direction == QChar::DirAL;
}

WordDirection directionOf(const QString& word)
{
    if (word.startsWith(QLatin1String("http://")))
        return WordDirection::uncounted;
    for (const char32_t c : word.toUcs4()) {
        if (isRightToLeftLetter(c))
            return WordDirection::rightToLeft;
        if (QChar::isLetter(c))
            return WordDirection::leftToRight;
    }
    // Digits and signs only: weakly left to right, not counted.
    return WordDirection::uncounted;
}

bool mostlyRightToLeft(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    int counted = 0;
    int rightToLeft = 0;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
        const WordDirection direction = directionOf(word);
        if (direction == WordDirection::uncounted)
            continue;
        ++counted;
        if (direction == WordDirection::rightToLeft)
            ++rightToLeft;
    }
    return counted > 0 && rightToLeft * 10 > counted * 4;
}

} // namespace

bool isRightToLeft(const QString& text, Qt::LayoutDirection surrounding)
{
    // Players number question texts ("12. "); the numbering says nothing about the language.
    const bool numbered = text.size() > 3 && text.front() >= u'0' && text.front() <= u'9';
    const QString words = (numbered ? text.mid(3) : text).trimmed();
    if (words.isEmpty())
        return surrounding == Qt::RightToLeft;
    return mostlyRightToLeft(words);
}

AutoDirectionText::AutoDirectionText(const QString& text, QWidget* child, QWidget* parent) : QWidget(parent)
{
    setLayoutDirection(question_bank::isRightToLeft(text, QGuiApplication::layoutDirection()) ? Qt::RightToLeft
                                                                                              : Qt::LeftToRight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    layout->addWidget(child);
}

} // namespace zendor::question_bank

#include "moc_auto_direction_text.cpp"
