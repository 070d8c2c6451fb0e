/*
 * Calls static Java methods from any native thread and carries `Value`s across. `invoke` gets the
 * thread's environment, looks up the method, converts the arguments with `ToArgument` and lets
 * `Call` pick the JNI function by the alternative that the result already holds. Local references
 * live in a `LocalFrame`, and pending exceptions are cleared along the way, because JNI allows
 * hardly any call while one is pending. The machine must be set before the first call.
 */
#include "engine/java/Jni.h"

#include <Poco/UnicodeConverter.h>

#include <atomic>

namespace engine::java {

namespace {

constexpr jint kLocalReferences = 32;

std::atomic<JavaVM*> g_pMachine = nullptr;

/// Makes a thread of ours a Java thread until it ends.
struct Attachment {
    JNIEnv* env = nullptr;

    // `env` stays null if attaching fails, which makes `invoke` return false. As a daemon, the
    // thread does not hold up the machine's shutdown.
    Attachment() { g_pMachine.load()->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr); }
    ~Attachment() { g_pMachine.load()->DetachCurrentThread(); }
};

JNIEnv* environment() {
    JNIEnv* env = nullptr;
    // A thread that is already attached, such as one of Java's own, is used as it is and gets no
    // `Attachment`, so it is not detached from here either.
    if (g_pMachine.load()->GetEnv(reinterpret_cast<void**>(&env), Jni::kVersion) == JNI_OK) return env;
    // Being thread-local, this is made once per thread and detaches when the thread ends.
    thread_local const Attachment attachment;
    return attachment.env;
}

/// Deletes all local references made during its life.
struct LocalFrame {
    JNIEnv* env;

    explicit LocalFrame(JNIEnv* env) : env(env) { env->PushLocalFrame(kLocalReferences); }
    // Passing null carries no reference out of the frame, so whatever is needed later must have
    // been copied or stored in an object from outside it.
    ~LocalFrame() { env->PopLocalFrame(nullptr); }
};

/// Turns a `Value` into an argument.
struct ToArgument {
    JNIEnv* env;

    jvalue operator()(std::monostate) const { return {.l = nullptr}; }
    jvalue operator()(bool flag) const { return {.z = flag}; }
    jvalue operator()(int8_t number) const { return {.b = number}; }
    jvalue operator()(int number) const { return {.i = number}; }
    jvalue operator()(float number) const { return {.f = number}; }
    jvalue operator()(double number) const { return {.d = number}; }
    jvalue operator()(const std::string& text) const { return {.l = Jni::toJava(env, text)}; }

    jvalue operator()(const Bytes& bytes) const {
        const auto length = static_cast<jsize>(bytes.size());
        const jbyteArray array = env->NewByteArray(length);
        // A null array means that the allocation failed and left an exception pending; `invoke`
        // finds it before making the call.
        if (array) env->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(bytes.data()));
        return {.l = array};
    }

    jvalue operator()(const Strings& texts) const {
        const auto count = static_cast<jsize>(texts.size());
        const jobjectArray array = env->NewObjectArray(count, env->FindClass("java/lang/String"), nullptr);
        for (jsize i = 0; array && i < count; ++i) {
            // A frame for each element keeps the number of live references constant however long
            // the list is. The array was made outside the frame, so it survives and keeps the
            // strings alive.
            const LocalFrame frame(env);
            env->SetObjectArrayElement(array, i, Jni::toJava(env, texts[i]));
        }
        return {.l = array};
    }

    jvalue operator()(const Map& pairs) const {
        const jclass type = env->FindClass("java/util/HashMap");
        const jobject map = env->NewObject(type, env->GetMethodID(type, "<init>", "()V"));
        const jmethodID put = env->GetMethodID(type, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
        for (const auto& [key, value] : pairs) {
            const LocalFrame frame(env);
            env->CallObjectMethod(map, put, Jni::toJava(env, key), Jni::toJava(env, value));
            // Clears a failure at once, so that the next pair can still be put in; the failed one
            // is missing from the map.
            Jni::manageExceptions(env);
        }
        return {.l = map};
    }
};

/// Makes the call that suits the result's type.
struct Call {
    JNIEnv* env;
    jclass type;
    jmethodID method;
    const jvalue* arguments;

    void operator()(std::monostate) const { env->CallStaticVoidMethodA(type, method, arguments); }
    void operator()(bool& result) const { keep(result, env->CallStaticBooleanMethodA(type, method, arguments)); }
    void operator()(int8_t& result) const { keep(result, env->CallStaticByteMethodA(type, method, arguments)); }
    void operator()(int& result) const { keep(result, env->CallStaticIntMethodA(type, method, arguments)); }
    void operator()(float& result) const { keep(result, env->CallStaticFloatMethodA(type, method, arguments)); }
    void operator()(double& result) const { keep(result, env->CallStaticDoubleMethodA(type, method, arguments)); }
    // After an exception or a null answer the text becomes empty, whereas numbers keep their
    // former value after an exception.
    void operator()(std::string& result) const { result = Jni::toText(env, object<jstring>()); }
    void operator()(Strings& result) const { result = Jni::toTexts(env, object<jobjectArray>()); }
    void operator()(Map&) const { object<jobject>(); }  // maps only ever go to Java

    void operator()(Bytes& result) const {
        const auto array = object<jbyteArray>();
        // Null, whether returned or due to an exception, leaves the bytes as they were.
        if (!array) return;
        const jsize length = env->GetArrayLength(array);
        result.resize(length);
        env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(result.data()));
    }

    void keep(auto& result, auto answer) const {
        // The exception has to be checked first, as the answer of a call that threw means nothing.
        // The result then keeps what the caller put there, which serves as a default.
        if (!Jni::manageExceptions(env)) result = answer;
    }

    template <class Handle>
    Handle object() const {
        jobject result = nullptr;
        keep(result, env->CallStaticObjectMethodA(type, method, arguments));
        return static_cast<Handle>(result);
    }
};

}

void Jni::setVirtualMachine(JavaVM* machine) {
    g_pMachine = machine;
}

bool Jni::isLoaded() {
    return g_pMachine != nullptr;
}

bool Jni::invoke(const Method& method, std::span<const Value> arguments, Value& result) {
    JNIEnv* env = environment();
    if (!env) return false;
    // Must outlive the converted arguments and the object returned by the call, as they are local
    // references in this frame.
    const LocalFrame frame(env);

    const jclass type = env->FindClass(method.classPath.c_str());
    const jmethodID id = type ? env->GetStaticMethodID(type, method.name.c_str(), method.signature.c_str()) : nullptr;
    if (!id) {
        // A failed lookup leaves a Java exception pending, which would spoil the thread's next JNI
        // call. False thus tells the caller that there is no such class or method, or no
        // environment.
        env->ExceptionClear();
        return false;
    }

    std::vector<jvalue> converted;
    for (const Value& argument : arguments) converted.push_back(std::visit(ToArgument{env}, argument));
    // If converting an argument threw, the method is not called and the result stays unchanged.
    if (!manageExceptions(env)) std::visit(Call{env, type, id, converted.data()}, result);
    // Catches what `Call` leaves behind, such as an exception from a void method. The answer is
    // true even then: it says that the method exists, not that it succeeded.
    manageExceptions(env);
    return true;
}

bool Jni::manageExceptions(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// JNI's own "UTF" calls use a modified encoding that garbles emoji, so texts cross as UTF-16.
std::string Jni::toText(JNIEnv* env, jstring text) {
    if (!text) return {};
    // The length counts UTF-16 units: a single emoji outside the basic plane gives 2 here and
    // becomes 4 bytes of UTF-8.
    Poco::UTF16String units(env->GetStringLength(text), 0);
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), units.data());
    std::string converted;
    Poco::UnicodeConverter::convert(units, converted);
    return converted;
}

jstring Jni::toJava(JNIEnv* env, std::string_view text) {
    const auto units = Poco::UnicodeConverter::to<Poco::UTF16String>(std::string(text));
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

Strings Jni::toTexts(JNIEnv* env, jobjectArray texts) {
    // A null array gives an empty list.
    Strings result(texts ? env->GetArrayLength(texts) : 0);
    for (jsize i = 0; i < std::ssize(result); ++i) {
        // Each element fetched is a new local reference, so it is released before the next one.
        const LocalFrame frame(env);
        result[i] = toText(env, static_cast<jstring>(env->GetObjectArrayElement(texts, i)));
    }
    return result;
}

}
