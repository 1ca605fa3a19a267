#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/devserver/json.h"
#include "tools/devserver/money.h"
#include "tools/devserver/subscriptions.h"
#include "tools/devserver/support_desk.h"

namespace zendor::devserver {

struct SeedCategory {
    std::int64_t id = 0;
    std::string title;
    std::optional<std::int64_t> parent;
};

struct SeedPackage {
    std::int64_t id = 0;
    std::int64_t categoryId = 0;
    std::string title;
    Toman price = 0;
    std::optional<std::string> provider;
    std::optional<std::string> created;
    std::optional<std::string> updated;
    bool active = true;
    Json questions = Json::array(); // download items, each with its "quiz_package"
    std::optional<double> starAverage;
    bool suggested = false; // among the dashboard's suggested packages
};

struct SeedUser {
    std::int64_t id = 0;
    std::string phone;
    std::string firstName;
    std::string lastName;
    std::vector<std::int64_t> purchasedPackages;
};

// The data file, checked as a whole at start so a broken seed fails loudly there and
// never reaches the client as an answer it cannot decode.
struct Seed {
    Json forceUpdate; // "app_version_code", "app_link", "app_update_status"
    Json aboutUs; // "about_us_description"
    std::vector<SeedCategory> categories;
    std::vector<SeedPackage> packages;
    std::vector<SeedUser> users;
    std::optional<std::int64_t> signUpGiftPackage;
    Json store; // the store's own block, checked by Store; null when absent
    SeedSupport support;
    SeedSubscriptions subscriptions;
    // Checked by Profiles and Comments, which own their shapes.
    Json profiles = Json::array();
    Json comments = Json::array();
    Json cart; // checked by Carts; null when absent
    Json exams; // checked by Exams; null when absent
    // The dashboard's banners as "banner/list" sends them, picture links with "{origin}".
    Json banners = Json::array();
    Json examResults; // checked by ExamResults; null when absent
    // The fields of study suggested to every user, in order.
    std::vector<std::int64_t> suggestedFields;
};

class SeedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Seed parseSeed(const Json& document);
Seed loadSeed(const std::filesystem::path& file);

} // namespace zendor::devserver
