/*
 * Rewrites the numbers typed into the exam builder so that they are whole and within their limits.
 * The single fields are read, given a fallback when unreadable, and clamped. A package row is
 * handled as a unit: a change to one of its three fields adjusts the others so that they agree,
 * and the callbacks to make are returned as data for the caller to run, not made here.
 */
#include "features/offline_exam/domain/exam_field_normalisation.h"

#include "core/utils/digits.h"

#include <algorithm>
#include <limits>

namespace zendor::offline_exam {
namespace {

qint64 clampTo(qint64 value, qint64 low, qint64 high)
{
    return std::clamp(value, low, high);
}

QString number(qint64 value)
{
    return QString::number(value);
}

QString& fieldOf(PackageRangeFields& fields, TextFieldType type)
{
    switch (type) {
    case TextFieldType::from:
        return fields.from;
    case TextFieldType::to:
        return fields.to;
    case TextFieldType::total:
        // Leaves the switch for the last return, so the function ends in a return on every path.
        break;
    }
    return fields.total;
}

} // namespace

QString normaliseDuration(const QString& text)
{
    std::optional<qint64> minutes;
    const QString latin = toLatinDigits(text);
    // Only a text with a point is read as a fraction and cut to whole minutes. "0.5" becomes 0
    // here and is raised to 1 at the end.
    if (latin.contains(QLatin1Char('.'))) {
        bool ok = false;
        const double value = latin.trimmed().toDouble(&ok);
        // Converting a double beyond the range of qint64 is undefined, so such a value is replaced
        // by the largest one.
        if (ok && value >= 1.0)
            minutes = value >= double(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                          : qint64(value);
        else if (ok)
            minutes = 0;
    } else {
        minutes = readWholeNumber(latin);
    }
    return number(std::max<qint64>(minutes.value_or(1), 1));
}

QString normaliseNegativePoint(const QString& text)
{
    return number(clampTo(readWholeNumber(text).value_or(0), 0, 10));
}

QString normaliseCoefficient(const QString& text)
{
    // The fallback 0 lies below the range, so an unreadable text is clamped to 1; 9 becomes 7.
    return number(clampTo(readWholeNumber(text).value_or(0), 1, 7));
}

QString normaliseRandomCount(const QString& text, std::optional<qint64> count)
{
    const qint64 value = readWholeNumber(text).value_or(1);
    if (value < 1)
        return QStringLiteral("1");
    return number(count ? std::min(value, *count) : value);
}

std::optional<PackageRangeUpdate> normalisePackageRangeField(PackageRangeFields fields, TextFieldType changed,
                                                             const QString& typed, std::optional<qint64> count,
                                                             bool random)
{
    if (!count)
        return std::nullopt;
    PackageRangeUpdate update{std::move(fields), {}};
    QString& field = fieldOf(update.fields, changed);
    // An emptied field stays empty on screen, while the callback reports its default: 1 for from,
    // the package's count for the other two.
    if (field.trimmed().isEmpty()) {
        update.calls.emplace_back(changed, changed == TextFieldType::from ? QStringLiteral("1") : number(*count));
        return update;
    }
    const qint64 typedValue = readWholeNumber(typed).value_or(1);
    // With a count of 20, 35 gives 20, 0 gives 1 and 7 stays 7. std::clamp would not do here, as a
    // count of 0 would put its upper limit below the lower one.
    const auto clamped = [&] { return number(*count < typedValue ? *count : (typedValue > 0 ? typedValue : 1)); };
    const auto read = [](const QString& text) { return readWholeNumber(text).value_or(1); };

    if (changed == TextFieldType::total) {
        // A total is laid out from the first question: 15 of 20 gives from 1 to 15. For a random
        // draw the from field still shows 1, but its callback carries no value.
        update.fields.total = clamped();
        update.fields.from = QStringLiteral("1");
        update.fields.to = update.fields.total;
        update.calls.emplace_back(TextFieldType::from, random ? std::nullopt : std::optional(QStringLiteral("1")));
        update.calls.emplace_back(TextFieldType::to, update.fields.to);
    } else {
        const qint64 from = read(update.fields.from);
        const qint64 to = read(update.fields.to);
        // An end that would cross the other stops at it: with from 5, typing 3 into to gives 5.
        // Otherwise the typed value is kept within 1 and the count.
        if (changed == TextFieldType::to && typedValue < from)
            update.fields.to = number(from);
        else if (changed == TextFieldType::from && to < typedValue)
            update.fields.from = number(to);
        else
            field = clamped();
        // Both ends are included, so 5 to 10 makes 6 questions.
        const qint64 total = read(update.fields.to) - read(update.fields.from) + 1;
        update.fields.total = number(total);
        update.calls.emplace_back(TextFieldType::total, update.fields.total);
    }
    // The changed field reports last, after the fields that depend on it.
    update.calls.emplace_back(changed, fieldOf(update.fields, changed));
    return update;
}

} // namespace zendor::offline_exam
