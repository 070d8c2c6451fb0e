#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/WeakRef.h"

namespace engine {

/// A typed callback. Make one from a target and a member function with `weakCall` or `owningCall`.
template <class... Args>
using Callback = std::function<void(Args...)>;

namespace detail {

/// Calls a member function of `target`, or a lambda. One that takes no arguments is called with none.
template <class T, class Function, class... Args>
void callOn(T* target, Function& function, Args&&... args) {
    if constexpr (std::is_member_function_pointer_v<std::remove_cv_t<Function>>) {
        if constexpr (std::is_invocable_v<Function, T*>) {
            std::invoke(function, target);
        } else {
            std::invoke(function, target, std::forward<Args>(args)...);
        }
    } else if constexpr (std::is_invocable_v<Function&, Args...>) {
        function(std::forward<Args>(args)...);
    } else {
        function();
    }
}

}

/// Binds a member function of `target`, or a lambda that uses it: `weakCall(this, &Prompt::_confirmed)`.
/// Nothing is called once the target has died, and it cannot die during the call. The function may leave out all
/// of the callback's arguments.
template <class T, class Function>
auto weakCall(T* target, Function function) {
    return [weak = WeakRef<T>(target), function = std::move(function)](auto&&... args) {
        if (const Ref<T> held = weak.lock())
            detail::callOn(held.get(), function, std::forward<decltype(args)>(args)...);
    };
}

/// As `weakCall`, but the callback keeps its target alive. Never store one in something that the target owns for good.
template <class T, class Function>
auto owningCall(T* target, Function function) {
    return [owned = Ref<T>(target), function = std::move(function)](auto&&... args) {
        if (const Ref<T> held = owned) detail::callOn(held.get(), function, std::forward<decltype(args)>(args)...);
    };
}

/// Calls a copy of `callback`, if it is set, so that the call may replace it or destroy its holder.
template <class... Params, class... Args>
void notify(Callback<Params...> callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}
