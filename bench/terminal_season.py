#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays a whole season of the real game in a real terminal (tmux, 80 x 25):
a new game, the 34 league matchdays and the six cup rounds through the match
menu at the fastest match speed, the season end; then reports the game's
resident memory from /proc. A refused week is mended on the squad screen,
the absent starter found by reading a menu save with tests/read_slot.py.

  python3 bench/terminal_season.py BUILD_DIR [SEASONS]

Takes about six minutes a season (each live match lasts 9 s at speed 1).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))
import read_slot  # noqa: E402

SESSION = "zav-season-%d" % os.getpid()


def tmux(*args):
    return subprocess.run(["tmux"] + list(args), capture_output=True, text=True).stdout


def screen():
    return tmux("capture-pane", "-p", "-t", SESSION)


def send(*keys):
    tmux("send-keys", "-t", SESSION, *keys)


def wait_for(text, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        if text in screen():
            return True
        time.sleep(0.1)
    raise SystemExit("never showed %r:\n%s" % (text, screen()))


def game_pid():
    shell = tmux("list-panes", "-t", SESSION, "-F", "#{pane_pid}").strip()
    return int(shell)


def memory(pid):
    out = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(("VmRSS", "VmHWM")):
                k, v = line.split(":")
                out[k] = v.strip()
    return out


def mend_line_up(folder):
    """Saves, reads the squad from the slot and swaps the first absent
    starter with the first fit substitute on the squad screen."""
    send("Enter", "s")
    time.sleep(1.0)
    game = read_slot.read_slot(folder, "9")
    first = game["scalars"]["userFirstPlayer"]
    squad = game["players"][first - 1:first - 1 + game["scalars"]["squadSize"]]
    absent = lambda p: p["attributes"][6] != 0
    starter = next((i for i, p in enumerate(squad[:11]) if absent(p)), None)
    sub = next((i for i, p in enumerate(squad[11:]) if not absent(p) and p["name"].strip()), None)
    if starter is None or sub is None:
        raise SystemExit("refused with nothing to mend")
    send("Left", "Left")  # the open first menu -> menu 6 -> "Ομάδα"
    wait_for("Αλλαγή Παίκτη")
    send("a")
    wait_for("ΒΑΣΙΚΟΙ")
    send(*(["Down"] * starter + ["Enter"]))
    time.sleep(0.3)
    send(*(["Down"] * sub + ["Enter"]))
    time.sleep(0.3)
    send("Escape")
    time.sleep(0.3)
    send("Right")  # the squad screen gives back the open "Ομάδα" menu; "Αγώνας" is next
    time.sleep(0.3)


def play_press(folder):
    """One press of "αΓώνας" from the open match menu, answered to its end."""
    send("g")
    deadline = time.time() + 120
    while time.time() < deadline:
        s = screen()
        if "Δεν μπορείς να κατεβάσεις" in s:
            send("Space")
            time.sleep(0.3)
            return "refused"
        if "Ταχύτητα =  1" not in s and "Ταχύτητα =" in s:
            send("+")
        elif "Τον θέλεις στην ομάδα σου;(ν/ο)" in s and "Πόσο συμβόλαιο" not in s:
            send("n")
        elif "Πόσο συμβόλαιο του κλείνης;" in s:
            send("1", "2", "Enter")
            time.sleep(0.6)  # the box stays drawn: never type the length twice
        elif "Δέχεσαι;" in s or "Esc - Συνέχεια." in s:
            send("Escape")
        elif " Εξοδος " in s and "Τζόγος" in s and ("╔" not in s):
            return "done"
        elif any(t in s for t in ("Ημίχρονο.", "Τέλος Αγώνα.", "Spacebar", "Space - ", "Πάτησε ένα πλήκτρο",
                                  "Space - συνέχεια", "ΚΛΗΡΩΣΗ ΚΥΠΕΛΛΟΥ", "ΚΥΠΕΛΛΟΥ ΕΛΛΑΔΟΣ", "Η Ε.Π.Ο")):
            send("Space")
        time.sleep(0.15)
    raise SystemExit("a press did not end:\n" + screen())


def main():
    build = sys.argv[1]
    seasons = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    folder = tempfile.mkdtemp(prefix="zav-season-")
    for name in ("zbldag.gnr", "zbldom.gnr", "zbldon.gnr"):
        shutil.copy(os.path.join(HERE, "..", "data", name), folder)
    tmux("new-session", "-d", "-s", SESSION, "-x", "80", "-y", "25",
         "cd %s && exec %s" % (folder, os.path.join(os.path.abspath(build), "zavlakos")))
    try:
        pid = game_pid()
        wait_for("SPACE")
        send("Space")
        wait_for(" Εξοδος ")
        print("start", memory(pid), flush=True)
        send("Enter", "n")
        wait_for("(0-9)")
        send("9", "Enter")
        time.sleep(0.5)
        send("Enter")
        wait_for("ΧΡΟΝΙΑ: 1 ")
        send("Left")
        start = time.time()
        presses = 0
        while True:
            if play_press(folder) == "refused":
                mend_line_up(folder)
                continue
            presses += 1
            s = screen()
            year = int(s.split("ΧΡΟΝΙΑ:")[1].split()[0])
            if year > seasons:
                break
            send("Left", "Enter")
        print("after %d season(s), %d presses, %.0f s" % (seasons, presses, time.time() - start), memory(pid),
              flush=True)
    finally:
        tmux("kill-session", "-t", SESSION)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
