#pragma once

#include <QCoro/QCoroTask>

#include <boost/core/demangle.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace zendor {

// A lookup of a type with no entry.
class ServiceNotRegistered : public std::logic_error {
public:
    explicit ServiceNotRegistered(const std::string& typeName);
};

// A second registration of a type, or a type whose creation needs itself.
class ServiceRegistrationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The process-wide registry of services, keyed by type. Interfaces are
// registered under the interface type; constructor arguments are resolved
// from the locator inside the creation functions.
class ServiceLocator {
public:
    enum class Kind { factory, lazySingleton, asyncSingleton, instance };

    static ServiceLocator& instance();

    ServiceLocator() = default;
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    template <class T>
    using Create = std::function<std::shared_ptr<T>(ServiceLocator&)>;

    // A new object at every lookup; it belongs to whoever looked it up.
    template <class T>
    void registerFactory(Create<T> create)
    {
        add<T>(Kind::factory, erase(std::move(create)), nullptr);
    }

    // Created at the first lookup, then shared until the process ends.
    template <class T>
    void registerLazySingleton(Create<T> create)
    {
        add<T>(Kind::lazySingleton, erase(std::move(create)), nullptr);
    }

    // An object made before registration.
    template <class T>
    void registerInstance(std::shared_ptr<T> object)
    {
        add<T>(Kind::instance, {}, std::move(object));
    }

    // Awaits `create`, then registers its result; completes only then. While
    // it waits the type is not registered, and a failure registers nothing.
    template <class T>
    QCoro::Task<> registerSingletonAsync(std::function<QCoro::Task<std::shared_ptr<T>>()> create)
    {
        refuseIfRegistered(typeid(T));
        std::shared_ptr<T> object = co_await create();
        add<T>(Kind::asyncSingleton, {}, std::move(object));
    }

    template <class T>
    std::shared_ptr<T> get()
    {
        return std::static_pointer_cast<T>(resolve(typeid(T)));
    }

    template <class T>
    bool isRegistered() const
    {
        return entries_.contains(std::type_index(typeid(T)));
    }

    // Looks up each service the caller left empty.
    template <class... T>
    void fillUnset(std::shared_ptr<T>&... services)
    {
        ((services = services ? std::move(services) : get<T>()), ...);
    }

    // As get, for an object held by reference: one the locator keeps alive (not a factory's,
    // which would be gone once the lookup ends). Throws ServiceRegistrationError otherwise.
    template <class T>
    T& getShared()
    {
        refuseIfFactory(typeid(T));
        return *get<T>();
    }

    // The registered type names in registration order.
    std::vector<std::string> registeredTypeNames() const;

    // The entry of a registered type, by the name registeredTypeNames gives it: for checks
    // that walk every entry without naming its type. Throws ServiceNotRegistered.
    Kind kindOf(const std::string& typeName) const;
    std::shared_ptr<void> getByName(const std::string& typeName);

    // Drops every entry and releases the shared objects, the last made first, so nothing
    // outlives what it was made from. The application calls it before its application
    // object goes; the locator can then be filled again.
    void clear();

private:
    using ErasedCreate = std::function<std::shared_ptr<void>(ServiceLocator&)>;

    struct Entry {
        Kind kind;
        std::string typeName;
        ErasedCreate create;
        std::shared_ptr<void> object;
        bool creating = false;
    };

    template <class T>
    static ErasedCreate erase(Create<T> create)
    {
        return
            [create = std::move(create)](ServiceLocator& locator) -> std::shared_ptr<void> { return create(locator); };
    }

    template <class T>
    void add(Kind kind, ErasedCreate create, std::shared_ptr<void> object)
    {
        addEntry(typeid(T), Entry{kind, boost::core::demangle(typeid(T).name()), std::move(create), std::move(object)});
    }

    void refuseIfRegistered(const std::type_info& type) const;
    void refuseIfFactory(const std::type_info& type) const;
    void addEntry(const std::type_info& type, Entry entry);
    std::shared_ptr<void> resolve(std::type_index type);
    std::type_index typeNamed(const std::string& typeName) const;

    std::unordered_map<std::type_index, Entry> entries_;
    std::vector<std::type_index> order_;
    // Every shared object, in the order it was made.
    std::vector<std::shared_ptr<void>> made_;
};

} // namespace zendor
