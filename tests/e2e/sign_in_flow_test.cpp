// The whole application, as the runner starts it, in a real window against the
// development backend: splash, intro, login, verification, the home route, and
// the tokens in the session's credential store. The wrapper script starts the
// backend and passes its settings (ZENDOR_SETTINGS) and log (DEV_BACKEND_LOG).
#include "engine/client/project.h"
#include "engine/client/view_controller.h"
#include "plugins/plugin_registrant.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <qt6keychain/keychain.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

constexpr auto kStepTimeout = 30s;
const QString kPhoneTyped = QStringLiteral("09121234567");
const QString kPhoneSent = QStringLiteral("989121234567");

template <class Condition>
bool eventually(Condition condition, std::chrono::milliseconds timeout = kStepTimeout)
{
    return QTest::qWaitFor(condition, static_cast<int>(timeout.count()));
}

// The shown widget of that name; pages leaving in a transition are hidden soon after.
QWidget* shown(const QString& objectName)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QWidget* waitUntilShown(const QString& objectName)
{
    QWidget* found = nullptr;
    eventually([&] { return (found = shown(objectName)) != nullptr; });
    return found;
}

// Each sign-in page shows one button: its submit button (resend stays hidden while counting down).
QAbstractButton* onlyShownButton(QWidget& page)
{
    QAbstractButton* only = nullptr;
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        if (only)
            return nullptr;
        only = button;
    }
    return only;
}

QString readSecret(const QString& key)
{
    QKeychain::ReadPasswordJob job(QStringLiteral("Zendor"));
    job.setAutoDelete(false);
    job.setKey(key);
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, [&finished] { finished = true; });
    job.start();
    eventually([&finished] { return finished; }, 10s);
    return finished && job.error() == QKeychain::NoError ? job.textData() : QString();
}

// The code the backend printed for the number, once it has.
QString oneTimeCode()
{
    QFile log(qEnvironmentVariable("DEV_BACKEND_LOG"));
    const QRegularExpression line(QStringLiteral("one-time code for %1: (\\d{6})").arg(kPhoneSent));
    QString code;
    eventually([&] {
        if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(log.readAll()));
        log.close();
        code = match.hasMatch() ? match.captured(1) : QString();
        return !code.isEmpty();
    });
    return code;
}

void typeInto(QWidget& page, const QString& text)
{
    auto* field = page.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr) << qPrintable(page.objectName());
    QTest::keyClicks(field, text);
    EXPECT_EQ(field->text(), text);
}

void submit(QWidget& page)
{
    QAbstractButton* button = onlyShownButton(page);
    ASSERT_NE(button, nullptr) << qPrintable(page.objectName());
    QTest::mouseClick(button, Qt::LeftButton);
}

bool showsTheHomeRoute()
{
    if (shown(QStringLiteral("homePage")))
        return true;
    QWidget* undefined = shown(QStringLiteral("undefinedRoutePage"));
    if (!undefined)
        return false;
    for (const QLabel* label : undefined->findChildren<QLabel*>()) {
        if (label->text().endsWith(QStringLiteral("/homePage")))
            return true;
    }
    return false;
}

TEST(SignInFlow, FromTheFirstStartToTheHomeRouteWithTheTokensStored)
{
    ASSERT_FALSE(qEnvironmentVariable("ZENDOR_SETTINGS").isEmpty()) << "run through sign_in_flow.sh";
    zendor::Project project(ZENDOR_DATA_FOLDER);
    const auto controller = std::make_unique<zendor::ViewController>(540, 700, project);
    ASSERT_TRUE(controller->engine() && controller->view());
    zendor::RegisterPlugins(controller->engine());
    const QString accessBefore = readSecret(QStringLiteral("accessToken"));
    const QString refreshBefore = readSecret(QStringLiteral("refreshToken"));

    // A first start: the splash hands over to the intro, whose last slide enters.
    ASSERT_NE(waitUntilShown(QStringLiteral("introPage")), nullptr);
    for (int slide = 1; slide < 4; ++slide) {
        QWidget* next = waitUntilShown(QStringLiteral("introNext"));
        ASSERT_NE(next, nullptr) << "slide " << slide;
        QTest::mouseClick(next, Qt::LeftButton);
    }
    QWidget* enter = waitUntilShown(QStringLiteral("introEnter"));
    ASSERT_NE(enter, nullptr);
    QTest::mouseClick(enter, Qt::LeftButton);

    QWidget* login = waitUntilShown(QStringLiteral("loginPage"));
    ASSERT_NE(login, nullptr);
    ASSERT_NO_FATAL_FAILURE(typeInto(*login, kPhoneTyped));
    ASSERT_NO_FATAL_FAILURE(submit(*login));

    QWidget* verify = waitUntilShown(QStringLiteral("verifyPage"));
    ASSERT_NE(verify, nullptr);
    const QString code = oneTimeCode();
    ASSERT_FALSE(code.isEmpty()) << "the backend printed no code for " << qPrintable(kPhoneSent);
    ASSERT_NO_FATAL_FAILURE(typeInto(*verify, code));
    ASSERT_NO_FATAL_FAILURE(submit(*verify));

    ASSERT_TRUE(eventually(showsTheHomeRoute));
    // Back (Escape) does not lead to the sign-in pages again.
    if (QWidget* navigator = shown(QStringLiteral("appNavigator")))
        QTest::keyClick(navigator, Qt::Key_Escape);
    QTest::qWait(500);
    EXPECT_TRUE(showsTheHomeRoute());
    EXPECT_EQ(shown(QStringLiteral("loginPage")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("verifyPage")), nullptr);

    // The tokens reach the credential store, and they are this sign-in's.
    QString access;
    QString refresh;
    EXPECT_TRUE(eventually(
        [&] {
            access = readSecret(QStringLiteral("accessToken"));
            refresh = readSecret(QStringLiteral("refreshToken"));
            return !access.isEmpty() && access != accessBefore && !refresh.isEmpty() && refresh != refreshBefore;
        },
        10s))
        << "access token " << (access.isEmpty() ? "missing" : "not renewed") << ", refresh token "
        << (refresh.isEmpty() ? "missing" : "not renewed");
}

} // namespace
