#include "trigger/ModifierSequenceDetector.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

// Counts heap allocations so the figures show that observe allocates nothing.
static std::atomic<std::int64_t> allocations{0};

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// GCC misreads the replaced operator new as mismatched with free once both are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
void operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p);
}

namespace {

using marlume::ModifierSequenceDetector;

struct Sample {
    std::uint64_t flags;
    std::uint32_t keyCount;
    double now;
};

// An hour of 50 Hz samples: mostly idle, stretches of typing with modifiers, completed
// gestures, slow gestures and held modifiers.
std::vector<Sample> recordedStream() {
    std::mt19937 random(7);
    std::vector<Sample> stream;
    stream.reserve(50 * 3600);
    std::uint32_t count = 0;
    double now = 0;
    const auto push = [&](std::uint64_t flags, int samples) {
        for (int i = 0; i < samples; ++i) {
            now += 0.02;
            stream.push_back({flags, count, now});
        }
    };
    while (stream.size() < 50 * 3600) {
        switch (random() % 4) {
        case 0: // idle
            push(0, 50 + static_cast<int>(random() % 500));
            break;
        case 1: // typing, now and then with a modifier
            for (int i = 0; i < 40; ++i) {
                ++count;
                push(random() % 5 == 0 ? marlume::sequenceOrder[random() % 4] : 0,
                     3 + static_cast<int>(random() % 8));
            }
            break;
        case 2: // the gesture, tapped or too slow
            for (std::uint64_t flag : marlume::sequenceOrder) {
                push(flag, 4);
                push(0, random() % 2 == 0 ? 4 : 40);
            }
            break;
        default: // held in sequence
            push(marlume::shiftFlag, 5);
            push(marlume::shiftFlag | marlume::controlFlag, 5);
            push(marlume::gestureFlags & ~marlume::commandFlag, 5);
            push(marlume::gestureFlags, 5);
            push(0, 10);
            break;
        }
    }
    return stream;
}

void observeRecordedStream(benchmark::State& state) {
    const std::vector<Sample> stream = recordedStream();
    std::int64_t fired = 0;
    const std::int64_t allocationsBefore = allocations.load();
    for (auto _ : state) {
        ModifierSequenceDetector detector;
        detector.resync(0, 0);
        for (const Sample& s : stream) {
            fired += detector.observe(s.flags, s.keyCount, s.now) ? 1 : 0;
        }
        benchmark::DoNotOptimize(detector);
    }
    const std::int64_t allocated = allocations.load() - allocationsBefore;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
    state.counters["allocations"] = static_cast<double>(allocated);
    state.counters["fired_per_pass"] = static_cast<double>(fired) / static_cast<double>(state.iterations());
}
BENCHMARK(observeRecordedStream)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
