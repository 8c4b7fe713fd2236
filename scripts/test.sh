#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: end-to-end (Xvfb) against the
# application as it ships, core and views (offscreen) under AddressSanitizer/UndefinedBehaviorSanitizer,
# the fuzz targets, and the formatting check.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup-deps.sh || { echo "dependency installation failed"; exit 1; }

failed=()
step() {
  local name=$1; shift
  echo "==> $name"
  if ! "$@"; then failed+=("$name"); fi
}

werror=ON
# The application as it ships, its benchmarks (built so they keep compiling) and the end-to-end
# tests. The core and view tests are built and run once, in the sanitizer configuration below:
# building them in both configurations was the longest part of this script.
build=build/test
step "configure" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARLUME_TESTS=OFF \
  -DMARLUME_WERROR=$werror
step "build" cmake --build "$build"
step "end-to-end tests" ctest --test-dir "$build" --output-on-failure --timeout 600 -L e2e

# The whole application and the core and view tests under the sanitizers, optimised lightly so the
# view tests stay quick.
asan=build/asan
step "configure (sanitizers)" cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DMARLUME_CORE_ONLY=OFF -DMARLUME_SANITIZE=ON -DMARLUME_BENCHMARKS=OFF -DMARLUME_E2E=OFF -DMARLUME_WERROR=$werror
step "build (sanitizers)" cmake --build "$asan"
sanitizer_env=(env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
# Each core test case is its own process touching no shared files, so two run side by side; the view
# tests share one settings folder and run one at a time.
step "core tests (sanitizers)" "${sanitizer_env[@]}" ctest --test-dir "$asan" --output-on-failure -L core -j 2
step "view tests (sanitizers)" "${sanitizer_env[@]}" ctest --test-dir "$asan" --output-on-failure -L ui

if [ -f fuzz/CMakeLists.txt ]; then
  fuzz=build/fuzz
  step "configure (fuzz)" cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARLUME_CORE_ONLY=ON \
    -DMARLUME_FUZZ=ON -DMARLUME_TESTS=OFF -DMARLUME_BENCHMARKS=OFF -DCMAKE_CXX_COMPILER=clang++ -DMARLUME_WERROR=$werror
  step "build (fuzz)" cmake --build "$fuzz"
  # Each target fuzzes for a fixed time on its own corpus, so two run side by side.
  step "fuzz" ctest --test-dir "$fuzz" --output-on-failure -L fuzz -j 2
fi

echo "==> format"
unformatted=$(git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run 2>&1 | grep -o '^[^:]*\.\(cpp\|h\)' | sort -u)
if [ -n "$unformatted" ]; then
  echo "Not formatted with the repository's .clang-format:"
  echo "$unformatted"
  failed+=("format")
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All checks passed."
