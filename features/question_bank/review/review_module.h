/*
 * Declares the two functions that hand the service locator and the route table to the review; both
 * are taken by reference, so forward declarations suffice.
 */
#pragma once

namespace zendor {
class RouteTable;
class ServiceLocator;
} // namespace zendor

namespace zendor::question_bank {

void registerReview(ServiceLocator& locator);
void reviewRoutes(RouteTable& table);

} // namespace zendor::question_bank
