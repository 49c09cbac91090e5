#!/usr/bin/env python3
"""Instructions per frame of the demo ranch (bench/DemoRanchBench.cpp), by callgrind.

Runs bench_demo_ranch under valgrind's callgrind twice, collecting N1 and then N2
frames of the ranch (thirty animals walking, the full main screen; only the frames
are collected), and takes the slope between the two runs, so that what a run does
once (its first collected frame, the toggling) drops out. The instructions are
split by who ran them as bench/callgrind_frame.py does: our own code (with the C
and C++ runtime it called), the harness, and Mesa (GL, llvmpipe and its generated
code), which is left out of the figure that counts against the target.

llvmpipe runs with LP_NUM_THREADS=0 so its rasterisation happens on the calling
thread, inside the collected frames.

With --animals N it collects the generated herd of N animals spread over the
ranch instead (BM_HerdFrames/N/F, F of 4 and 12 frames unless --frames says).

Usage: bench/callgrind_demo_ranch.py [--binary build/release/bench/bench_demo_ranch]
                                     [--frames 30 120] [--animals N] [--keep DIR]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from callgrind_frame import parse, split  # noqa: E402


def case(frames, animals):
    if animals:
        return f"^BM_HerdFrames/{animals}/{frames}/iterations:1$"
    return f"^BM_RanchFrames/{frames}/iterations:1$"


def run(binary, frames, keep, animals=None):
    out_dir = keep or tempfile.mkdtemp(prefix="tillora-callgrind-")
    out = os.path.join(out_dir, f"callgrind.ranch.{animals or 'demo'}.{frames}")
    env = dict(os.environ, LP_NUM_THREADS="0")
    cmd = [
        "valgrind", "--tool=callgrind", "--collect-atstart=no", f"--callgrind-out-file={out}",
        binary, f"--benchmark_filter={case(frames, animals)}", "--benchmark_format=json",
    ]
    result = subprocess.run(cmd, env=env, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stderr[-4000:])
        raise SystemExit(f"callgrind run for {frames} frames failed")
    report = json.loads(result.stdout[result.stdout.index("{"):])
    bench = report["benchmarks"][-1]
    if "error_occurred" in bench and bench["error_occurred"]:
        raise SystemExit(bench.get("error_message", "the benchmark failed"))
    collected = int(bench["callgrind_frames"])
    if collected != frames:
        raise SystemExit(f"{collected} frames collected, {frames} asked for")
    own, runtime, counter, mesa = split(parse(out), binary)
    return {"frames": frames, "own": own, "runtime": runtime, "counter": counter, "mesa": mesa,
            "animals": bench.get("animals"), "file": out}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default="build/release/bench/bench_demo_ranch")
    parser.add_argument("--frames", type=int, nargs=2)
    parser.add_argument("--animals", type=int, choices=[30, 300, 1000])
    parser.add_argument("--keep", help="folder for the callgrind files (default: a temporary one)")
    args = parser.parse_args()
    if not os.path.exists(args.binary):
        raise SystemExit(f"{args.binary} not found: build the release preset's bench_demo_ranch first")
    frames = args.frames or ([4, 12] if args.animals else [30, 120])
    a, b = (run(args.binary, n, args.keep, args.animals) for n in sorted(frames))
    span = b["frames"] - a["frames"]
    slope = lambda key: (b[key] - a[key]) / span  # noqa: E731
    print(f"animals {a['animals']:.0f}; frames {a['frames']} and {b['frames']}; instructions per frame (slope):")
    print(f"  own code            {slope('own'):>12.0f}")
    print(f"  own + runtime       {slope('own') + slope('runtime'):>12.0f}")
    print(f"  harness             {slope('counter'):>12.0f}")
    print(f"  Mesa (left out)     {slope('mesa'):>12.0f}")


if __name__ == "__main__":
    main()
