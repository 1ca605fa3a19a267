/*
 * Gives ticket tests controllers whose use cases come from two locators that differ in their
 * connection gate alone. Tests script list answers on the server, then read the outcome from a
 * controller's state, its paging or the shared `statuses`. SetUp fills both locators, so
 * makeController works only after it.
 */
#pragma once

// The ticket chain as its module wires it (data source, repository, use cases, holder) against
// a loopback HTTPS server, with an offline wiring beside it for requests that must not leave.

#include "features/support/api/support_module.h"
#include "features/support/presentation/ticket_controller.h"
#include "tests/test_support/first_screens_fixture.h"

#include <QJsonDocument>

namespace zendor::test {

class TicketsFixture : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        online = wiredLocator({support::registerServices});
        CoreServices offlineCore = coreServices();
        // Only this copy of the struct changes; preferences, client and appUtil stay shared with
        // the online wiring.
        offlineCore.networkInfo = &offlineInfo;
        // Qualified because the inherited member of the same name, which takes only modules, hides
        // the free function.
        offline = test::wiredLocator(offlineCore, {support::registerServices});
    }

    // A holder over the module's use cases; its deletions go out offline when asked.
    std::shared_ptr<support::TicketController> makeController(bool deleteOffline = false)
    {
        ServiceLocator& deleting = deleteOffline ? *offline : *online;
        auto controller = std::make_shared<support::TicketController>(
            online->getShared<support::GetTicketsUseCase>(), online->getShared<support::GetTicketCategoriesUseCase>(),
            online->getShared<support::CreateTicketUseCase>(), online->getShared<support::GetTicketDetailUseCase>(),
            online->getShared<support::ReplyTicketUseCase>(), online->getShared<support::CloseTicketUseCase>(),
            deleting.getShared<support::DeleteTicketUseCase>());
        // Every controller made in a test appends to the same vector, so with two of them the
        // statuses mix in order of arrival.
        controller->listen(controller.get(),
                           [this](const support::TicketState& state) { statuses.push_back(state.status); });
        return controller;
    }

    static QString listPath() { return api("ticket/list"); }
    static QString createPath() { return api("ticket/create"); }
    static QString detailPath(int id) { return api("ticket/detail/") + QString::number(id); }

    // Rows first..first+count-1, newest first as the server lists them.
    static QByteArray rows(int first, int count, bool closed = false)
    {
        QByteArray list = "[";
        for (int id = first; id < first + count; ++id) {
            if (id != first)
                list += ',';
            // The first arg fills both %1 places. The day stays one digit from 1 to 9, which keeps
            // the date valid: id 9 gives 01, id 12 gives 04.
            list += QStringLiteral(R"({"category":"فنی","title":"تیکت %1","description":"متن","image":null,)"
                                   R"("closed":%2,"created":"2026-03-0%3T10:15:30Z","id":%1})")
                        .arg(id)
                        .arg(closed ? "true" : "false")
                        .arg(1 + id % 9)
                        .toUtf8();
        }
        // A bare array, "[]" for a count of 0; listAnswer puts the data envelope round it.
        return list + "]";
    }

    // Answers each page of the list from `pages` (1-based); a page beyond them is empty.
    void serveListPages(std::vector<QByteArray> pages)
    {
        server.answerWith(listPath(), [pages = std::move(pages)](const RecordedRequest& request) {
            // A missing or non-numeric page converts to 0 and gets the empty list too.
            const int number = request.query.queryItemValue(QStringLiteral("page")).toInt();
            const QByteArray body = number >= 1 && number <= static_cast<int>(pages.size())
                                        ? pages[static_cast<std::size_t>(number - 1)]
                                        : QByteArray(R"({"data":[]})");
            return ScriptedAnswer::json(200, body);
        });
    }

    static std::vector<qint64> idsOf(const PagingController<support::TicketRow>& paging)
    {
        std::vector<qint64> ids;
        // An absent list gives the same empty result as an empty one; a row without an id shows as
        // -1, keeping positions aligned.
        for (const support::TicketRow& row : paging.itemList().value_or(std::vector<support::TicketRow>{}))
            ids.push_back(row->id.value_or(-1));
        return ids;
    }

    // Both ends count, unlike the count in rows: rows(21, 20) matches range(21, 40).
    static std::vector<qint64> range(qint64 first, qint64 last)
    {
        std::vector<qint64> ids;
        for (qint64 id = first; id <= last; ++id)
            ids.push_back(id);
        return ids;
    }

    bool reaches(const std::shared_ptr<support::TicketController>& controller, support::TicketStateStatus status)
    {
        // Sees only the current state between event rounds, so a brief status can be missed here
        // but still be in `statuses`.
        return eventually([&] { return controller->state().status == status; });
    }

    static Json bodyOf(const RecordedRequest& request) { return Json::parse(request.body.toStdString()); }

    // Order matters: the offline locator refers to offlineInfo without owning it, and reverse
    // destruction releases the locator before the gate.
    ConnectionChecker offlineChecker{loopbackProbeSettings(1)};
    NetworkInfo offlineInfo{offlineChecker};
    WiredLocator online;
    WiredLocator offline;
    std::vector<support::TicketStateStatus> statuses;
};

} // namespace zendor::test
