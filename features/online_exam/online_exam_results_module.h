#pragma once

namespace zendor {

class ServiceLocator;

namespace online_exam {

// The results' requests and the answer sheet's state holder (a factory).
void registerOnlineExamResults(ServiceLocator& locator);

} // namespace online_exam
} // namespace zendor
