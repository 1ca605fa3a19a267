#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QString>

#include <optional>

namespace zendor::support {

// The body of a new ticket, and the answer that echoes it.
struct CreateTicketModel {
    std::optional<qint64> category; // the department id
    std::optional<QString> title;
    std::optional<QString> description;
    ZENDOR_RECORD(CreateTicketModel, category, title, description)
    ZENDOR_JSON_KEYS(CreateTicketModel, (category, "category"), (title, "title"), (description, "description"))
};

} // namespace zendor::support
