/*
 * Reads a bare JSON list of banners as a BannerListModel.
 */
#include "features/home/data/banner_list_model.h"

namespace zendor::home {

BannerListModel decodeBannerList(const Json& list)
{
    // The model looks for its list under "data", so [a, b] is first wrapped as {"data": [a, b]}.
    const Json wrapped{{"data", list}};
    return BannerListModel::fromJson(wrapped);
}

} // namespace zendor::home
