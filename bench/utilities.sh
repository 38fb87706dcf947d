#!/usr/bin/env bash
# The system-data backup of 2,000 files beside cp -a, cp -a + sync -f and a
# lean copier, and the production sheet of 7,000 trace files beside cat, in
# turn, round after round, in one run (Release build, in the model without a
# display). Usage: bench/utilities.sh [rounds]   (default 11)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-11}
bash scripts/deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DIHM_BUILD_TESTS=OFF -DIHM_BUILD_BENCH=ON -DIHM_BUILD_UI=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target utilities_bench >/dev/null
build-bench/bench/utilities_bench "$rounds"
