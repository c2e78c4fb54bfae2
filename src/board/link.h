// A back-link: points at an object that somebody else owns, without keeping it
// alive. Reading through an expired link is like reading through a null one,
// so a cell, chip or level can never be reached after it is gone.
#pragma once

#include <memory>

template <class T>
class Link {
public:
    Link() = default;
    Link(std::nullptr_t) {}
    Link(const std::shared_ptr<T>& p) : p_(p) {}
    Link(T* p) { if (p) p_ = p->weak_from_this(); }
    Link& operator=(std::nullptr_t) { p_.reset(); return *this; }
    Link& operator=(const std::shared_ptr<T>& p) { p_ = p; return *this; }
    Link& operator=(T* p) { if (p) p_ = p->weak_from_this(); else p_.reset(); return *this; }

    std::shared_ptr<T> lock() const { return p_.lock(); }
    // Valid while the owner keeps the object; never owning.
    T* get() const { return p_.lock().get(); }
    std::shared_ptr<T> operator->() const { return p_.lock(); }
    T& operator*() const { return *p_.lock(); }
    explicit operator bool() const { return !p_.expired(); }
    void reset() { p_.reset(); }

    friend bool operator==(const Link& a, const Link& b) { return a.get() == b.get(); }
    friend bool operator==(const Link& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Link& a, const std::shared_ptr<T>& b) { return a.get() == b.get(); }
    friend bool operator==(const Link& a, std::nullptr_t) { return a.p_.expired(); }

private:
    std::weak_ptr<T> p_;
};
