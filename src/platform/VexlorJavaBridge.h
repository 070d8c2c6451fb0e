#pragma once

#include "engine/java/StaticMethods.h"

namespace data {

/// Calls the static methods of one Java class. A missing method gives the caller's default, and one that throws gives
/// false, 0 or an empty text.
class VexlorJavaBridge {
public:
    explicit constexpr VexlorJavaBridge(std::string_view classPath) : m_sClassPath(classPath) {}

    std::string_view classPath() const { return m_sClassPath; }

    /// Any signature: it follows from the types (see `engine::java::Value`). Nothing when the method is missing.
    template <class Result = std::monostate, class... Args>
    std::optional<Result> call(std::string_view name, Args... args) const {
        return engine::java::callStatic<Result>(m_sClassPath, name, std::move(args)...);
    }

    // The usual signatures, named by the JNI letters of their arguments and result.
    void callStaticVReturnVMethod(std::string_view name) const;
    bool callStaticVReturnZMethod(std::string_view name, bool fallback) const;
    float callStaticVReturnFMethod(std::string_view name, float fallback) const;
    int callStaticVReturnIMethod(std::string_view name, int fallback) const;
    std::string callStaticVReturnStringMethod(std::string_view name, std::string_view fallback) const;
    void callStaticBReturnVMethod(std::string_view name, int8_t value) const;
    void callStaticIReturnVMethod(std::string_view name, int value) const;
    void callStaticFReturnVMethod(std::string_view name, float value) const;
    void callStaticStringReturnVMethod(std::string_view name, std::string_view text) const;
    void callStaticStringStringReturnVMethod(std::string_view name, std::string_view first,
                                             std::string_view second) const;
    double callStaticStringIReturnDMethod(std::string_view name, std::string_view text, int value,
                                          double fallback) const;

private:
    std::string_view m_sClassPath;
};

inline constexpr VexlorJavaBridge cppVexlorHelper("com/vexlor/VexlorBlockCoding/Vexlor");
inline constexpr VexlorJavaBridge cppVexlorAnalyticsHelper("com/vexlor/util/VexlorAnalytics");

}
