// The list every effect family keeps its live objects in. Objects end by
// removing themselves, usually from inside a walk of their own list, and a
// finishing object may start a new one (a fire emitter starting its next hop).
//
// Visiting rule of walk(): elements are visited first to last. Before an
// element is visited the walk notes whether anything follows it; an element
// removed during a walk is never visited again, and the walk neither skips nor
// repeats the others. An element appended while some element is visited is
// visited in the same walk, unless the element being visited was the last one
// when its visit began: then the new one waits for the next walk.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class TEffectList {
public:
    using Ref = std::shared_ptr<T>;

    void append(Ref e) {
        if (!e) return;
        items_.push_back(std::move(e));
        ++live_;
    }

    // True when e was in the list.
    bool remove(const T* e) {
        if (!e) return false;
        if (visiting_ < items_.size() && items_[visiting_].get() == e) return drop(visiting_);
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == e) return drop(i);
        return false;
    }

    void clear() {
        if (walking_ > 0) {
            for (size_t i = 0; i < items_.size(); ++i)
                if (items_[i]) drop(i);
        } else {
            items_.clear();
            live_ = 0;
            holes_ = 0;
        }
    }

    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    bool contains(const T* e) const {
        for (auto& x : items_)
            if (x.get() == e) return true;
        return false;
    }
    // The live elements in order (a copy, for inspection).
    std::vector<Ref> items() const {
        std::vector<Ref> out;
        out.reserve(live_);
        for (auto& x : items_)
            if (x) out.push_back(x);
        return out;
    }

    template <class F>
    void walk(F&& visit) {
        ++walking_;
        const size_t savedVisiting = visiting_;
        size_t i = nextLive(0);
        while (i < items_.size()) {
            const size_t after = nextLive(i + 1);
            const bool hadNext = after < items_.size();
            Ref keep = items_[i];   // alive through its own visit, even if it leaves
            visiting_ = i;
            visit(*keep);
            if (!hadNext) break;
            i = nextLive(after);
        }
        visiting_ = savedVisiting;
        if (--walking_ == 0 && holes_ > 0) compact();
    }

private:
    std::vector<Ref> items_;   // null: removed during a walk
    size_t live_ = 0;
    size_t holes_ = 0;
    int walking_ = 0;
    size_t visiting_ = size_t(-1);

    size_t nextLive(size_t from) const {
        while (from < items_.size() && !items_[from]) ++from;
        return from;
    }
    bool drop(size_t i) {
        if (!items_[i]) return false;
        --live_;
        if (walking_ > 0) {
            // The element may be running its own code: let the walk's copy end it.
            items_[i].reset();
            ++holes_;
        } else {
            items_.erase(items_.begin() + std::ptrdiff_t(i));
        }
        return true;
    }
    void compact() {
        size_t k = 0;
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i]) items_[k++] = std::move(items_[i]);
        items_.resize(k);
        holes_ = 0;
    }
};

template <class T>
using TEffectListRef = std::shared_ptr<TEffectList<T>>;

// Calls `op` on every element of the list `ref` holds now. The list stays
// alive through the walk even if the variable is given a new list meanwhile.
template <class T, class Op>
void walkEach(const TEffectListRef<T>& ref, Op op) {
    TEffectListRef<T> keep = ref;
    if (keep) keep->walk([&](T& e) { (e.*op)(); });
}
