/*
 * Keeps key and value pairs in a shared, fixed vector, so copies are cheap and iteration follows
 * insertion. Duplicate keys are folded once, on construction, and both lookup and equality rely on
 * keys being unique afterwards. There is no index: find walks the entries, which makes lookup
 * linear and building or comparing maps quadratic at worst.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace zendor::model {

// A map field of an immutable value: keeps insertion order, readable only.
// Equality compares keys and values regardless of order.
template <class K, class V>
class ImmutableMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = const_iterator;
    using key_type = K;
    using mapped_type = V;

    ImmutableMap() : entries_(emptyEntries()) {}
    // Later entries with a key already seen replace its value in place.
    ImmutableMap(std::vector<value_type> entries) // NOLINT: implicit, like the list
        : entries_(std::make_shared<const std::vector<value_type>>(unique(std::move(entries))))
    {
    }
    ImmutableMap(std::initializer_list<value_type> entries) : ImmutableMap(std::vector<value_type>(entries)) {}

    const_iterator begin() const { return entries_->begin(); }
    const_iterator end() const { return entries_->end(); }
    std::size_t size() const { return entries_->size(); }
    bool empty() const { return entries_->empty(); }

    // The pointer leads into the shared entries, so it lasts while a copy of this map does; null
    // means the key is absent.
    const V* find(const K& key) const
    {
        const auto it = std::find_if(begin(), end(), [&](const value_type& e) { return e.first == key; });
        return it == end() ? nullptr : &it->second;
    }
    bool contains(const K& key) const { return find(key) != nullptr; }

    std::vector<K> keys() const
    {
        std::vector<K> result;
        result.reserve(size());
        for (const auto& entry : *entries_)
            result.push_back(entry.first);
        return result;
    }

    friend bool operator==(const ImmutableMap& a, const ImmutableMap& b)
    {
        if (a.entries_ == b.entries_)
            return true;
        if (a.size() != b.size())
            return false;
        // One direction is enough: with equal sizes and unique keys on both sides, finding each
        // entry of a in b leaves b no entry of its own. Equal maps may still iterate in different
        // orders.
        return std::all_of(a.begin(), a.end(), [&](const value_type& entry) {
            const V* other = b.find(entry.first);
            return other && *other == entry.second;
        });
    }

private:
    // The pairs (a, 1), (b, 2), (a, 3) become (a, 3), (b, 2): the first occurrence fixes the
    // place, the last one the value.
    static std::vector<value_type> unique(std::vector<value_type> entries)
    {
        std::vector<value_type> result;
        result.reserve(entries.size());
        for (auto& entry : entries) {
            auto it =
                std::find_if(result.begin(), result.end(), [&](const value_type& e) { return e.first == entry.first; });
            if (it == result.end())
                result.push_back(std::move(entry));
            else
                it->second = std::move(entry.second);
        }
        return result;
    }

    static const std::shared_ptr<const std::vector<value_type>>& emptyEntries()
    {
        // One empty vector serves every default-built map of this key and value type.
        static const auto empty = std::make_shared<const std::vector<value_type>>();
        return empty;
    }

    std::shared_ptr<const std::vector<value_type>> entries_;
};

} // namespace zendor::model
