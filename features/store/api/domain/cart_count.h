#pragma once

#include <optional>

namespace zendor::store {

// A basket badge's count of cart rows: none until the cart was read, where it counts as 0;
// never below 0; the badge shows from 1.
class CartCount {
public:
    CartCount() = default;
    explicit CartCount(std::optional<int> rows) : rows_(rows) {}

    std::optional<int> rows() const { return rows_; }
    bool showsBadge() const { return rows_.value_or(0) >= 1; }

    CartCount added() const { return CartCount(rows_.value_or(0) + 1); }
    CartCount removed(int leaving) const;

    friend bool operator==(const CartCount&, const CartCount&) = default;

private:
    std::optional<int> rows_;
};

} // namespace zendor::store
