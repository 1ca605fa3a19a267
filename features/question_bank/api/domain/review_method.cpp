/*
 * Turns review methods into their stored names and back, and holds the one table of labels and
 * icons that choosers show for them.
 */
#include "features/question_bank/api/domain/review_method.h"

#include <stdexcept>

namespace zendor::question_bank {

QString reviewMethodName(ReviewMethod method)
{
    // The name is the enumerator's own spelling, so renaming an enumerator changes what stored
    // text can be parsed.
    return QString::fromLatin1(boost::describe::enum_to_string(method, "unknown"));
}

ReviewMethod reviewMethodFromName(const QString& name)
{
    // Parsing compares exact names against this list: a method added to the enum but not here has
    // a name that throws when read back.
    for (const ReviewMethod method :
         {ReviewMethod::sequential, ReviewMethod::random, ReviewMethod::packageFav, ReviewMethod::courseFav}) {
        if (reviewMethodName(method) == name)
            return method;
    }
    throw std::invalid_argument("Unknown enum value: " + name.toStdString());
}

const model::ImmutableMap<ReviewMethod, ReviewMethodLabel>& reviewMethodTable()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const model::ImmutableMap<ReviewMethod, ReviewMethodLabel> table{
        {ReviewMethod::sequential, {{QStringLiteral("ترتیبی"), QStringLiteral("assets/images/ic_normal_sort.svg")}}},
        {ReviewMethod::random, {{QStringLiteral("تصادفی"), QStringLiteral("assets/images/ic_random_sort.svg")}}},
        {ReviewMethod::packageFav,
         {{QStringLiteral("برگزیده بسته انتخابی"), QStringLiteral("assets/images/ic_favorite_sort.svg")}}},
        {ReviewMethod::courseFav,
         {{QStringLiteral("برگزیده درس انتخابی"), QStringLiteral("assets/images/ic_course_favorite.svg")}}},
    };
    return table;
}

} // namespace zendor::question_bank
