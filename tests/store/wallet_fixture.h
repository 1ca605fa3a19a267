#pragma once

// The wallet's chain as its module wires it against the loopback server, and a locator the
// charge sheet takes its holders from (each one kept for the test).

#include "core/app/service_registrations.h"
#include "core/utils/url_launcher.h"
#include "features/store/api/data/wallet_info.h"
#include "features/store/api/wallet_module.h"
#include "features/store/wallet/presentation/wallet_controller.h"
#include "tests/test_support/first_screens_fixture.h"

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
        rebuildRepository();
        locator.registerInstance<AppUtil>(appUtil);
        locator.registerFactory<store::WalletController>([this](ServiceLocator&) { return newController(); });
    }

    // After goOffline the repository has to take the new gate.
    void rebuildRepository() { walletServices = wiredLocator({store::wallet::registerServices}); }

    std::shared_ptr<store::WalletController> newController()
    {
        auto controller = walletServices->get<store::WalletController>();
        controllers.push_back(controller);
        return controller;
    }

    static QString walletPath() { return api("accounts/wallet/"); }
    static QString chargePath() { return api("financial/charge-wallet"); }
    static QString giftPath() { return api("financial/gift-card"); }

    static Json bodyOf(const RecordedRequest& request) { return Json::parse(request.body.toStdString()); }

    void storeWallet(const QString& json)
    {
        preferences->setForAccount(AccountSession::current(), preference_keys::walletInfo, json);
    }
    std::optional<QString> storedWallet() { return preferences->getString(preference_keys::walletInfo); }

    WiredLocator walletServices;
    std::vector<std::shared_ptr<store::WalletController>> controllers;
};

} // namespace zendor::test
