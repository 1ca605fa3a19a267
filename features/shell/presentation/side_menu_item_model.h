#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QString>

#include <optional>
#include <vector>

namespace zendor::shell {

// One entry of the side menu's table. A group has a title and children only; a "navigate"
// starting with "/" is a route, any other is an action word ("help", "contactUs", ...).
struct SideMenuItemModel {
    QString title;
    std::optional<QString> icon;
    std::optional<QString> navigate;
    std::optional<model::ImmutableList<SideMenuItemModel>> children;
    ZENDOR_RECORD(SideMenuItemModel, title, icon, navigate, children)
    ZENDOR_JSON_PRESENT_KEYS(SideMenuItemModel, (title, "title"), (icon, "icon"), (navigate, "navigate"),
                             (children, "children"))
};

// The menu's fixed entries in display order: two groups, then six single entries.
const std::vector<SideMenuItemModel>& sideMenuTable();

namespace side_menu_actions {
inline const QString help = QStringLiteral("help");
inline const QString contactUs = QStringLiteral("contactUs");
inline const QString aboutUs = QStringLiteral("aboutUs");
inline const QString logout = QStringLiteral("logout");
} // namespace side_menu_actions

} // namespace zendor::shell
