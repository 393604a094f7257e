#include "host/jvm/native/JvmStandIn.h"

#include <sstream>

#include "bridge/jni/JniModule.h"
#include "bridge/jni/JniStrings.h"
#include "host/desktop/dump/JsonWriter.h"

namespace jvm_host {
namespace {

using bridge::jni::clearException;

// The names are ASCII, which modified UTF-8 leaves as it is.
jmethodID staticMethod(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    return clearException(env) ? nullptr : id;
}

desktop::OverlayKind overlayKindOf(int value) {
    switch (value) {
        case 1:
            return desktop::OverlayKind::Interstitial;
        case 2:
            return desktop::OverlayKind::Reward;
        case 3:
            return desktop::OverlayKind::Achievements;
        default:
            return desktop::OverlayKind::None;
    }
}

}  // namespace

JvmStandIn::JvmStandIn(JNIEnv* env, const std::string& classPath) {
    jclass found = env->FindClass(bridge::jni::toModifiedUtf8(classPath).c_str());
    if (clearException(env) || found == nullptr) {
        return;
    }
    Controls c;
    c.overlayActive = staticMethod(env, found, "overlayActive", "()Z");
    c.tap = staticMethod(env, found, "tap", "()Z");
    c.update = staticMethod(env, found, "update", "(D)V");
    c.completeReward = staticMethod(env, found, "completeReward", "()V");
    c.overlayKind = staticMethod(env, found, "overlayKind", "()I");
    c.rewardSecondsLeft = staticMethod(env, found, "rewardSecondsLeft", "()I");
    c.achievementLines = staticMethod(env, found, "achievementLines", "()Ljava/lang/String;");
    c.linkNote = staticMethod(env, found, "linkNote", "()Ljava/lang/String;");
    c.stateJson = staticMethod(env, found, "stateJson", "()Ljava/lang/String;");
    const bool complete = c.overlayActive && c.tap && c.update && c.completeReward &&
                          c.overlayKind && c.rewardSecondsLeft && c.achievementLines &&
                          c.linkNote && c.stateJson;
    if (complete) {
        class_ = static_cast<jclass>(env->NewGlobalRef(found));
        controls_ = c;
    }
    env->DeleteLocalRef(found);
}

JvmStandIn::~JvmStandIn() {
    if (class_ != nullptr) {
        if (JNIEnv* e = env()) {
            e->DeleteGlobalRef(class_);
        }
    }
}

JNIEnv* JvmStandIn::env() const {
    return bridge::jni::moduleHost().currentEnv();
}

bool JvmStandIn::callBoolean(jmethodID method) const {
    JNIEnv* e = env();
    if (e == nullptr || class_ == nullptr) {
        return false;
    }
    const jboolean answer = e->CallStaticBooleanMethod(class_, method);
    return !clearException(e) && answer == JNI_TRUE;
}

int JvmStandIn::callInt(jmethodID method) const {
    JNIEnv* e = env();
    if (e == nullptr || class_ == nullptr) {
        return 0;
    }
    const jint answer = e->CallStaticIntMethod(class_, method);
    return clearException(e) ? 0 : answer;
}

void JvmStandIn::callVoid(jmethodID method, const jvalue* args) const {
    JNIEnv* e = env();
    if (e == nullptr || class_ == nullptr) {
        return;
    }
    e->CallStaticVoidMethodA(class_, method, args);
    clearException(e);
}

std::string JvmStandIn::callString(jmethodID method) const {
    JNIEnv* e = env();
    if (e == nullptr || class_ == nullptr || e->PushLocalFrame(1) != JNI_OK) {
        return {};
    }
    auto text = static_cast<jstring>(e->CallStaticObjectMethod(class_, method));
    std::string answer = clearException(e) ? std::string() : bridge::jni::readJavaString(e, text);
    e->PopLocalFrame(nullptr);
    return answer;
}

bool JvmStandIn::overlayActive() const {
    return callBoolean(controls_.overlayActive);
}

bool JvmStandIn::handleTap() {
    return callBoolean(controls_.tap);
}

void JvmStandIn::update(double seconds) {
    jvalue arg;
    arg.d = seconds;
    callVoid(controls_.update, &arg);
}

void JvmStandIn::completeReward() {
    callVoid(controls_.completeReward, nullptr);
}

desktop::OverlayView JvmStandIn::overlayView() const {
    desktop::OverlayView view;
    view.kind = overlayKindOf(callInt(controls_.overlayKind));
    view.rewardSecondsLeft = callInt(controls_.rewardSecondsLeft);
    if (view.kind == desktop::OverlayKind::Achievements) {
        std::istringstream lines(callString(controls_.achievementLines));
        int value = 0;
        std::string id;
        while (lines >> value && lines.get() == ' ' && std::getline(lines, id)) {
            view.achievements.emplace_back(id, value);
        }
    }
    view.linkNote = callString(controls_.linkNote);
    return view;
}

void JvmStandIn::writeState(desktop::JsonWriter& out) const {
    const std::string json = callString(controls_.stateJson);
    if (json.empty()) {
        out.null();
    } else {
        out.rawValue(json);
    }
}

}  // namespace jvm_host
