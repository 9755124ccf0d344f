// What the ads add to a frame: dispatchers handing work from the networks' threads to the main
// loop, and a network delivering a burst of callbacks while the frames go on.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "services/quorvel_ads/main_thread_dispatcher.h"
#include "services/sdk_ads/ad_network.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// One frame in which 100 dispatchers (one per show, as the blocks make them) each run their
// queued task. The queues are filled from another thread, as a network fills them.
void BM_FrameDrainingDispatcherTasks(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    engine::World world;
    std::vector<quorvel::ads::MainThreadDispatcher*> dispatchers;
    for (int i = 0; i < tasks; ++i) {
        auto* d = quorvel::ads::MainThreadDispatcher::Create(world, "P Dispatcher");
        d->Launch();
        dispatchers.push_back(d);
    }
    world.Step(kFrame);
    std::atomic<int> ran{0};
    for (auto _ : state) {
        state.PauseTiming();
        std::thread filler([&] {
            for (auto* d : dispatchers)
                d->AddTask([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
        });
        filler.join();
        state.ResumeTiming();
        world.Step(kFrame);
    }
    if (ran.load() != tasks * static_cast<int>(state.iterations())) state.SkipWithError("lost");
    state.counters["tasks"] = tasks;
}
BENCHMARK(BM_FrameDrainingDispatcherTasks)->Arg(100)->Unit(benchmark::kMicrosecond);

// Frames while a network delivers 1,000 shown, paid and closed callbacks on its own thread into
// one dispatcher queue; reports the longest frame, which must not wait on that thread.
void BM_LongestFrameWhileANetworkDelivers(benchmark::State& state) {
    const int callbacks = static_cast<int>(state.range(0));
    double longestUs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::World world;
        auto* dispatcher = quorvel::ads::MainThreadDispatcher::Create(world, "R Dispatcher");
        dispatcher->Launch();
        std::shared_ptr<quorvel::ads::DispatchQueue> queue = dispatcher->Queue();
        sdk::ads::AdNetworkSettings settings;
        settings.fillRate = 1;
        settings.loadDelayMin = settings.loadDelayMax = 0;
        sdk::ads::AdNetwork network("bench", settings, 1);
        std::atomic<int> delivered{0};
        std::vector<std::shared_ptr<sdk::ads::AdObject>> ads;
        const int objects = callbacks / 2;  // each show reports shown, paid and closed
        for (int i = 0; i < objects; ++i) {
            sdk::ads::AdListener l;
            l.onPaid = [&, queue](const sdk::ads::AdValue&) {
                delivered.fetch_add(1);
                queue->Add([] {});
            };
            l.onClosed = [&, queue] {
                delivered.fetch_add(1);
                queue->Add([] {});
            };
            ads.push_back(network.Create(sdk::ads::AdFormat::Interstitial, "unit", std::move(l)));
            ads.back()->Load({});
        }
        while (network.DrainMainThread() == 0 || !ads.back()->IsLoaded()) {
            network.WaitIdle();
        }
        for (auto& ad : ads) {
            ad->Show();
            ad->Finish(true);
        }
        // The frames go on while the network thread delivers.
        while (delivered.load() < callbacks || queue->Size() > 0) {
            const auto start = std::chrono::steady_clock::now();
            network.DrainMainThread();
            world.Step(kFrame);
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
            longestUs = std::max(longestUs, us);
            ++frames;
            // Drain the rest faster than one task per frame once delivered: the queue is
            // measured, not the dispatcher's pace.
            if (delivered.load() >= callbacks) queue->Clear();
        }
        for (auto& ad : ads)
            ad->Destroy();
    }
    state.counters["longest_frame_us"] = longestUs;
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LongestFrameWhileANetworkDelivers)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
