#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Plain entities without value equality: states compare them by identity. Rows are
// shared, so a flag set on a row (closed) reaches every list that holds it.
namespace zendor::support {

struct TicketCategoryEntity {
    std::optional<qint64> id;
    std::optional<QString> title;
};
using TicketCategory = std::shared_ptr<TicketCategoryEntity>;

struct TicketCategoriesEntity {
    std::optional<std::vector<TicketCategory>> categories;
};

struct TicketListDataEntity {
    std::optional<QString> category; // the department title
    std::optional<QString> title;
    std::optional<bool> closed;
    std::optional<QString> created;
    std::optional<qint64> id;
};
using TicketRow = std::shared_ptr<TicketListDataEntity>;

struct TicketListEntity {
    std::optional<std::vector<TicketRow>> data;
};

struct TicketEntity {
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<bool> closed;
    std::optional<QString> created;
    std::optional<qint64> id;
};

struct TicketAnswerEntity {
    std::optional<QString> description;
    std::optional<QString> created;
    std::optional<bool> isAdmin;
};
using TicketAnswer = std::shared_ptr<TicketAnswerEntity>;

struct TicketDetailEntity {
    std::shared_ptr<TicketEntity> ticket;
    std::optional<std::vector<TicketAnswer>> answers;
};
using TicketDetail = std::shared_ptr<TicketDetailEntity>;

inline QString zendorToText(const TicketCategoryEntity&)
{
    return QStringLiteral("Instance of 'TicketCategoryEntity'");
}
inline QString zendorToText(const TicketListDataEntity&)
{
    return QStringLiteral("Instance of 'TicketListDataEntity'");
}
inline QString zendorToText(const TicketDetailEntity&)
{
    return QStringLiteral("Instance of 'TicketDetailEntity'");
}

} // namespace zendor::support
