/*
 * Finds, creates and releases services through three collections that must stay in step: entries_
 * looks up by type, order_ keeps the order of registration, and made_ keeps the order in which
 * shared objects came into being. Lookups by type and by name both end in resolve, which may be
 * entered again while a creation function fetches what it needs. Nothing here takes a lock.
 */
#include "core/base/service_locator.h"

#include <algorithm>

namespace zendor {
namespace {

// Clears the in-creation mark however the creation ends.
class CreatingMark {
public:
    explicit CreatingMark(bool& flag) : flag_(flag) { flag_ = true; }
    ~CreatingMark() { flag_ = false; }
    CreatingMark(const CreatingMark&) = delete;
    CreatingMark& operator=(const CreatingMark&) = delete;

private:
    bool& flag_;
};

} // namespace

ServiceNotRegistered::ServiceNotRegistered(const std::string& typeName)
    : std::logic_error("No service is registered for the type " + typeName)
{
}

ServiceLocator& ServiceLocator::instance()
{
    static ServiceLocator locator;
    return locator;
}

std::vector<std::string> ServiceLocator::registeredTypeNames() const
{
    std::vector<std::string> names;
    names.reserve(order_.size());
    for (const std::type_index& type : order_)
        names.push_back(entries_.at(type).typeName);
    return names;
}

std::type_index ServiceLocator::typeNamed(const std::string& typeName) const
{
    for (const std::type_index& type : order_) {
        if (entries_.at(type).typeName == typeName)
            return type;
    }
    throw ServiceNotRegistered(typeName);
}

ServiceLocator::Kind ServiceLocator::kindOf(const std::string& typeName) const
{
    return entries_.at(typeNamed(typeName)).kind;
}

std::shared_ptr<void> ServiceLocator::getByName(const std::string& typeName)
{
    return resolve(typeNamed(typeName));
}

void ServiceLocator::refuseIfRegistered(const std::type_info& type) const
{
    if (entries_.contains(std::type_index(type)))
        throw ServiceRegistrationError("The type " + boost::core::demangle(type.name()) + " is already registered");
}

// The duplicate check comes first, so a refused registration changes none of the collections. An
// object supplied now counts as made now; a lazy one joins made_ in resolve.
void ServiceLocator::addEntry(const std::type_info& type, Entry entry)
{
    refuseIfRegistered(type);
    if (entry.object)
        made_.push_back(entry.object);
    entries_.emplace(std::type_index(type), std::move(entry));
    order_.emplace_back(type);
}

void ServiceLocator::clear()
{
    // A lookup under way still writes to its entry.
    Q_ASSERT_X(std::none_of(entries_.begin(), entries_.end(), [](const auto& item) { return item.second.creating; }),
               "ServiceLocator::clear", "cleared while a service is being made");
    // The list is moved out and keeps every object alive while the entries go, so the map's
    // arbitrary order doesn't decide which is destroyed first. A destructor that calls the locator
    // then finds it already empty.
    std::vector<std::shared_ptr<void>> made = std::move(made_);
    made_.clear();
    entries_.clear();
    order_.clear();
    while (!made.empty())
        made.pop_back();
}

void ServiceLocator::refuseIfFactory(const std::type_info& type) const
{
    // An unregistered type passes here; the lookup that follows in getShared reports it.
    const auto found = entries_.find(std::type_index(type));
    if (found != entries_.end() && found->second.kind == Kind::factory)
        throw ServiceRegistrationError(found->second.typeName +
                                       " is made anew at each lookup: nothing may keep a reference to one");
}

std::shared_ptr<void> ServiceLocator::resolve(std::type_index type)
{
    const auto found = entries_.find(type);
    if (found == entries_.end())
        throw ServiceNotRegistered(boost::core::demangle(type.name()));
    // References into an unordered_map survive a rehash, so a creation function may register
    // further types meanwhile.
    Entry& entry = found->second;
    switch (entry.kind) {
    case Kind::instance:
    case Kind::asyncSingleton:
        return entry.object;
    case Kind::factory:
    case Kind::lazySingleton:
        break;
    }
    if (entry.object)
        return entry.object;
    // If A needs B and B needs A, the nested lookup of A finds its mark set and throws here
    // instead of recursing without end. Unwinding clears both marks.
    if (entry.creating)
        throw ServiceRegistrationError("Creating " + entry.typeName + " needs " + entry.typeName + " itself");
    std::shared_ptr<void> made;
    {
        const CreatingMark mark(entry.creating);
        made = entry.create(*this);
    }
    // Only clear removes entries, never a lookup, so `entry` is still valid after nested ones.
    if (entry.kind == Kind::lazySingleton) {
        // Stored only after creation returns, so dependencies first made during it come earlier in
        // made_: when B creates A, the list is A, B, and clear releases B first. If creation
        // throws or returns null, the next lookup tries again.
        entry.object = made;
        made_.push_back(made);
    }
    return made;
}

} // namespace zendor
