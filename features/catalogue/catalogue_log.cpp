/*
 * Defines the logging category used for the catalogue's warnings.
 */
#include "features/catalogue/catalogue_log.h"

namespace zendor::catalogue {

Q_LOGGING_CATEGORY(lcCatalogue, "zendor.catalogue")

} // namespace zendor::catalogue
