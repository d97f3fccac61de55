#!/usr/bin/env python3
"""Before / after table of the JDLZ compressor from jdlz_bench runs of two builds, each
run timing zlib level 1 beside it (--benchmark_filter='/(jdlz|zlib1)/compress'):
    compare.py before1.json [before2.json ...] -- after1.json [after2.json ...]
Each figure is the median over the runs given; "vs zlib 1" is taken within each run."""
import json
import statistics
import sys


def load(paths):
    speed, versus, inputs = {}, {}, []
    for path in paths:
        runs = {}
        for run in json.load(open(path))["benchmarks"]:
            if run.get("error_occurred"):
                continue
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            input_name, codec, op = run.get("run_name", run["name"]).split("/")
            if op == "compress":
                runs[input_name, codec] = run["bytes_per_second"] / 1e6
                if input_name not in inputs:
                    inputs.append(input_name)
        for i in inputs:
            if (i, "jdlz") in runs:
                speed.setdefault(i, []).append(runs[i, "jdlz"])
                if (i, "zlib1") in runs:
                    versus.setdefault(i, []).append(runs[i, "jdlz"] / runs[i, "zlib1"])
    median = lambda table: {k: statistics.median(v) for k, v in table.items()}
    return median(speed), median(versus), inputs


def main():
    split = sys.argv.index("--")
    before, before_vs, inputs = load(sys.argv[1:split])
    after, after_vs, _ = load(sys.argv[split + 1:])
    print("| input | JDLZ before MB/s | vs zlib 1 | JDLZ after MB/s | vs zlib 1 | after / before |")
    print("|---|---|---|---|---|---|")
    for i in inputs:
        if i in before and i in after:
            print(f"| {i} | {before[i]:.0f} | {before_vs.get(i, 0):.2f}x | {after[i]:.0f} "
                  f"| {after_vs.get(i, 0):.2f}x | {after[i] / before[i]:.2f}x |")


if __name__ == "__main__":
    main()
