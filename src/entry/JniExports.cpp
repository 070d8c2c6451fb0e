// The native methods of the Java part, under the names that JNI looks for.

#include "engine/java/Jni.h"
#include "entry/NativeEntry.h"

using engine::java::Jni;

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* machine, void*) {
    Jni::setVirtualMachine(machine);
    return Jni::kVersion;
}

JNIEXPORT void Java_com_vexlor_engine_Renderer_nativeInit(JNIEnv*, jobject, jint width, jint height) {
    entry::nativeInit(width, height);
}

JNIEXPORT void Java_com_vexlor_engine_Renderer_nativeOnPause(JNIEnv*, jobject) {
    entry::nativeOnPause();
}

JNIEXPORT void Java_com_vexlor_engine_Renderer_nativeOnResume(JNIEnv*, jobject) {
    entry::nativeOnResume();
}

JNIEXPORT void Java_com_vexlor_util_VexlorActivity_nativeOrientationChange(JNIEnv*, jobject) {}

JNIEXPORT void Java_com_vexlor_util_VexlorActivity_nativeOnWebViewConfigured(JNIEnv*, jobject) {
    entry::nativeOnWebViewConfigured();
}

JNIEXPORT void Java_com_vexlor_util_VexlorActivity_nativeOnDismissClicked(JNIEnv*, jobject) {
    entry::nativeOnDismissClicked();
}

JNIEXPORT void Java_com_vexlor_util_VexlorActivity_nativeOnImagePickedCallback(JNIEnv*, jobject, jboolean success,
                                                                               jint width, jint height) {
    entry::nativeOnImagePickedCallback(success, width, height);
}

JNIEXPORT void Java_com_vexlor_util_VexlorActivity_nativeOnSoundPickedCallback(JNIEnv* env, jobject, jboolean success,
                                                                               jstring path, jstring mimeType) {
    entry::nativeOnSoundPickedCallback(success, Jni::toText(env, path), Jni::toText(env, mimeType));
}

JNIEXPORT void Java_com_vexlor_util_VexlorActivity_nativeOnWebViewFinishedCallback(JNIEnv* env, jobject, jint code,
                                                                                   jstring data) {
    entry::nativeOnWebViewFinishedCallback(code, Jni::toText(env, data));
}

JNIEXPORT void Java_com_vexlor_util_VexlorActivity_nativeOnWebPageMessage(JNIEnv* env, jobject, jstring message) {
    entry::nativeOnWebPageMessage(Jni::toText(env, message));
}

JNIEXPORT void Java_com_vexlor_util_VexlorActivity_nativeOnDeepLink(JNIEnv* env, jobject, jstring link) {
    entry::nativeOnDeepLink(Jni::toText(env, link));
}

JNIEXPORT jstring Java_com_vexlor_util_VexlorActivity_nativeGetURLParameters(JNIEnv* env, jobject) {
    return Jni::toJava(env, entry::nativeGetURLParameters());
}

JNIEXPORT void Java_com_vexlor_util_VexlorActivity_nativeLogWebViewEvent(JNIEnv* env, jobject, jstring name) {
    if (name) entry::nativeLogWebViewEvent(Jni::toText(env, name));
}

JNIEXPORT void Java_com_vexlor_util_VexlorActivity_nativeLogWebViewEventWithArgs(JNIEnv* env, jobject, jstring name,
                                                                                 jobjectArray keysAndValues) {
    if (name) entry::nativeLogWebViewEventWithArgs(Jni::toText(env, name), Jni::toTexts(env, keysAndValues));
}

JNIEXPORT jboolean Java_com_vexlor_util_ServerUtils_nativeRequiresHttpAuth(JNIEnv*, jobject) {
    return entry::nativeRequiresHttpAuth();
}

JNIEXPORT jstring Java_com_vexlor_util_ServerUtils_nativeGetHost(JNIEnv* env, jobject) {
    return Jni::toJava(env, entry::nativeGetHost());
}

JNIEXPORT jstring Java_com_vexlor_util_ServerUtils_nativeGetHttpUser(JNIEnv* env, jobject) {
    return Jni::toJava(env, entry::nativeGetHttpUser());
}

JNIEXPORT jstring Java_com_vexlor_util_ServerUtils_nativeGetHttpPwd(JNIEnv* env, jobject) {
    return Jni::toJava(env, entry::nativeGetHttpPwd());
}

JNIEXPORT jstring Java_com_vexlor_util_VexlorAnalyticsNative_getApiUrl(JNIEnv* env, jobject) {
    return Jni::toJava(env, entry::getApiUrl());
}

JNIEXPORT jint Java_com_vexlor_util_VexlorAnalyticsNative_getSiteId(JNIEnv*, jobject) {
    return entry::getSiteId();
}

JNIEXPORT jstring Java_com_vexlor_util_PrefsNative_getAppId(JNIEnv* env, jobject) {
    return Jni::toJava(env, entry::getAppId());
}

JNIEXPORT jstring Java_com_vexlor_util_VexlorI18NNative_getHttpLocaleParameter(JNIEnv* env, jobject) {
    return Jni::toJava(env, entry::getHttpLocaleParameter());
}
}
