#!/usr/bin/env bash
# The job list of 301 records: built from the job file and printed to a PDF
# file, beside reading the job file with cat, in one run (Release build,
# offscreen). Usage: bench/job_list.sh [repetitions]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-5}
bash scripts/deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DIHM_BUILD_TESTS=OFF -DIHM_BUILD_BENCH=ON -DIHM_BUILD_UI=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target job_list_bench >/dev/null
build-bench/bench/job_list_bench --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true
