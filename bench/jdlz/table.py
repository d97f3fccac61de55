#!/usr/bin/env python3
"""Markdown tables of a jdlz_bench run: jdlz_bench --benchmark_format=json > run.json; table.py run.json"""
import json
import sys

CODECS = ["jdlz", "zlib1", "zlib6", "lz4"]
NAMES = {"jdlz": "JDLZ", "zlib1": "zlib 1", "zlib6": "zlib 6", "lz4": "LZ4"}


def main():
    runs = json.load(open(sys.argv[1]))["benchmarks"]
    speed, ratio, inputs = {}, {}, []
    for run in runs:
        if run.get("error_occurred"):
            continue
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        name = run.get("run_name", run["name"])
        input_name, codec, op = name.split("/")
        if input_name not in inputs:
            inputs.append(input_name)
        speed[input_name, codec, op] = run["bytes_per_second"] / 1e6
        ratio[input_name, codec] = run["ratio"]
    codecs = [c for c in CODECS + sorted({k[1] for k in speed} - set(CODECS))
              if any(k[1] == c for k in speed)]

    def mbs(key):
        return f"{speed[key]:.0f}" if key in speed else "-"

    print("| input | " + " | ".join(f"{NAMES.get(c, c)} c / d MB/s" for c in codecs) + " | "
          + " | ".join(f"{NAMES.get(c, c)} ratio" for c in codecs) + " |")
    print("|---" * (1 + 2 * len(codecs)) + "|")
    for i in inputs:
        cells = [f"{mbs((i, c, 'compress'))} / {mbs((i, c, 'decompress'))}" for c in codecs]
        cells += [f"{ratio[i, c]:.3f}" if (i, c) in ratio else "-" for c in codecs]
        print(f"| {i} | " + " | ".join(cells) + " |")

    def times(i, a, b, op_a, op_b):
        ka, kb = (i, a, op_a), (i, b, op_b)
        return f"{speed[ka] / speed[kb]:.2f}x" if ka in speed and kb in speed else "-"

    print()
    print("| input | compress vs zlib 1 | compress vs zlib 6 | decompress vs zlib 1 stream"
          " | decompress vs zlib 6 stream | decompress vs LZ4 |")
    print("|---|---|---|---|---|---|")
    for i in inputs:
        print(f"| {i} | {times(i, 'jdlz', 'zlib1', 'compress', 'compress')} "
              f"| {times(i, 'jdlz', 'zlib6', 'compress', 'compress')} "
              f"| {times(i, 'jdlz', 'zlib1', 'decompress', 'decompress')} "
              f"| {times(i, 'jdlz', 'zlib6', 'decompress', 'decompress')} "
              f"| {times(i, 'jdlz', 'lz4', 'decompress', 'decompress')} |")


if __name__ == "__main__":
    main()
