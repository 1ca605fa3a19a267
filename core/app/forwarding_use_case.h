#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace zendor {
namespace forwarding_detail {

template <class Method>
struct MethodOf;
template <class R, class Repository, class... Args>
struct MethodOf<R (Repository::*)(Args...)> {
    using RepositoryType = Repository;
    using Result = R;
};

template <class Member>
struct OwnerOf;
template <class T, class Owner>
struct OwnerOf<T Owner::*> {
    using type = Owner;
};

template <auto method>
class ForwardingBase {
public:
    using Repository = typename MethodOf<decltype(method)>::RepositoryType;
    using Result = typename MethodOf<decltype(method)>::Result;

    explicit ForwardingBase(Repository& repository) : repository_(repository) {}

protected:
    template <class... Args>
    Result forward(Args&&... args)
    {
        return (repository_.*method)(std::forward<Args>(args)...);
    }

private:
    Repository& repository_;
};

} // namespace forwarding_detail

// A use case that only hands its parameters to one repository operation: `call(params)`
// passes each of `fields` of the parameters (a data member, or a member function such as
// toJson) in order; without fields it is `call()`. The locator keys services by type, so
// each use case is a class of its own:
//
//   struct LoginUseCase final : ForwardingUseCase<&AuthRepository::login, &LoginParams::mobile> {
//       using ForwardingUseCase::ForwardingUseCase;
//   };
template <auto method, auto... fields>
class ForwardingUseCase;

template <auto method, auto firstField, auto... moreFields>
class ForwardingUseCase<method, firstField, moreFields...> : public forwarding_detail::ForwardingBase<method> {
    using Base = forwarding_detail::ForwardingBase<method>;

public:
    using Params = typename forwarding_detail::OwnerOf<decltype(firstField)>::type;
    static_assert((std::is_same_v<Params, typename forwarding_detail::OwnerOf<decltype(moreFields)>::type> && ...),
                  "all fields belong to one parameters class");
    using typename Base::Repository;
    using typename Base::Result;

    explicit ForwardingUseCase(Repository& repository) : Base(repository) {}

    Result call(const Params& params)
    {
        return this->forward(std::invoke(firstField, params), std::invoke(moreFields, params)...);
    }
};

// An operation without parameters: `call()`.
template <auto method>
class ForwardingUseCase<method> : public forwarding_detail::ForwardingBase<method> {
    using Base = forwarding_detail::ForwardingBase<method>;

public:
    using typename Base::Repository;
    using typename Base::Result;

    explicit ForwardingUseCase(Repository& repository) : Base(repository) {}

    Result call() { return this->forward(); }
};

} // namespace zendor
