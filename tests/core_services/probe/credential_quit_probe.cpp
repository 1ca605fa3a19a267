// Signs in or out and quits in the same turn of the event loop, as a user who
// closes the window at once would. Usage: <sign-in|sign-out|sign-out-when-told>
// <preferences file> <service>. sign-out-when-told says "opened" once the stores are open
// and signs out when a line arrives on its input, so a test can break the credential store
// in between.
#include "core/storage/app_preferences.h"
#include "core/storage/logout.h"
#include "tests/test_support/await_task.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: credential_quit_probe <sign-in|sign-out|sign-out-when-told> <preferences file> "
                             "<service>\n");
        return 2;
    }
    const auto preferences = zendor::test::awaitTask(zendor::AppPreferences::initPreferences({args.at(2), args.at(3)}));
    if (args.at(1) == QLatin1String("sign-out-when-told")) {
        std::printf("opened\n");
        std::fflush(stdout);
        if (std::string line; !std::getline(std::cin, line))
            return 2;
    }
    QTimer::singleShot(0, &app, [&] {
        if (args.at(1) == QLatin1String("sign-in")) {
            preferences->setAccessToken(QStringLiteral("probe-access"));
            preferences->setRefreshToken(QStringLiteral("probe-refresh"));
            preferences->setLoggedIn();
            preferences->flush();
        } else {
            zendor::logout(*preferences, {});
        }
        QCoreApplication::quit();
    });
    return app.exec();
}
