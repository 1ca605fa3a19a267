/*
 * Drives an image cache service, and the image widget that reads through it, against a loopback
 * HTTP server, with the files in a temporary folder. The fixture answers each path with a small
 * PNG until a test installs another handler or holds the replies back. Results come through
 * callbacks or a change of the widget's phase, so a test has to wait for them before it counts
 * files, objects or requests. The widget's keys are the address plus a digit: 0 for the lasting
 * entry, 1 while a retry is on its way. Time comes from two places, a manual clock given to the
 * widget and a replaceable date source in the cache manager.
 */
#include "core/storage/account_storage.h"
#include "core/storage/app_preferences.h"
#include "core/storage/logout.h"
#include "core/widget/image/app_image.h"
#include "core/widget/image/image_cache_service.h"

#include "tests/core_services/test_helpers.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/image_phase.h"
#include "tests/test_support/loopback_http_server.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/small_file_system.h"

#include "core/widget/loading_indicator.h"
#include "core/widget/retry_button.h"
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

#include <atomic>
#include <map>

namespace zendor {
namespace {

using namespace std::chrono_literals;

// PNG is lossless, so a test can draw the picture and compare a pixel with the colour given here
// exactly.
std::string pngBytes(QColor colour = Qt::darkCyan)
{
    // Tests of the fit rely on this size: 8 by 6 is the 4:3 shape behind their expected
    // rectangles.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes into bytes without owning it, and has to be open for writing before the
    // image is saved to it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

class ImageCacheTest : public ::testing::Test {
protected:
    ImageCacheTest() : cache(folder.path()) { servePictures(); }

    // The path is ignored, so a test can make up as many names as it needs and each works as a
    // picture of its own.
    void servePictures()
    {
        server.setHandler([](const httplib::Request&, httplib::Response& response) {
            response.set_content(pngBytes(), "image/png");
        });
    }

    QString pictureUrl(const QString& name) const { return server.url(QStringLiteral("/") + name).toString(); }

    // Fetches through the manager and waits for the answer.
    std::optional<QString> fetch(const QString& url, const QString& key)
    {
        // The outer optional tells whether the callback has run, the inner one whether it brought
        // a file. A failed download therefore ends the wait too, instead of looking like silence.
        std::optional<std::optional<QString>> answer;
        // Declared after answer and so destroyed before it: the context handed over with the
        // callback does not outlive the variable the callback writes to.
        QObject context;
        cache.cacheManager().getFile(QUrl(url), key, &context,
                                     [&](const std::optional<QString>& file) { answer = file; });
        EXPECT_TRUE(test::eventually([&] { return answer.has_value(); }));
        // A wait that ran out comes back as no file, like a failed download; the expectation above
        // has already marked the test as failed by then.
        return answer.value_or(std::nullopt);
    }

    // The order of these members matters. The folder has to exist before the cache is given its
    // path, and as the last member the cache is destroyed first, while its folder and the server
    // are still there.
    QTemporaryDir folder;
    test::LoopbackHttpServer server;
    test::ManualWidgetClock clock;
    ImageCacheService cache;
};

TEST_F(ImageCacheTest, TwoViewsOfOneUrlShareOneFileUnderTheFirstKey)
{
    const QString url = pictureUrl(QStringLiteral("banner.png"));
    // Both views are made before the test waits for either, and with different boxes. The single
    // request counted below thus shows that the size plays no part in the key and that views
    // asking together share a download.
    AppImage first(cache, url, 120, 80);
    AppImage second(cache, url);
    ASSERT_TRUE(test::reachesPhase(first, AppImage::Phase::loaded));
    ASSERT_TRUE(test::reachesPhase(second, AppImage::Phase::loaded));

    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(cache.cacheManager().objectCount(), 1);
    const std::optional<QString> file = cache.cacheManager().cachedFile(url + QStringLiteral("0"));
    ASSERT_TRUE(file);
    // The file name is the SHA-256 of the whole key in hex, with the trailing digit included and
    // no extension, so the same address under another digit would get another file.
    const QString hashed = QString::fromLatin1(
        QCryptographicHash::hash((url + QStringLiteral("0")).toUtf8(), QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(QFileInfo(*file).fileName(), hashed);
    EXPECT_EQ(QFileInfo(*file).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("Zendor_imageCache.json"))));
}

TEST_F(ImageCacheTest, ARetryLeavesOnlyTheFirstKey)
{
    // Atomic because httplib runs handlers on threads of its own, not on the test's thread.
    std::atomic<int> answered = 0;
    server.setHandler([&](const httplib::Request&, httplib::Response& response) {
        // Only the first request fails; the retry and whatever follows it get the picture.
        if (answered++ == 0)
            response.status = 500;
        else
            response.set_content(pngBytes(), "image/png");
    });
    const QString url = pictureUrl(QStringLiteral("cover.png"));
    // The widget gets the manual clock here, so the step that a retry schedules waits until the
    // test moves time on.
    AppImage image(cache, url, std::nullopt, std::nullopt, std::nullopt, nullptr, clock);
    ASSERT_TRUE(test::reachesPhase(image, AppImage::Phase::failed));
    ASSERT_NE(image.findChild<RetryButton*>(), nullptr);

    // The click switches the key to the one ending in 1 at once. The zero-length advance then
    // fires the step that was put off, which brings back the key ending in 0, so both keys come
    // into play in a single retry.
    QTest::mouseClick(image.findChild<RetryButton*>(), Qt::LeftButton);
    EXPECT_EQ(image.cacheKey(), url + QStringLiteral("1"));
    clock.advance(0ms);
    EXPECT_EQ(image.cacheKey(), url + QStringLiteral("0"));
    ASSERT_TRUE(test::reachesPhase(image, AppImage::Phase::loaded));
    // The picture can be on screen while another download is still running. Counting objects and
    // files before that one ends would give a result that depends on timing.
    ASSERT_TRUE(test::eventually([&] { return cache.cacheManager().runningDownloads() == 0; }));

    // Lets whatever the widget has scheduled within the next second run before the leftovers are
    // counted.
    clock.advance(1s);
    EXPECT_TRUE(cache.cacheManager().cachedFile(url + QStringLiteral("0")));
    EXPECT_FALSE(cache.cacheManager().cachedFile(url + QStringLiteral("1")));
    EXPECT_EQ(cache.cacheManager().objectCount(), 1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2); // one picture and the index
}

TEST_F(ImageCacheTest, EvictionDropsADownloadStillOnItsWay)
{
    // With replies held back, the download is certain to be unfinished when the eviction comes.
    server.hold();
    const QString url = pictureUrl(QStringLiteral("slow.png"));
    std::optional<std::optional<QString>> answer;
    QObject context;
    cache.cacheManager().getFile(QUrl(url), url + QStringLiteral("1"), &context,
                                 [&](const std::optional<QString>& file) { answer = file; });
    // Waits until the request has reached the server, so the eviction meets a running download and
    // not one that has yet to begin.
    ASSERT_TRUE(test::eventually([&] { return server.waitingCount() == 1; }));
    cache.evictCachedImage(url + QStringLiteral("1"));
    server.release();
    // Eviction does not swallow the callback: the caller still hears back, with no file, although
    // the server went on to send a good picture.
    ASSERT_TRUE(test::eventually([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);
    EXPECT_EQ(cache.cacheManager().objectCount(), 0);
    cache.evictCachedImage(QStringLiteral("never stored")); // an absent key is no error
}

TEST_F(ImageCacheTest, The301stObjectEvictsTheLeastRecentlyUsed)
{
    // Builds the key, not the address. Cutting off its last character gives the address back: the
    // key ending in p7.png0 belongs to p7.png.
    const auto keyOf = [this](int i) { return pictureUrl(QStringLiteral("p%1.png").arg(i)) + QStringLiteral("0"); };
    QObject context;
    // Counts successes only, so reaching 300 also proves that no download failed.
    int stored = 0;
    for (int i = 0; i < 300; ++i) {
        const QString key = keyOf(i);
        cache.cacheManager().getFile(QUrl(key.chopped(1)), key, &context,
                                     [&](const std::optional<QString>& file) { stored += file ? 1 : 0; });
    }
    // Has a longer limit than the other waits, as 300 downloads have to pass through ten places.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored == 300; }, 20000));
    ASSERT_EQ(cache.cacheManager().objectCount(), 300);
    // Use every object again but one, which becomes the oldest.
    for (int i = 0; i < 300; ++i) {
        // A lookup counts as a use. Number 7 was neither the first nor the last to be asked for,
        // so its eviction shows that the last use decides and not the order of storing.
        if (i != 7) {
            ASSERT_TRUE(cache.cacheManager().cachedFile(keyOf(i)));
        }
    }
    // The path is put together from the key's file name, because a call to cachedFile would itself
    // be a use and would make number 0 the oldest instead.
    const QString oldestFile = folder.filePath(cache.cacheManager().fileNameFor(keyOf(7)));
    ASSERT_TRUE(QFileInfo::exists(oldestFile));

    // One more object would make 301, so storing it has to push one out and leave the count at
    // 300.
    ASSERT_TRUE(fetch(keyOf(300).chopped(1), keyOf(300)));
    EXPECT_EQ(cache.cacheManager().objectCount(), 300);
    EXPECT_FALSE(QFileInfo::exists(oldestFile));
    EXPECT_FALSE(cache.cacheManager().cachedFile(keyOf(7)));
    EXPECT_TRUE(cache.cacheManager().cachedFile(keyOf(0)));
    EXPECT_TRUE(cache.cacheManager().cachedFile(keyOf(300)));
}

TEST_F(ImageCacheTest, AtMostTenDownloadsRunAtOnce)
{
    // No reply gets out, so no place becomes free while the running and the waiting downloads are
    // counted.
    server.hold();
    QObject context;
    int answers = 0;
    for (int i = 0; i < 14; ++i) {
        const QString url = pictureUrl(QStringLiteral("q%1.png").arg(i));
        cache.cacheManager().getFile(QUrl(url), url + QStringLiteral("0"), &context,
                                     [&](const std::optional<QString>& file) { answers += file ? 1 : 0; });
    }
    // Read straight after the loop without a wait: getFile itself decides whether a download
    // starts or queues. Of 14 requests 10 take the places and 4 wait.
    EXPECT_EQ(cache.cacheManager().runningDownloads(), 10);
    EXPECT_EQ(cache.cacheManager().queuedDownloads(), 4);
    // One arrived request is enough here. However many have reached the server, the sum stays 14
    // until the replies are released.
    ASSERT_TRUE(test::eventually([&] { return server.waitingCount() > 0; }));
    EXPECT_EQ(cache.cacheManager().runningDownloads() + cache.cacheManager().queuedDownloads(), 14);
    server.release();
    // All 14 must succeed, so the four that queued have to move up as places become free.
    ASSERT_TRUE(test::eventually([&] { return answers == 14; }));
    EXPECT_EQ(cache.cacheManager().runningDownloads(), 0);
}

// Servers that accept the connection and never answer, as many as the parallel downloads.
TEST_F(ImageCacheTest, StalledDownloadsTimeOutAndFreeTheirPlaces)
{
    std::vector<std::unique_ptr<QTcpServer>> stalled;
    // The short timeout belongs to a service of its own, which keeps the test quick and leaves the
    // fixture's cache as it is.
    ImageCacheService limited(folder.path(), {.timeout = 300ms});
    QObject context;
    int failed = 0;
    // Ten is the number of places, so these downloads fill them all. Each has its own server and
    // port.
    for (int i = 0; i < 10; ++i) {
        stalled.push_back(std::make_unique<QTcpServer>());
        ASSERT_TRUE(stalled.back()->listen(QHostAddress::LocalHost));
        const QString url = QStringLiteral("http://127.0.0.1:%1/stalled.png").arg(stalled.back()->serverPort());
        limited.cacheManager().getFile(QUrl(url), url, &context,
                                       [&](const std::optional<QString>& file) { failed += file ? 0 : 1; });
    }
    // This address is on the server that does answer. Its download waits in the queue, so it can
    // load only after a stalled one has given up its place.
    const QString later = pictureUrl(QStringLiteral("later.png"));
    std::optional<std::optional<QString>> laterFile;
    limited.cacheManager().getFile(QUrl(later), later, &context,
                                   [&](const std::optional<QString>& file) { laterFile = file; });
    ASSERT_EQ(limited.cacheManager().queuedDownloads(), 1);

    ASSERT_TRUE(test::eventually([&] { return laterFile.has_value(); })) << "a later picture still loads";
    EXPECT_TRUE(laterFile->has_value());
    EXPECT_EQ(failed, 10);
    EXPECT_EQ(limited.cacheManager().runningDownloads(), 0);
}

TEST_F(ImageCacheTest, APictureLargerThanTheLimitIsNotKept)
{
    // The limit itself is still allowed: 65536 bytes are kept, 65537 are refused.
    constexpr qint64 limit = 64 * 1024;
    const std::string small(limit, 's');
    const std::string large(limit + 1, 'l');
    server.setHandler([&](const httplib::Request& request, httplib::Response& response) {
        // Refers to one of the two strings outside the handler. The chunk provider runs after the
        // handler has returned, so the text it reads must not be local to the handler.
        const std::string& body = request.path == "/small.png" ? small : large;
        if (request.path != "/chunked.png")
            return response.set_content(body, "image/png");
        // Sent in chunks, the reply carries no length, so its size shows only as it comes in. The
        // 65537 bytes go out as sixteen pieces of 4096 and a last one of a single byte, after
        // which the provider reports that it is done.
        response.set_chunked_content_provider("image/png", [&](std::size_t offset, httplib::DataSink& sink) {
            if (offset < body.size())
                sink.write(body.data() + offset, std::min<std::size_t>(4096, body.size() - offset));
            else
                sink.done();
            return true;
        });
    });
    ImageCacheService limited(folder.path(), {.maxBytes = limit});
    const auto fetchThrough = [&](const QString& name) {
        const QString url = pictureUrl(name);
        std::optional<std::optional<QString>> answer;
        QObject context;
        limited.cacheManager().getFile(QUrl(url), url, &context,
                                       [&](const std::optional<QString>& file) { answer = file; });
        EXPECT_TRUE(test::eventually([&] { return answer.has_value(); }));
        return answer.value_or(std::nullopt);
    };

    EXPECT_TRUE(fetchThrough(QStringLiteral("small.png"))) << "a picture of the limit itself is kept";
    EXPECT_FALSE(fetchThrough(QStringLiteral("large.png"))) << "announced by its length";
    EXPECT_FALSE(fetchThrough(QStringLiteral("chunked.png"))) << "found while it arrives";
    EXPECT_EQ(limited.cacheManager().objectCount(), 1);
}

TEST_F(ImageCacheTest, StaleObjectsGoAfterThirtyDaysAndTheIndexSurvivesARestart)
{
    const QString url = pictureUrl(QStringLiteral("old.png"));
    const std::optional<QString> file = fetch(url, url + QStringLiteral("0"));
    ASSERT_TRUE(file);

    // A second service on the same folder stands for a restart. It has fetched nothing itself, so
    // it can know the file only from the index on disk.
    ImageCacheService restarted(folder.path());
    EXPECT_EQ(restarted.cacheManager().cachedFile(url + QStringLiteral("0")), file);

    const QDateTime start = QDateTime::currentDateTimeUtc();
    // The lookup on day 29 finds the object but does not renew it: on day 31 it is stale all the
    // same, and its file has gone from the disk with it.
    restarted.cacheManager().setClock([start] { return start.addDays(29); });
    EXPECT_TRUE(restarted.cacheManager().cachedFile(url + QStringLiteral("0")));
    restarted.cacheManager().setClock([start] { return start.addDays(31); });
    EXPECT_FALSE(restarted.cacheManager().cachedFile(url + QStringLiteral("0")));
    EXPECT_FALSE(QFileInfo::exists(*file));
}

TEST_F(ImageCacheTest, OnAFullDiskAPictureIsNotKeptTheIndexStaysWholeAndBothAreWrittenOnceThereIsRoom)
{
    test::SmallFileSystem disk;
    if (!disk.unavailable().isEmpty())
        GTEST_SKIP() << "No small disk to fill: " << disk.unavailable().toStdString();
    const QString first = pictureUrl(QStringLiteral("first.png"));
    const QString second = pictureUrl(QStringLiteral("second.png"));
    // Here the plain address serves as the key, without a digit, since no widget is involved.
    const auto fetchOnDisk = [&](ImageCacheService& service, const QString& url) {
        std::optional<std::optional<QString>> answer;
        QObject context;
        service.cacheManager().getFile(QUrl(url), url, &context,
                                       [&](const std::optional<QString>& file) { answer = file; });
        EXPECT_TRUE(test::eventually([&] { return answer.has_value(); }));
        test::drainEvents(); // the index is written after the answer
        return answer.value_or(std::nullopt);
    };
    std::optional<QString> kept;
    {
        // Each block ends its service before the next step. What the following service knows must
        // therefore come from the disk and not from memory.
        ImageCacheService onDisk(disk.path());
        kept = fetchOnDisk(onDisk, first);
        ASSERT_TRUE(kept);
    }

    // Filled only after the first picture and its index are written, so there is something that a
    // failed write could damage.
    disk.fill();
    {
        ImageCacheService onFullDisk(disk.path());
        EXPECT_EQ(fetchOnDisk(onFullDisk, second), std::nullopt) << "no empty file is handed out as the picture";
    }
    {
        // Opened while the disk is still full: the failed attempt must have left the earlier index
        // readable and added no entry for the second picture.
        ImageCacheService restarted(disk.path());
        EXPECT_EQ(restarted.cacheManager().cachedFile(first), kept) << "the index written before stays whole";
        EXPECT_EQ(restarted.cacheManager().cachedFile(second), std::nullopt);
    }

    disk.makeRoom();
    {
        ImageCacheService withRoom(disk.path());
        const std::optional<QString> written = fetchOnDisk(withRoom, second);
        ASSERT_TRUE(written);
        // A path alone would not prove much, as a file can be created and still stay empty.
        EXPECT_GT(QFileInfo(*written).size(), 0);
    }
    // One last restart shows that the index took in the second picture without losing the first.
    ImageCacheService restarted(disk.path());
    EXPECT_TRUE(restarted.cacheManager().cachedFile(second));
    EXPECT_EQ(restarted.cacheManager().cachedFile(first), kept);
}

TEST_F(ImageCacheTest, OfflineShowsRetryAndRetryWithTheNetworkBackShowsThePicture)
{
    // Borrows a free port from the system and gives it back, which yields an address that refuses
    // connections at once instead of running into a timeout.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int port = probe.serverPort();
    probe.close(); // nothing listens there now: connections are refused
    const QString url = QStringLiteral("http://127.0.0.1:%1/photo.png").arg(port);

    AppImage image(cache, url, 100, 100, std::nullopt, nullptr, clock);
    EXPECT_EQ(image.phase(), AppImage::Phase::loading);
    ASSERT_NE(image.findChild<LoadingIndicator*>(), nullptr);
    ASSERT_TRUE(test::reachesPhase(image, AppImage::Phase::failed));
    EXPECT_EQ(image.findChild<LoadingIndicator*>(), nullptr);
    EXPECT_NE(image.findChild<RetryButton*>(), nullptr);

    // The widget keeps its address, so the server has to come up on the very port that refused
    // before; the assertion below stops the test if it got another.
    test::LoopbackHttpServer back(port);
    ASSERT_EQ(back.port(), port);
    back.setHandler([](const httplib::Request&, httplib::Response& response) {
        response.set_content(pngBytes(Qt::darkRed), "image/png");
    });
    image.retry();
    // A retry does its work through the widget's clock, so without this advance of zero the
    // picture would not be asked for.
    clock.advance(0ms);
    ASSERT_TRUE(test::reachesPhase(image, AppImage::Phase::loaded));
    image.show();
    const QImage shown = image.grab().toImage();
    // The middle of the 100 by 100 box. The picture is one flat colour, so scaling leaves that
    // colour unchanged.
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(Qt::darkRed));
}

TEST_F(ImageCacheTest, OnlyHttpAndHttpsAreFetchedAndLocalFilesOnlyFromOwnFolders)
{
    // The last reference merely begins with the letters http and has no such scheme, so a
    // comparison of the first letters would wrongly let it through. That the server saw no request
    // is checked after the loop.
    for (const QString& reference :
         {QStringLiteral("ftp://127.0.0.1/a.png"), QStringLiteral("file:///etc/hosts"), QStringLiteral("/etc/hosts"),
          QStringLiteral("../../etc/hosts"), QStringLiteral("httpfoo/a.png")}) {
        AppImage image(cache, reference);
        EXPECT_TRUE(test::reachesPhase(image, AppImage::Phase::failed)) << reference.toStdString();
    }
    EXPECT_TRUE(server.requests().empty());

    QTemporaryDir own;
    const QString picture = own.filePath(QStringLiteral("question.png"));
    ASSERT_TRUE(QImage::fromData(QByteArray::fromStdString(pngBytes())).save(picture));
    AppImage outside(cache, picture);
    // The phase is read without a wait: for a local path it is settled by the time the constructor
    // returns.
    EXPECT_EQ(outside.phase(), AppImage::Phase::failed);

    cache.setLocalImageFolders({own.path()});
    AppImage inside(cache, picture);
    EXPECT_EQ(inside.phase(), AppImage::Phase::loaded);
    // Starts with the text of the allowed folder but leads out of it. For a folder /tmp/abc the
    // path is /tmp/abc/../abc/../x.png, which comes to /tmp/x.png.
    AppImage escaping(
        cache, own.filePath(QStringLiteral("../") + QFileInfo(own.path()).fileName() + QStringLiteral("/../x.png")));
    EXPECT_EQ(escaping.phase(), AppImage::Phase::failed);
}

TEST_F(ImageCacheTest, NoFitCoversTheBoxAndAGivenFitIsUsed)
{
    const QString picture = folder.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(QImage::fromData(QByteArray::fromStdString(pngBytes())).save(picture)); // 8 x 6
    cache.setLocalImageFolders({folder.path()});
    const AppImage covering(cache, picture);
    const AppImage containing(cache, picture, std::nullopt, std::nullopt, BoxFit::contain);
    EXPECT_EQ(covering.fit(), BoxFit::cover);
    // Cover takes the larger scale: 60/8 is 7.5 and 60/6 is 10, so the picture becomes 80 by 60
    // and is centred at x = (60 - 80) / 2 = -10, with both sides cut off.
    EXPECT_EQ(covering.imageRect(QSizeF(60, 60)), QRectF(-10, 0, 80, 60));
    // Contain takes the smaller scale, 7.5, which gives 60 by 45 and leaves (60 - 45) / 2 = 7.5
    // free above and below.
    EXPECT_EQ(containing.imageRect(QSizeF(60, 60)), QRectF(0, 7.5, 60, 45));
}

// Signed in, the cache is the account's own, made as the owner's alone, and the account's own
// photo copies and question pictures may show; signed out, nobody's cache is used.
TEST_F(ImageCacheTest, EachAccountHasACacheOfItsOwn)
{
    auto preferences = test::awaitTask(AppPreferences::initPreferences(
        {folder.filePath(QStringLiteral("preferences.json")),
         QStringLiteral("ZendorTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces)}));
    // All three shared folders lie inside the temporary one, so the test leaves the user's real
    // documents and caches alone.
    const AccountStorage::Folders shared{folder.filePath("Documents"), folder.filePath("data"),
                                         folder.filePath("cache")};
    auto accounts = std::make_shared<AccountStorage>(*preferences, shared);
    cache.followAccounts(accounts);
    // Read after the service has begun to follow the accounts, as this is the folder it has to
    // come back to at the end.
    const QString signedOut = cache.folder();
    EXPECT_TRUE(signedOut.startsWith(folder.path()));

    std::map<QString, QString> folders;
    for (const QString& phone : {QStringLiteral("09121111111"), QStringLiteral("09122222222")}) {
        preferences->setLoggedIn();
        accounts->signIn(phone);
        // Both accounts ask for the same address. With a shared cache the second would find the
        // file there, and the server would see one request instead of two.
        const QString url = pictureUrl(QStringLiteral("cover.png"));
        const std::optional<QString> file = fetch(url, url);
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->startsWith(accounts->folder(AccountStorage::Area::imageCache)));
        // Only the owner may read and write the file, and only the owner may enter its folder.
        EXPECT_EQ(test::unixMode(*file), 0600u);
        EXPECT_EQ(test::unixMode(QFileInfo(*file).path()), 0700u);
        folders[phone] = cache.folder();

        const QString photos = accounts->preparedFolder(AccountStorage::Area::profilePhotos);
        const QString photo = QDir(photos).filePath(QStringLiteral("photo.png"));
        ASSERT_TRUE(QImage::fromData(QByteArray::fromStdString(pngBytes())).save(photo));
        // No call to setLocalImageFolders is made in this test: following the signed-in account is
        // enough to let its own photo folder show.
        EXPECT_EQ(AppImage(cache, photo).phase(), AppImage::Phase::loaded);
        logout(*preferences, {}, accounts.get());
        test::drainEvents();
    }
    EXPECT_EQ(server.requests().size(), 2u) << "the second account does not get the first one's file";
    EXPECT_NE(folders.begin()->second, folders.rbegin()->second);
    EXPECT_EQ(cache.folder(), signedOut);
}

TEST(ImageCacheServiceFolder, LivesInTheUsersCacheLocation)
{
    // Made without a folder so that it picks its default. The test only asks for the path and
    // fetches nothing.
    const ImageCacheService service;
    EXPECT_EQ(service.folder(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("Zendor")));
    EXPECT_FALSE(service.folder().startsWith(QDir::tempPath()));
}

} // namespace
} // namespace zendor
