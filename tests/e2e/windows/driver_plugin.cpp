// Runs the end-to-end cases inside the application's own process under Wine. Qt loads this
// generic plugin (QT_QPA_GENERIC_PLUGINS=zendor-e2e, from the folder QT_PLUGIN_PATH names,
// which Wine passes as WINEQT_...; the shipped folder never holds it) while the application
// creates its QApplication. Once the runner's window holds the application's view, the cases
// run on the runner's message loop; at their end the plugin closes that window, as the user
// would, and the process ends as it does for the user.
//
// ZENDOR_E2E_ARGUMENTS  GoogleTest's arguments, space-separated (--gtest_filter=...)
// ZENDOR_E2E_RESULT     a file that gets "passed" or "failed" once the cases ran
// ZENDOR_E2E_STARTUP    a file that gets "<moment> <ms since the epoch>" lines: the process
//                       created, the window, the splash and the first page after it shown
#include "tests/e2e/app_driver.h"

#include <windows.h>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

void writeFile(const QString& variable, const QByteArray& text)
{
    QFile file(qEnvironmentVariable(variable.toLatin1().constData()));
    if (file.fileName().isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qWarning("zendor-e2e: cannot write the file %s names", qPrintable(variable));
    else
        file.write(text);
}

qint64 processCreatedAt()
{
    FILETIME created{};
    FILETIME ignored{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ignored, &ignored, &ignored))
        return 0;
    // 100 ns steps since 1601 to ms since 1970.
    const ULONGLONG ticks = (ULONGLONG(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    return qint64(ticks / 10000 - 11644473600000ULL);
}

// The application's view once the runner has made it its window's content.
HWND hostedView()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->testAttribute(Qt::WA_WState_Created))
            continue;
        const auto view = reinterpret_cast<HWND>(widget->winId());
        const HWND parent = GetAncestor(view, GA_PARENT);
        if (parent && parent != GetDesktopWindow() && IsWindowVisible(GetAncestor(view, GA_ROOT)))
            return view;
    }
    return nullptr;
}

class Driver final : public QObject {
public:
    Driver()
    {
        // How the start-up goes, watched from the start: the cases begin later.
        startup_.setInterval(20ms);
        connect(&startup_, &QTimer::timeout, this, [this] { noteTheStartup(); });
        startup_.start();
        hosted_.setInterval(50ms);
        connect(&hosted_, &QTimer::timeout, this, [this] {
            if (const HWND view = hostedView()) {
                hosted_.stop();
                run(view);
            }
        });
        hosted_.start();
    }

private:
    // The moments the window, the splash and the first page after it first showed.
    void noteTheStartup()
    {
        const QByteArray now = QByteArray::number(QDateTime::currentMSecsSinceEpoch());
        if (!seen_.contains("window ") && hostedView())
            seen_ += "window " + now + '\n';
        if (!seen_.contains("splashPage ") && zendor::e2e::shown(QStringLiteral("splashPage")))
            seen_ += "splashPage " + now + '\n';
        for (const char* page : {"introPage", "homePage"}) {
            if (zendor::e2e::shown(QString::fromLatin1(page))) {
                startup_.stop();
                writeFile(QStringLiteral("ZENDOR_E2E_STARTUP"),
                          "created " + QByteArray::number(processCreatedAt()) + '\n' + seen_ + page + ' ' + now + '\n');
                return;
            }
        }
    }

private:
    static void run(HWND view)
    {
        std::vector<std::string> arguments{"zendor-e2e"};
        for (const QString& argument : qEnvironmentVariable("ZENDOR_E2E_ARGUMENTS").split(' ', Qt::SkipEmptyParts))
            arguments.push_back(argument.toStdString());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        int argc = int(argv.size());
        testing::InitGoogleTest(&argc, argv.data());
        const bool passed = RUN_ALL_TESTS() == 0;
        writeFile(QStringLiteral("ZENDOR_E2E_RESULT"), passed ? "passed\n" : "failed\n");
        PostMessageW(GetAncestor(view, GA_ROOT), WM_CLOSE, 0, 0);
    }

    QTimer startup_;
    QTimer hosted_;
    QByteArray seen_;
};

class DriverPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "driver_plugin.json")

public:
    // QGuiApplication owns what this returns and deletes it as it goes.
    QObject* create(const QString& key, const QString&) override
    {
        return key.compare(QStringLiteral("zendor-e2e"), Qt::CaseInsensitive) == 0 ? new Driver : nullptr;
    }
};

} // namespace

#include "driver_plugin.moc"
