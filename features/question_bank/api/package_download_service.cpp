/*
 * Gets a package's questions by one of two routes, the package file or the detail request, and
 * hands them to the local data source to install. Both routes note the account session before the
 * first wait and check it again before anything is written, since the user may log out meanwhile.
 * An answer without questions ends a route early with nullopt. The unattended installation of a
 * granted package runs on the file route and adds a notice when it fails.
 */
#include "features/question_bank/api/package_download_service.h"

#include "core/network/data_state.h"
#include "core/storage/account_session.h"
#include "core/widget/app_util.h"
#include "features/question_bank/api/database/local_data_source.h"
#include "features/question_bank/downloads/data/downloaded_items_parser.h"
#include "features/question_bank/downloads/domain/download_package_use_case.h"
#include "features/question_bank/downloads/domain/get_package_detail_use_case.h"

#include <stdexcept>

namespace zendor::question_bank {
namespace {

qint64 packageIdOf(const TestPackageEntity& package)
{
    // Both routes call this before sending a request, so a package without an id fails with no
    // network traffic. As the callers are coroutines, the exception reaches whoever awaits the
    // task.
    if (!package.id)
        throw std::invalid_argument("A package to download needs its id");
    return *package.id;
}

} // namespace

PackageDownloadService::PackageDownloadService(GetPackageDetailUseCase& getPackageDetail,
                                               LocalDataSource& localDataSource,
                                               DownloadPackageUseCase& downloadPackage)
    : getPackageDetail_(getPackageDetail), localDataSource_(localDataSource), downloadPackage_(downloadPackage)
{
}

QCoro::Task<std::optional<std::vector<TestItemData>>>
PackageDownloadService::downloadAndStorePackage(TestPackageEntity package, DownloadProgress onReceiveProgress)
{
    // Must be taken before the first co_await: a stamp taken after the download would belong to
    // whichever account is current by then, and the check below would prove nothing.
    const AccountSession::Stamp session = AccountSession::current();
    DownloadPackageFileParams params{.packageId = packageIdOf(package),
                                     .onReceiveProgress = std::move(onReceiveProgress)};
    auto download = downloadPackage_.call(std::move(params));
    const auto downloaded = co_await std::move(download);
    // A package of the account that has logged out goes into nobody's question bank.
    AccountSession::ensureCurrent(session);
    if (!downloaded.data())
        co_return std::nullopt;
    // Rows share their texts with the copy, so keeping them costs little.
    std::vector<TestItemData> rows = downloaded.data()->rows;
    // The package is moved because it is not needed again, but the rows are passed without a move
    // since they are returned below.
    auto installation = localDataSource_.installPackage(std::move(package), rows);
    co_await std::move(installation);
    co_return rows;
}

QCoro::Task<std::optional<std::vector<TestItemEntity>>>
PackageDownloadService::fetchPackageQuestions(TestPackageEntity package, bool store)
{
    const AccountSession::Stamp session = AccountSession::current();
    // A package without a category sends no category id, rather than a made-up one.
    DownloadPackageParams params{.packageId = packageIdOf(package),
                                 .categoryId = package.category ? package.category->id : std::nullopt};
    auto request = getPackageDetail_.call(params);
    const auto answer = co_await std::move(request);
    AccountSession::ensureCurrent(session);
    // A reference into the answer, which is a local of this coroutine and so stays alive across
    // the later wait.
    const std::optional<TestItemListEntity>& questions = answer.data().data;
    if (!questions)
        co_return std::nullopt;
    if (!store)
        co_return questions->items;
    // Entities from the detail request become database rows here, so both routes install through
    // the same call.
    auto installation = localDataSource_.installPackage(std::move(package), rowsFromQuestionList(*questions).rows);
    co_await std::move(installation);
    // With store set, nullopt is also the successful result; a caller can't tell it from an answer
    // without questions.
    co_return std::nullopt;
}

QString grantedPackageFailureMessage(const std::optional<QString>& reason)
{
    // A reason brings its own trailing space, so the sentence after it reads correctly with or
    // without one.
    return QStringLiteral("بسته‌ی هدیه‌ی شما روی دستگاه نصب نشد. ") +
           (reason ? *reason + u' ' : QString()) +
           QStringLiteral("می‌توانید آن را از صفحه‌ی "
                          "بسته‌های خریداری‌شده دانلود کنید.");
}

namespace {

// The download dialog's words for the failure being handled, when it has any (a full disk).
// Called inside a catch block.
std::optional<QString> currentFailureReason()
{
    // Reads the exception in flight, so it has to run before the catch block ends. A failure that
    // gives no app exception yields no reason, and the notice then leaves it out.
    const AppExceptionPtr failure = currentAppException();
    return failure ? AppUtil::failureMessage(*failure) : std::nullopt;
}

} // namespace

QCoro::Task<void> installGrantedPackage(std::shared_ptr<PackageDownloadService> service,
                                        std::shared_ptr<SetAsideFiles> notices, TestPackageEntity package)
{
    // A stamp of its own, because the catch block below must know whether the account that was
    // granted the package is still the current one.
    const AccountSession::Stamp session = AccountSession::current();
    try {
        auto install = service->downloadAndStorePackage(std::move(package), {});
        co_await std::move(install);
    } catch (...) {
        // The message is built while the exception is still being handled, which
        // currentFailureReason depends on.
        if (AccountSession::isCurrent(session))
            notices->report({kGrantedPackageTitle, grantedPackageFailureMessage(currentFailureReason())});
        // Thrown on in either case, so the caller learns of the failure even when no notice was
        // given.
        throw;
    }
}

} // namespace zendor::question_bank
