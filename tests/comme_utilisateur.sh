#!/bin/sh
# Runs suites of a test program again as an ordinary user (nobody) when the
# tests run as root: root writes read-only files, marks any file and gives
# files away, which hides what an ordinary user meets. Run as an ordinary
# user already, every test ran so: nothing more to run (status 77, skipped).
#   tests/comme_utilisateur.sh PROGRAM FILTER
set -eu
programme=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
filtre=$2
# A filter that matches nothing would run nothing and pass: a suite renamed
# since fails here, whoever runs the tests.
if ! liste=$("$programme" --gtest_list_tests --gtest_filter="$filtre"); then
  echo "$programme could not list its tests"
  exit 1
fi
if ! printf '%s\n' "$liste" | grep -q '^  '; then
  echo "the filter $filtre matches no test of $programme"
  exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "the tests already run as an ordinary user ($(id -un))"
  exit 77
fi
uid=$(id -u nobody 2>/dev/null || echo 65534)
gid=$(id -g nobody 2>/dev/null || echo 65534)
comme() {
  HOME=/tmp setpriv --reuid="$uid" --regid="$gid" --clear-groups --inh-caps=-all "$@"
}
if ! comme true 2>/dev/null; then
  echo "this system refuses to give up root for the user nobody"
  exit 77
fi
# The program where it lies, else a copy in a folder of its own that the
# user can reach (the build may lie under a folder closed to others, such as
# root's home).
if ! comme test -x "$programme"; then
  dossier=$(mktemp -d)
  trap 'rm -rf "$dossier"' EXIT
  chmod 755 "$dossier"
  cp "$programme" "$dossier/"
  programme=$dossier/$(basename "$programme")
fi
cd /tmp
echo "as uid $uid, gid $gid: $programme --gtest_filter=$filtre"
comme "$programme" --gtest_filter="$filtre"
