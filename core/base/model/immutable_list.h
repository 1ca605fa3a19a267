/*
 * Holds a fixed vector behind a shared pointer, so copying a list copies the pointer and both
 * copies read the same elements. References and iterators stay usable while one of those copies is
 * alive.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

namespace zendor::model {

// A list field of an immutable value: cheap to copy, readable only.
template <class T>
class ImmutableList {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    // Points at a real empty vector, so the readers need no null check on a default list.
    ImmutableList() : items_(emptyItems()) {}
    ImmutableList(std::vector<T> items) // NOLINT: implicit, lists are built from vectors everywhere
        : items_(std::make_shared<const std::vector<T>>(std::move(items)))
    {
    }
    ImmutableList(std::initializer_list<T> items) : ImmutableList(std::vector<T>(items)) {}

    const_iterator begin() const { return items_->begin(); }
    const_iterator end() const { return items_->end(); }
    std::size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    // The index is not checked here, while at throws std::out_of_range; front and back need a list
    // that is not empty.
    const T& operator[](std::size_t index) const { return (*items_)[index]; }
    const T& at(std::size_t index) const { return items_->at(index); }
    const T& front() const { return items_->front(); }
    const T& back() const { return items_->back(); }
    const std::vector<T>& toVector() const { return *items_; }

    friend bool operator==(const ImmutableList& a, const ImmutableList& b)
    {
        // Copies share storage, so the pointer test spares them the element by element comparison.
        return a.items_ == b.items_ || *a.items_ == *b.items_;
    }

private:
    static const std::shared_ptr<const std::vector<T>>& emptyItems()
    {
        static const auto empty = std::make_shared<const std::vector<T>>();
        return empty;
    }

    std::shared_ptr<const std::vector<T>> items_;
};

} // namespace zendor::model
