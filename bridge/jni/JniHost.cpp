#include "bridge/jni/JniHost.h"

#include <array>
#include <utility>
#include <variant>

#include "bridge/DebugLog.h"
#include "bridge/jni/JniContextLoader.h"
#include "bridge/jni/JniStrings.h"
#include "bridge/jni/JniThrowable.h"

namespace bridge::jni {
namespace {

// The interface version the module asks for: what every platform VM offers.
constexpr jint kJniVersion = JNI_VERSION_1_6;

// Host methods take at most this many arguments.
constexpr std::size_t kMaxArgs = 8;

// The calling thread's attachment when this module made it: detached at the
// thread's end, and given the host class's loader once the class is known.
class ThreadAttachment {
  public:
    ThreadAttachment() = default;
    ThreadAttachment(const ThreadAttachment&) = delete;
    ThreadAttachment& operator=(const ThreadAttachment&) = delete;
    ~ThreadAttachment() {
        if (vm_ != nullptr) {
            vm_->DetachCurrentThread();
        }
    }

    JNIEnv* attach(JavaVM* vm) {
        JNIEnv* env = nullptr;
        JavaVMAttachArgs args{kJniVersion, const_cast<char*>("pexiro-native"), nullptr};
        // A daemon thread: the VM does not wait for the game's threads to end.
        if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            return nullptr;
        }
        vm_ = vm;
        return env;
    }

    // Once per attached thread, as soon as the host class is there.
    void giveLoaderOnce(JNIEnv* env, jclass hostClass) {
        if (vm_ != nullptr && !loaderGiven_ && hostClass != nullptr) {
            loaderGiven_ = giveContextClassLoader(env, hostClass);
        }
    }

  private:
    JavaVM* vm_ = nullptr;
    bool loaderGiven_ = false;
};

thread_local ThreadAttachment threadAttachment;

// The calling thread's environment in `vm`, attaching the thread when the VM
// does not know it; null without a VM.
JNIEnv* threadEnv(JavaVM* vm) {
    if (vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) {
        return env;
    }
    return state == JNI_EDETACHED ? threadAttachment.attach(vm) : nullptr;
}

// A Java value of one argument; strings become local references of the
// current frame. False when a string cannot be made.
bool toJavaValue(JNIEnv* env, const HostArg& arg, jvalue& out) {
    if (const auto* number = std::get_if<std::int32_t>(&arg)) {
        out.i = *number;
    } else if (const auto* flag = std::get_if<bool>(&arg)) {
        out.z = *flag ? JNI_TRUE : JNI_FALSE;
    } else {
        out.l = newJavaString(env, std::get<std::string>(arg));
        return out.l != nullptr;
    }
    return true;
}

// The class a native method was called on: the class itself for a static
// native, the object's class for an instance native. A local reference, or
// null.
jclass callingClass(JNIEnv* env, jobject caller) {
    jclass classClass = env->FindClass("java/lang/Class");
    if (clearException(env) || classClass == nullptr) {
        return nullptr;
    }
    const bool isClass = env->IsInstanceOf(caller, classClass) == JNI_TRUE;
    env->DeleteLocalRef(classClass);
    if (isClass) {
        return static_cast<jclass>(env->NewLocalRef(caller));
    }
    return env->GetObjectClass(caller);
}

}  // namespace

JniHost::JniHost(std::string classPath) : classPath_(std::move(classPath)) {}

void JniHost::attach(JavaVM* vm, JNIEnv* env) {
    detach(env);
    jclass found = env->FindClass(toModifiedUtf8(classPath_).c_str());
    const bool missing = clearException(env) || found == nullptr;
    std::lock_guard lock(mutex_);
    vm_ = vm;
    if (!missing) {
        hostClass_ = static_cast<jclass>(env->NewGlobalRef(found));
        env->DeleteLocalRef(found);
    }
}

void JniHost::adoptHostClass(JNIEnv* env, jobject caller) {
    if (caller == nullptr || hostClass() != nullptr) {
        return;
    }
    jclass cls = callingClass(env, caller);
    if (cls == nullptr) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (hostClass_ == nullptr) {
        hostClass_ = static_cast<jclass>(env->NewGlobalRef(cls));
    }
    env->DeleteLocalRef(cls);
}

void JniHost::detach(JNIEnv* env) {
    std::lock_guard lock(mutex_);
    if (hostClass_ != nullptr && env != nullptr) {
        env->DeleteGlobalRef(hostClass_);
    }
    hostClass_ = nullptr;
    methods_.clear();
}

JNIEnv* JniHost::currentEnv() {
    JavaVM* vm = nullptr;
    jclass host = nullptr;
    {
        std::lock_guard lock(mutex_);
        vm = vm_;
        host = hostClass_;
    }
    JNIEnv* env = threadEnv(vm);
    if (env != nullptr) {
        threadAttachment.giveLoaderOnce(env, host);
    }
    return env;
}

jclass JniHost::hostClass() const {
    std::lock_guard lock(mutex_);
    return hostClass_;
}

std::optional<HostMethod> JniHost::findStaticMethod(std::string_view classPath,
                                                    std::string_view name,
                                                    std::string_view signature) {
    if (classPath != classPath_) {
        return std::nullopt;
    }
    {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < methods_.size(); ++i) {
            if (methods_[i].name == name && methods_[i].signature == signature) {
                return methods_[i].id != nullptr
                           ? std::optional(HostMethod{static_cast<std::uint32_t>(i)})
                           : std::nullopt;
            }
        }
    }
    JNIEnv* env = currentEnv();
    const jclass host = hostClass();
    if (env == nullptr || host == nullptr) {
        return std::nullopt;  // not cached: the class may still come
    }
    CachedMethod method{std::string(name), std::string(signature), nullptr, false};
    method.id = env->GetStaticMethodID(host, toModifiedUtf8(method.name).c_str(),
                                       toModifiedUtf8(method.signature).c_str());
    if (clearException(env)) {
        method.id = nullptr;  // NoSuchMethodError
    }
    std::lock_guard lock(mutex_);
    methods_.push_back(std::move(method));
    if (methods_.back().id == nullptr) {
        return std::nullopt;
    }
    return HostMethod{static_cast<std::uint32_t>(methods_.size() - 1)};
}

void JniHost::reportThrow(HostMethod method, const std::string& thrown) {
    std::string name;
    {
        std::lock_guard lock(mutex_);
        if (method.id >= methods_.size() || methods_[method.id].throwReported) {
            return;
        }
        methods_[method.id].throwReported = true;
        name = methods_[method.id].name;
    }
    warningLog("pexiro", "host method " + name + " threw " + thrown +
                             "; its calls answer their fallback (reported once)");
}

std::optional<std::int32_t> JniHost::invoke(HostMethod method, std::span<const HostArg> args,
                                            Result result) {
    // The VM, the class and the method id in one look under the lock: this
    // runs every frame.
    JavaVM* vm = nullptr;
    jclass host = nullptr;
    jmethodID id = nullptr;
    {
        std::lock_guard lock(mutex_);
        vm = vm_;
        host = hostClass_;
        id = method.id < methods_.size() ? methods_[method.id].id : nullptr;
    }
    JNIEnv* env = threadEnv(vm);
    if (id == nullptr || env == nullptr || host == nullptr || args.size() > kMaxArgs) {
        return std::nullopt;
    }
    threadAttachment.giveLoaderOnce(env, host);
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 1) != JNI_OK) {
        clearException(env);
        return std::nullopt;
    }
    std::array<jvalue, kMaxArgs> values{};
    bool made = true;
    for (std::size_t i = 0; i < args.size() && made; ++i) {
        made = toJavaValue(env, args[i], values[i]);
    }
    std::int32_t answer = 0;
    std::string thrown;
    if (made) {
        if (result == Result::Int) {
            answer = env->CallStaticIntMethodA(host, id, values.data());
        } else {
            env->CallStaticVoidMethodA(host, id, values.data());
        }
        thrown = takePendingThrowable(env);
    }
    env->PopLocalFrame(nullptr);
    if (!thrown.empty()) {
        reportThrow(method, thrown);
    }
    if (!made || !thrown.empty()) {
        return std::nullopt;
    }
    return answer;
}

bool JniHost::callStaticVoidMethod(HostMethod method, std::span<const HostArg> args) {
    return invoke(method, args, Result::Void).has_value();
}

std::optional<std::int32_t> JniHost::callStaticIntMethod(HostMethod method,
                                                         std::span<const HostArg> args) {
    return invoke(method, args, Result::Int);
}

}  // namespace bridge::jni
