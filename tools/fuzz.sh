#!/usr/bin/env bash
# Builds the fuzz targets (clang, ASan, UBSan, libFuzzer) and runs each for a given time,
# starting from the seed corpus in fuzz/corpus. Findings are written to build-fuzz/findings/.
# Each target's inputs may grow to the real size limit of the file it reads (the target sets
# libFuzzer's -max_len to it: 16 MiB preferences and replays, 1 MiB star file, 64 MiB scene);
# BRASVEL_FUZZ_MAX_LEN=N caps every target at N bytes instead.
# Usage: tools/fuzz.sh [seconds per target] [target...]
#   tools/fuzz.sh 25                 # CI: a short run of every target
#   tools/fuzz.sh 3600               # before a release: an hour each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(FuzzPreferences FuzzStarsFile FuzzReplay FuzzScene FuzzSettings)
fi
build=${BRASVEL_FUZZ_BUILD:-build-fuzz}
bash tools/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DBRASVEL_FUZZ=ON -DBRASVEL_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"
mkdir -p "$build/findings"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Saves sync to disk; on a RAM folder that costs nothing, which makes the file targets fast.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  # New inputs go to a scratch copy; the seeds in the repository stay as they are.
  work="$build/corpus/$t"
  mkdir -p "$work"
  cp -n fuzz/corpus/"$t"/* "$work"/ 2>/dev/null || true
  echo "== $t for ${seconds}s"
  cap=()
  if [ -n "${BRASVEL_FUZZ_MAX_LEN:-}" ]; then cap=(-max_len="$BRASVEL_FUZZ_MAX_LEN"); fi
  if ! "$build/$t" -max_total_time="$seconds" "${cap[@]}" -timeout=20 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$t-" "$work" 2>"$build/$t.log"; then
    status=1
    tail -40 "$build/$t.log"
  fi
  grep -E "stat::number_of_executed_units|Done [0-9]+ runs|^fuzz: -max_len" "$build/$t.log" | tail -3 || true
done
exit $status
