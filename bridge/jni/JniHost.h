// The bridge's host behind the platform's native interface: outward calls go
// to static methods of the host class in the Java VM.
//
// - Any thread may call. A thread the VM does not know is attached on its
//   first call and detached when it ends; it gets the host class's loader
//   as its context class loader.
// - The host class is resolved once, by name through the class loader of
//   the class that loaded the library (in JNI_OnLoad), or else taken from
//   the first native method called on it, and kept as a global reference: a
//   thread attached from native code sees only the system class loader.
// - Method ids are cached per (name, descriptor), failed look-ups too. A
//   look-up that fails and a host method that throws leave no exception
//   pending; the call reports failure and the caller uses its fallback. A
//   throw is reported once per method, with the throwable's class and
//   message, in every build.
// - Every name handed to the VM is in its modified UTF-8.
// - Every call runs in a local frame of its own, so no local reference
//   outlives it (the reward status is polled every frame for hours).
#pragma once

#include <jni.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/HostInterface.h"

namespace bridge::jni {

class JniHost final : public HostInterface {
  public:
    explicit JniHost(std::string classPath);
    ~JniHost() override = default;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Keeps the VM and resolves the host class by name, as the calling code's
    // class loader sees it; the class may also come later through
    // adoptHostClass. Forgets any earlier VM and class.
    void attach(JavaVM* vm, JNIEnv* env);
    // The class a native method was called on (`caller` is the class for a
    // static native, the object for an instance one) becomes the host class
    // when none was resolved yet.
    void adoptHostClass(JNIEnv* env, jobject caller);
    // Drops the host class and the cached methods.
    void detach(JNIEnv* env);

    // The calling thread's environment, attaching the thread when it is not
    // attached; null without a VM or when attaching fails.
    JNIEnv* currentEnv();
    // The host class (a global reference), or null.
    jclass hostClass() const;

    // HostInterface
    std::optional<HostMethod> findStaticMethod(std::string_view classPath, std::string_view name,
                                               std::string_view signature) override;
    bool callStaticVoidMethod(HostMethod method, std::span<const HostArg> args) override;
    std::optional<std::int32_t> callStaticIntMethod(HostMethod method,
                                                    std::span<const HostArg> args) override;

  private:
    struct CachedMethod {
        std::string name;
        std::string signature;
        jmethodID id = nullptr;  // null: the host class has no such method
        bool throwReported = false;
    };
    enum class Result { Void, Int };

    void reportThrow(HostMethod method, const std::string& thrown);
    std::optional<std::int32_t> invoke(HostMethod method, std::span<const HostArg> args,
                                       Result result);

    const std::string classPath_;
    mutable std::mutex mutex_;
    JavaVM* vm_ = nullptr;
    jclass hostClass_ = nullptr;
    std::vector<CachedMethod> methods_;
};

}  // namespace bridge::jni
