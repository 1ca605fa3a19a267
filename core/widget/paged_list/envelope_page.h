#pragma once

#include "core/network/base_response.h"
#include "core/widget/paged_list/paged_list_loader.h"

#include <type_traits>
#include <vector>

namespace zendor {

// The row type of a list answer's entity: the element of its `data` list.
template <class Entity>
using EnvelopeRow = typename std::remove_cvref_t<decltype(*std::declval<Entity>().data)>::value_type;

// The page a list answer holds: the rows of its entity's `data` list (none when the answer has no
// entity or the entity no list, which the loader counts as a full page) and the envelope's
// pagination, from which the loader tells the last page.
template <class Entity>
PageOfItems<EnvelopeRow<Entity>> pageOf(const BaseResponse<Entity>& envelope)
{
    PageOfItems<EnvelopeRow<Entity>> page;
    page.pagination = envelope.pagination();
    if (envelope.data && envelope.data->data)
        page.items.emplace(envelope.data->data->begin(), envelope.data->data->end());
    return page;
}

} // namespace zendor
