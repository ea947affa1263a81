#!/usr/bin/env bash
# Builds the benchmarks in Release and prints each raster operation and the
# decoding of every picture as a ratio to the memory operation over the same
# bytes, measured in the same run, and the show's compose step for one loop on
# its grey bitmaps against the same bitmaps in 32 bits. Targets: operations
# within 1.5 x memcpy, decoding within 5 x memset, compose no slower in grey.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DNOCTIVA_TESTS=OFF -DNOCTIVA_BENCH=ON -DNOCTIVA_DESKTOP=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target noctiva2_bench >/dev/null
"$build/noctiva2_bench" --benchmark_format=json --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true >"$build/bench.json"
python3 - "$build/bench.json" <<'PY'
import json, sys
runs = {b["run_name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name") == "median"}
rows = [("Copy 440 x 480", "BM_Copy_440x480", "BM_Memcpy_440x480", 1.5),
        ("Pair 141 x 137", "BM_Pair_141x137", "BM_Memcpy_141x137x2", 1.5),
        ("Mask alone 50 x 120", "BM_MaskAlone_50x120", "BM_Memcpy_50x120", 1.5),
        ("Decode all 77 pictures", "BM_DecodeAllPictures", "BM_MemsetAllSheets", 5.0),
        ("Compose a loop, grey", "BM_ComposeLoop_Grey", "BM_ComposeLoop_Wide", 1.0)]
print(f"{'operation':26} {'time':>10} {'baseline':>10} {'ratio':>6} {'target':>7}")
for name, op, base, target in rows:
    ratio = runs[op] / runs[base]
    verdict = "ok" if ratio <= target else "OVER"
    print(f"{name:26} {runs[op]:>8.0f}ns {runs[base]:>8.0f}ns {ratio:>6.2f} {'<= %.1f' % target:>7} {verdict}")
print("compose per tick: grey %.1f us, 32-bit %.1f us" %
      (runs["BM_ComposeLoop_Grey"] / 362e3, runs["BM_ComposeLoop_Wide"] / 362e3))
PY
