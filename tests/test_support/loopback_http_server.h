#pragma once

// A minimal loopback HTTP server, for tests that fetch plain HTTP (the HTTPS one is
// test_https_server.h).

#include <httplib.h>

#include <QString>
#include <QUrl>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zendor::test {

class LoopbackHttpServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // port 0: any free port.
    explicit LoopbackHttpServer(int port = 0)
    {
        // One request per connection: a client that keeps its connection open
        // cannot stall the server's shutdown; enough threads for held requests.
        m_server.set_keep_alive_max_count(1);
        m_server.new_task_queue = [] { return new httplib::ThreadPool(32); };
        m_server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            waitWhileHeld();
            Handler handler;
            {
                const std::lock_guard lock(m_mutex);
                m_requests.push_back(request.path + (request.params.empty() ? "" : "?" + queryOf(request)));
                // Copied under the lock and run outside it, so a handler may itself call
                // setHandler() or requests() without a deadlock. Several pool threads may run it
                // at once.
                handler = m_handler;
            }
            if (handler)
                handler(request, response);
            else
                response.status = 404;
        });
        // A bind that fails leaves no positive port, and the wait below is then skipped.
        if (port == 0)
            m_port = m_server.bind_to_any_port("127.0.0.1");
        else if (m_server.bind_to_port("127.0.0.1", port))
            m_port = port;
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() before the loop runs would be lost and the join would hang.
        while (m_port > 0 && !m_server.is_running())
            std::this_thread::yield();
    }

    ~LoopbackHttpServer()
    {
        // Held requests are let go first: the listening thread cannot be joined while a pool
        // thread still waits at the gate.
        release();
        m_server.stop();
        m_thread.join();
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void setHandler(Handler handler)
    {
        const std::lock_guard lock(m_mutex);
        m_handler = std::move(handler);
    }

    // Requests wait before they are answered until release().
    void hold()
    {
        const std::lock_guard lock(m_mutex);
        m_held = true;
    }

    void release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_released.notify_all();
    }

    // Counts the requests standing at the gate; they enter requests() only after release().
    [[nodiscard]] int waitingCount() const
    {
        const std::lock_guard lock(m_mutex);
        return m_waiting;
    }

    [[nodiscard]] std::vector<std::string> requests() const
    {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }

    [[nodiscard]] QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }

    [[nodiscard]] int port() const { return m_port; }

private:
    // The parameters come decoded and in key order, so ?b=2&a=1 is recorded as ?a=1&b=2.
    static std::string queryOf(const httplib::Request& request)
    {
        std::string query;
        for (const auto& [key, value] : request.params)
            query += (query.empty() ? "" : "&") + key + "=" + value;
        return query;
    }

    void waitWhileHeld()
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        // wait() gives up the mutex while it sleeps, so release() and waitingCount() can take it.
        m_released.wait(lock, [this] { return !m_held; });
        --m_waiting;
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    Handler m_handler;
    std::vector<std::string> m_requests;
    bool m_held = false;
    int m_waiting = 0;
};

} // namespace zendor::test
