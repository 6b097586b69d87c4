// How soon a cue sounds: from the call that plays it to libcanberra's return from starting it, the four
// cue files in turn with the back end loaded (Cue), and the first cue of a service, which also starts
// the sound thread, opens the libraries and loads the back end (FirstCue). The goal: a cue starts within
// 20 ms of its call.
//
// By default the cues play on an ALSA device that plays nowhere (the sound tests' own configuration), so
// that the figures do not depend on the machine's sound hardware; with TELLARC_BENCH_OWN_DEVICE set, on
// whatever the machine's own configuration chooses.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "feedback/CanberraSoundService.h"

namespace {

using Outcome = CanberraSoundService::Outcome;

const std::string CueFolder = TELLARC_RUNTIME_DIR;
const char* const CueFiles[] = {"tlc_err.wav", "tlc_inp.wav", "tlc_que.wav", "tlc_don.wav"};

// Plays file and waits for the sound thread; true with the latency as the iteration's time when the
// sound started.
bool TimeCue(benchmark::State& state, CanberraSoundService& service, const char* file) {
    service.PlayAsync(file);
    const CanberraSoundService::Report report = service.WaitForSoundThread();
    if (report.outcome != Outcome::Playing) {
        state.SkipWithError("the cue did not start: no device that plays it");
        return false;
    }
    state.SetIterationTime(std::chrono::duration<double>(report.latency).count());
    return true;
}

void FirstCue(benchmark::State& state) {
    for (auto _ : state) {
        CanberraSoundService service(CueFolder);
        if (!TimeCue(state, service, CueFiles[3]))
            return;
    }
}
BENCHMARK(FirstCue)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void Cue(benchmark::State& state) {
    CanberraSoundService service(CueFolder);
    service.PlayAsync(CueFiles[3]);
    service.WaitForSoundThread();
    std::size_t next = 0;
    for (auto _ : state)
        if (!TimeCue(state, service, CueFiles[next++ % 4]))
            return;
}
BENCHMARK(Cue)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("TELLARC_BENCH_OWN_DEVICE")) {
        setenv("CANBERRA_DRIVER", "alsa", 1);
        setenv("XDG_CONFIG_HOME", TELLARC_NULL_ALSA_CONFIG, 1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
