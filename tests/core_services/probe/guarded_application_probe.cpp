// Runs the real application object: an exception thrown in a button handler
// must land in the developer log while the event loop carries on.
#include "core/app/guarded_application.h"
#include "core/base/developer_log.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <stdexcept>

namespace {

[[noreturn]] void failTheButton()
{
    throw std::runtime_error("button handler failed");
}

// The returned 1 becomes the exit status of main, so each failed check ends the run with its
// reason on stderr.
int fail(const char* why)
{
    std::fprintf(stderr, "guarded application probe: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to happen before the application object is made, which reads the platform then. A value
    // already set is kept, so the probe can also be run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString logPath = dir.filePath("developer.log");
    zendor::DeveloperLog::instance().setFilePath(logPath);

    zendor::GuardedApplication app(argc, argv);
    QPushButton button(QStringLiteral("ثبت"));
    button.resize(120, 40);
    button.show();
    QObject::connect(&button, &QPushButton::clicked, [] { failTheButton(); });

    // The click is delivered within this call, so the handler throws here, before exec() has
    // started.
    QTest::mouseClick(&button, Qt::LeftButton);
    // Shows that the button still reacts after the first error; each click has to leave its own
    // entry.
    QTest::mouseClick(&button, Qt::LeftButton);
    bool carriedOn = false;
    // Fires only once exec() is running, and ends it. The flag tells that the loop really
    // processed an event after the two errors.
    QTimer::singleShot(0, &app, [&] {
        carriedOn = true;
        app.quit();
    });
    app.exec();
    if (!carriedOn)
        return fail("the event loop did not carry on");

    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return fail("no developer log was written");
    // Without the trim, the newline after the last entry would add an empty third line and break
    // the count of two.
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    if (lines.size() != 2)
        return fail("expected one entry per click");
    qint64 previous = 0;
    for (const QByteArray& line : lines) {
        const auto entry = nlohmann::json::parse(line.toStdString());
        if (entry.at("level") != 0 || entry.at("name") != "")
            return fail("wrong level or logger name");
        if (entry.at("message").get<std::string>().find("button handler failed") == std::string::npos)
            return fail("the message lacks the error text");
        // A frame numbered 3 is looked for, so a trace of only one or two frames does not pass.
        if (entry.at("stackTrace").get<std::string>().find("#3 ") == std::string::npos)
            return fail("the entry has no stack trace");
        // previous starts at 0, so the entries must be numbered 1 and 2; an entry written before
        // the clicks would fail this check.
        if (entry.at("sequenceNumber").get<qint64>() != previous + 1)
            return fail("sequence numbers do not run on");
        previous = entry.at("sequenceNumber").get<qint64>();
    }
    std::puts("guarded application probe: 1 passed, 0 failed");
    return 0;
}
