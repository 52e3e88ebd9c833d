#!/usr/bin/env bash
# Runs every libFuzzer target (or the ones named) for the given number of
# seconds each, one after the other, seeded with the sample data.
#   scripts/fuzz.sh [seconds] [target ...]
# Targets: catalogueFile settingsFile integerText peResources.
# Builds with clang into build-fuzz/. A failing input is left in
# build-fuzz/artifacts/<target>/; once mended, copy it to
# fuzz/regressions/<target>/ so the ordinary tests replay it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(catalogueFile settingsFile integerText peResources)
build="$root/build-fuzz"

if ! command -v clang++ >/dev/null || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  echo "fuzz.sh: needs clang and libclang-rt-dev (apt-get install clang libclang-rt-14-dev)" >&2
  exit 1
fi
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELLAVO_FUZZ=ON -DPELLAVO_BUILD_TESTS=ON -DPELLAVO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzz_targets pe_fixtures -j "$(nproc)"

seed() {  # seed <target> <files...>: copies what exists into the corpus
  local corpus="$build/corpus/$1"
  shift
  mkdir -p "$corpus"
  for file in "$@"; do
    [ -f "$file" ] && cp -n "$file" "$corpus/" || true
  done
}
seed catalogueFile $(find "$root/build/bin/database" -name "*.xml" -size -16k 2>/dev/null)
seed settingsFile "$root"/data/database/X/config.xml
seed integerText "$root"/fuzz/seeds/integerText/*
seed peResources "$build"/tests/pe_fixtures/*.dll "$root"/build/bin/writing.dll

status=0
for target in "${targets[@]}"; do
  artifacts="$build/artifacts/$target/"
  mkdir -p "$artifacts" "$root/fuzz/regressions/$target"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$artifacts")
  case "$target" in catalogueFile | settingsFile) options+=(-dict="$root/fuzz/xml.dict") ;; esac
  echo "== $target for ${seconds}s"
  if ! "$build/fuzz/${target}_fuzz" "${options[@]}" "$build/corpus/$target" \
         "$root/fuzz/regressions/$target"; then
    echo "== $target found a failing input in $artifacts" >&2
    status=1
  fi
done
exit $status
