// The native methods the host activity calls, exported under the names the
// VM looks for (generated from the host class path, JniNames.cmake). Each
// converts its arguments and result and calls the one implementation in
// bridge/NativeMethods.h.
#include <jni.h>
#include <pexiro_jni/JniMethodNames.h>

#include "bridge/NativeMethods.h"
#include "bridge/jni/JniModule.h"
#include "bridge/jni/JniStrings.h"

namespace {

using bridge::AdIdentifier;

jstring identifier(JNIEnv* env, AdIdentifier which) {
    return bridge::jni::newJavaString(env, bridge::adIdentifier(which));
}

// The class a native method is called on is the host class: it becomes the
// host's class when loading could not resolve it by name. The second
// parameter is the class for static natives, the object for instance ones.
std::string packageNameFrom(JNIEnv* env, jobject caller, jstring packageName) {
    bridge::jni::moduleHost().adoptHostClass(env, caller);
    return bridge::jni::readJavaString(env, packageName);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL PEXIRO_JNI_NAME(onCreate)(JNIEnv* env, jobject caller, jstring packageName) {
    bridge::nativeOnCreate(packageNameFrom(env, caller, packageName));
}

JNIEXPORT void JNICALL PEXIRO_JNI_NAME(SetPackageName)(JNIEnv* env, jobject caller,
                                                       jstring packageName) {
    bridge::nativeSetPackageName(packageNameFrom(env, caller, packageName));
}

JNIEXPORT jstring JNICALL PEXIRO_JNI_NAME(GetChartBoostAppID)(JNIEnv* env, jobject) {
    return identifier(env, AdIdentifier::ChartBoostAppId);
}

JNIEXPORT jstring JNICALL PEXIRO_JNI_NAME(GetChartBoostSign)(JNIEnv* env, jobject) {
    return identifier(env, AdIdentifier::ChartBoostSign);
}

JNIEXPORT jstring JNICALL PEXIRO_JNI_NAME(GetUnityAdsID)(JNIEnv* env, jobject) {
    return identifier(env, AdIdentifier::UnityAdsId);
}

JNIEXPORT jstring JNICALL PEXIRO_JNI_NAME(GetAdmobAppID)(JNIEnv* env, jobject) {
    return identifier(env, AdIdentifier::AdmobAppId);
}

JNIEXPORT jstring JNICALL PEXIRO_JNI_NAME(GetAdmobID)(JNIEnv* env, jobject) {
    return identifier(env, AdIdentifier::AdmobBannerId);
}

JNIEXPORT jstring JNICALL PEXIRO_JNI_NAME(GetAdmobFS)(JNIEnv* env, jobject) {
    return identifier(env, AdIdentifier::AdmobInterstitialId);
}

JNIEXPORT jstring JNICALL PEXIRO_JNI_NAME(GetAdmobReward)(JNIEnv* env, jobject) {
    return identifier(env, AdIdentifier::AdmobRewardId);
}

JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(GetRewardVideoEnabled)(JNIEnv*, jobject) {
    return bridge::kAdKindEnabled;
}

JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(GetInterstitialEnabled)(JNIEnv*, jobject) {
    return bridge::kAdKindEnabled;
}

}  // extern "C"
