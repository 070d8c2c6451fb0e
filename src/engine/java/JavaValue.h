#pragma once

// The values that cross to and from static Java methods, and the JNI signatures that follow from their types.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::java {

using Bytes = std::vector<uint8_t>;
using Strings = std::vector<std::string>;
/// Arrives as a hash map, so the last value of a repeated key wins.
using Map = std::vector<std::pair<std::string, std::string>>;

/// The first alternative stands for the result of a void method.
using Value = std::variant<std::monostate, bool, int8_t, int, float, double, std::string, Bytes, Strings, Map>;

template <class T>
inline constexpr std::string_view kTypeCode = T::noSuchJavaType;
// clang-format off
template <> inline constexpr std::string_view kTypeCode<std::monostate> = "V";
template <> inline constexpr std::string_view kTypeCode<void>           = "V";
template <> inline constexpr std::string_view kTypeCode<bool>           = "Z";
template <> inline constexpr std::string_view kTypeCode<int8_t>         = "B";
template <> inline constexpr std::string_view kTypeCode<int>            = "I";
template <> inline constexpr std::string_view kTypeCode<float>          = "F";
template <> inline constexpr std::string_view kTypeCode<double>         = "D";
template <> inline constexpr std::string_view kTypeCode<std::string>    = "Ljava/lang/String;";
template <> inline constexpr std::string_view kTypeCode<Bytes>          = "[B";
template <> inline constexpr std::string_view kTypeCode<Strings>        = "[Ljava/lang/String;";
template <> inline constexpr std::string_view kTypeCode<Map>            = "Ljava/util/HashMap;";
// clang-format on

/// For example "(Ljava/lang/String;I)D".
template <class Result, class... Args>
std::string signatureOf() {
    std::string signature = "(";
    (signature.append(kTypeCode<Args>), ...);
    return signature.append(")").append(kTypeCode<Result>);
}

}
