/*
 * Holds the side menu's content as data: which entries exist, in what order, and where each one
 * leads. Two small builders fill the records, one for single entries and one for groups, so that a
 * group has children but no icon or target, and an entry the reverse. The finished table is built
 * once and handed out by reference.
 */
#include "features/shell/presentation/side_menu_item_model.h"

#include "features/catalogue/api/routes.h"
#include "features/online_exam/api/routes.h"
#include "features/question_bank/api/routes.h"
#include "features/settings/api/routes.h"
#include "features/shell/presentation/side_menu_texts.h"
#include "features/store/api/cart_routes.h"
#include "features/store/api/routes.h"
#include "features/support/api/routes.h"

namespace zendor::shell {
namespace {

// Takes the bare icon name and adds the folder and the extension: "ic_exit" becomes
// "assets/images/ic_exit.svg".
SideMenuItemModel entry(const QString& title, const QString& icon, const QString& navigate)
{
    return {.title = title,
            .icon = QStringLiteral("assets/images/") + icon + QStringLiteral(".svg"),
            .navigate = navigate,
            .children = std::nullopt};
}

SideMenuItemModel group(const QString& title, std::vector<SideMenuItemModel> children)
{
    return {.title = title, .icon = std::nullopt, .navigate = std::nullopt, .children = std::move(children)};
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Titles matter beyond display: SideMenuItem shows its badge only under text::cart, and
// a title containing supportWord is drawn in two styles.
const std::vector<SideMenuItemModel>& sideMenuTable()
{
    namespace text = side_menu_texts;
    namespace action = side_menu_actions;
    static const std::vector<SideMenuItemModel> table{
        group(text::purchases,
              {entry(text::cart, QStringLiteral("ic_basket_menu"), routes::cartPage),
               entry(text::mySubscriptions, QStringLiteral("ic_subscription"), routes::mySubscriptions),
               entry(text::transactions, QStringLiteral("ic_transactions_list"), routes::receipt),
               entry(text::purchasedPackages, QStringLiteral("ic_packages_list_new"), routes::purchasedPackages)}),
        group(
            text::onlineExams,
            {entry(text::myOnlineExams, QStringLiteral("ic_exam_online"), routes::myOnlineExamList),
             entry(text::myOnlineExamResults, QStringLiteral("ic_result_exam_online"), routes::onlineExamResultList)}),
        entry(text::support, QStringLiteral("ic_support"), routes::ticketPage),
        entry(text::settings, QStringLiteral("ic_setting"), routes::settings),
        entry(text::help, QStringLiteral("ic_guide"), action::help),
        entry(text::contactUs, QStringLiteral("ic_contact_us"), action::contactUs),
        entry(text::aboutUs, QStringLiteral("ic_about_us"), action::aboutUs),
        entry(text::logout, QStringLiteral("ic_exit"), action::logout),
    };
    return table;
}

} // namespace zendor::shell
