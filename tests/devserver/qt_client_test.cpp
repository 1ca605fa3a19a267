/*
 * Checks that a Qt client completes an HTTPS request to the server once the fixture's CA file
 * joins its trusted authorities, by fetching one page and reading a text from it.
 */
#include "tests/devserver/dev_server_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace zendor::devserver::test {
namespace {

using QtClient = DevServerFixture;

// The application's own network stack, with validation on, trusts the server through the CA file.
TEST_F(QtClient, TrustsTheServerThroughTheWrittenCaFile)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The file's certificate is added to the system's authorities, and peer verification keeps its
    // default, so a certificate that does not chain to either ends as a reply error below.
    tls.setCaCertificates(QSslConfiguration::systemCaCertificates() +
                          QSslCertificate::fromPath(QString::fromStdString(caFile())));
    QNetworkRequest request(QUrl(QStringLiteral("https://127.0.0.1:%1/api/v1/zendor-information/about-us").arg(port_)));
    request.setSslConfiguration(tls);

    QNetworkAccessManager network;
    // Declared after the manager, so the reply is destroyed first; the manager, its parent, then
    // has nothing left to delete twice.
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    // get() only starts the request. The spy's wait runs the event loop that carries it, so
    // connecting the spy before that loop runs cannot miss the signal.
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    const Json body = Json::parse(reply->readAll().toStdString());
    EXPECT_EQ(body.at("data").at("about_us_description"), "درباره زندور");
}

} // namespace
} // namespace zendor::devserver::test
