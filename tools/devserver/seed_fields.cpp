/*
 * Pulls typed values out of a parsed JSON object and turns a missing or wrong-kind value into a
 * SeedError that names its place. The require functions rest on requireKind and most optional ones
 * on optionalOfKind; both look the key up with valueOf, so an absent key and an explicit null mean
 * the same. Callers build the place text step by step with at and element and pass it down as
 * where.
 */
#include "tools/devserver/seed_fields.h"

#include "tools/devserver/seed.h"

namespace zendor::devserver::seed_fields {
namespace {

// The kind test arrives as a pointer to a Json member function, so one body serves every kind.
// fail never returns, which is what makes the dereference after the null check valid. The result
// refers into object, so it must not outlive the document.
const Json& requireKind(const Json& object, const std::string& key, const std::string& where,
                        bool (Json::*isKind)() const noexcept, const char* kindName)
{
    const Json* value = valueOf(object, key);
    if (value == nullptr)
        fail(at(where, key), "is missing");
    if (!((*value).*isKind)())
        fail(at(where, key), std::string("must be ") + kindName);
    return *value;
}

template <typename T>
std::optional<T> optionalOfKind(const Json& object, const std::string& key, const std::string& where,
                                bool (Json::*isKind)() const noexcept, const char* kindName)
{
    const Json* value = valueOf(object, key);
    if (value == nullptr)
        return std::nullopt;
    // Only an absent or null value gives an empty result; a present value of the wrong kind still
    // fails, so a slip in the seed is not read as "not given".
    if (!((*value).*isKind)())
        fail(at(where, key), std::string("must be ") + kindName + " or null");
    return value->get<T>();
}

} // namespace

[[noreturn]] void fail(const std::string& where, const std::string& problem)
{
    throw SeedError("seed: " + where + " " + problem);
}

std::string at(const std::string& where, const std::string& key)
{
    return where.empty() ? key : where + "." + key;
}

const Json* valueOf(const Json& object, const std::string& key)
{
    // find also gives end() when the value is not an object, so a number standing where an object
    // belongs is reported as its first required key missing.
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::int64_t requireInteger(const Json& object, const std::string& key, const std::string& where)
{
    // A value written 3.0 is held as a float and fails this test, although it has no fraction.
    return requireKind(object, key, where, &Json::is_number_integer, "a whole number").get<std::int64_t>();
}

bool requireBool(const Json& object, const std::string& key, const std::string& where)
{
    return requireKind(object, key, where, &Json::is_boolean, "true or false").get<bool>();
}

std::string requireText(const Json& object, const std::string& key, const std::string& where)
{
    return requireKind(object, key, where, &Json::is_string, "a text").get<std::string>();
}

double requireNumber(const Json& object, const std::string& key, const std::string& where)
{
    return requireKind(object, key, where, &Json::is_number, "a number").get<double>();
}

const Json& requireArray(const Json& object, const std::string& key, const std::string& where)
{
    return requireKind(object, key, where, &Json::is_array, "a list");
}

const Json& requireObject(const Json& object, const std::string& key, const std::string& where)
{
    return requireKind(object, key, where, &Json::is_object, "an object");
}

Toman requireAmount(const Json& object, const std::string& key, const std::string& where)
{
    // The value must first be a number and then be accepted by the conversion; 50 in the seed
    // stands for 50,000 toman.
    const std::optional<Toman> amount = tomanFromThousands(requireNumber(object, key, where));
    if (!amount)
        fail(at(where, key), "must be an amount in thousands of toman");
    return *amount;
}

const Json& listOrNone(const Json& object, const std::string& key, const std::string& where)
{
    // Static because a reference to it is returned. Both arms below are const Json lvalues, so no
    // temporary is made and the reference stays valid.
    static const Json none = Json::array();
    return valueOf(object, key) ? requireArray(object, key, where) : none;
}

std::optional<std::int64_t> optionalInteger(const Json& object, const std::string& key, const std::string& where)
{
    return optionalOfKind<std::int64_t>(object, key, where, &Json::is_number_integer, "a whole number");
}

std::optional<double> optionalNumber(const Json& object, const std::string& key, const std::string& where)
{
    return optionalOfKind<double>(object, key, where, &Json::is_number, "a number");
}

std::optional<bool> optionalBool(const Json& object, const std::string& key, const std::string& where)
{
    return optionalOfKind<bool>(object, key, where, &Json::is_boolean, "true or false");
}

std::optional<std::string> optionalText(const Json& object, const std::string& key, const std::string& where)
{
    return optionalOfKind<std::string>(object, key, where, &Json::is_string, "a text");
}

std::optional<Toman> optionalAmount(const Json& object, const std::string& key, const std::string& where)
{
    // The explicit optional gives both arms one type, which a bare amount and nullopt would not
    // have.
    return valueOf(object, key) ? std::optional<Toman>(requireAmount(object, key, where)) : std::nullopt;
}

std::string element(const std::string& where, std::size_t index)
{
    return where + "[" + std::to_string(index) + "]";
}

} // namespace zendor::devserver::seed_fields
