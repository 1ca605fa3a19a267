/*
 * Declares the catalogue's logging category for use across its sources.
 */
#pragma once

#include <QLoggingCategory>

namespace zendor::catalogue {

Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)

} // namespace zendor::catalogue
