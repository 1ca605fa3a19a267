/*
 * Lets the question bank's module wire the review pages without including them.
 */
#pragma once

namespace zendor {
class RouteTable;
class ServiceLocator;
} // namespace zendor

namespace zendor::question_bank {

void registerReview(ServiceLocator& locator);
void addReviewRoutes(RouteTable& table);

} // namespace zendor::question_bank
