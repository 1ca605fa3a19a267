#pragma once

#include "core/network/request_options.h"
#include "core/storage/set_aside_files.h"
#include "features/question_bank/api/database/question_row.h"
#include "features/question_bank/api/domain/question_entity.h"
#include "features/question_bank/api/domain/question_package_entity.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace zendor::question_bank {

class LocalDataSource;
struct DownloadPackageUseCase;
struct GetPackageDetailUseCase;

// Brings a purchased package's questions to the device and installs them, or fetches them
// without installing. An installation is one transaction: a failure keeps what was stored.
class PackageDownloadService {
public:
    PackageDownloadService(GetPackageDetailUseCase& getPackageDetail, LocalDataSource& localDataSource,
                           DownloadPackageUseCase& downloadPackage);

    // Downloads the package file and installs it; gives the installed rows, or none when the
    // package holds no question (then nothing is written). Throws DataFailed for a failed
    // download and the database's error for a failed installation.
    QCoro::Task<std::optional<std::vector<TestItemData>>> downloadAndStorePackage(TestPackageEntity package,
                                                                                  DownloadProgress onReceiveProgress);

    // The package's questions from the detail request (in the package's category when it has
    // one). With `store`, installs them and gives none; without, gives them and writes nothing.
    // None, and nothing written, when the answer holds no question.
    QCoro::Task<std::optional<std::vector<TestItemEntity>>> fetchPackageQuestions(TestPackageEntity package,
                                                                                  bool store = true);

private:
    GetPackageDetailUseCase& getPackageDetail_;
    LocalDataSource& localDataSource_;
    DownloadPackageUseCase& downloadPackage_;
};

// What the user is told when the package granted at sign-up could not be installed.
inline const QString kGrantedPackageTitle = QStringLiteral("بسته‌ی هدیه");
QString grantedPackageFailureMessage(const std::optional<QString>& reason);

// Installs a package granted at sign-up, unwatched, through the streamed download the user's own
// downloads take (an answer of any size, never held in memory whole). A failure is told to the
// user once on `notices`, as the download dialog tells it, and thrown on; the package stays on
// the purchased-packages page to be downloaded by hand. Nothing is told once its account has
// logged out.
QCoro::Task<void> installGrantedPackage(std::shared_ptr<PackageDownloadService> service,
                                        std::shared_ptr<SetAsideFiles> notices, TestPackageEntity package);

} // namespace zendor::question_bank
