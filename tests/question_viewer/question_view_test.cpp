/*
 * Checks the parts of a shown question around its options: the favourite button, the attachment
 * sheet, the pictures and the display settings. The picture tests write a file or serve one from a
 * local server, put its reference into the question and wait for the picture widget to reach the
 * loaded or failed phase. Loading runs in the background, so sizes, cache entries and counts are
 * read only after that wait. Most of them share the fixture's image cache, which lets one view
 * profit from the decoding done for another.
 */
#include "core/widget/app_bottom_sheet.h"
#include "core/widget/icon_button.h"
#include "core/widget/image/app_image.h"
#include "core/widget/image/decoded_image_cache.h"
#include "core/widget/overlay_host.h"
#include "core/widget/text_label.h"
#include "core/widget/zoomable_image/zoomable_image.h"
#include "features/question_bank/api/presentation/viewer_text_button.h"
#include "features/question_bank/viewer/presentation/attachment_sheet.h"
#include "features/question_bank/viewer/presentation/question_option_row.h"

#include "tests/question_viewer/viewer_fixture.h"
#include "tests/test_support/image_phase.h"
#include "tests/test_support/loopback_http_server.h"
#include "tests/test_support/test_https_server.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zendor {
using namespace zendor::question_bank;
namespace {

class QuestionViewTest : public test::ViewerFixture {
protected:
    // Writes a small PNG and returns the same path, so the call can stand where a reference is
    // expected. The folders are made first, because saving an image does not create them.
    static QString pictureFile(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path, "PNG");
        return path;
    }

    // A photo-like JPEG (a gradient, so it does not compress to nothing).
    static QString photoFile(const QString& path, const QSize& size)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            // RGB32 stores each pixel in four bytes, which is what lets a scan line be written as
            // QRgb values. The channels wrap at 256: x = 300, y = 10 gives 44, 10 and 54.
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
        }
        image.save(path, "JPEG", 90);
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
        // Copies by length, so the zero bytes inside a PNG do not cut it short.
        return bytes.toStdString();
    }

    // Null when the view has no zoomable picture or when that holds something other than an
    // AppImage. It takes the first one found, so it suits questions with a single picture.
    AppImage* questionPicture(QuestionView* view) const
    {
        const auto* zoomable = view->findChild<ZoomableImage*>();
        return zoomable ? qobject_cast<AppImage*>(zoomable->child()) : nullptr;
    }
};

TEST_F(QuestionViewTest, TheFavouriteButtonShowsOnlyWithItsCallbackAndFollowsTheFlag)
{
    // Without a callback there is no button at all, not a disabled one.
    EXPECT_EQ(show({.item = persianQuestion()})->favoriteButton(), nullptr);
    int taps = 0;
    const auto onFavorite = [&] { ++taps; };
    // A flag that was never set looks like false.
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
    // Neither text nor picture, so the video address is the only reason for the button. The answer
    // has no attachment of its own and must not get a button from the question's.
    item.questionAttachment = QuestionContent{.video = QStringLiteral("https://127.0.0.1/v.mp4")};
    QuestionView* view = show({.item = item});
    EXPECT_EQ(view->answerAttachmentButton(), nullptr);
    ASSERT_NE(view->attachmentButton(), nullptr);
    view->attachmentButton()->click();
    OverlayRoute* sheet = OverlayHost::of(&window()).top();
    ASSERT_NE(sheet, nullptr);
    QStringList texts;
    // Collects every label with text, so comparing with a list of one also proves that the sheet
    // shows no line for the video.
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

    // Replaces the whole attachment, video included.
    item.questionAttachment = QuestionContent{.id = 3};
    EXPECT_EQ(show({.item = item})->attachmentButton(), nullptr) << "an id alone is no content";
}

TEST_F(QuestionViewTest, NetworkPicturesComeThroughTheCacheAndLocalOnesOnlyFromTheApplicationsFolder)
{
    test::LoopbackHttpServer server;
    server.setHandler(
        [](const httplib::Request&, httplib::Response& response) { response.set_content(pngBytes(), "image/png"); });
    // Shows a fresh question for each reference, so every picture starts from its own request.
    const auto pictureFor = [&](const QString& reference) {
        TestItemEntity item = persianQuestion();
        item.questionImage = reference;
        return questionPicture(show({.item = item}));
    };

    AppImage* network = pictureFor(server.url(QStringLiteral("/q.png")).toString());
    ASSERT_TRUE(test::reachesPhase(*network, AppImage::Phase::loaded));
    // Read after the loaded phase, when the download has to be in the file cache under the
    // picture's own key.
    EXPECT_TRUE(images.cacheManager().cachedFile(network->cacheKey()).has_value());
    EXPECT_EQ(network->fit(), BoxFit::fill);
    EXPECT_EQ(network->sizeHint().height(), 60) << "testImageSize 3 × 20";

    EXPECT_TRUE(test::reachesPhase(*pictureFor(pictureFile(ownFolder() + QStringLiteral("/picked.png"))),
                                   AppImage::Phase::loaded));
    // This file really exists and is a valid picture, so its refusal below can only come from
    // where it lies.
    const QString outside = pictureFile(folder.filePath(QStringLiteral("elsewhere/http.png")));
    // All three have "http" in the file name, so looking for that text anywhere in the reference
    // would send them to the network. The last one begins with the allowed folder but leaves it
    // through "..", so comparing the start of the raw path is not enough.
    for (const QString& refused :
         {QStringLiteral("C:/pics/http.png"), outside, ownFolder() + QStringLiteral("/../elsewhere/http.png")})
        EXPECT_TRUE(test::reachesPhase(*pictureFor(refused), AppImage::Phase::failed)) << refused.toStdString();
    EXPECT_EQ(server.requests().size(), 1u) << "only the http reference went out";
}

// Camera photos: read off the GUI thread at the strip's size, once for every page that shows
// them at that size; the full-screen view still gets the whole picture.
TEST_F(QuestionViewTest, APictureIsDecodedOnceAtItsShownSize)
{
    const QString photo = photoFile(ownFolder() + QStringLiteral("/photo.jpg"), QSize(2000, 1500));
    // Watches the cache before the first view exists, so the very first decoding is counted.
    QSignalSpy started(&images.decodedImages(), &DecodedImageCache::decodingStarted);
    TestItemEntity item = persianQuestion();
    item.questionImage = photo;

    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        AppImage* picture = questionPicture(show({.item = item}));
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(test::reachesPhase(*picture, AppImage::Phase::loaded));
        // Widget sizes are in logical pixels and decoded images in device pixels. At a ratio of 2,
        // a strip 60 high may hold an image 120 high.
        const QSize box = picture->size() * picture->devicePixelRatioF();
        EXPECT_LE(picture->image().width(), box.width());
        EXPECT_LE(picture->image().height(), box.height());
        // The small decoded image must not stand in for the original here, or zooming in would
        // show a blurred picture.
        EXPECT_EQ(picture->fullSizeImage().size(), QSize(2000, 1500));
    }
    // Two views were shown and one decoding began, so the second took its image from the cache.
    // Asking for the full size did not count as another.
    EXPECT_EQ(started.count(), 1);
}

// The page goes while its picture is still being read: the result lands in the cache and
// nothing touches the freed widgets (ASan would tell).
TEST_F(QuestionViewTest, APageGoneWhileItsPictureDecodesIsLeftAlone)
{
    // Large enough that reading it takes a while, so the view can be deleted in the middle.
    const QString photo = photoFile(ownFolder() + QStringLiteral("/large.jpg"), QSize(4000, 3000));
    QSignalSpy started(&images.decodedImages(), &DecodedImageCache::decodingStarted);
    TestItemEntity item = persianQuestion();
    item.questionImage = photo;
    const QPointer<AppImage> picture = questionPicture(show({.item = item}));
    ASSERT_TRUE(picture);
    // Deleting the view before the decoding has begun would test nothing, so this waits for the
    // start.
    ASSERT_TRUE(test::eventually([&] { return started.count() == 1; }));
    delete view_;
    // The fixture keeps a plain pointer to the view; left as it was, it would point to freed
    // memory at the next use.
    view_ = nullptr;
    // The QPointer clears itself when the picture is destroyed, which shows that it went together
    // with its view.
    EXPECT_FALSE(picture);
    // Waits for the background work to end; the processEvents after it then delivers what was
    // queued for this thread, the point where a call on the freed picture would happen.
    ASSERT_TRUE(test::eventually([&] { return !images.decodedImages().isDecoding(); }));
    QCoreApplication::processEvents();

    AppImage* again = questionPicture(show({.item = item}));
    ASSERT_TRUE(test::reachesPhase(*again, AppImage::Phase::loaded));
    EXPECT_EQ(started.count(), 1) << "the earlier reading was kept";
}

TEST_F(QuestionViewTest, HttpsPicturesLoadWhenTheCacheTrustsTheSettingsExtraCa)
{
    test::TestHttpsServer server;
    server.answer(QStringLiteral("/media/q.png"),
                  {.status = 200, .body = QByteArray::fromStdString(pngBytes()), .contentType = "image/png"});
    const QString url = QStringLiteral("https://") + server.hostAndPort() + QStringLiteral("/media/q.png");
    for (const bool trusted : {false, true}) {
        // Each round has a cache folder of its own, so a picture stored in one cannot satisfy the
        // other. The only other difference is the server's CA file, passed in the second round.
        ImageCacheService cache(folder.filePath(trusted ? QStringLiteral("trusted") : QStringLiteral("plain")), {},
                                trusted ? server.caFilePath() : QString());
        // Declared after the cache it uses, so it is destroyed before it.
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

    // Changed after the first view was built and before the second, so only a view that reads them
    // at its own build can show the new values.
    preferences->setTestTypeFace(QStringLiteral("Nazanin"));
    preferences->setTestFontSize(18.0);
    preferences->setTestImageSize(5);
    QuestionView* second = show({.item = item});
    const auto* text = second->findChild<QWidget*>(QStringLiteral("questionText"))->findChild<QLabel*>();
    EXPECT_EQ(text->font().family(), QStringLiteral("Nazanin"));
    EXPECT_EQ(text->font().pixelSize(), 18);
    // 5 × 20 pixels, by the same rule that makes the default 3 a height of 60.
    EXPECT_EQ(questionPicture(second)->sizeHint().height(), 100);
    // The option labels follow the same font size as the question text.
    EXPECT_EQ(second->optionRow(1)->label()->font().pixelSize(), 18);
}

} // namespace
} // namespace zendor
