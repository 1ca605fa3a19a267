/*
 * Translates between one JSON text in the preferences and typed maps of review positions. Nothing
 * is cached: each lookup parses the whole text and then picks its entry. Saving edits the parsed
 * JSON in place, while removing goes through the typed maps and encodes the whole set again. Both
 * load the stored text first, so that an unreadable one stops them before they write.
 */
#include "features/question_bank/review/data/review_position_store.h"

#include "features/question_bank/review/review_log.h"

#include <exception>

namespace zendor::question_bank {
namespace {

std::optional<QString> storedText(AppPreferences& preferences)
{
    return preferences.getString(preference_keys::reviewPositions);
}

// Throws for text that is not a JSON object.
Json parseObject(const QString& text)
{
    Json object = json::parse(text.toStdString());
    if (!object.is_object())
        throw json::KindError("reviewPositions", "object");
    return object;
}

// A key that is not a whole number becomes 0 instead of an error: "12" gives 12, "abc" gives 0.
qint64 packageKey(const std::string& key)
{
    bool ok = false;
    const qint64 id = QString::fromStdString(key).toLongLong(&ok);
    return ok ? id : 0;
}

// These names are the keys in the stored text, so a renamed method no longer matches positions
// saved earlier.
std::string nameOf(ReviewMethod method)
{
    return reviewMethodName(method).toStdString();
}

// A package without methods still gets an empty object, which is how it stays after its last entry
// is removed.
Json encode(const ReviewPositions& positions)
{
    Json object = Json::object();
    for (const auto& [packageId, methods] : positions) {
        Json byMethod = Json::object();
        for (const auto& [method, position] : methods)
            byMethod[nameOf(method)] = position.toJson();
        object[std::to_string(packageId)] = std::move(byMethod);
    }
    return object;
}

} // namespace

void ReviewPositionStore::store(const Json& object)
{
    preferences_.setForAccount(session_, preference_keys::reviewPositions, QString::fromStdString(object.dump()));
}

// All or nothing: one bad package or entry throws, and no partial map is returned. A stored "{}"
// gives an empty map, which is different from none for an absent text.
std::optional<ReviewPositions> ReviewPositionStore::loadReviewPositions() const
{
    const std::optional<QString> text = storedText(preferences_);
    if (!text)
        return std::nullopt;
    const Json object = parseObject(*text);
    ReviewPositions positions;
    for (auto package = object.cbegin(); package != object.cend(); ++package) {
        const Json& methods = package.value();
        if (!methods.is_object())
            throw json::KindError(package.key(), "object");
        MethodPositions& byMethod = positions[packageKey(package.key())];
        for (auto entry = methods.cbegin(); entry != methods.cend(); ++entry)
            byMethod[reviewMethodFromName(QString::fromStdString(entry.key()))] =
                ReviewPosition::fromJson(entry.value());
    }
    return positions;
}

// Edits the raw JSON rather than the typed maps, so the other entries are written back with the
// content they had, not decoded and encoded again.
void ReviewPositionStore::saveReviewPosition(qint64 packageId, ReviewMethod method, const ReviewPosition& position)
{
    const std::optional<QString> text = storedText(preferences_);
    Json object = Json::object();
    if (text) {
        try {
            loadReviewPositions(); // refuses a text with an unknown method as well
            object = parseObject(*text);
        } catch (const std::exception& error) {
            qCWarning(lcReview) << "Saved review positions unreadable, not saving:" << error.what();
            return;
        }
    }
    // For a new package the index operator inserts null, which the check turns into an object.
    // Saving for package 7 with nothing stored gives {"7": {method name: position}}.
    Json& package = object[std::to_string(packageId)];
    if (!package.is_object())
        package = Json::object();
    package[nameOf(method)] = position.toJson();
    store(object);
}

void ReviewPositionStore::removeReviewPosition(qint64 packageId, ReviewMethod method)
{
    std::optional<ReviewPositions> positions;
    try {
        positions = loadReviewPositions();
    } catch (const std::exception& error) {
        qCWarning(lcReview) << "Saved review positions unreadable, not removing:" << error.what();
        return;
    }
    if (!positions)
        return;
    if (const auto package = positions->find(packageId); package != positions->end())
        package->second.erase(method);
    // Reached even when the package or method was not found; the same positions are then written
    // back.
    writeReviewPositions(positions);
}

void ReviewPositionStore::writeReviewPositions(const std::optional<ReviewPositions>& positions)
{
    // None leaves the preference as it is and does not clear it; an empty map is stored as "{}".
    if (positions)
        store(encode(*positions));
}

std::optional<ReviewPosition> ReviewPositionStore::savedEntry(ReviewMethod method, qint64 packageId) const
{
    try {
        const std::optional<ReviewPositions> positions = loadReviewPositions();
        if (!positions)
            return std::nullopt;
        const auto package = positions->find(packageId);
        if (package == positions->end())
            return std::nullopt;
        const auto entry = package->second.find(method);
        if (entry == package->second.end())
            return std::nullopt;
        return entry->second;
    } catch (const std::exception& error) {
        qCWarning(lcReview) << "Saved review positions unreadable:" << error.what();
        return std::nullopt;
    }
}

std::optional<qint64> ReviewPositionStore::getSavedReviewPosition(ReviewMethod method, qint64 packageId) const
{
    const std::optional<ReviewPosition> entry = savedEntry(method, packageId);
    // None has two causes here: there is no entry, or the entry was saved without a position.
    return entry ? entry->position : std::nullopt;
}

std::optional<model::ImmutableList<qint64>> ReviewPositionStore::getSavedRandomOrder(qint64 packageId) const
{
    // Only the random method is asked for its order. This parses the text again, even right after
    // getSavedReviewPosition.
    const std::optional<ReviewPosition> entry = savedEntry(ReviewMethod::random, packageId);
    return entry ? entry->order : std::nullopt;
}

} // namespace zendor::question_bank
