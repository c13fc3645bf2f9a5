// The object header, counted references and allocation: the ground every object of
// the system stands on. Counts are plain (not atomic): an object belongs to one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

struct Object;

// Receives the native-resource holder of a dying object, with the dying object's count
// on it still; the callback must release that count (now or later) or keep the holder.
using AuxReleaseCallbackFn = void (*)(Object* holder);
extern AuxReleaseCallbackFn auxReleaseCallback;

// Base of every object and array: vtable, count, optional native-resource holder.
struct Object {
  // The count starts at 1 so that a constructor that takes and drops a reference to
  // `this` cannot destroy the half-built object; `make` adopts that first count.
  Object() noexcept : refCount(1), aux(nullptr) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual ~Object() = default;  // releases fields, never touches aux
  virtual void dispose() {}     // frees a native resource where a class holds one

  uint32_t refCount;
  Object* aux;
};

namespace ovix_rt {

// The slow path at count zero: hands `aux` to the callback, then deletes the object.
void destroyObject(Object* o);

// Objects that live for the whole process (class objects, string constants) carry this
// many extra counts, so that counts taken by other threads, which are not atomic, can
// never bring them to zero.
inline constexpr uint32_t kImmortalCount = 0x40000000u;
inline void makeImmortal(Object* o) noexcept {
  if (o) o->refCount += kImmortalCount;
}

inline void retain(Object* o) noexcept {
  if (o) ++o->refCount;
}

inline void release(Object* o) {
  if (o && --o->refCount == 0) destroyObject(o);
}

}  // namespace ovix_rt

// A counted reference. Every class has its own reference type derived from its base's,
// so catching `const java_lang_Exception__ref&` catches every exception class.
struct Object__ref {
  using element_type = Object;

  Object* object = nullptr;

  constexpr Object__ref() noexcept = default;
  constexpr Object__ref(std::nullptr_t) noexcept {}
  explicit Object__ref(Object* o) noexcept : object(o) { ovix_rt::retain(o); }
  Object__ref(const Object__ref& r) noexcept : object(r.object) { ovix_rt::retain(object); }
  Object__ref(Object__ref&& r) noexcept : object(r.object) { r.object = nullptr; }
  ~Object__ref() { clear(); }

  // The new target is stored before the old one is released, so a destructor run by
  // that release never sees a dying object through this field.
  Object__ref& operator=(const Object__ref& r) {
    reset(r.object);
    return *this;
  }
  Object__ref& operator=(Object__ref&& r) {
    if (this != &r) {
      Object* old = object;
      object = r.object;
      r.object = nullptr;
      ovix_rt::release(old);
    }
    return *this;
  }
  Object__ref& operator=(std::nullptr_t) {
    clear();
    return *this;
  }

  void reset(Object* o) {
    ovix_rt::retain(o);
    Object* old = object;
    object = o;
    ovix_rt::release(old);
  }
  void clear() {
    Object* old = object;
    object = nullptr;
    ovix_rt::release(old);
  }

  Object* operator->() const noexcept { return object; }
  Object* get() const noexcept { return object; }
  explicit operator bool() const noexcept { return object != nullptr; }
  bool isNull() const noexcept { return object == nullptr; }
  friend bool operator==(const Object__ref& a, const Object__ref& b) noexcept {
    return a.object == b.object;
  }
  friend bool operator==(const Object__ref& a, std::nullptr_t) noexcept {
    return a.object == nullptr;
  }

  // Takes over a count the caller already owns (used by allocation).
  static Object__ref adopt(Object* o) noexcept {
    Object__ref r;
    r.object = o;
    return r;
  }
};

inline void releaseRef(Object__ref& r) { r.clear(); }

// Declares the reference type `Name__ref`, derived from `Base__ref`. The accessors are
// templates so that they compile before `Name` itself is complete.
#define OVIX_REF(Name, Base)                                                   \
  struct Name;                                                                 \
  struct Name##__ref : Base##__ref {                                           \
    using element_type = Name;                                                 \
    using Base##__ref::Base##__ref;                                            \
    Name##__ref() noexcept = default;                                          \
    template <class T = Name>                                                  \
    T* operator->() const noexcept {                                           \
      return static_cast<T*>(this->object);                                    \
    }                                                                          \
    template <class T = Name>                                                  \
    T& operator*() const noexcept {                                            \
      return *static_cast<T*>(this->object);                                   \
    }                                                                          \
    template <class T = Name>                                                  \
    T* get() const noexcept {                                                  \
      return static_cast<T*>(this->object);                                    \
    }                                                                          \
    static Name##__ref adopt(Object* o) noexcept {                             \
      Name##__ref r;                                                           \
      r.object = o;                                                            \
      return r;                                                                \
    }                                                                          \
  }

// A reference towards a subclass; like the system's casts it has no run-time test.
template <class To>
To ref_cast(const Object__ref& r) {
  return To(r.object);
}
template <class To>
To ref_cast(Object__ref&& r) {
  To t;
  t.object = r.object;
  r.object = nullptr;
  return t;
}

// Allocation: the only way to create an object. The result owns the first count.
template <class T, class... A>
typename T::ref make(A&&... args) {
  T* p = new T(std::forward<A>(args)...);
  return T::ref::adopt(p);
}

// A static reference field: set by static initialisers, never released at exit, so no
// destruction order between statics can matter.
template <class R>
class StaticRef {
 public:
  constexpr StaticRef() noexcept : storage_() {}
  ~StaticRef() {}
  StaticRef(const StaticRef&) = delete;
  StaticRef& operator=(const StaticRef&) = delete;

  StaticRef& operator=(const R& r) {
    storage_.ref = r;
    return *this;
  }
  StaticRef& operator=(std::nullptr_t) {
    storage_.ref = nullptr;
    return *this;
  }

  const R& ref() const noexcept { return storage_.ref; }
  operator const R&() const noexcept { return storage_.ref; }
  auto* operator->() const noexcept { return storage_.ref.get(); }
  auto* get() const noexcept { return storage_.ref.get(); }
  explicit operator bool() const noexcept { return storage_.ref.object != nullptr; }

 private:
  union Storage {
    constexpr Storage() noexcept : ref() {}
    ~Storage() {}
    R ref;
  } storage_;
};
