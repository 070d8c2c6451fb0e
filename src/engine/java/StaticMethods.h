#pragma once

// Calls of the platform's static methods: through JNI when a Java VM has loaded us, else through the host's table.

#include <functional>
#include <optional>
#include <span>

#include "engine/java/JavaValue.h"

namespace engine::java {

struct Method {
    std::string classPath;
    std::string name;
    std::string signature;

    auto operator<=>(const Method&) const = default;
};

using Implementation = std::function<Value(std::span<const Value>)>;

/// Calls `method`, from any thread. `result` comes in as the zero of the result's type and stays so when the method
/// throws or answers null. False when there is no such method.
bool invoke(const Method& method, std::span<const Value> arguments, Value& result);

/// Puts a method into the host's table, or replaces it.
void define(Method method, Implementation implementation);
/// Empties the host's table.
void undefineAll();

/// The typed form of `invoke`; nothing when there is no such method.
template <class Result = std::monostate, class... Args>
std::optional<Result> callStatic(std::string_view classPath, std::string_view name, Args... args) {
    const std::vector<Value> arguments{Value(std::move(args))...};
    Value result = Result();
    const Method method{std::string(classPath), std::string(name), signatureOf<Result, Args...>()};
    if (!invoke(method, arguments, result)) return std::nullopt;
    return std::get<Result>(std::move(result));
}

namespace detail {

template <class Result, class... Args, size_t... Index>
Value apply(const std::function<Result(Args...)>& function, [[maybe_unused]] std::span<const Value> arguments,
            std::index_sequence<Index...>) {
    if constexpr (std::is_void_v<Result>) {
        function(std::get<std::decay_t<Args>>(arguments[Index])...);
        return {};
    } else {
        return function(std::get<std::decay_t<Args>>(arguments[Index])...);
    }
}

template <class Result, class... Args>
void define(std::string_view classPath, std::string_view name, std::function<Result(Args...)> function) {
    java::define({std::string(classPath), std::string(name), signatureOf<Result, std::decay_t<Args>...>()},
                 [function = std::move(function)](std::span<const Value> arguments) {
                     return apply(function, arguments, std::index_sequence_for<Args...>());
                 });
}

}

/// The typed form of `define`: the signature follows from the function's own.
template <class Function>
void defineStatic(std::string_view classPath, std::string_view name, Function function) {
    detail::define(classPath, name, std::function(std::move(function)));
}

}
