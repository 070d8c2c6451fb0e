#pragma once

#include <jni.h>

#include "engine/java/StaticMethods.h"

namespace engine::java {

/// The way to a real Java VM, and the conversions of its values. Texts are UTF-8 on our side.
class Jni {
public:
    static constexpr jint kVersion = JNI_VERSION_1_4;

    static void setVirtualMachine(JavaVM* machine);
    static bool isLoaded();

    /// As `java::invoke`. Attaches the calling thread when it is not a Java thread.
    static bool invoke(const Method& method, std::span<const Value> arguments, Value& result);

    /// Prints and clears a pending exception. True when there was one.
    static bool manageExceptions(JNIEnv* env);

    /// Null reads as empty.
    static std::string toText(JNIEnv* env, jstring text);
    static Strings toTexts(JNIEnv* env, jobjectArray texts);
    static jstring toJava(JNIEnv* env, std::string_view text);
};

}
