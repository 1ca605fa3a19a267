/*
 * Holds one process-wide flag, closed at start, that callers share through two functions.
 */
#include "features/online_exam/domain/online_exam_page_flag.h"

namespace zendor::online_exam {

namespace {

bool pageOpen = false;

} // namespace

bool isOnlineExamPageOpen()
{
    return pageOpen;
}

void setOnlineExamPageOpen(bool open)
{
    pageOpen = open;
}

} // namespace zendor::online_exam
