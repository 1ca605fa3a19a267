// A page that takes a service from the process's locator instead of its route.
void showBalance()
{
    auto preferences = ServiceLocator::instance().get<AppPreferences>();
}
