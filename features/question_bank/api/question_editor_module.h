/*
 * Lets the question bank's module wire the editor without including its classes.
 */
#pragma once

namespace zendor {
class RouteTable;
class ServiceLocator;
} // namespace zendor

namespace zendor::question_bank {

void registerQuestionEditor(ServiceLocator& locator);
void addQuestionEditorRoutes(RouteTable& table);

} // namespace zendor::question_bank
