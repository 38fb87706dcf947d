#!/usr/bin/env bash
# Builds the program and starts it on a working copy of the demo installation
# (run/demo; the repository's demo/ is never touched). Extra arguments go to
# the program, e.g. --screen DebutProg. Delete run/ to start again afresh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIHM_BUILD_TESTS=OFF >/dev/null
cmake --build build-run -j"$(nproc)" --target ihm

if [[ ! -d run/demo ]]; then
  mkdir -p run
  cp -a demo run/demo
fi
exec build-run/src/app/ihm --settings run/demo/ihm.ini "$@"
