#pragma once

#include <map>
#include <memory>
#include <string>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/devserver/api_requests.h"

namespace zendor::devserver::test {

// The zendor-devserver binary as a developer or the run script starts it, read through its output.
class DevServerBinary {
public:
    DevServerBinary() = default;
    DevServerBinary(const DevServerBinary&) = delete;
    DevServerBinary& operator=(const DevServerBinary&) = delete;

    ~DevServerBinary()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    // Starts it on a free port with the shipped seed and waits for the port it reports.
    void start(const QStringList& extraArguments = {})
    {
        ASSERT_TRUE(directory_.isValid());
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(ZENDOR_DEVSERVER_BINARY,
                       QStringList{"--port", "0", "--ca-out", caFile(), "--seed", ZENDOR_DEVSERVER_SEED, "--state-dir",
                                   directory_.filePath("state")} +
                           extraArguments);
        ASSERT_TRUE(process_.waitForStarted(10000));
        port_ = awaitLine(QRegularExpression("listening on https://127\\.0\\.0\\.1:(\\d+)\\n")).toUShort();
        ASSERT_GT(port_, 0);
    }

    // Waits for output to arrive, not for time to pass; gives the first capture.
    QString awaitLine(const QRegularExpression& pattern)
    {
        while (true) {
            const QRegularExpressionMatch match = pattern.match(output_);
            if (match.hasMatch())
                return match.captured(1);
            if (!readMore(pattern))
                return {};
        }
    }

    // The code printed after the ones already taken for the number.
    std::string nextCodeFor(const std::string& phone)
    {
        const QRegularExpression line(QString::fromStdString("one-time code for " + phone + ": (\\d{6})\\n"));
        while (true) {
            QString last;
            int count = 0;
            for (auto it = line.globalMatch(output_); it.hasNext(); ++count)
                last = it.next().captured(1);
            if (count > codesTaken_[phone]) {
                codesTaken_[phone] = count;
                return last.toStdString();
            }
            if (!readMore(line))
                return {};
        }
    }

    QProcess& process() { return process_; }
    QString& output() { return output_; }
    std::uint16_t port() const { return port_; }
    QString caFile() const { return directory_.filePath("ca.pem"); }
    QString stateFolder() const { return directory_.filePath("state"); }

private:
    bool readMore(const QRegularExpression& awaited)
    {
        if (!process_.waitForReadyRead(10000)) {
            ADD_FAILURE() << "no line matching " << awaited.pattern().toStdString() << " in:\n"
                          << output_.toStdString() << process_.readAllStandardError().toStdString();
            return false;
        }
        output_ += QString::fromUtf8(process_.readAllStandardOutput());
        return true;
    }

    QTemporaryDir directory_;
    QProcess process_;
    QString output_;
    std::uint16_t port_ = 0;
    std::map<std::string, int> codesTaken_;
};

// One binary on the shipped seed for a whole suite, its API called over HTTPS. Each test signs in
// with a number of its own when what it changes would reach another test.
class ShippedDevServer : public ::testing::Test, public ApiRequests {
protected:
    static void SetUpTestSuite()
    {
        binary() = std::make_unique<DevServerBinary>();
        binary()->start();
    }

    static void TearDownTestSuite() { binary().reset(); }

    void SetUp() override { ASSERT_TRUE(binary() && binary()->port() != 0) << "the development server did not start"; }

    std::uint16_t serverPort() const override { return binary()->port(); }
    std::string caFile() const override { return binary()->caFile().toStdString(); }
    std::string codePrintedFor(const std::string& phone) override
    {
        std::string code = binary()->nextCodeFor(phone);
        EXPECT_FALSE(code.empty()) << "no code printed for " << phone;
        return code;
    }

    static std::unique_ptr<DevServerBinary>& binary()
    {
        static std::unique_ptr<DevServerBinary> running;
        return running;
    }
};

} // namespace zendor::devserver::test
