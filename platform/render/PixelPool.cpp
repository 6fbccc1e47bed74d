#include "platform/render/PixelPool.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <mutex>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CRAYONIX_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(CRAYONIX_ASAN)
#include <sanitizer/asan_interface.h>
#define CRAYONIX_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define CRAYONIX_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define CRAYONIX_POISON(p, n) ((void)(p), (void)(n))
#define CRAYONIX_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

struct Pool {
    std::mutex mutex;
    std::deque<std::vector<Color32>> kept;  // oldest first
    size_t bytes = 0;
};

// Never destroyed: textures held by other statics may be dropped after this file's statics are gone.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

size_t Bytes(const std::vector<Color32>& v) { return v.capacity() * sizeof(Color32); }

// Fresh buffers get a capacity rounded up to 1, 1.25, 1.5 or 1.75 times a power of two, so a later
// texture a little larger than this one still fits. Pages past the pixels in use are never touched.
size_t RoundedCapacity(size_t count) {
    const size_t top = std::bit_floor(count), step = std::max<size_t>(1, top / 4);
    return (count + step - 1) / step * step;
}

void Unpoison(std::vector<Color32>& v) { CRAYONIX_UNPOISON(v.data(), Bytes(v)); }

}  // namespace

std::vector<Color32> PixelPool::Take(size_t count, bool clear) {
    if (count >= kMinPixels) {
        Pool& pool = ThePool();
        std::vector<Color32> found;
        {
            const std::lock_guard<std::mutex> lock(pool.mutex);
            // The smallest kept buffer that holds `count` without wasting more than its half.
            auto best = pool.kept.end();
            for (auto it = pool.kept.begin(); it != pool.kept.end(); ++it)
                if (it->capacity() >= count && it->capacity() / 2 <= count &&
                    (best == pool.kept.end() || it->capacity() < best->capacity()))
                    best = it;
            if (best != pool.kept.end()) {
                pool.bytes -= Bytes(*best);
                found = std::move(*best);
                pool.kept.erase(best);
            }
        }
        if (found.capacity() > 0) {
            Unpoison(found);
            found.resize(count);  // shrinking keeps the old pixels, growing zeroes the new ones
            if (clear) std::fill(found.begin(), found.end(), Color32{});
            return found;
        }
        std::vector<Color32> fresh;
        fresh.reserve(RoundedCapacity(count));
        fresh.resize(count);
        return fresh;
    }
    return std::vector<Color32>(count);
}

void PixelPool::Give(std::vector<Color32>&& pixels) {
    std::vector<Color32> v = std::move(pixels);
    pixels = {};
    if (v.capacity() < kMinPixels || Bytes(v) > kMaxBytes) return;
    std::deque<std::vector<Color32>> evicted;
    Pool& pool = ThePool();
    CRAYONIX_POISON(v.data(), Bytes(v));
    {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        pool.bytes += Bytes(v);
        pool.kept.push_back(std::move(v));
        while (pool.bytes > kMaxBytes) {
            pool.bytes -= Bytes(pool.kept.front());
            evicted.push_back(std::move(pool.kept.front()));
            pool.kept.pop_front();
        }
    }
    for (auto& e : evicted) Unpoison(e);  // freed outside the lock, readable for the allocator
}

size_t PixelPool::keptBytes() {
    Pool& pool = ThePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    return pool.bytes;
}

void PixelPool::Clear() {
    Pool& pool = ThePool();
    std::deque<std::vector<Color32>> all;
    {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        all.swap(pool.kept);
        pool.bytes = 0;
    }
    for (auto& e : all) Unpoison(e);
}

}  // namespace engine
