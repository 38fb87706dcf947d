// Time to load the start screen in the model: the start-up's text table and
// the start screen's load with its gradient, on a copy of the demo
// installation, without a display.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/fs.h"
#include "platform/headless.h"
#include "startup/debutprog.h"
#include "startup/demarrage.h"
#include "startup/routines.h"
#include "state/reset.h"
#include "state/systeme.h"

#ifndef IHM_DEMO_DIR
#error "IHM_DEMO_DIR must name the demo installation"
#endif

namespace {

void prepare() {
  state::resetAll();
  startup::oublierEcrans();
  auto h = platform::installHeadlessRuntime();
  h.driver->onUnexpected = [](const std::string&) {};
  platform::fs::drives().clear();
  platform::fs::drives().set('C', std::filesystem::path(IHM_DEMO_DIR) / "C");
  state::sys().RepertoireProgramme = "C:\\IHM";
}

void BM_StartScreenInModel(benchmark::State& st) {
  for (auto _ : st) {
    prepare();
    startup::DemarrerProgramme();
    benchmark::DoNotOptimize(startup::debutProg().bands().size());
  }
}
BENCHMARK(BM_StartScreenInModel)->Unit(benchmark::kMicrosecond);

void BM_TextTable(benchmark::State& st) {
  prepare();
  state::sys().CheminAppli = "C:\\IHM";
  for (auto _ : st) {
    startup::ChargerTextesIHM();
    benchmark::DoNotOptimize(state::TexteIHM(10).size());
  }
}
BENCHMARK(BM_TextTable)->Unit(benchmark::kMicrosecond);

void BM_Gradient(benchmark::State& st) {
  prepare();
  platform::Form f("F");
  f.move(0, 0, 13305, 10605);
  for (auto _ : st) {
    startup::PeindreFondStandard(f);
    benchmark::DoNotOptimize(f.bands().size());
  }
}
BENCHMARK(BM_Gradient)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
