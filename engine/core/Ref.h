// Intrusive reference counting for engine objects (nodes, actions, listeners).
// An object lives while at least one RefPtr holds it: a parent holds its
// children, a node holds its actions and listeners, and whoever invokes a
// callback holds the callback's node until it returns. Everything runs on the
// main thread, so the count is a plain int.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() const noexcept { ++refs_; }
    void release() const noexcept {
        if (--refs_ == 0) {
            delete this;
        }
    }
    int referenceCount() const noexcept { return refs_; }

  protected:
    Ref() noexcept = default;
    // Protected: engine objects are never deleted directly nor made on the stack.
    virtual ~Ref() = default;

  private:
    mutable int refs_ = 0;
};

template <class T>
class RefPtr {
  public:
    RefPtr() noexcept = default;
    RefPtr(std::nullptr_t) noexcept {}
    explicit RefPtr(T* p) noexcept : p_(p) { acquire(); }
    RefPtr(const RefPtr& o) noexcept : p_(o.p_) { acquire(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) noexcept : p_(o.get()) {
        acquire();
    }
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() { drop(); }

    RefPtr& operator=(const RefPtr& o) noexcept {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    void reset() noexcept { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
    // Gives up ownership without releasing; used by the converting move.
    T* detach() noexcept { return std::exchange(p_, nullptr); }

    template <class U>
    bool operator==(const RefPtr<U>& o) const noexcept {
        return p_ == o.get();
    }
    bool operator==(std::nullptr_t) const noexcept { return p_ == nullptr; }

  private:
    void acquire() const noexcept {
        if (p_ != nullptr) {
            p_->retain();
        }
    }
    void drop() noexcept {
        if (p_ != nullptr) {
            std::exchange(p_, nullptr)->release();
        }
    }

    T* p_ = nullptr;
};

// Creates an engine object owned by the returned pointer.
template <class T, class... Args>
RefPtr<T> make(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace engine
