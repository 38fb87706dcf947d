// The card link's receive parser: its cost per byte on a long stream of mixed
// frames (pocket states, acknowledgements, reads with data, parameter
// blocks), beside the time one byte takes on the wire at 115,200 baud with
// the card link's framing (start bit, 8 data bits, even parity, 2 stop bits:
// 12 bits).
#include <benchmark/benchmark.h>

#include <string>

#include "pockets/trame.h"

namespace {

std::string flux() {
  std::string f;
  auto ajouter = [&f](std::initializer_list<int> o) {
    for (int v : o) f += static_cast<char>(static_cast<unsigned char>(v));
  };
  for (int i = 0; i < 2000; ++i) {
    ajouter({6, 51, 1, 0});
    ajouter({6, 52, 1, 1});
    ajouter({6, 5, 0});
    ajouter({1, 4, 0});
    ajouter({3, 11, 10, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
    f += std::string("\x06\x14\x44", 3) + std::string(68, '\x21');
  }
  return f;
}

void BM_ParserPerByte(benchmark::State& state) {
  const std::string octets = flux();
  long trames = 0;
  pockets::LecteurTrames lecteur([&trames](const pockets::TrameRecue&) { ++trames; });
  std::int64_t ms = 0;
  for (auto _ : state) {
    // Reads of 32 bytes, 1 ms apart, as a port's receive events would hand them over.
    for (std::size_t i = 0; i < octets.size(); i += 32) {
      lecteur.avancer(++ms);
      lecteur.recevoir(std::string_view(octets).substr(i, 32), ms);
    }
    benchmark::DoNotOptimize(trames);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(octets.size()));
  // Nanoseconds per byte (the iteration time divided by the bytes), and the
  // anchor: one byte on the wire.
  state.counters["parser_ns_per_byte"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(octets.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["wire_ns_per_byte_115200"] = 12.0 / 115200.0 * 1e9;
}
BENCHMARK(BM_ParserPerByte)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
