#pragma once

#include "features/question_bank/database/app_database.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/eventually.h"

namespace zendor::test {

// Runs until the database has answered every job posted so far and the events queued meanwhile
// have run, however slow the machine: the worker runs jobs in issue order, so a job that does
// nothing returns after every earlier one; each round lets the work that answers bring start more.
inline void settleDatabase(question_bank::AppDatabase& database, int rounds = 8)
{
    for (int round = 0; round < rounds; ++round) {
        awaitTask(database.run([](question_bank::SqliteConnection&) {}));
        runPostedEvents();
    }
}

} // namespace zendor::test
