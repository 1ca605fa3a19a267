#pragma once

// Immutable records: a struct with public fields in declaration order, described once
// with ZENDOR_RECORD inside its body. That gives equality (deep for lists and maps,
// identity for handle fields), a consistent hash, the text form
// "Name(field: value, ...)" and withChanges.

#include "core/base/model/value_operations.h"

#include <boost/describe/class.hpp>

#include <utility>

namespace zendor::model {

// One explicit change of a field. A field without a change keeps its value; a change to
// an empty value clears it.
template <class R, class F, class V>
struct FieldChange {
    F R::*member;
    V value;
};

template <class R, class F, class V>
FieldChange<R, F, std::decay_t<V>> change(F R::*member, V&& value)
{
    return {member, std::forward<V>(value)};
}

template <class R, class... Changes>
R withChanges(const R& record, Changes&&... changes)
{
    R copy = record;
    ((copy.*(changes.member) = std::move(changes.value)), ...);
    return copy;
}

} // namespace zendor::model

#define ZENDOR_DETAIL_GENERATED(Type, NameExpression, ...)                                                             \
    BOOST_DESCRIBE_CLASS(Type, (), (__VA_ARGS__), (), ())                                                              \
public:                                                                                                                \
    static QString zendorTypeName()                                                                                    \
    {                                                                                                                  \
        return NameExpression;                                                                                         \
    }                                                                                                                  \
    friend bool operator==(const Type& a, const Type& b)                                                               \
    {                                                                                                                  \
        return ::zendor::model::fieldsEqual(a, b);                                                                     \
    }                                                                                                                  \
    friend std::size_t qHash(const Type& value, std::size_t seed = 0) noexcept                                         \
    {                                                                                                                  \
        return ::zendor::model::hashValue(value) ^ seed;                                                               \
    }                                                                                                                  \
    template <class... Changes>                                                                                        \
    Type withChanges(Changes&&... changes) const                                                                       \
    {                                                                                                                  \
        return ::zendor::model::withChanges(*this, std::forward<Changes>(changes)...);                                 \
    }

// Inside a record's body, after its fields: ZENDOR_RECORD(Name, field1, field2, ...)
#define ZENDOR_RECORD(Type, ...) ZENDOR_DETAIL_GENERATED(Type, QStringLiteral(#Type), __VA_ARGS__)
