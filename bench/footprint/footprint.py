#!/usr/bin/env python3
"""Runs the floor and Clockmonger alternately under Wine and prints their
footprint as ratios (min / median / max over the rounds). Started by
bench/footprint.sh, which builds the programs and sets up the X server and
the Wine prefix; see there for the options."""
import argparse
import math
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

NO_UPDATE_CHECK = "[Settings]\r\nCheckForUpdatesAtStartup=false\r\n"
# Lets a program finish what its start left queued before the idle window.
SETTLE_SECONDS = 2.0
# How many timers fall due together in the box-lateness runs.
BOX_COUNTS = (1, 50)
# Boxes fall due on the first whole second at least this long after the
# launch, well after the start is over, so only putting them up counts.
BOX_LEAD_SECONDS = 2.5
# A box run that has not shown its boxes and ended by then has failed.
BOX_RUN_LIMIT_SECONDS = 30.0
# Clockmonger keeps at most this many expiry boxes open and tells the rest
# as boxes are dismissed (timers/expiry_boxes.h); the probe dismisses one
# whenever that many are open. The floor shows a box per timer.
CLOCKMONGER_MOST_BOXES_OPEN = 8
# The counting runs: one timer runs through the whole window and falls due
# this long after it ends. With several minutes left, the common case, the
# icon's text changes once a minute; in the timer's last minute it changes
# each second, and the window ends just before the timer is due.
COUNTING_STRETCHES = (
    ("several minutes left", 330),
    ("its last minute", 3),
)


# The countdown runs: one timer counts through the whole window, due this
# long after it ends, with the countdown window shown and hidden; and the
# window shown with no timer running, against the floor's idle.
COUNTDOWN_DUE_AFTER_WINDOW = 330
COUNTDOWN_SHOWN = "CountdownWindow=yes\r\n"


def log(text):
    print(text, file=sys.stderr, flush=True)


def stored_timers_ini(count):
    """The INI the program itself writes for `count` stored timers."""
    lists = {"TimerMsg": "Timer {} is due", "TimerName": "Timer {}",
             "TimerProgram": "", "TimerTime": "{}m"}
    lines = [NO_UPDATE_CHECK, "MainWindowHeight=300\r\nMainWindowWidth=500\r\n"]
    for key, value in lists.items():
        lines.extend(f"{key}{i}={value.format(i)}\r\n" for i in range(1, count + 1))
    return "".join(lines)


# The power runs: two stored timers count through the whole window, one
# waking the computer and one keeping it awake, against the same two
# without those options. Both are due this long after the window ends.
POWER_DUE_AFTER_WINDOW = 330


# The chain rows: a loop of two stored timers of 1 s each (Tick then Tock,
# Tock then Tick), started from the command line and left to run, against
# one stored timer of 1 s that repeats. Private memory is read at the end of
# each minute, and the CPU time counted over all of them.
CHAIN_INI = (NO_UPDATE_CHECK
             + "TimerName1=Tick\r\nTimerTime1=1s\r\nTimerMsg1=Tick\r\nTimerProgram1=\r\n"
             + "TimerName2=Tock\r\nTimerTime2=1s\r\nTimerMsg2=Tock\r\nTimerProgram2=\r\n"
             + "TimerThen1=Tock\r\nTimerThen2=Tick\r\n")
REPEAT_INI = (NO_UPDATE_CHECK
              + "TimerName1=Tick\r\nTimerTime1=1s\r\nTimerMsg1=Tick\r\nTimerProgram1=\r\n"
              + "TimerRepeat1=yes\r\n")


def one_timer_ini(name):
    """The settings of a plain run: one stored timer for Clockmonger."""
    return stored_timers_ini(1) if name == "clockmonger" else NO_UPDATE_CHECK


def running_timers(count, due):
    """The running-timers file the program writes for `count` temporary
    timers all due at `due` (seconds since 1970)."""
    lines = ["Clockmonger running timers 1"]
    for i in range(1, count + 1):
        lines += ["[timer]", f"name=Timer {i}", "time=60s", f"message=Timer {i} is due",
                  "program=", "stored=no", f"due={due}"]
    lines.append("[end]")
    return "".join(line + "\n" for line in lines)


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def linux_pid(command):
    """The Linux process whose command line is this Windows path."""
    for entry in pathlib.Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            line = (entry / "cmdline").read_bytes().split(b"\0")[0].decode(errors="replace")
        except OSError:
            continue
        if line.strip() == command:
            return int(entry.name)
    return None


def memory_kib(pid):
    fields = {}
    for line in pathlib.Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines()[1:]:
        name, value = line.split(":", 1)
        fields[name] = int(value.split()[0])
    return {"private": fields["Private_Clean"] + fields["Private_Dirty"],
            "pss": fields["Pss"], "rss": fields["Rss"]}


def cpu_and_switches(pid):
    """CPU ticks of the whole process and context switches of all its threads."""
    stat = pathlib.Path(f"/proc/{pid}/stat").read_text()
    after_name = stat[stat.rindex(")") + 2:].split()
    ticks = int(after_name[11]) + int(after_name[12])  # utime, stime
    switches = 0
    for task in pathlib.Path(f"/proc/{pid}/task").iterdir():
        try:
            for line in (task / "status").read_text().splitlines():
                if "ctxt_switches:" in line:  # voluntary and not
                    switches += int(line.split(":")[1])
        except OSError:
            pass
    return ticks, switches


class Bench:
    def __init__(self, args):
        self.args = args
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="clockmonger-footprint-"))
        self.programs = {}
        for name, exe in (("floor", args.floor), ("clockmonger", args.clockmonger)):
            folder = self.work / name
            folder.mkdir()
            shutil.copy(exe, folder)
            self.programs[name] = folder / pathlib.Path(exe).name

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def run(self, name, ini=NO_UPDATE_CHECK, idle=None):
        """One start and exit; with idle, also memory, CPU and wake-ups."""
        return self.start_and_exit(name, ini, idle)

    def box_run(self, name, count):
        """How late the first and the last of `count` timers due together
        are told in a box, in ms: Clockmonger brings its timers back from
        its running timers file, the floor arms its own from its command
        line."""
        due = math.ceil(time.time() + BOX_LEAD_SECONDS)
        if name == "clockmonger":
            return self.start_and_exit(name, NO_UPDATE_CHECK,
                                       boxes=(count, due, CLOCKMONGER_MOST_BOXES_OPEN),
                                       running=running_timers(count, due))
        return self.start_and_exit(name, NO_UPDATE_CHECK, boxes=(count, due, 0),
                                   arguments=["boxes", str(count), str(due)])

    def counting_run(self, icon_shows_time_left, idle, due_after_window, more_ini=""):
        """Clockmonger with one timer counting down through the idle window
        and due due_after_window seconds after it: its CPU time and context
        switches, with the time left in the tray icon or with
        IconShowsTimeLeft=false, and the settings in more_ini."""
        due = math.ceil(time.time() + SETTLE_SECONDS + idle + due_after_window + 1)
        ini = stored_timers_ini(1) + more_ini
        if not icon_shows_time_left:
            ini += "IconShowsTimeLeft=false\r\n"
        lines = ["Clockmonger running timers 1", "[timer]", "name=Counting",
                 f"time={math.ceil(due - time.time()) + 60}s", "message=Counting is due",
                 "program=", "stored=no", f"due={due}", "[end]"]
        return self.start_and_exit("clockmonger", ini, idle,
                                   running="".join(line + "\n" for line in lines))

    def power_run(self, powered, idle):
        """Clockmonger with two stored timers counting through the idle
        window: with TimerWake1 and TimerKeepAwake2, or plain. Its CPU time
        and context switches."""
        due = math.ceil(time.time() + SETTLE_SECONDS + idle + POWER_DUE_AFTER_WINDOW + 1)
        ini = stored_timers_ini(2)
        if powered:
            ini += "TimerWake1=yes\r\nTimerKeepAwake2=yes\r\n"
        lines = ["Clockmonger running timers 1"]
        for i in (1, 2):
            lines += ["[timer]", f"name=Timer {i}", f"time={i}m", f"message=Timer {i} is due",
                      "program=", "stored=yes", f"due={due}"]
        lines.append("[end]")
        return self.start_and_exit("clockmonger", ini, idle,
                                   running="".join(line + "\n" for line in lines))

    def chain_run(self, chained, minutes, minute_seconds):
        """Clockmonger started with "/start Tick": the loop of two 1 s steps,
        or the one 1 s repeating timer. Its private memory at the end of each
        minute and its CPU time over them all."""
        return self.start_and_exit("clockmonger", CHAIN_INI if chained else REPEAT_INI,
                                   arguments=("/start", "Tick"),
                                   minutes=(minutes, minute_seconds))

    def start_and_exit(self, name, ini, idle=None, boxes=None, running=None, arguments=(),
                       minutes=None):
        exe = self.programs[name]
        (exe.parent / "Clockmonger.ini").write_bytes(ini.encode())
        # A run that failed may have left timers running; they must not
        # fire in the next.
        state = exe.parent / "Clockmonger.running"
        if running is None:
            state.unlink(missing_ok=True)
        else:
            state.write_bytes(running.encode())
        limit = self.args.limit if boxes is None else min(self.args.limit, BOX_RUN_LIMIT_SECONDS)
        probe = subprocess.Popen(
            ["wine", self.args.probe, windows_path(exe), windows_path(exe.parent),
             str(limit), *arguments],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        result = {}
        try:
            first = probe.stdout.readline().split()
            if len(first) != 2 or first[0] != "icon_ms":
                raise RuntimeError(f"{name}: {' '.join(first) or 'no answer'}")
            result["start"] = float(first[1])
            if boxes is not None:
                count, due, most_open = boxes
                probe.stdin.write(f"boxes {count} {due * 1000} {most_open}\n")
                probe.stdin.flush()
                answer = probe.stdout.readline().split()
                if len(answer) != 3 or answer[0] != "boxes_ms":
                    raise RuntimeError(f"{name}: {' '.join(answer) or 'no answer'} "
                                       f"waiting for {count} boxes")
                result["first_box"] = float(answer[1])
                result["last_box"] = float(answer[2])
                # Its exit with boxes open is no figure of this table: the
                # probe ends the program if it does not end in time.
                probe.stdin.write("quit\n")
                probe.stdin.flush()
                probe.stdout.readline()
                return result
            if idle is not None or minutes is not None:
                pid = None
                for _ in range(100):
                    pid = linux_pid(windows_path(exe))
                    if pid:
                        break
                    time.sleep(0.02)
                if pid is None:
                    raise RuntimeError(f"{name}: no Linux process found")
                result["memory_start"] = memory_kib(pid)
                time.sleep(SETTLE_SECONDS)
                ticks, switches = cpu_and_switches(pid)
                if minutes is not None:
                    count, seconds = minutes
                    result["minute_private"] = []
                    for _ in range(count):
                        time.sleep(seconds)
                        result["minute_private"].append(memory_kib(pid)["private"])
                    idle = 0
                time.sleep(idle)
                ticks_after, switches_after = cpu_and_switches(pid)
                result["idle_cpu_ms"] = (ticks_after - ticks) * 1000 / os.sysconf("SC_CLK_TCK")
                result["idle_switches"] = switches_after - switches
                result["memory_idle"] = memory_kib(pid)
            probe.stdin.write("quit\n")
            probe.stdin.flush()
            last = probe.stdout.readline().split()
            if len(last) != 2 or last[0] != "exit_ms":
                raise RuntimeError(f"{name}: {' '.join(last) or 'no answer'} at exit")
            result["exit"] = float(last[1])
        finally:
            try:
                probe.stdin.close()
            except OSError:
                pass
            probe.wait()
        return result


def spread(values, digits=2):
    return "{:.{d}f} / {:.{d}f} / {:.{d}f}".format(
        min(values), statistics.median(values), max(values), d=digits)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--idle", type=float, default=60.0, help="idle seconds per run")
    parser.add_argument("--timers", default="1,100,1000,10000",
                        help="stored-timer counts for the start and exit rows")
    parser.add_argument("--limit", type=float, default=600.0,
                        help="seconds a start or an exit may take before it counts as failed")
    parser.add_argument("--floor", required=True)
    parser.add_argument("--clockmonger", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--starts", type=int, default=5,
                        help="extra starts and exits of each program a round, without idling")
    parser.add_argument("--no-boxes", action="store_true",
                        help="leave out the box-lateness rows and their runs")
    parser.add_argument("--counting-only", action="store_true",
                        help="only the rows of one timer counting, with the time left "
                             "in the icon against IconShowsTimeLeft=false")
    parser.add_argument("--countdown-only", action="store_true",
                        help="only the rows of the countdown window: shown against hidden "
                             "with one timer counting, shown with none against the floor's "
                             "idle, and start and memory with it shown")
    parser.add_argument("--chain-minutes", type=int, default=5,
                        help="minutes of the chain rows' runs; 0 leaves them out")
    parser.add_argument("--chain-minute", type=float, default=60.0,
                        help="seconds of a minute of the chain rows, for a quick look")
    parser.add_argument("--chain-only", action="store_true",
                        help="only the rows of a loop of 1 s steps against a 1 s "
                             "repeating timer")
    parser.add_argument("--power-only", action="store_true",
                        help="only the rows of a waking and a keep-awake timer counting "
                             "against two plain ones")
    args = parser.parse_args()
    chain_only = args.chain_only
    if args.power_only or chain_only:
        args.counting_only = True
    # The countdown rows come with the full table too; the plain idle runs
    # of both programs are their baselines.
    countdown_rows = args.countdown_only or not args.counting_only
    only_some = args.counting_only or args.countdown_only
    counts = [] if only_some else [int(n) for n in args.timers.split(",") if n]
    box_counts = () if args.no_boxes or only_some else BOX_COUNTS
    starts = 0 if only_some else args.starts

    bench = Bench(args)
    runs = {"floor": [], "clockmonger": []}
    # Start and exit of every run without stored timers or boxes, in
    # (floor, Clockmonger) pairs run back to back. A single start varies by
    # tens of percent with the machine's load, so each round adds a few
    # more than its one idle run.
    start_pairs = []
    scale = {n: [] for n in counts}
    # Per count, one (floor, Clockmonger) pair of results a round; None for
    # a run that failed.
    box_runs = {n: [] for n in box_counts}
    # Clockmonger with one timer counting, per stretch a round's (icon off,
    # icon on) pair.
    counting = {stretch: [] for stretch, _ in COUNTING_STRETCHES}
    # Per round, the (plain, waking and keep-awake) pair of runs.
    powered_runs = []
    # Per round, one timer counting with the countdown window (hidden,
    # shown), and the window shown with no timer running.
    countdown_counting = []
    countdown_idle = []
    # Per round, the (repeating timer, chain) pair of runs.
    chain_runs = []
    chain_minutes = 0 if args.power_only or args.countdown_only else args.chain_minutes
    try:
        # Not counted: the first start of each program also pays for filling
        # the caches of the files it maps.
        bench.run("floor")
        bench.run("clockmonger", stored_timers_ini(1))
        for round_number in range(1, args.rounds + 1):
            # Alternate who goes first, so drift in the machine's load
            # falls on both alike.
            order = ["floor", "clockmonger"]
            if round_number % 2 == 0:
                order.reverse()
            pair = {}
            for name in [] if args.counting_only else order:
                result = bench.run(name, one_timer_ini(name), idle=args.idle)
                runs[name].append(result)
                pair[name] = result
                log(f"round {round_number} {name}: start {result['start']:.0f} ms, "
                    f"exit {result['exit']:.0f} ms, "
                    f"private {result['memory_start']['private']} KiB, "
                    f"PSS {result['memory_start']['pss']} KiB, "
                    f"idle CPU {result['idle_cpu_ms']:.0f} ms, "
                    f"{result['idle_switches']} switches")
            if pair:
                start_pairs.append((pair["floor"], pair["clockmonger"]))
            if countdown_rows:
                shown_idle = bench.run("clockmonger", one_timer_ini("clockmonger") +
                                       COUNTDOWN_SHOWN, idle=args.idle)
                countdown_idle.append(shown_idle)
                log(f"round {round_number} countdown window shown, no timer: "
                    f"start {shown_idle['start']:.0f} ms, "
                    f"private {shown_idle['memory_start']['private']} KiB, "
                    f"idle CPU {shown_idle['idle_cpu_ms']:.0f} ms, "
                    f"{shown_idle['idle_switches']} switches")
                window = {}
                for shown in (True, False) if round_number % 2 else (False, True):
                    window[shown] = bench.counting_run(
                        True, args.idle, COUNTDOWN_DUE_AFTER_WINDOW,
                        COUNTDOWN_SHOWN if shown else "")
                    log(f"round {round_number} one timer counting, countdown window "
                        f"{'shown' if shown else 'hidden'}: "
                        f"CPU {window[shown]['idle_cpu_ms']:.0f} ms, "
                        f"{window[shown]['idle_switches']} switches")
                countdown_counting.append((window[False], window[True]))
            power = {}
            for powered in () if chain_only or args.countdown_only else \
                    (True, False) if round_number % 2 else (False, True):
                power[powered] = bench.power_run(powered, args.idle)
                log(f"round {round_number} two timers counting, "
                    f"{'waking and keeping awake' if powered else 'plain'}: "
                    f"CPU {power[powered]['idle_cpu_ms']:.0f} ms, "
                    f"{power[powered]['idle_switches']} switches")
            if power:
                powered_runs.append((power[False], power[True]))
            chain_pair = {}
            for chained in ((True, False) if round_number % 2 else (False, True)) \
                    if chain_minutes else ():
                chain_pair[chained] = bench.chain_run(chained, chain_minutes, args.chain_minute)
                log(f"round {round_number} {'chain of 1 s steps' if chained else '1 s repeating'}: "
                    f"CPU {chain_pair[chained]['idle_cpu_ms']:.0f} ms, private by minute "
                    f"{chain_pair[chained]['minute_private']} KiB")
            if chain_pair:
                chain_runs.append((chain_pair[False], chain_pair[True]))
            for stretch, due_after_window in [] if args.power_only or chain_only \
                    or args.countdown_only else COUNTING_STRETCHES:
                shows = {}
                for icon_on in (True, False) if round_number % 2 else (False, True):
                    shows[icon_on] = bench.counting_run(icon_on, args.idle, due_after_window)
                    log(f"round {round_number} one timer counting, {stretch}, time left in "
                        f"the icon {'on' if icon_on else 'off'}: "
                        f"CPU {shows[icon_on]['idle_cpu_ms']:.0f} ms, "
                        f"{shows[icon_on]['idle_switches']} switches")
                counting[stretch].append((shows[False], shows[True]))
            for extra in range(starts):
                pair = {}
                for name in order if extra % 2 else reversed(order):
                    pair[name] = bench.run(name, one_timer_ini(name))
                start_pairs.append((pair["floor"], pair["clockmonger"]))
                log(f"round {round_number} start {extra + 1}: "
                    f"floor {pair['floor']['start']:.0f} ms, "
                    f"clockmonger {pair['clockmonger']['start']:.0f} ms")
            # As many times as the plain starts, each time every count in
            # turn, alternating the order: the ratios are taken between the
            # runs of one turn.
            for repeat in range(1 + starts):
                for n in counts if repeat % 2 == 0 else reversed(counts):
                    try:
                        result = bench.run("clockmonger", stored_timers_ini(n))
                    except RuntimeError as failure:
                        log(f"round {round_number} {n} timers: {failure}")
                        result = None
                    scale[n].append(result)
                    if result:
                        log(f"round {round_number} {n} timers: start {result['start']:.0f} ms, "
                            f"exit {result['exit']:.0f} ms")
            for n in box_counts:
                pair = {}
                for name in order:
                    try:
                        pair[name] = bench.box_run(name, n)
                        log(f"round {round_number} {name}, {n} boxes: "
                            f"first {pair[name]['first_box']:.1f} ms late, "
                            f"last {pair[name]['last_box']:.1f} ms late")
                    except RuntimeError as failure:
                        log(f"round {round_number} {n} boxes: {failure}")
                        pair[name] = None
                box_runs[n].append((pair["floor"], pair["clockmonger"]))
    finally:
        bench.close()

    floor, ours = runs["floor"], runs["clockmonger"]
    rows = []

    def ratio_row(label, pick, unit, floor=floor, ours=ours):
        f = [pick(r) for r in floor]
        c = [pick(r) for r in ours]
        ratios = [b / a for a, b in zip(f, c) if a > 0]
        rows.append((label, f"{statistics.median(f):,.0f} {unit}",
                     f"{statistics.median(c):,.0f} {unit}",
                     spread(ratios) if ratios else "-"))

    if not only_some:
        size_floor = os.path.getsize(args.floor)
        size_ours = os.path.getsize(args.clockmonger)
        rows.append(("exe size", f"{size_floor:,} B", f"{size_ours:,} B",
                     f"{size_ours / size_floor:.2f}"))
        floor_starts = [a for a, _ in start_pairs]
        our_starts = [b for _, b in start_pairs]
        ratio_row("start to icon", lambda r: r["start"], "ms", floor_starts, our_starts)
        ratio_row("exit", lambda r: r["exit"], "ms", floor_starts, our_starts)
        for when, key in (("after start", "memory_start"),
                          (f"after {args.idle:g} s idle", "memory_idle")):
            for kind, name in (("private", "private"), ("PSS", "pss"), ("RSS", "rss")):
                ratio_row(f"{kind} {when}", lambda r, k=key, n=name: r[k][n], "KiB")
        for label, key, unit in (("idle CPU", "idle_cpu_ms", "ms"),
                                 ("idle context switches", "idle_switches", "")):
            f = [r[key] for r in floor]
            c = [r[key] for r in ours]
            rows.append((f"{label} in {args.idle:g} s (min / median / max)",
                         spread(f, 0) + (f" {unit}" if unit else ""),
                         spread(c, 0) + (f" {unit}" if unit else ""), "-"))

    for label, key, unit in (("CPU", "idle_cpu_ms", "ms"),
                             ("context switches", "idle_switches", "")) if powered_runs else ():
        ratio_row(f"{label} in {args.idle:g} s, two timers counting: one waking and one "
                  "keeping awake vs two plain", lambda r, k=key: r[k], unit,
                  [a for a, _ in powered_runs], [b for _, b in powered_runs])

    if countdown_rows:
        for label, key, unit in (("CPU", "idle_cpu_ms", "ms"),
                                 ("context switches", "idle_switches", "")):
            ratio_row(f"{label} in {args.idle:g} s, one timer counting: countdown window "
                      "shown vs hidden", lambda r, k=key: r[k], unit,
                      [a for a, _ in countdown_counting], [b for _, b in countdown_counting])
        for label, key, unit in (("idle CPU", "idle_cpu_ms", "ms"),
                                 ("idle context switches", "idle_switches", "")):
            f = [r[key] for r in floor]
            c = [r[key] for r in countdown_idle]
            rows.append((f"{label} in {args.idle:g} s, countdown window shown, no timer "
                         "(min / median / max; the floor's idle)",
                         spread(f, 0) + (f" {unit}" if unit else ""),
                         spread(c, 0) + (f" {unit}" if unit else ""), "-"))
        ratio_row("start to icon, CountdownWindow=yes vs without", lambda r: r["start"], "ms",
                  ours, countdown_idle)
        for kind, name in (("private", "private"), ("PSS", "pss")):
            ratio_row(f"{kind} after start, CountdownWindow=yes vs without",
                      lambda r, n=name: r["memory_start"][n], "KiB", ours, countdown_idle)

    if chain_runs:
        repeating = [a for a, _ in chain_runs]
        chained = [b for _, b in chain_runs]
        ratio_row(f"CPU a minute over {chain_minutes} minutes: a loop of 1 s steps vs "
                  "a 1 s repeating timer", lambda r: r["idle_cpu_ms"] / chain_minutes, "ms",
                  repeating, chained)
        # The loop against itself: its last minute's private memory over its
        # first's.
        growth = [r["minute_private"][-1] / r["minute_private"][0] for r in chained]
        rows.append((f"private memory, a loop of 1 s steps: last minute vs first of "
                     f"{chain_minutes}",
                     f"{statistics.median(r['minute_private'][0] for r in chained):,.0f} KiB",
                     f"{statistics.median(r['minute_private'][-1] for r in chained):,.0f} KiB",
                     spread(growth, 3)))

    for stretch, _ in [] if args.power_only or chain_only or args.countdown_only \
            else COUNTING_STRETCHES:
        plain_icon = [a for a, _ in counting[stretch]]
        time_left_icon = [b for _, b in counting[stretch]]
        for label, key, unit in (("CPU", "idle_cpu_ms", "ms"),
                                 ("context switches", "idle_switches", "")):
            ratio_row(f"{label} in {args.idle:g} s, one timer counting, {stretch}: time left "
                      "in the icon vs IconShowsTimeLeft=false", lambda r, k=key: r[k], unit,
                      plain_icon, time_left_icon)

    if counts:
        base = scale[counts[0]]
        for n in counts[1:]:
            for what in ("start", "exit"):
                pairs = [(a[what], b[what]) for a, b in zip(base, scale[n]) if a and b]
                failed = sum(1 for r in scale[n] if r is None)
                label = f"{what}, {n:,} stored timers vs {counts[0]:,}"
                if not pairs:
                    rows.append((label, "", f"failed ({failed} of {len(scale[n])})", "-"))
                    continue
                note = f" ({failed} failed)" if failed else ""
                rows.append((label, f"{statistics.median(a for a, _ in pairs):,.0f} ms",
                             f"{statistics.median(b for _, b in pairs):,.0f} ms{note}",
                             spread([b / a for a, b in pairs])))

    for n in box_counts:
        # With one timer its first box is its last.
        for which, key in (("first box", "first_box"), ("last box", "last_box"))[:2 if n > 1 else 1]:
            label = (f"box lateness, {n} due together: {which}" if n > 1
                     else "box lateness, 1 due: its box")
            pairs = [(a[key], b[key]) for a, b in box_runs[n] if a and b]
            failed = sum(1 for a, b in box_runs[n] if not (a and b))
            if not pairs:
                rows.append((label, "", f"failed ({failed} of {len(box_runs[n])})", "-"))
                continue
            note = f" ({failed} failed)" if failed else ""
            ratios = [b / a for a, b in pairs if a > 0]
            rows.append((label, f"{statistics.median(a for a, _ in pairs):,.1f} ms",
                         f"{statistics.median(b for _, b in pairs):,.1f} ms{note}",
                         spread(ratios) if ratios else "-"))

    if chain_only:
        print(f"Clockmonger with a loop of 1 s steps under Wine, {args.rounds} rounds; "
              "ratio = the loop / a 1 s repeating timer (memory: the loop's last minute / "
              "its first), min / median / max")
    elif args.power_only:
        print(f"Clockmonger with two timers counting under Wine, {args.rounds} rounds; "
              "ratio = one waking and one keeping awake / two plain, min / median / max")
    elif args.countdown_only:
        print(f"Clockmonger's countdown window under Wine, {args.rounds} rounds; "
              "ratio = window shown / hidden or CountdownWindow=yes / without, "
              "min / median / max")
    elif args.counting_only:
        print(f"Clockmonger with one timer counting under Wine, {args.rounds} rounds; "
              "ratio = time left in the icon / IconShowsTimeLeft=false, min / median / max")
    else:
        print(f"Clockmonger vs the floor under Wine, {args.rounds} rounds "
              f"(start and exit: {len(start_pairs)} pairs); "
              "ratio = Clockmonger / floor (or / the first timer count), "
              "min / median / max")
    print()
    print("| figure | floor or baseline (median) | Clockmonger (median) | ratio |")
    print("|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
