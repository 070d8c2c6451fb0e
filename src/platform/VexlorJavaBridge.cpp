/*
 * Puts plain names for common JNI signatures on top of the `call` template. The getters turn a
 * missing method into the caller's fallback, while the void forms drop that outcome, so their
 * callers cannot tell.
 */
#include "platform/VexlorJavaBridge.h"

namespace data {

void VexlorJavaBridge::callStaticVReturnVMethod(std::string_view name) const {
    call(name);
}

bool VexlorJavaBridge::callStaticVReturnZMethod(std::string_view name, bool fallback) const {
    // Only a missing method leaves the optional empty. One that returned false keeps its false,
    // even with a fallback of true.
    return call<bool>(name).value_or(fallback);
}

float VexlorJavaBridge::callStaticVReturnFMethod(std::string_view name, float fallback) const {
    return call<float>(name).value_or(fallback);
}

int VexlorJavaBridge::callStaticVReturnIMethod(std::string_view name, int fallback) const {
    return call<int>(name).value_or(fallback);
}

std::string VexlorJavaBridge::callStaticVReturnStringMethod(std::string_view name, std::string_view fallback) const {
    return call<std::string>(name).value_or(std::string(fallback));
}

// The parameter type picks the signature, so this form and the int one look for different Java
// methods.
void VexlorJavaBridge::callStaticBReturnVMethod(std::string_view name, int8_t value) const {
    call(name, value);
}

void VexlorJavaBridge::callStaticIReturnVMethod(std::string_view name, int value) const {
    call(name, value);
}

void VexlorJavaBridge::callStaticFReturnVMethod(std::string_view name, float value) const {
    call(name, value);
}

void VexlorJavaBridge::callStaticStringReturnVMethod(std::string_view name, std::string_view text) const {
    // The view becomes a std::string first, since the signature follows from the argument's type.
    call(name, std::string(text));
}

void VexlorJavaBridge::callStaticStringStringReturnVMethod(std::string_view name, std::string_view first,
                                                           std::string_view second) const {
    call(name, std::string(first), std::string(second));
}

double VexlorJavaBridge::callStaticStringIReturnDMethod(std::string_view name, std::string_view text, int value,
                                                        double fallback) const {
    return call<double>(name, std::string(text), value).value_or(fallback);
}

}
