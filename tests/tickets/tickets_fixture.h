/*
 * Builds two ticket chains for tests, alike except for the network info behind each repository,
 * and gives tests the means to script the server and watch a controller. SetUp makes the objects
 * from the data source upward, because each constructor takes the one before it. makeController
 * then wires a controller to the online use cases, with deletion optionally taken from the offline
 * set, and its listener appends each reported status to the shared statuses list. The static
 * helpers turn ids into list rows, and controller items back into ids, so that a test can compare
 * the two.
 */
#pragma once

// The ticket chain as the application wires it (data source, repository, use cases, holder)
// against a loopback HTTPS server, with an offline chain beside it for requests that must
// not leave.

#include "features/support/data/ticket_remote_data_source_impl.h"
#include "features/support/data/ticket_repository_impl.h"
#include "features/support/presentation/ticket_controller.h"
#include "tests/support/first_screens_fixture.h"

#include <QJsonDocument>

namespace zendor::test {
using namespace zendor::support;

// One repository feeds all these use cases, so the repository passed in decides whether a whole
// set is online or offline.
struct TicketUseCaseSet {
    explicit TicketUseCaseSet(support::TicketRepository& repository)
        : getTickets(repository),
          getCategories(repository),
          create(repository),
          detail(repository),
          reply(repository),
          close(repository),
          remove(repository)
    {
    }

    support::GetTicketsUseCase getTickets;
    support::GetTicketCategoriesUseCase getCategories;
    support::CreateTicketUseCase create;
    support::GetTicketDetailUseCase detail;
    support::ReplyTicketUseCase reply;
    support::CloseTicketUseCase close;
    support::DeleteTicketUseCase remove;
};

class TicketsFixture : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        // The base runs first: the steps below use locator and networkInfo, which are not created
        // here.
        FirstScreensFixture::SetUp();
        dataSource = std::make_unique<support::TicketRemoteDataSourceImpl>(locator);
        repository = std::make_unique<support::TicketRepositoryImpl>(*networkInfo, *dataSource);
        online = std::make_unique<TicketUseCaseSet>(*repository);
        offlineChecker = std::make_unique<ConnectionChecker>(loopbackProbeSettings(1));
        offlineInfo = std::make_unique<NetworkInfo>(*offlineChecker);
        // Both repositories share one data source. Only the network info differs, so a request
        // that is stopped in the offline chain is stopped by that check and not by another server
        // address.
        offlineRepository = std::make_unique<support::TicketRepositoryImpl>(*offlineInfo, *dataSource);
        offline = std::make_unique<TicketUseCaseSet>(*offlineRepository);
    }

    // A holder whose deletions go out offline when asked.
    std::shared_ptr<support::TicketController> makeController(bool deleteOffline = false)
    {
        TicketUseCaseSet& u = *online;
        auto controller =
            std::make_shared<support::TicketController>(u.getTickets, u.getCategories, u.create, u.detail, u.reply,
                                                        u.close, deleteOffline ? offline->remove : u.remove);
        // The callback captures the fixture, so a controller must not report states after the
        // fixture is gone. Two controllers made in one test write to the same statuses list.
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
            // The first arg fills both %1 places, the title and the id. The day is 1 + id % 9,
            // which stays within 1 to 9, so the fixed 0 before it gives a valid two-digit day: id
            // 8 gives 09 and id 9 gives 01.
            list += QStringLiteral(R"({"category":"فنی","title":"تیکت %1","description":"متن","image":null,)"
                                   R"("closed":%2,"created":"2026-03-0%3T10:15:30Z","id":%1})")
                        .arg(id)
                        .arg(closed ? "true" : "false")
                        .arg(1 + id % 9)
                        .toUtf8();
        }
        return list + "]";
    }

    // Answers each page of the list from `pages` (1-based); a page beyond them is empty.
    void serveListPages(std::vector<QByteArray> pages)
    {
        // The handler owns the pages, so they outlive this call. Page 1 is pages[0]; with two
        // pages, page 3 gets the empty list, and so does a request with no page number, since
        // toInt() then gives 0. Bodies are sent as given: the bare array from rows() is not
        // wrapped here.
        server.answerWith(listPath(), [pages = std::move(pages)](const RecordedRequest& request) {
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
        // No list yet counts as an empty one, and a row without an id shows as -1, so it cannot
        // pass unnoticed in a comparison.
        for (const support::TicketRow& row : paging.itemList().value_or(std::vector<support::TicketRow>{}))
            ids.push_back(row->id.value_or(-1));
        return ids;
    }

    // Both ends are included, unlike the count taken by rows(): rows(21, 10) matches range(21,
    // 30). A first above last gives an empty list.
    static std::vector<qint64> range(qint64 first, qint64 last)
    {
        std::vector<qint64> ids;
        for (qint64 id = first; id <= last; ++id)
            ids.push_back(id);
        return ids;
    }

    // Compares the current status only; the ones the controller passed through on its way are
    // looked up in statuses.
    bool reaches(const std::shared_ptr<support::TicketController>& controller, support::TicketStateStatus status)
    {
        return eventually([&] { return controller->state().status == status; });
    }

    // Throws on a body that is not JSON, an empty one included.
    static Json bodyOf(const RecordedRequest& request) { return Json::parse(request.body.toStdString()); }

    // Members are destroyed in reverse order, so each use case set goes before its repository, and
    // the repositories before the data source they share. Keep a new member below whatever it is
    // built from.
    std::unique_ptr<support::TicketRemoteDataSourceImpl> dataSource;
    std::unique_ptr<support::TicketRepositoryImpl> repository;
    std::unique_ptr<TicketUseCaseSet> online;
    std::unique_ptr<ConnectionChecker> offlineChecker;
    std::unique_ptr<NetworkInfo> offlineInfo;
    std::unique_ptr<support::TicketRepositoryImpl> offlineRepository;
    std::unique_ptr<TicketUseCaseSet> offline;
    std::vector<support::TicketStateStatus> statuses;
};

} // namespace zendor::test
