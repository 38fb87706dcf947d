#!/usr/bin/env bash
# Builds the program and starts it on a working copy of the demo installation
# (run/demo; the repository's demo/ is never touched). Extra arguments go to
# the program, e.g. --screen PochePliage. Delete run/ to start again afresh.
#
# When the settings have a [Simulateur] section (the demo's do), the
# simulated machine is started first and stopped when the program ends: the
# serial ports of [Ports] are then its pseudo-terminals.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIHM_BUILD_TESTS=OFF >/dev/null
cmake --build build-run -j"$(nproc)" --target ihm simmachine

if [[ ! -d run/demo ]]; then
  mkdir -p run
  cp -a demo run/demo
fi
settings=run/demo/ihm.ini

sim_pid=""
stop_sim() {
  if [[ -n "$sim_pid" ]]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
}
if grep -qi '^\[Simulateur\]' "$settings"; then
  # The links of an earlier run go first; the simulator makes them anew.
  rm -f run/demo/ports/COM*
  build-run/tools/simmachine/simmachine --settings "$settings" &
  sim_pid=$!
  trap stop_sim EXIT
  for _ in $(seq 50); do
    compgen -G 'run/demo/ports/COM*' >/dev/null && break
    sleep 0.1
  done
fi
build-run/src/app/ihm --settings "$settings" "$@"
