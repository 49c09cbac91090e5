#!/usr/bin/env python3
"""The request round trips of bench_request as ratios, client over minimal client.

Runs bench/RequestBench.cpp's program a few times. Each run repeats every case
and interleaves the repetitions of the cases at random, so a load that comes and
goes on the machine falls on both clients alike; the ratio of a run is that of
the two medians. Printed per run and as the median over the runs:

  login, harvest   BM_ClientLogin / BM_MinimalLogin and the harvest's pair:
                   requests back to back, as a burst of the game's requests
  paired           BM_PairedLogin and BM_PairedHarvest's ratio counters: the two
                   clients in turn, so the client's worker has parked before
                   each of its requests, as between the game's sparse requests

Usage: bench/request_ratio.py [--binary build/release/bench/bench_request]
                              [--runs 5] [--repetitions 10]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys


def medians(report):
    """Median time (or ratio counter) of each case, by case name."""
    out = {}
    for b in report["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"].split("/")[0]
        out[name] = b.get("ratio", b["real_time"])
    return out


def run_cases(binary, cases, repetitions):
    proc = subprocess.run(
        [binary, "--benchmark_format=json", f"--benchmark_filter={cases}",
         f"--benchmark_repetitions={repetitions}", "--benchmark_enable_random_interleaving=true",
         "--benchmark_report_aggregates_only=true"],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, check=False)
    if proc.returncode != 0:
        sys.exit(f"{binary} failed ({proc.returncode}): {proc.stderr.strip()}")
    report = json.loads(proc.stdout)
    skipped = [b["name"] for b in report["benchmarks"] if b.get("error_occurred")]
    if skipped:
        sys.exit(f"cases skipped: {', '.join(skipped)}")
    return medians(report)


def one_run(binary, repetitions):
    # Apart: a paired case leaves the client's worker parked for the next case.
    m = run_cases(binary, "Client|Minimal", repetitions)
    m.update(run_cases(binary, "Paired", repetitions))
    return {
        "login": m["BM_ClientLogin"] / m["BM_MinimalLogin"],
        "harvest": m["BM_ClientHarvest"] / m["BM_MinimalHarvest"],
        "paired login": m["BM_PairedLogin"],
        "paired harvest": m["BM_PairedHarvest"],
        "us": (m["BM_ClientLogin"], m["BM_MinimalLogin"], m["BM_ClientHarvest"], m["BM_MinimalHarvest"]),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "release", "bench", "bench_request"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--repetitions", type=int, default=10)
    args = parser.parse_args()
    keys = ("login", "harvest", "paired login", "paired harvest")
    runs = []
    for i in range(args.runs):
        r = one_run(args.binary, args.repetitions)
        runs.append(r)
        load = os.getloadavg()[0]
        print(f"run {i + 1}: " + "  ".join(f"{k} {r[k]:.3f}" for k in keys) +
              "  (login %.0f/%.0f us, harvest %.0f/%.0f us)" % r["us"] + f"  load {load:.1f}")
    print("median: " + "  ".join(f"{k} {statistics.median(r[k] for r in runs):.3f}" for k in keys))


if __name__ == "__main__":
    main()
