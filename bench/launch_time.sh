#!/usr/bin/env bash
# Launch time: from starting the program on a copy of the demo installation
# to its start screen being shown, beside the same for a bare Qt window, under
# Xvfb. Usage: bench/launch_time.sh [runs]   (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
bash scripts/deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DIHM_BUILD_TESTS=OFF -DIHM_BUILD_BENCH=ON -DIHM_BUILD_UI=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target ihm bare_qt_window startup_bench >/dev/null

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
cp -a demo "$work/demo"
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$work/display"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb

measure() {  # title, command...
  local title=$1; shift
  local total=0
  for ((i = 0; i < runs; i++)); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    local pid=$!
    until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do sleep 0.005; done
    t1=$(date +%s%N)
    kill "$pid"; wait "$pid" 2>/dev/null || true
    total=$((total + (t1 - t0) / 1000))
  done
  echo "$((total / runs / 1000)) ms"
}

echo "launch to window shown, mean of $runs runs:"
echo "  start screen:   $(measure DebutProg build-bench/src/app/ihm --settings "$work/demo/ihm.ini")"
echo "  bare Qt window: $(measure BareQtWindow build-bench/bench/bare_qt_window)"
echo "start screen loaded in the model:"
build-bench/bench/startup_bench --benchmark_filter=BM_StartScreenInModel 2>/dev/null | grep BM_
