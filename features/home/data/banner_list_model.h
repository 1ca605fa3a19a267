#pragma once

#include "core/base/json.h"
#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QString>

#include <optional>

namespace zendor::home {

// One banner as the server sends it; every field may be missing.
struct DataBean {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> image;
    std::optional<QString> bannerType;
    // "Application" or "Site".
    std::optional<QString> bannerUsage;
    std::optional<QString> linkAddress;
    std::optional<QString> action;
    std::optional<bool> active;
    ZENDOR_RECORD(DataBean, id, title, image, bannerType, bannerUsage, linkAddress, action, active)
    ZENDOR_JSON_KEYS(DataBean, (id, "id"), (title, "title"), (image, "image"), (bannerType, "banner_type"),
                     (bannerUsage, "banner_usage"), (linkAddress, "link_address"), (action, "action"),
                     (active, "active"))
};

struct BannerListModel {
    std::optional<model::ImmutableList<DataBean>> data;
    ZENDOR_RECORD(BannerListModel, data)
    ZENDOR_JSON_KEYS(BannerListModel, (data, "data"))
};

// The envelope's data, a bare list of banners, read as the model.
BannerListModel decodeBannerList(const Json& list);

} // namespace zendor::home
