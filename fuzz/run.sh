#!/bin/sh
# Builds a fuzz target with clang (libFuzzer + AddressSanitizer) and runs it
# for the given number of seconds on a copy of its seed corpus.
#   fuzz/run.sh [seconds] [jobs] [target]   (default 60 seconds, 1 job, gif)
# Targets: gif (corpus fuzz/corpus), ini (corpus fuzz/corpus-ini), brushless
# (corpus fuzz/corpus-brushless), codes (the default code files, corpus
# fuzz/corpus-codes), applis (the job file's reader, corpus fuzz/corpus-applis),
# trames (the card link's receive parser and the machine link,
# fuzz/corpus-trames), fichiers_poches (the pocket files' readers,
# fuzz/corpus-fichiers_poches).
# Crashing inputs are left in build-fuzz/artifacts/.
set -eu
secs=${1:-60}
jobs=${2:-1}
target=${3:-gif}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
case "$target" in
  gif) seeds="$root/fuzz/corpus"; maxlen=65536; extra=gif_make_corpus ;;
  ini) seeds="$root/fuzz/corpus-ini"; maxlen=8192; extra="" ;;
  brushless) seeds="$root/fuzz/corpus-brushless"; maxlen=8192; extra="" ;;
  codes) seeds="$root/fuzz/corpus-codes"; maxlen=4096; extra="" ;;
  applis) seeds="$root/fuzz/corpus-applis"; maxlen=65536; extra="" ;;
  trames) seeds="$root/fuzz/corpus-trames"; maxlen=4096; extra="" ;;
  fichiers_poches) seeds="$root/fuzz/corpus-fichiers_poches"; maxlen=8192; extra="" ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DIHM_BUILD_UI=OFF -DIHM_BUILD_TESTS=OFF -DIHM_BUILD_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "${target}_fuzz" $extra -j8
work="$build/corpus-$target"
mkdir -p "$work" "$build/artifacts"
cp "$seeds"/* "$work"/ 2>/dev/null || true
fork=""
[ "$jobs" -gt 1 ] && fork="-fork=$jobs -ignore_crashes=1"
exec "$build/fuzz/${target}_fuzz" -max_total_time="$secs" -rss_limit_mb=4096 -max_len="$maxlen" -timeout=30 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1 $fork "$work"
