#pragma once

#include "core/base/json.h"
#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/support/domain/create_ticket_model.h"

#include <QString>

#include <optional>

// The answers of the ticket endpoints. Reading is strict: a present value of the wrong
// kind fails the whole answer.
namespace zendor::support {

struct CategoriesBean {
    std::optional<qint64> id;
    std::optional<QString> title;
    ZENDOR_RECORD(CategoriesBean, id, title)
    ZENDOR_JSON_KEYS(CategoriesBean, (id, "id"), (title, "title"))
};

struct DataBean {
    std::optional<model::ImmutableList<CategoriesBean>> categories;
    ZENDOR_RECORD(DataBean, categories)
    ZENDOR_JSON_KEYS(DataBean, (categories, "categories"))
};

struct TicketCategoryModel {
    std::optional<DataBean> data;
    ZENDOR_RECORD(TicketCategoryModel, data)
    ZENDOR_JSON_KEYS(TicketCategoryModel, (data, "data"))
};

// A row of the list: its department is the title only.
struct TicketListData {
    std::optional<QString> category;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> image;
    std::optional<bool> closed;
    std::optional<QString> created;
    std::optional<qint64> id;
    ZENDOR_RECORD(TicketListData, category, title, description, image, closed, created, id)
    ZENDOR_JSON_KEYS(TicketListData, (category, "category"), (title, "title"), (description, "description"),
                     (image, "image"), (closed, "closed"), (created, "created"), (id, "id"))
};

struct TicketListModel {
    std::optional<model::ImmutableList<TicketListData>> data;
    ZENDOR_RECORD(TicketListModel, data)
    ZENDOR_JSON_KEYS(TicketListModel, (data, "data"))
};

// A ticket's department.
struct CategoryBean {
    std::optional<qint64> id;
    std::optional<QString> title;
    ZENDOR_RECORD(CategoryBean, id, title)
    ZENDOR_JSON_KEYS(CategoryBean, (id, "id"), (title, "title"))
};

struct UserBean {
    std::optional<Json> firstName;
    std::optional<Json> lastName;
    ZENDOR_RECORD(UserBean, firstName, lastName)
    ZENDOR_JSON_KEYS(UserBean, (firstName, "first_name"), (lastName, "last_name"))
};

struct AnswersBean {
    std::optional<QString> description;
    std::optional<QString> created;
    std::optional<bool> isAdmin;
    std::optional<UserBean> user;
    ZENDOR_RECORD(AnswersBean, description, created, isAdmin, user)
    ZENDOR_JSON_KEYS(AnswersBean, (description, "description"), (created, "created"), (isAdmin, "is_admin"),
                     (user, "user"))
};

// The ticket itself; "image" is kept as the answer had it.
struct TicketBean {
    std::optional<CategoryBean> category;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<Json> image;
    std::optional<bool> closed;
    std::optional<QString> created;
    std::optional<qint64> id;
    ZENDOR_RECORD(TicketBean, category, title, description, image, closed, created, id)
    ZENDOR_JSON_KEYS(TicketBean, (category, "category"), (title, "title"), (description, "description"),
                     (image, "image"), (closed, "closed"), (created, "created"), (id, "id"))
};

struct TicketDetailModel {
    std::optional<TicketBean> ticket;
    std::optional<model::ImmutableList<AnswersBean>> answers;
    ZENDOR_RECORD(TicketDetailModel, ticket, answers)
    ZENDOR_JSON_KEYS(TicketDetailModel, (ticket, "ticket"), (answers, "answers"))
};

} // namespace zendor::support
