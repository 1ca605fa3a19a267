#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tools/devserver/json.h"
#include "tools/devserver/money.h"

// Readers of the seed document: each names the place of a wrong value in its
// SeedError ("catalogue.packages[2].title is missing").
namespace zendor::devserver::seed_fields {

[[noreturn]] void fail(const std::string& where, const std::string& problem);

// "where.key", or the key alone at the top.
std::string at(const std::string& where, const std::string& key);
// "where[index]".
std::string element(const std::string& where, std::size_t index);

// The value under key, or none when absent or null.
const Json* valueOf(const Json& object, const std::string& key);

std::int64_t requireInteger(const Json& object, const std::string& key, const std::string& where);
double requireNumber(const Json& object, const std::string& key, const std::string& where);
bool requireBool(const Json& object, const std::string& key, const std::string& where);
std::string requireText(const Json& object, const std::string& key, const std::string& where);
const Json& requireArray(const Json& object, const std::string& key, const std::string& where);
const Json& requireObject(const Json& object, const std::string& key, const std::string& where);
// A number of thousands of toman, as whole toman.
Toman requireAmount(const Json& object, const std::string& key, const std::string& where);
// The list under key; absent or null gives an empty one.
const Json& listOrNone(const Json& object, const std::string& key, const std::string& where);

std::optional<std::int64_t> optionalInteger(const Json& object, const std::string& key, const std::string& where);
std::optional<double> optionalNumber(const Json& object, const std::string& key, const std::string& where);
std::optional<bool> optionalBool(const Json& object, const std::string& key, const std::string& where);
std::optional<std::string> optionalText(const Json& object, const std::string& key, const std::string& where);
std::optional<Toman> optionalAmount(const Json& object, const std::string& key, const std::string& where);

} // namespace zendor::devserver::seed_fields
