#!/bin/sh
# Builds a fuzz target with clang (libFuzzer + AddressSanitizer) and runs it
# for the given number of seconds on a copy of its seed corpus.
#   fuzz/run.sh [seconds] [jobs] [target]   (default 60 seconds, 1 job, gif)
#   fuzz/run.sh build                       (builds every target, runs none)
# Each target, its seed corpus and its longest input are listed in
# fuzz/targets. With IHM_FUZZ_PREBUILT=1 the build step is skipped (the
# tests build every target once, then run them side by side).
# Crashing inputs are left in build-fuzz/artifacts/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

configure() {
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DIHM_BUILD_UI=OFF -DIHM_BUILD_TESTS=OFF -DIHM_BUILD_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
}

if [ "${1:-}" = build ]; then
  configure
  all=$(grep -v '^#' "$root/fuzz/targets" | awk 'NF { printf "%s_fuzz ", $1 }')
  exec cmake --build "$build" --target $all gif_make_corpus -j"$(nproc)"
fi

secs=${1:-60}
jobs=${2:-1}
target=${3:-gif}
line=$(grep -v '^#' "$root/fuzz/targets" | awk -v t="$target" '$1 == t')
if [ -z "$line" ]; then
  echo "unknown fuzz target: $target" >&2
  exit 2
fi
seeds="$root/fuzz/$(echo "$line" | awk '{ print $2 }')"
maxlen=$(echo "$line" | awk '{ print $3 }')
if [ "${IHM_FUZZ_PREBUILT:-0}" != 1 ]; then
  configure
  cmake --build "$build" --target "${target}_fuzz" gif_make_corpus -j"$(nproc)"
fi
work="$build/corpus-$target"
mkdir -p "$work" "$build/artifacts"
cp "$seeds"/* "$work"/ 2>/dev/null || true
fork=""
[ "$jobs" -gt 1 ] && fork="-fork=$jobs -ignore_crashes=1"
exec "$build/fuzz/${target}_fuzz" -max_total_time="$secs" -rss_limit_mb=4096 -max_len="$maxlen" -timeout=30 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1 $fork "$work"
