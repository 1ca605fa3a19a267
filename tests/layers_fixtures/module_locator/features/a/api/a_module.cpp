// A module's registration may hand the process's locator on.
void registerServices()
{
    registerAll(ServiceLocator::instance());
}
