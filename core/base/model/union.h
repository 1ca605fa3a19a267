/*
 * Puts value semantics and compile-time checked dispatch on top of std::variant. Each dispatch
 * method visits the held case and picks its handler while compiling, either by the case's position
 * in the union or by the case type that on attached to the handler. The match family spreads the
 * case's described fields into arguments, while the visit family passes the case whole. Handlers
 * run within the call and are not kept. Text, hash and equality are passed on to the held case in
 * the same way.
 */
#pragma once

// Unions: a closed set of cases, each a struct described with ZENDOR_CASE, held in
// Union<Cases...>. A case prints as "Union.case(field: value, ...)".
//
//   namespace home_state {
//   struct initial { ZENDOR_CASE(HomeState, initial) };
//   struct loading { HomeStateStatus homeStateStatus; ZENDOR_CASE(HomeState, loading, homeStateStatus) };
//   }
//   using HomeState = model::Union<home_state::initial, home_state::loading>;
//
// Dispatch: match (one handler per case, in case order, receiving the case's fields),
// matchOr (otherwise first, then on<Case>(handler)...), matchOrEmpty (on<Case>... only),
// visit and visitOr (like match and matchOr, handlers receive the case value).

#include "core/base/model/record.h"

#include <functional>
#include <optional>
#include <tuple>
#include <variant>

namespace zendor::model {

// Ties a handler to its case in the type itself, so the choice among handlers costs nothing at run
// time.
template <class C, class F>
struct CaseHandler {
    using Case = C;
    F handler;
};

// Only C is written by the caller; F is deduced. The handler is stored by value, so a temporary
// lambda lives inside the returned object.
template <class C, class F>
CaseHandler<C, std::decay_t<F>> on(F&& handler)
{
    return {std::forward<F>(handler)};
}

namespace detail {

template <class C, class H>
decltype(auto) callWithFields(const C& value, H&& handler)
{
    using Members = boost::describe::describe_members<C, boost::describe::mod_public>;
    // The descriptor list is passed only to deduce M, whose member pointers expand in the order
    // the case's macro names them. For loading this becomes handler(value.homeStateStatus); a case
    // without fields calls the handler with no arguments. Fields arrive as const, since value is.
    return [&]<template <class...> class L, class... M>(L<M...>) -> decltype(auto) {
        return std::invoke(std::forward<H>(handler), value.*M::pointer...);
    }(Members{});
}

// With no handlers the fold gives false, so matchOr and visitOr also work with the fallback alone.
template <class C, class... Handlers>
constexpr bool hasHandlerFor = (std::is_same_v<typename Handlers::Case, C> || ...);

// Takes the first handler tagged with C, so a second one for the same case is ignored. Ask
// hasHandlerFor first: when the handlers run out, no overload takes an empty list and the code
// does not compile.
template <class C, class First, class... Rest>
const auto& handlerFor(const First& first, const Rest&... rest)
{
    if constexpr (std::is_same_v<typename First::Case, C>)
        return first.handler;
    else
        return handlerFor<C>(rest...);
}

template <class T, class... Ts>
constexpr std::size_t indexOf()
{
    constexpr std::array<bool, sizeof...(Ts)> matches{std::is_same_v<T, Ts>...};
    for (std::size_t i = 0; i < matches.size(); ++i)
        if (matches[i])
            return i;
    // One past the last index, which std::get then rejects while compiling.
    return sizeof...(Ts);
}

} // namespace detail

template <class... Cases>
class Union {
public:
    static constexpr bool isZendorUnion = true;

    // The argument must be exactly one of the cases. This keeps the template from taking over the
    // copying of a Union, and refuses values that would merely convert to a case.
    template <class C>
    requires(std::is_same_v<std::decay_t<C>, Cases> || ...) Union(C&& value) // NOLINT: a case converts to its union
        : value_(std::forward<C>(value))
    {
    }

    template <class C>
    bool is() const
    {
        return std::holds_alternative<C>(value_);
    }

    // Gives null when another case is held. The pointer leads into this union, so it must not be
    // used after the union is assigned or destroyed.
    template <class C>
    const C* as() const
    {
        return std::get_if<C>(&value_);
    }

    template <class... Handlers>
    decltype(auto) match(Handlers&&... handlers) const
    {
        static_assert(sizeof...(Handlers) == sizeof...(Cases), "match needs one handler per case");
        // Holds references only, which is enough because the visit ends before the handlers do.
        auto all = std::forward_as_tuple(handlers...);
        return std::visit(
            [&]<class C>(const C& value) -> decltype(auto) {
                // Position decides, not the handler's type: for HomeState, loading has index 1 and
                // gets the second handler. Reordering the union's cases therefore means reordering
                // the handlers of each match and visit call. All handlers must return the same
                // type, as std::visit demands.
                return detail::callWithFields(value, std::get<detail::indexOf<C, Cases...>()>(all));
            },
            value_);
    }

    template <class Otherwise, class... Handlers>
    auto matchOr(Otherwise&& otherwise, const Handlers&... handlers) const
    {
        using Result = std::invoke_result_t<Otherwise>;
        // The fallback's return type is the result type, and handler results convert to it: with a
        // fallback returning int, a handler's 2.5 comes back as 2. The handlers are reached
        // through const references, so a mutable lambda does not compile here.
        return std::visit(
            [&]<class C>(const C& value) -> Result {
                if constexpr (detail::hasHandlerFor<C, Handlers...>)
                    return detail::callWithFields(value, detail::handlerFor<C>(handlers...));
                else
                    return otherwise();
            },
            value_);
    }

    template <class First, class... Rest>
    auto matchOrEmpty(const First& first, const Rest&... rest) const
    {
        using Result = decltype(detail::callWithFields(std::declval<const typename First::Case&>(), first.handler));
        // A void result cannot be put in an optional, so such handlers are simply run, and a case
        // without one does nothing. The first handler alone settles which branch is used.
        if constexpr (std::is_void_v<Result>) {
            std::visit(
                [&]<class C>(const C& value) {
                    if constexpr (detail::hasHandlerFor<C, First, Rest...>)
                        detail::callWithFields(value, detail::handlerFor<C>(first, rest...));
                },
                value_);
        } else {
            return std::visit(
                [&]<class C>(const C& value) -> std::optional<Result> {
                    // An empty result means that no handler was given for the held case.
                    if constexpr (detail::hasHandlerFor<C, First, Rest...>)
                        return detail::callWithFields(value, detail::handlerFor<C>(first, rest...));
                    else
                        return std::nullopt;
                },
                value_);
        }
    }

    template <class... Handlers>
    decltype(auto) visit(Handlers&&... handlers) const
    {
        static_assert(sizeof...(Handlers) == sizeof...(Cases), "visit needs one handler per case");
        auto all = std::forward_as_tuple(handlers...);
        return std::visit(
            [&]<class C>(const C& value) -> decltype(auto) {
                // Same choice by position as in match, but the handler gets the case itself and
                // reads its fields by name.
                return std::invoke(std::get<detail::indexOf<C, Cases...>()>(all), value);
            },
            value_);
    }

    template <class Otherwise, class... Handlers>
    auto visitOr(Otherwise&& otherwise, const Handlers&... handlers) const
    {
        using Result = std::invoke_result_t<Otherwise>;
        return std::visit(
            [&]<class C>(const C& value) -> Result {
                // Only the chosen branch is compiled for each case, so handlerFor is never asked
                // for a case without a handler.
                if constexpr (detail::hasHandlerFor<C, Handlers...>)
                    return std::invoke(detail::handlerFor<C>(handlers...), value);
                else
                    return otherwise();
            },
            value_);
    }

    QString text() const
    {
        return std::visit([](const auto& value) { return toText(value); }, value_);
    }

    std::size_t hash() const
    {
        return std::visit([](const auto& value) { return hashValue(value); }, value_);
    }

    // std::variant compares which case is held before the values, so two different cases are
    // unequal even when their fields agree.
    friend bool operator==(const Union& a, const Union& b) { return a.value_ == b.value_; }
    // The seed is mixed in after hashing, so equal unions hash alike only under the same seed.
    friend std::size_t qHash(const Union& value, std::size_t seed = 0) noexcept { return value.hash() ^ seed; }

private:
    std::variant<Cases...> value_;
};

} // namespace zendor::model

// Inside a union case's body, after its fields: ZENDOR_CASE(Union, case, field1, ...)
#define ZENDOR_CASE(UnionName, Case, ...)                                                                              \
    ZENDOR_DETAIL_GENERATED(Case, QStringLiteral(#UnionName "." #Case), __VA_ARGS__)

// A case of a union generic over Payload prints as "Union<Payload>.case(...)".
#define ZENDOR_GENERIC_CASE(UnionName, Payload, Case, ...)                                                             \
    ZENDOR_DETAIL_GENERATED(                                                                                           \
        Case, QStringLiteral(#UnionName "<") + ::zendor::model::typeName<Payload>() + QStringLiteral(">." #Case),      \
        __VA_ARGS__)
