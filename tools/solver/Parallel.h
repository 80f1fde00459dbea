// Runs `work(index, worker)` for each index below `count` on up to `threads` threads, each
// worker taking the next index when it is done with one (levels take very different times).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace brasvel::solver {

template <typename Work>
void ForEachInParallel(size_t count, unsigned threads, Work work) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    const size_t workers = std::max<size_t>(1, std::min<size_t>(threads, count));
    for (unsigned t = 0; t < workers; ++t)
        pool.emplace_back([&, t] {
            for (size_t i; (i = next++) < count;) work(i, t);
        });
    for (auto& t : pool) t.join();
}

}  // namespace brasvel::solver
