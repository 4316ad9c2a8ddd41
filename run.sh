#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game program on the sample game folder.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)" --target quendral

# The build puts the program into its copy of the sample game folder, where it finds its content.
# exec: the exit status and the signals are the program's own.
exec build/release/game/quendral "$@"
