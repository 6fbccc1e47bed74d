#pragma once
#include <memory>
#include <string>

namespace engine {

// Shared liveness flag: outlives the object so weak handles can tell it is gone.
struct LifeToken {
    bool alive = true;
};

// Base of game objects and components: a name and a liveness token.
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    virtual ~Object() { token_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& token() const { return token_; }
    bool alive() const { return token_->alive; }

private:
    std::shared_ptr<LifeToken> token_;
};

// Weak handle to an object or component: reads as empty once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: empty handle from nullptr
    Ref(T* p) : ptr_(p), token_(p ? p->token() : nullptr) {}  // NOLINT: handles are made from pointers freely
    Ref(T& p) : Ref(&p) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}  // NOLINT

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
