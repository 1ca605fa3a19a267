/*
 * Runs posted jobs in order on one thread. post and the destructor change the queue or the stop
 * flag under the mutex and then wake runJobs.
 */
#include "features/question_bank/database/database_worker.h"

#include <QThread>

namespace zendor::question_bank {

DatabaseWorker::DatabaseWorker() : thread_(QThread::create([this] { runJobs(); }))
{
    thread_->setObjectName(QStringLiteral("zendor-database"));
    thread_->start();
}

DatabaseWorker::~DatabaseWorker()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // The members that runJobs uses must outlive the thread.
    thread_->wait();
}

void DatabaseWorker::post(std::function<void()> job)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void DatabaseWorker::runJobs()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Testing the queue and not stopping_ lets posted jobs finish before the thread ends.
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run without the lock, so a job can post another one.
        job(); // jobs report their own failures to whoever awaits them
    }
}

} // namespace zendor::question_bank
