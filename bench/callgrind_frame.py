#!/usr/bin/env python3
"""Instructions per frame of the animated-models benchmark, counted by callgrind.

Runs bench_frame (bench/FrameBench.cpp) under valgrind's callgrind once per node
count. The benchmark switches collection on for each measured frame (clear,
drawAll, glFinish) and off around everything else, and reports how many frames
it collected; this script reads the callgrind output and splits the instructions
by who ran them:

  own      the program's own code (engine, scene, driver), self cost
  runtime  the C and C++ runtime (libc, libstdc++, libm) called by our own code
  counter  the GL call counter, the allocation counter and the benchmark loop
           (harness, not engine)
  mesa     everything else: the GL libraries, llvmpipe and its generated code,
           and the runtime work they ask for

llvmpipe runs with LP_NUM_THREADS=0 so its rasterisation happens on the calling
thread, inside the collected frame.

Usage: bench/callgrind_frame.py [--binary build/release/bench/bench_frame]
                                [--nodes 1 30 100] [--min-time 0.2] [--keep DIR]
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
from collections import defaultdict

RUNTIME = re.compile(r"/(libc|libstdc\+\+|libm|libgcc_s|ld-linux[^/]*)[.-][^/]*$")
# In the program but not the engine: the GL call counter's entry points, the
# benchmark loop and library, the allocation counter's replaced malloc family,
# and the start-up frames that enclose everything.
HARNESS = re.compile(
    r"^(gl[A-Z]\w*$|tillora::|\(anonymous namespace\)::BM_|benchmark::|main$|\(below main\)|"
    r"(malloc|free|calloc|realloc|aligned_alloc|posix_memalign|memalign)$|operator new|operator delete)")


class Costs:
    def __init__(self):
        self.self_by_object = defaultdict(int)
        self.self_by_function = defaultdict(int)  # (object, function) -> Ir
        self.calls = defaultdict(int)  # (object, function, called object) -> inclusive Ir


def parse(path):
    """Self cost per object and function, and inclusive cost of calls between objects."""
    costs = Costs()
    names = {"ob": {}, "fn": {}}
    ob = fn = cob = None
    after_calls = False
    event_index = 0

    def resolve(kind, value):
        m = re.match(r"\((\d+)\)(?: (.*))?$", value)
        if not m:
            return value
        if m.group(2) is not None:
            names[kind][m.group(1)] = m.group(2)
        return names[kind].get(m.group(1), value)

    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            if line.startswith("events:"):
                events = line.split()[1:]
                event_index = events.index("Ir")
                continue
            head = line[0]
            if head.isdigit() or head in "+-*":
                fields = line.split()
                ir = int(fields[1 + event_index]) if len(fields) > 1 + event_index else 0
                if after_calls:
                    costs.calls[(ob, fn, cob if cob is not None else ob)] += ir
                    after_calls = False
                    cob = None
                else:
                    costs.self_by_object[ob] += ir
                    costs.self_by_function[(ob, fn)] += ir
                continue
            key, _, value = line.partition("=")
            if key == "ob":
                ob = resolve("ob", value)
            elif key == "fn":
                fn = resolve("fn", value)
            elif key == "cob":
                cob = resolve("ob", value)
            elif key == "cfn" or key == "cfi" or key == "cfl":
                if key == "cfn":
                    resolve("fn", value)
            elif key == "calls":
                after_calls = True
    return costs


def split(costs, binary):
    binary = os.path.realpath(binary)
    own = runtime = counter = mesa = 0
    for (ob, fn), ir in costs.self_by_function.items():
        if ob and os.path.realpath(ob) == binary:
            if HARNESS.match(fn or ""):
                counter += ir
            else:
                own += ir
        elif ob and RUNTIME.search(ob):
            pass  # shared out below by caller
        else:
            mesa += ir
    runtime_total = sum(ir for ob, ir in costs.self_by_object.items() if ob and RUNTIME.search(ob))
    # Runtime work our own code asked for directly; the rest of the runtime's
    # instructions (Mesa's mallocs and memcpys) count as Mesa.
    for (ob, fn, cob), ir in costs.calls.items():
        if ob and os.path.realpath(ob) == binary and cob and RUNTIME.search(cob) and not HARNESS.match(fn or ""):
            runtime += ir
    runtime = min(runtime, runtime_total)
    mesa += runtime_total - runtime
    return own, runtime, counter, mesa


def run(binary, nodes, min_time, keep):
    out_dir = keep or tempfile.mkdtemp(prefix="tillora-callgrind-")
    out = os.path.join(out_dir, f"callgrind.frame.{nodes}")
    env = dict(os.environ, LP_NUM_THREADS="0")
    cmd = [
        "valgrind", "--tool=callgrind", "--collect-atstart=no", f"--callgrind-out-file={out}",
        binary, f"--benchmark_filter=^BM_AnimatedFrame/{nodes}$", f"--benchmark_min_time={min_time}",
        "--benchmark_format=json",
    ]
    result = subprocess.run(cmd, env=env, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stderr)
        raise SystemExit(f"callgrind run for {nodes} nodes failed")
    report = json.loads(result.stdout)
    bench = report["benchmarks"][-1]
    frames = int(bench["callgrind_frames"])
    if frames <= 0:
        raise SystemExit("no frame was collected")
    own, runtime, counter, mesa = split(parse(out), binary)
    return {
        "nodes": nodes,
        "frames": frames,
        "own": own / frames,
        "own_with_runtime": (own + runtime) / frames,
        "counter": counter / frames,
        "mesa": mesa / frames,
        "total": (own + runtime + counter + mesa) / frames,
        "gl_calls_per_node": bench.get("gl_calls_per_node"),
        "redundant_binds": bench.get("redundant_binds"),
        "file": out,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default="build/release/bench/bench_frame")
    parser.add_argument("--nodes", type=int, nargs="+", default=[1, 30, 100])
    parser.add_argument("--min-time", default="0.2")
    parser.add_argument("--keep", help="folder for the callgrind files (default: a temporary one)")
    args = parser.parse_args()
    if not os.path.exists(args.binary):
        raise SystemExit(f"{args.binary} not found: build the release preset's bench_frame first")
    print(f"{'nodes':>5} {'frames':>6} {'own':>10} {'own+rt':>10} {'counter':>9} {'mesa':>11} {'frame':>11}"
          f" {'gl/node':>8} {'redundant binds':>15}")
    for n in args.nodes:
        r = run(args.binary, n, args.min_time, args.keep)
        print(f"{r['nodes']:>5} {r['frames']:>6} {r['own']:>10.0f} {r['own_with_runtime']:>10.0f}"
              f" {r['counter']:>9.0f} {r['mesa']:>11.0f} {r['total'] - r['counter']:>11.0f}"
              f" {r['gl_calls_per_node']:>8.2f} {r['redundant_binds']:>15.0f}")
    print("Instructions per frame; 'frame' is own + runtime + Mesa (the counter's share left out).")


if __name__ == "__main__":
    main()
