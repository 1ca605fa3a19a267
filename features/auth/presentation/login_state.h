#pragma once

#include "core/base/model/union.h"
#include "core/network/data_state.h"

#include <any>

namespace zendor::auth {

template <class T>
struct login_state {
    struct initial {
        ZENDOR_GENERIC_CASE(LoginState, T, initial)
    };
    struct loading {
        ZENDOR_GENERIC_CASE(LoginState, T, loading)
    };
    struct onResponse {
        DataSuccess<T> response;
        ZENDOR_GENERIC_CASE(LoginState, T, onResponse, response)
    };
    struct onError {
        DataFailed error;
        ZENDOR_GENERIC_CASE(LoginState, T, onError, error)
    };
    // Holds the remaining seconds of the resend countdown.
    struct timer {
        int milliseconds = 0;
        ZENDOR_GENERIC_CASE(LoginState, T, timer, milliseconds)
    };
};

template <class T>
using LoginState =
    model::Union<typename login_state<T>::initial, typename login_state<T>::loading,
                 typename login_state<T>::onResponse, typename login_state<T>::onError, typename login_state<T>::timer>;

// The sign-in controller carries the login answer and the verify answer in one state type.
using LoginPayload = std::any;
using LoginControllerState = LoginState<LoginPayload>;
using LoginStates = login_state<LoginPayload>;

} // namespace zendor::auth
