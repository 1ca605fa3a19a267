#include "tests/test_support/test_https_server.h"

#include "tests/test_support/test_certificate_authority.h"

#include <httplib.h>
#include <zlib.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace zendor::test {
namespace {

// Compresses in one call: deflateBound sizes the buffer for the worst case, so Z_FINISH needs no
// loop, and the result is then cut to the bytes produced.
QByteArray gzipped(const QByteArray& plain)
{
    z_stream stream{};
    // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead of
    // its own.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("test server: deflateInit2");
    QByteArray out(static_cast<int>(deflateBound(&stream, static_cast<uLong>(plain.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(static_cast<int>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

RecordedRequest record(const httplib::Request& req)
{
    RecordedRequest r;
    r.method = QString::fromStdString(req.method);
    r.path = QString::fromStdString(req.path);
    // Cut from the raw target, so "/a?b=1" gives "b=1" before the library decodes anything; params
    // below holds the decoded values.
    const auto queryStart = req.target.find('?');
    if (queryStart != std::string::npos)
        r.query = QUrlQuery(QString::fromStdString(req.target.substr(queryStart + 1)));
    for (const auto& [key, value] : req.params)
        r.params.insert(QString::fromStdString(key), QString::fromStdString(value));
    // Lower-case names match the lookups in RecordedRequest. Inserting replaces, so a repeated
    // header keeps just the last value met.
    for (const auto& [name, value] : req.headers)
        r.headers.insert(QByteArray::fromStdString(name).toLower(), QByteArray::fromStdString(value));
    r.body = QByteArray::fromStdString(req.body);
    for (const auto& [name, part] : req.files)
        r.formParts.insert(QString::fromStdString(name),
                           RecordedFormPart{QByteArray::fromStdString(part.content),
                                            QString::fromStdString(part.filename),
                                            QByteArray::fromStdString(part.content_type)});
    return r;
}

// What one path answers: a responder if set, otherwise the sequence, with next as the position of
// the entry to give out.
struct Script {
    std::vector<ScriptedAnswer> sequence;
    TestHttpsServer::Responder responder;
    std::size_t next = 0;
};

} // namespace

ScriptedAnswer ScriptedAnswer::json(int status, QByteArray body)
{
    ScriptedAnswer a;
    a.status = status;
    a.body = std::move(body);
    return a;
}

ScriptedAnswer ScriptedAnswer::stalled()
{
    ScriptedAnswer a;
    a.stall = true;
    return a;
}

// Changes a copy, as after() and dripped() do, so calls can be chained and a shared answer stays
// as it was.
ScriptedAnswer ScriptedAnswer::with(Body mode) const
{
    ScriptedAnswer a = *this;
    a.bodyMode = mode;
    return a;
}

ScriptedAnswer ScriptedAnswer::after(std::chrono::milliseconds wait) const
{
    ScriptedAnswer a = *this;
    a.delay = wait;
    return a;
}

ScriptedAnswer ScriptedAnswer::dripped(std::chrono::milliseconds interval) const
{
    ScriptedAnswer a = with(Body::dripped);
    a.dripInterval = interval;
    return a;
}

// The authority is declared before the server because members are built in that order and the
// server takes its certificate and key.
struct TestHttpsServer::Impl {
    TestCertificateAuthority authority;
    QTemporaryDir folder;
    QString caFile;
    httplib::SSLServer server{authority.serverCertificate(), authority.serverKey()};
    int port = 0;
    std::thread thread;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    // A counter rather than a flag: a release ends the stalls waiting at that moment, while later
    // ones wait for the next release.
    int stallGeneration = 0;
    std::map<QString, Script> scripts;
    Responder others;
    QList<RecordedRequest> received;

    // Records the request and advances the sequence under one lock. An empty result means either
    // no script for the path or a responder to be run by the caller.
    std::optional<ScriptedAnswer> pick(const RecordedRequest& request)
    {
        const std::lock_guard lock(mutex);
        received.append(request);
        const auto it = scripts.find(request.path);
        if (it == scripts.end())
            return std::nullopt;
        Script& script = it->second;
        if (script.responder)
            return std::nullopt; // run outside the lock, see serve()
        // With two entries, next runs 0, 1, 2 and the index 0, 1, 1, so the last entry repeats.
        const std::size_t index = std::min(script.next, script.sequence.size() - 1);
        script.next = index + 1;
        return script.sequence[index];
    }

    // Returns a copy, so the callback can run after the lock is released even if the test replaces
    // it meanwhile.
    Responder responderFor(const QString& path) const
    {
        const std::lock_guard lock(mutex);
        const auto it = scripts.find(path);
        return it == scripts.end() ? others : it->second.responder;
    }

    // Returns false when the server is stopping and the answer should be abandoned.
    bool waitAsScripted(const ScriptedAnswer& answer)
    {
        std::unique_lock lock(mutex);
        // The mutex is released while waiting, so other requests go on; stopping cuts the delay
        // short.
        if (answer.delay.count() > 0)
            wake.wait_for(lock, answer.delay, [this] { return stopping; });
        if (answer.stall) {
            // Read after the delay, so a release during the delay does not end this stall. The
            // lock is held from here until the wait begins, so no release slips in between.
            const int generation = stallGeneration;
            wake.wait(lock, [&] { return stopping || stallGeneration != generation; });
        }
        return !stopping;
    }

    void serve(const httplib::Request& req, httplib::Response& res)
    {
        // Recorded before the header below is erased, so tests still see the Accept-Encoding the
        // client sent.
        const RecordedRequest request = record(req);
        // Compression is scripted, never negotiated: keep the library from gzipping on its own.
        const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");

        std::optional<ScriptedAnswer> answer = pick(request);
        if (!answer) {
            // Runs without the mutex, so a responder may itself call requests() or answer()
            // without deadlock.
            if (const Responder responder = responderFor(request.path))
                answer = responder(request);
        }
        if (!answer) {
            res.status = 404;
            res.set_content(R"({"detail":"not scripted"})", "application/json; charset=utf-8");
            return;
        }
        if (!waitAsScripted(*answer)) {
            res.status = 503;
            return;
        }
        write(*answer, res);
    }

    // False once the server is stopping.
    bool pause(std::chrono::milliseconds interval)
    {
        std::unique_lock lock(mutex);
        // wait_for returns the predicate's value: true when stopping, false once the interval has
        // passed.
        return !wake.wait_for(lock, interval, [this] { return stopping; });
    }

    void write(const ScriptedAnswer& answer, httplib::Response& res)
    {
        res.status = answer.status;
        for (const auto& [name, value] : answer.headers)
            res.set_header(name.toStdString(), value.toStdString());
        const std::string contentType = answer.contentType.toStdString();
        // The content providers run after this function returns, when the answer is gone, so they
        // share ownership of the body.
        const auto body = std::make_shared<std::string>(answer.body.toStdString());
        switch (answer.bodyMode) {
        case ScriptedAnswer::Body::sized:
            res.set_content(*body, contentType);
            break;
        case ScriptedAnswer::Body::gzip:
            res.set_header("Content-Encoding", "gzip");
            res.set_content(gzipped(answer.body).toStdString(), contentType);
            break;
        case ScriptedAnswer::Body::chunked:
            // Sends one piece per call: 2500 bytes go as 1024, 1024 and 452, and the call at
            // offset 2048 also ends the body. An empty body ends at once.
            res.set_chunked_content_provider(contentType, [body](std::size_t offset, httplib::DataSink& sink) {
                constexpr std::size_t piece = 1024;
                if (offset < body->size())
                    sink.write(body->data() + offset, std::min(piece, body->size() - offset));
                if (offset + piece >= body->size())
                    sink.done();
                return true;
            });
            break;
        case ScriptedAnswer::Body::dripped:
            res.set_chunked_content_provider(
                contentType, [this, body, interval = answer.dripInterval](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= body->size()) {
                        sink.done();
                        return true;
                    }
                    // The pause comes before every byte, the first included. False, from stopping
                    // or a failed write, abandons the response.
                    return pause(interval) && sink.write(body->data() + offset, 1);
                });
            break;
        case ScriptedAnswer::Body::dropped:
            // Announces the full length but sends half, rounded down: 50 bytes of 100. Returning
            // false then makes the library drop the connection.
            res.set_content_provider(body->size(), contentType,
                                     [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write(body->data(), body->size() / 2);
                                         return false;
                                     });
            break;
        }
    }
};

TestHttpsServer::TestHttpsServer() : impl_(std::make_unique<Impl>())
{
    if (!impl_->folder.isValid() || !impl_->server.is_valid())
        throw std::runtime_error("test server: set-up failed");
    impl_->caFile = impl_->folder.filePath("test-ca.pem");
    QFile file(impl_->caFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(impl_->authority.caPem()) < 0)
        throw std::runtime_error("test server: cannot write the CA file");
    // Closing flushes the PEM to disk before a client opens it by path.
    file.close();

    const auto handler = [this](const httplib::Request& req, httplib::Response& res) { impl_->serve(req, res); };
    // The pattern matches every path, which leaves the choice of answer, and the 404, to serve().
    impl_->server.Get(".*", handler);
    impl_->server.Post(".*", handler);
    impl_->server.Put(".*", handler);
    impl_->server.Patch(".*", handler);
    impl_->server.Delete(".*", handler);
    impl_->server.set_keep_alive_timeout(2);
    impl_->server.set_tcp_nodelay(true);

    // Bound before the thread starts, so the port is known when the constructor returns and can be
    // read without the lock.
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0)
        throw std::runtime_error("test server: cannot bind 127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
}

// The flag is set under the mutex so that a handler about to sleep cannot miss it, and the lock is
// dropped before the wake-up because woken handlers need it. The join must come before the members
// go: destroying a joinable std::thread ends the program.
TestHttpsServer::~TestHttpsServer()
{
    {
        const std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->server.stop();
    impl_->thread.join();
}

int TestHttpsServer::port() const
{
    return impl_->port;
}
QString TestHttpsServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(impl_->port);
}
QString TestHttpsServer::caFilePath() const
{
    return impl_->caFile;
}
QByteArray TestHttpsServer::caPem() const
{
    return impl_->authority.caPem();
}

void TestHttpsServer::answer(const QString& path, ScriptedAnswer answer)
{
    answerSequence(path, {std::move(answer)});
}

void TestHttpsServer::answerSequence(const QString& path, std::vector<ScriptedAnswer> answers)
{
    // An empty list has no last entry to repeat, and size() - 1 in pick() would wrap around.
    if (answers.empty())
        throw std::invalid_argument("test server: an empty answer sequence");
    const std::lock_guard lock(impl_->mutex);
    // Replaces whatever the path had, responder included, and starts at the first entry; requests
    // already recorded stay.
    impl_->scripts[path] = Script{std::move(answers), {}, 0};
}

void TestHttpsServer::answerWith(const QString& path, Responder responder)
{
    const std::lock_guard lock(impl_->mutex);
    impl_->scripts[path] = Script{{}, std::move(responder), 0};
}

void TestHttpsServer::answerOthers(Responder responder)
{
    const std::lock_guard lock(impl_->mutex);
    impl_->others = std::move(responder);
}

QList<RecordedRequest> TestHttpsServer::requests() const
{
    const std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

QList<RecordedRequest> TestHttpsServer::requests(const QString& path) const
{
    QList<RecordedRequest> matching;
    // Works on the copy from the locking overload. Taking the lock here as well would deadlock, as
    // std::mutex is not recursive.
    for (const RecordedRequest& r : requests())
        if (r.path == path)
            matching.append(r);
    return matching;
}

int TestHttpsServer::requestCount(const QString& path) const
{
    return static_cast<int>(requests(path).size());
}

// Counts from the server's start, not from this call: after two earlier requests, waiting for one
// more means a count of 3. A request counts on arrival, before its answer is sent.
bool TestHttpsServer::waitForRequests(const QString& path, int count, std::chrono::milliseconds timeout) const
{
    return QTest::qWaitFor([&] { return requestCount(path) >= count; }, static_cast<int>(timeout.count()));
}

void TestHttpsServer::releaseStalls()
{
    {
        const std::lock_guard lock(impl_->mutex);
        ++impl_->stallGeneration;
    }
    impl_->wake.notify_all();
}

} // namespace zendor::test
