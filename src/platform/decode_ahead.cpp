// Pictures decoded on worker threads before their first draw. Workers touch
// only a picture's file bytes (never changed once loaded) and its slot; the
// pixmap itself stays with the main thread, which takes the pixels over.
#include "platform/internal.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace plat {

namespace detail {

struct AheadSlot {
    enum class State { Queued, Running, Done, Claimed };
    std::mutex m;
    std::condition_variable cv;
    State state = State::Queued;
    std::shared_ptr<Pixmap> pixels;
};

}  // namespace detail

namespace {

using detail::AheadSlot;
using State = AheadSlot::State;

struct Job {
    std::weak_ptr<const EncodedPixels> bytes;
    std::shared_ptr<AheadSlot> slot;
};

class Workers {
public:
    void add(std::vector<Job> jobs) {
        {
            std::lock_guard lock(m_);
            for (auto& j : jobs) queue_.push_back(std::move(j));
            // A few threads leave the main thread and the renderer their cores.
            const unsigned want = std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
            for (; threads_ < std::min<size_t>(want, queue_.size() + busy_); ++threads_)
                std::thread([this] { work(); }).detach();
        }
        cv_.notify_all();
    }

    void waitIdle() {
        std::unique_lock lock(m_);
        idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_, idle_;
    std::deque<Job> queue_;
    size_t threads_ = 0;
    size_t busy_ = 0;

    void work() {
        std::unique_lock lock(m_);
        for (;;) {
            cv_.wait(lock, [this] { return !queue_.empty(); });
            Job job = std::move(queue_.front());
            queue_.pop_front();
            ++busy_;
            lock.unlock();
            decode(job);
            lock.lock();
            --busy_;
            if (queue_.empty() && busy_ == 0) idle_.notify_all();
        }
    }

    static void decode(const Job& job) {
        // Held for the decode: the picture may be freed or drawn meanwhile.
        const auto bytes = job.bytes.lock();
        {
            std::lock_guard lock(job.slot->m);
            if (job.slot->state != State::Queued || !bytes) return;
            job.slot->state = State::Running;
        }
        auto pixels = detail::decodeEncoded(*bytes);
        {
            std::lock_guard lock(job.slot->m);
            job.slot->pixels = std::move(pixels);
            job.slot->state = State::Done;
        }
        job.slot->cv.notify_all();
    }
};

Workers* pool = nullptr;

// Never torn down: its threads may still be decoding at exit, and a child
// forked from the game has none of them to join. Such a child (the file
// dialog's helper, a test's) starts a pool of its own: the old one's lock
// and signal still count threads that are not there, and waking them would
// wait for good.
Workers& workers() {
    static const bool made = [] {
        pool = new Workers;
        pthread_atfork(nullptr, nullptr, [] { pool = new Workers; });
        return true;
    }();
    (void)made;
    return *pool;
}

struct Loaded {
    std::string path;
    std::weak_ptr<Image> img;
};

// Main thread only, like loading and drawing.
std::vector<Loaded>& loaded() {
    static std::vector<Loaded> l;
    return l;
}

// The pictures of the last request, to let go of what it decoded in vain.
std::vector<std::weak_ptr<const EncodedPixels>>& lastRequest() {
    static std::vector<std::weak_ptr<const EncodedPixels>> r;
    return r;
}

// Its images whose textures are still to be made.
std::vector<std::weak_ptr<Image>>& toPrepare() {
    static std::vector<std::weak_ptr<Image>> r;
    return r;
}

// Queued ones are called off; decoded ones not drawn give their pixels back,
// unless `keep` (sorted) asks for them again.
void dropLastRequest(const std::vector<std::shared_ptr<const EncodedPixels>>& keep) {
    std::vector<std::weak_ptr<const EncodedPixels>> stay;
    for (const auto& weak : lastRequest()) {
        const auto e = weak.lock();
        if (!e || !e->ahead) continue;
        const auto slot = e->ahead;   // outlives its lock below
        std::lock_guard lock(slot->m);
        if (slot->state == State::Running || std::binary_search(keep.begin(), keep.end(), e)) {
            stay.push_back(weak);
            continue;
        }
        slot->state = State::Claimed;
        slot->pixels.reset();
        e->ahead.reset();
    }
    lastRequest() = std::move(stay);
}

void queue(const std::vector<std::shared_ptr<const EncodedPixels>>& todo) {
    std::vector<Job> jobs;
    for (const auto& e : todo) {
        e->ahead = std::make_shared<AheadSlot>();
        jobs.push_back({e, e->ahead});
        lastRequest().push_back(e);
    }
    if (!jobs.empty()) workers().add(std::move(jobs));
}

void request(const std::vector<ImageRef>& images) {
    std::vector<std::shared_ptr<const EncodedPixels>> asked;
    toPrepare().clear();
    for (const auto& img : images) {
        const auto& pm = img ? img->sheet : nullptr;
        // A picture whose texture still holds it draws without its pixels.
        if (!pm || !pm->released || !pm->encoded || detail::backend().textureHolds(*pm)) continue;
        asked.push_back(pm->encoded);
        toPrepare().push_back(img);
    }
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    dropLastRequest(asked);
    std::vector<std::shared_ptr<const EncodedPixels>> todo;
    for (const auto& e : asked)
        if (!e->ahead) todo.push_back(e);
    // Largest first: they take longest, and the small ones fill in around them.
    std::stable_sort(todo.begin(), todo.end(),
                     [](const auto& a, const auto& b) { return a->bytes.size() > b->bytes.size(); });
    queue(todo);
}

}  // namespace

bool detail::takeAhead(const EncodedPixels& e, std::shared_ptr<Pixmap>& out) {
    if (!e.ahead) return false;
    const auto slot = std::move(e.ahead);
    std::unique_lock lock(slot->m);
    if (slot->state == State::Queued) {
        // Nobody started on it: decoding it here beats waiting for a turn.
        slot->state = State::Claimed;
        return false;
    }
    slot->cv.wait(lock, [&] { return slot->state == State::Done || slot->state == State::Claimed; });
    if (slot->state == State::Claimed) return false;
    out = std::move(slot->pixels);
    slot->state = State::Claimed;
    return true;
}

void detail::noteLoaded(const std::string& path, const ImageRef& img) {
    if (!img || !img->sheet || !img->sheet->encoded) return;
    auto& l = loaded();
    // Pictures freed with their screens leave; checked as the list doubles.
    static size_t checkAt = 64;
    if (l.size() >= checkAt) {
        std::erase_if(l, [](const Loaded& x) { return x.img.expired(); });
        checkAt = std::max<size_t>(64, l.size() * 2);
    }
    l.push_back({path, img});
}

void detail::prepareAhead() {
    auto& list = toPrepare();
    if (list.empty()) return;
    // Enough to leave the frame its time: a large picture may take a few alone.
    // One picture a frame comes whatever the clock says, so that a busy
    // machine still gets through the list.
    constexpr auto kBudget = std::chrono::milliseconds(3);
    const auto start = std::chrono::steady_clock::now();
    bool made = false;
    std::erase_if(list, [&](const std::weak_ptr<Image>& weak) {
        if (made && std::chrono::steady_clock::now() - start > kBudget) return false;
        const auto img = weak.lock();
        const auto& e = img ? img->sheet->encoded : nullptr;
        if (!e || !e->ahead) return true;   // drawn, freed or called off
        {
            std::lock_guard lock(e->ahead->m);
            if (e->ahead->state != State::Done) return false;   // not decoded yet
        }
        detail::backend().prepareImage(*img);
        made = true;
        return true;
    });
}

void decodeAhead(const std::vector<ImageRef>& images) { request(images); }

void decodeAheadUnder(const std::vector<std::string>& folders) {
    std::vector<ImageRef> images;
    for (const auto& l : loaded()) {
        auto img = l.img.lock();
        if (!img) continue;
        for (const auto& f : folders)
            if (!f.empty() && l.path.find(f) != std::string::npos) {
                images.push_back(std::move(img));
                break;
            }
    }
    request(images);
}

void decodeSoon(const ImageRef& img) {
    const auto& pm = img ? img->sheet : nullptr;
    if (!pm || !pm->released || !pm->encoded || pm->encoded->ahead || detail::backend().textureHolds(*pm)) return;
    queue({pm->encoded});
    toPrepare().push_back(img);
}

void prepareNow(const ImageRef& img) {
    if (img && img->sheet) detail::backend().prepareImage(*img);
}

void waitForDecodeAhead() { workers().waitIdle(); }

}  // namespace plat
