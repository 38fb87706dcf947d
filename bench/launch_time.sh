#!/usr/bin/env bash
# Launch time: from starting the program on a copy of the demo installation
# to a window of it being shown, for the start screen and for each screen
# opened by name (--screen), beside the same for a bare Qt window, under Xvfb,
# in one run. Usage: bench/launch_time.sh [runs]   (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
bash scripts/deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DIHM_BUILD_TESTS=OFF -DIHM_BUILD_BENCH=ON -DIHM_BUILD_UI=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target ihm bare_qt_window startup_bench >/dev/null

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
cp -a demo "$work/demo"
# A display number drawn at random, away from the low numbers that test
# servers take and give back (a server going away removes the socket of its
# number).
display=""
for ((try = 0; try < 50; try++)); do
  n=$((RANDOM % 20000 + 200))
  rm -f "$work/display"
  mkfifo "$work/display"
  Xvfb ":$n" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  if read -r display <"$work/display" && [[ -n "$display" ]]; then break; fi
  wait "$xvfb" 2>/dev/null || true
  display=""
done
[[ -n "$display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb

# Mean time in microseconds until a window of the started process is shown;
# 0 when the process ends without showing one.
measure() {  # command...
  local total=0
  for ((i = 0; i < runs; i++)); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >"$work/run.log" 2>&1 &
    local pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
      if ! kill -0 "$pid" 2>/dev/null; then
        local rc=0
        wait "$pid" 2>/dev/null || rc=$?
        { echo "ended with status $rc before a window showed:"; tail -5 "$work/run.log"; } >&2
        echo 0
        return
      fi
      # not too often: a flood of connections can keep the program's own out
      sleep 0.02
    done
    t1=$(date +%s%N)
    kill "$pid"; wait "$pid" 2>/dev/null || true
    total=$((total + (t1 - t0) / 1000))
  done
  echo $((total / runs))
}

ihm=(build-bench/src/app/ihm --settings "$work/demo/ihm.ini")
# Every screen registered by name (src/app/ecrans_*.cpp).
mapfile -t screens < <(grep -ho 't\["[A-Za-z0-9_]*"\]' src/app/ecrans_*.cpp | sed 's/t\["\(.*\)"\]/\1/')

echo "launch to window shown, mean of $runs runs (ratio to the bare Qt window of the same run):"
bare=$(measure build-bench/bench/bare_qt_window)
printf "  %-26s %6d ms\n" "bare Qt window" $((bare / 1000))
start=$(measure "${ihm[@]}")
printf "  %-26s %6d ms  x%s\n" "start screen (no --screen)" $((start / 1000)) "$(awk -v a="$start" -v b="$bare" 'BEGIN{printf "%.2f", a/b}')"
for s in "${screens[@]}"; do
  # What the opener of a screen must set for it to open at all.
  opener=()
  case "$s" in defmarg | defMID_TIER) opener=(--state nummarg=1) ;; esac
  t=$(measure "${ihm[@]}" --screen "$s" "${opener[@]}")
  if ((t == 0)); then printf "  %-26s no window (the screen needs state: --state)\n" "--screen $s"; continue; fi
  printf "  %-26s %6d ms  x%s\n" "--screen $s" $((t / 1000)) "$(awk -v a="$t" -v b="$bare" 'BEGIN{printf "%.2f", a/b}')"
done
echo "start screen loaded in the model:"
build-bench/bench/startup_bench --benchmark_filter=BM_StartScreenInModel 2>/dev/null | grep BM_
