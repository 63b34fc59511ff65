// The sound bank is made at every start-up: the whole bank, as the game builds it and on one
// thread (a two-core machine), and each clip alone to see where the time goes.
#include <benchmark/benchmark.h>

#include "content/sounds/sound_bank.hpp"

namespace {

void BM_SoundBank(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        tf::SoundBank bank = tf::buildSoundBank(threads);
        benchmark::DoNotOptimize(bank);
    }
    state.SetLabel(threads == 0 ? "threads as the game picks"
                                : std::to_string(threads) + " threads");
}
BENCHMARK(BM_SoundBank)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneSound(benchmark::State& state) {
    const tf::SoundRecipe& recipe = tf::soundRecipes()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        tf::AudioClip clip = tf::makeSound(recipe);
        benchmark::DoNotOptimize(clip);
    }
    state.SetLabel(std::string(recipe.name));
}
BENCHMARK(BM_OneSound)
    ->DenseRange(0, static_cast<int>(tf::soundRecipes().size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
