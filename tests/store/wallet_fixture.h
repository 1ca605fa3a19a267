#pragma once

// The wallet's real chain (data source, repository, use cases, controller) against the
// loopback server, and a locator the charge sheet takes them from.

#include "core/app/service_registrations.h"
#include "core/utils/url_launcher.h"
#include "features/store/api/data/wallet_info.h"
#include "features/store/api/presentation/wallet_controller.h"
#include "features/store/wallet/data/wallet_remote_data_source_impl.h"
#include "features/store/wallet/data/wallet_repository_impl.h"
#include "tests/support/first_screens_fixture.h"

namespace zendor::test {

// Records what would have gone to the browser.
class RecordingLauncher final : public UrlLauncher {
public:
    QCoro::Task<> launch(QString url) override
    {
        opened.push_back(url);
        co_return;
    }
    std::vector<QString> opened;
};

class WalletFixture : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        dataSource = std::make_unique<WalletRemoteDataSourceImpl>(locator);
        rebuildRepository();
        locator.registerInstance<AppUtil>(appUtil);
        locator.registerFactory<WalletController>([this](ServiceLocator&) { return newController(); });
    }

    // After goOffline the repository has to take the new gate.
    void rebuildRepository()
    {
        repository = std::make_unique<WalletRepositoryImpl>(*networkInfo, *dataSource);
        getBalance = std::make_unique<GetWalletBalanceUseCase>(*repository);
        charge = std::make_unique<ChargeWalletUseCase>(*repository);
        gift = std::make_unique<GiftChargeWalletUseCase>(*repository);
    }

    std::shared_ptr<WalletController> newController()
    {
        auto controller = std::make_shared<WalletController>(*getBalance, *charge, *gift, *preferences);
        controllers.push_back(controller);
        return controller;
    }

    static QString walletPath() { return api("accounts/wallet/"); }
    static QString chargePath() { return api("financial/charge-wallet"); }
    static QString giftPath() { return api("financial/gift-card"); }

    static Json bodyOf(const RecordedRequest& request) { return Json::parse(request.body.toStdString()); }

    void storeWallet(const QString& json) { preferences->setString(preference_keys::walletInfo, json); }
    std::optional<QString> storedWallet() { return preferences->getString(preference_keys::walletInfo); }

    std::unique_ptr<WalletRemoteDataSourceImpl> dataSource;
    std::unique_ptr<WalletRepositoryImpl> repository;
    std::unique_ptr<GetWalletBalanceUseCase> getBalance;
    std::unique_ptr<ChargeWalletUseCase> charge;
    std::unique_ptr<GiftChargeWalletUseCase> gift;
    std::vector<std::shared_ptr<WalletController>> controllers;
};

} // namespace zendor::test
