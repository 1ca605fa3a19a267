#include "core/widget/app_bottom_sheet.h"
#include "core/widget/icon_button.h"
#include "core/widget/image/app_image.h"
#include "core/widget/overlay_host.h"
#include "core/widget/text_label.h"
#include "core/widget/zoomable_image/zoomable_image.h"
#include "features/question_bank/viewer/presentation/attachment_sheet.h"
#include "features/question_bank/viewer/presentation/question_option_row.h"
#include "features/question_bank/viewer/presentation/viewer_text_button.h"

#include "tests/question_viewer/viewer_fixture.h"
#include "tests/support/image_phase.h"
#include "tests/support/test_https_server.h"
#include "tests/utils/support/loopback_http_server.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace zendor {
namespace {

class QuestionViewTest : public test::ViewerFixture {
protected:
    static QString pictureFile(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path, "PNG");
        return path;
    }

    static std::string pngBytes()
    {
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::darkMagenta);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes.toStdString();
    }

    AppImage* questionPicture(QuestionView* view) const
    {
        const auto* zoomable = view->findChild<ZoomableImage*>();
        return zoomable ? qobject_cast<AppImage*>(zoomable->child()) : nullptr;
    }
};

TEST_F(QuestionViewTest, TheFavouriteButtonShowsOnlyWithItsCallbackAndFollowsTheFlag)
{
    EXPECT_EQ(show({.item = persianQuestion()})->favoriteButton(), nullptr);
    int taps = 0;
    const auto onFavorite = [&] { ++taps; };
    for (const auto& [flag, icon] : {std::pair{std::optional<bool>(), "ic_favorite_off.svg"},
                                     std::pair{std::optional<bool>(false), "ic_favorite_off.svg"},
                                     std::pair{std::optional<bool>(true), "ic_favorite_on.svg"}}) {
        TestItemEntity item = persianQuestion();
        item.favorite = flag;
        IconButton* button = show({.item = item, .onFavorite = onFavorite})->favoriteButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->assetPath(), QStringLiteral("assets/images/") + icon);
    }
    show({.item = persianQuestion(), .onFavorite = onFavorite})->favoriteButton()->click();
    EXPECT_EQ(taps, 1);
}

TEST_F(QuestionViewTest, AVideoOnlyAttachmentHasAButtonAndASheetWithTheTitleRowAndCloseOnly)
{
    TestItemEntity item = persianQuestion();
    item.questionAttachment = QuestionContent{.video = QStringLiteral("https://127.0.0.1/v.mp4")};
    QuestionView* view = show({.item = item});
    EXPECT_EQ(view->answerAttachmentButton(), nullptr);
    ASSERT_NE(view->attachmentButton(), nullptr);
    view->attachmentButton()->click();
    OverlayRoute* sheet = OverlayHost::of(&window()).top();
    ASSERT_NE(sheet, nullptr);
    QStringList texts;
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    EXPECT_EQ(texts, QStringList{QStringLiteral("پیوست")});
    EXPECT_EQ(sheet->findChildren<ZoomableImage*>().size(), 0);
    auto* close = sheet->findChild<ViewerTextButton*>(QStringLiteral("attachmentClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("بستن"));
    close->click();
    EXPECT_TRUE(sheet->isClosed());

    item.questionAttachment = QuestionContent{.id = 3};
    EXPECT_EQ(show({.item = item})->attachmentButton(), nullptr) << "an id alone is no content";
}

TEST_F(QuestionViewTest, NetworkPicturesComeThroughTheCacheAndLocalOnesOnlyFromTheApplicationsFolder)
{
    test::LoopbackHttpServer server;
    server.setHandler(
        [](const httplib::Request&, httplib::Response& response) { response.set_content(pngBytes(), "image/png"); });
    const auto pictureFor = [&](const QString& reference) {
        TestItemEntity item = persianQuestion();
        item.questionImage = reference;
        return questionPicture(show({.item = item}));
    };

    AppImage* network = pictureFor(server.url(QStringLiteral("/q.png")).toString());
    ASSERT_TRUE(test::reachesPhase(*network, AppImage::Phase::loaded));
    EXPECT_TRUE(images.cacheManager().cachedFile(network->cacheKey()).has_value());
    EXPECT_EQ(network->fit(), BoxFit::fill);
    EXPECT_EQ(network->sizeHint().height(), 60) << "testImageSize 3 × 20";

    EXPECT_TRUE(test::reachesPhase(*pictureFor(pictureFile(ownFolder() + QStringLiteral("/picked.png"))),
                                   AppImage::Phase::loaded));
    const QString outside = pictureFile(folder.filePath(QStringLiteral("elsewhere/http.png")));
    for (const QString& refused :
         {QStringLiteral("C:/pics/http.png"), outside, ownFolder() + QStringLiteral("/../elsewhere/http.png")})
        EXPECT_TRUE(test::reachesPhase(*pictureFor(refused), AppImage::Phase::failed)) << refused.toStdString();
    EXPECT_EQ(server.requests().size(), 1u) << "only the http reference went out";
}

TEST_F(QuestionViewTest, HttpsPicturesLoadWhenTheCacheTrustsTheSettingsExtraCa)
{
    test::TestHttpsServer server;
    server.answer(QStringLiteral("/media/q.png"),
                  {.status = 200, .body = QByteArray::fromStdString(pngBytes()), .contentType = "image/png"});
    const QString url = QStringLiteral("https://") + server.hostAndPort() + QStringLiteral("/media/q.png");
    for (const bool trusted : {false, true}) {
        ImageCacheService cache(folder.filePath(trusted ? QStringLiteral("trusted") : QStringLiteral("plain")), {},
                                trusted ? server.caFilePath() : QString());
        AppImage picture(cache, url, std::nullopt, 60, BoxFit::fill);
        EXPECT_TRUE(test::reachesPhase(picture, trusted ? AppImage::Phase::loaded : AppImage::Phase::failed))
            << trusted;
    }
}

TEST_F(QuestionViewTest, TheDisplaySettingsAreReadAtEachBuild)
{
    TestItemEntity item = persianQuestion();
    item.questionImage = pictureFile(ownFolder() + QStringLiteral("/q.png"));
    QuestionView* first = show({.item = item});
    EXPECT_EQ(first->display().family, QStringLiteral("Dana"));
    EXPECT_EQ(first->display().fontSize, 13.0);

    preferences->setTestTypeFace(QStringLiteral("Nazanin"));
    preferences->setTestFontSize(18.0);
    preferences->setTestImageSize(5);
    QuestionView* second = show({.item = item});
    const auto* text = second->findChild<QWidget*>(QStringLiteral("questionText"))->findChild<QLabel*>();
    EXPECT_EQ(text->font().family(), QStringLiteral("Nazanin"));
    EXPECT_EQ(text->font().pixelSize(), 18);
    EXPECT_EQ(questionPicture(second)->sizeHint().height(), 100);
    EXPECT_EQ(second->optionRow(1)->label()->font().pixelSize(), 18);
}

} // namespace
} // namespace zendor
