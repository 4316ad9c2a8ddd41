#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game program on the sample game folder;
# "./run.sh launcher" starts the launcher there instead. Other arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
program=quendral
if [ "${1:-}" = launcher ]; then
  program=launcher
  shift
fi
cmake --build build/release -j "$(nproc)" --target "$program"

# The build puts the program into its copy of the sample game folder, where it finds its content.
# exec: the exit status and the signals are the program's own.
exec "build/release/game/$program" "$@"
