#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/record.h"

#include <QString>

#include <optional>

namespace zendor::home {

// The usage of banners meant for the web site; the application never shows them.
inline const QString kSiteBannerUsage = QStringLiteral("Site");

struct BannerEntity {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> image;
    std::optional<QString> bannerUsage;
    std::optional<QString> linkAddress;
    ZENDOR_RECORD(BannerEntity, id, title, image, bannerUsage, linkAddress)
};

// In server order.
struct BannerListEntity {
    std::optional<model::ImmutableList<BannerEntity>> data;
    ZENDOR_RECORD(BannerListEntity, data)
};

} // namespace zendor::home
