#!/bin/sh
# Builds the GIF fuzz target with clang (libFuzzer + AddressSanitizer) and
# runs it for the given number of seconds on a copy of the seed corpus.
#   fuzz/run.sh [seconds] [jobs]      (default 60 seconds, 1 job)
# Crashing inputs are left in build-fuzz/artifacts/.
set -eu
secs=${1:-60}
jobs=${2:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DIHM_BUILD_UI=OFF -DIHM_BUILD_TESTS=OFF -DIHM_BUILD_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target gif_fuzz gif_make_corpus -j8
work="$build/corpus"
mkdir -p "$work" "$build/artifacts"
cp "$root"/fuzz/corpus/* "$work"/ 2>/dev/null || true
fork=""
[ "$jobs" -gt 1 ] && fork="-fork=$jobs -ignore_crashes=1"
exec "$build/fuzz/gif_fuzz" -max_total_time="$secs" -rss_limit_mb=4096 -max_len=65536 -timeout=30 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1 $fork "$work"
