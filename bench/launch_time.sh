#!/usr/bin/env bash
# Launch time and peak memory: from starting the program on a copy of the
# demo installation to a window of it being shown, and its peak memory then,
# for the start screen and for each screen opened by name (--screen), beside
# a bare Qt window and a bare Qt window showing one line of text, every
# launch in turn, under Xvfb, in one run (bench/launch_time.py says how).
# Then the start screen's load in the model.
# Usage: bench/launch_time.sh [rounds] [screen...]   (default 5 rounds, every screen)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
shift || true
bash scripts/deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DIHM_BUILD_TESTS=OFF -DIHM_BUILD_BENCH=ON -DIHM_BUILD_UI=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target ihm ihm_qt_printer simmachine bare_qt_window startup_bench >/dev/null
python3 bench/launch_time.py build-bench demo "$rounds" "$@"
echo "start screen loaded in the model:"
build-bench/bench/startup_bench --benchmark_filter=BM_StartScreenInModel 2>/dev/null | grep BM_
