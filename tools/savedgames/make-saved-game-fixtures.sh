#!/bin/sh
# Writes the saved-game fixtures of tests/data/savedgames again: the sample campaign played into a game with a
# captured city, walls half built, a burning farm, a road under construction and an active road with caravans,
# saved by the game's own writer, and the hostile copies of it, each with one value changed.
# Usage: tools/savedgames/make-saved-game-fixtures.sh [build folder with rmgame_tests, default build/test]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build/test"}
target="$root/tests/data/savedgames"
mkdir -p "$target"
QUENDRAL_WRITE_SAVED_GAMES="$target" "$build/tests/rmgame_tests" \
    --gtest_filter='RMSavedHoldingsGameTest.ShouldMatchTheFixturesThatTheWriterMakesOfThePlayedGame' || true
ls -l "$target"
