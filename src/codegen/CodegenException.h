#pragma once

// The one error of the board compiler. Everything else in the app reports failures by its answer; the compiler
// throws, because a fault deep inside a script ends the whole compilation.

#include <fmt/format.h>

#include <string>
#include <utility>

class CodegenException {
public:
    explicit CodegenException(std::string message) : m_sMessage(std::move(message)) {
        if (m_sMessage.size() > kMaxLength) m_sMessage.resize(kMaxLength);
    }
    template <class... Args>
    CodegenException(fmt::format_string<Args...> format, Args&&... args)
        : CodegenException(fmt::format(format, std::forward<Args>(args)...)) {}

    const std::string& getMessage() const { return m_sMessage; }

    static constexpr size_t kMaxLength = 1023;

private:
    std::string m_sMessage;
};
