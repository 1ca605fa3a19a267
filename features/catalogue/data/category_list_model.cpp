/*
 * Reads a bare list by wrapping it under the model's "data" key.
 */
#include "features/catalogue/data/category_list_model.h"

namespace zendor::catalogue {

CategoryListModel CategoryListModel::fromDataList(const Json& list)
{
    const Json wrapped{{"data", list}};
    return fromJson(wrapped);
}

} // namespace zendor::catalogue
