#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: core, views (offscreen),
# end-to-end (Xvfb), the core and the views under AddressSanitizer/UndefinedBehaviorSanitizer, the
# fuzz targets, and the formatting check.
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
build=build/test
step "configure" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARLUME_WERROR=$werror
step "build" cmake --build "$build"
step "tests" ctest --test-dir "$build" --output-on-failure --timeout 600

# The whole application under the sanitizers, optimised lightly so the view tests stay quick.
asan=build/asan
step "configure (sanitizers)" cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DMARLUME_CORE_ONLY=OFF -DMARLUME_SANITIZE=ON -DMARLUME_BENCHMARKS=OFF -DMARLUME_E2E=OFF -DMARLUME_WERROR=$werror
step "build (sanitizers)" cmake --build "$asan"
step "core and view tests (sanitizers)" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --test-dir "$asan" --output-on-failure -L 'core|ui'

if [ -f fuzz/CMakeLists.txt ]; then
  fuzz=build/fuzz
  step "configure (fuzz)" cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARLUME_CORE_ONLY=ON \
    -DMARLUME_FUZZ=ON -DMARLUME_TESTS=OFF -DMARLUME_BENCHMARKS=OFF -DCMAKE_CXX_COMPILER=clang++ -DMARLUME_WERROR=$werror
  step "build (fuzz)" cmake --build "$fuzz"
  step "fuzz" ctest --test-dir "$fuzz" --output-on-failure -L fuzz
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
