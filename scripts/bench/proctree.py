"""What a process tree costs, read from /proc: its processes and threads,
their context switches and CPU time, and the physical pages they map."""

import os

PAGE = os.sysconf("SC_PAGE_SIZE")
TICKS = os.sysconf("SC_CLK_TCK")


def tree(pid):
    """The process and all its descendants."""
    pids, found = [pid], []
    while pids:
        current = pids.pop()
        found.append(current)
        try:
            for task in os.listdir(f"/proc/{current}/task"):
                with open(f"/proc/{current}/task/{task}/children") as children:
                    pids += [int(child) for child in children.read().split()]
        except (FileNotFoundError, ProcessLookupError):
            pass
    return found


def _comm(path):
    with open(f"{path}/comm") as comm:
        return comm.read().strip()


def _cpu_ticks(path):
    with open(f"{path}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime, this task or the whole process


def _switches(path):
    voluntary = involuntary = 0
    with open(f"{path}/status") as status:
        for line in status:
            if line.startswith("voluntary_ctxt_switches:"):
                voluntary = int(line.split()[1])
            elif line.startswith("nonvoluntary_ctxt_switches:"):
                involuntary = int(line.split()[1])
    return voluntary, involuntary


def sample(pid):
    """{'processes': {pid: (name, cpu ticks)}, 'threads': {tid: (process name, thread name, vol, invol)}}."""
    processes, threads = {}, {}
    for current in tree(pid):
        try:
            name = _comm(f"/proc/{current}")
            processes[current] = (name, _cpu_ticks(f"/proc/{current}"))
            for tid in os.listdir(f"/proc/{current}/task"):
                path = f"/proc/{current}/task/{tid}"
                # The main thread by its role: WebKit leaves other threads with the process's name.
                thread = "main" if int(tid) == current else _comm(path)
                threads[int(tid)] = (name, thread, *_switches(path))
        except (FileNotFoundError, ProcessLookupError):
            continue
    return {"processes": processes, "threads": threads}


def difference(before, after, seconds):
    """Rates between two samples: wake-ups (voluntary switches), preemptions and
    CPU per second, in total, per process and per thread name."""
    wakeups = preempted = 0
    by_thread = {}
    for tid, (process, thread, voluntary, involuntary) in after["threads"].items():
        old = before["threads"].get(tid, (process, thread, 0, 0))
        key = f"{process}/{thread}"
        by_thread[key] = by_thread.get(key, 0) + (voluntary - old[2]) / seconds
        wakeups += voluntary - old[2]
        preempted += involuntary - old[3]
    cpu_by_process = {}
    for pid, (name, ticks) in after["processes"].items():
        old = before["processes"].get(pid, (name, 0))[1]
        cpu_by_process[name] = cpu_by_process.get(name, 0) + (ticks - old) * 1000 / TICKS / seconds
    return {
        "wakeups": wakeups / seconds,
        "preempted": preempted / seconds,
        "cpu_ms": sum(cpu_by_process.values()),  # ms of CPU per second: 10 ms/s is 1 % of a core
        "cpu_by_process": cpu_by_process,
        "by_thread": by_thread,
    }


def cpu_ms(pid):
    """CPU time the tree has used so far, in ms (in steps of 1000/CLK_TCK per process)."""
    total = 0
    for current in tree(pid):
        try:
            total += _cpu_ticks(f"/proc/{current}")
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total * 1000 / TICKS


def pss_kib(pid):
    """Proportional set size of the tree."""
    total = 0
    for current in tree(pid):
        try:
            with open(f"/proc/{current}/smaps_rollup") as rollup:
                total += next(int(line.split()[1]) for line in rollup if line.startswith("Pss:"))
        except (FileNotFoundError, ProcessLookupError, StopIteration):
            pass
    return total


def _resident_ranges(pid):
    """(start, end) of every mapping with something resident or swapped."""
    ranges, current = [], None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            head = line.split(None, 1)[0]
            if "-" in head and not head.endswith(":"):
                start, end = (int(part, 16) for part in head.split("-"))
                current = (start, end)
            elif head in ("Rss:", "Swap:") and current and int(line.split()[1]) > 0:
                ranges.append(current)
                current = None
    return ranges


CHUNK = 65536  # pagemap entries read at once
PRESENT, SWAPPED, FRAME = 1 << 63, 1 << 62, (1 << 55) - 1


def _frames(pid, frames):
    with open(f"/proc/{pid}/pagemap", "rb", buffering=0) as pagemap:
        for start, end in _resident_ranges(pid):
            for first in range(start // PAGE, end // PAGE, CHUNK):
                count = min(CHUNK, end // PAGE - first)
                pagemap.seek(first * 8)
                data = pagemap.read(count * 8)
                if not data.strip(b"\0"):
                    continue
                for entry in memoryview(data).cast("Q"):
                    if entry & PRESENT:
                        frames.add(entry & FRAME)
                    elif entry & SWAPPED:
                        frames.add(("swap", entry & FRAME))


def distinct_kib(pid):
    """Memory of the tree counting every physical page once, however many of
    its processes map it (needs root, which sees the frame numbers)."""
    frames = set()
    for current in tree(pid):
        try:
            _frames(current, frames)
        except (FileNotFoundError, ProcessLookupError, PermissionError):
            pass
    return len(frames) * PAGE // 1024
