#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace data {

/// A plain argument or column of a statement. Asked for a type that it does not have, it gives 0 or the empty text.
class DbValue {
public:
    enum class Type { Null, Integer, Float, Text };

    DbValue() = default;
    DbValue(int integer) : m_value(integer) {}
    DbValue(double number) : m_value(number) {}
    DbValue(std::string text) : m_value(std::move(text)) {}
    DbValue(std::string_view text) : m_value(std::string(text)) {}
    DbValue(const char* text) : m_value(std::string(text)) {}

    Type getType() const { return static_cast<Type>(m_value.index()); }
    int getInt() const { return _as<int>(); }
    float getFloat() const { return static_cast<float>(getDouble()); }
    double getDouble() const { return _as<double>(); }
    std::string getString() const { return _as<std::string>(); }

    bool operator==(const DbValue&) const = default;

private:
    template <class T>
    T _as() const {
        const T* value = std::get_if<T>(&m_value);
        return value ? *value : T();
    }

    std::variant<std::monostate, int, double, std::string> m_value;  // in the order of `Type`
};

}
