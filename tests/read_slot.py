#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a save slot of the game from its files alone, by their documented
format (docs/save_files.md), and checks that the game it describes holds
together. Nothing of the game's code is used.

  python3 tests/read_slot.py FOLDER DIGIT [--matchday N] [--year N]

Prints a JSON summary; exits 1 with the broken checks listed.
"""
import json
import os
import struct
import sys


def find(folder, name):
    """The folder's file of that name in any letter case."""
    for f in os.listdir(folder):
        if f.lower() == name.lower():
            return os.path.join(folder, f)
    raise SystemExit("missing " + name)


def records(data, size):
    if len(data) % size:
        raise SystemExit("a file of %d bytes is not made of %d-byte records" % (len(data), size))
    return [data[i:i + size] for i in range(0, len(data), size)]


def ints(raw):
    return list(struct.unpack("<%dh" % (len(raw) // 2), raw))


def text(raw):
    return raw.decode("cp737")


def split_items(line):
    """Comma-separated items; texts in double quotes may hold commas."""
    items, cur, quoted = [], "", False
    for ch in line:
        if ch == '"':
            quoted = not quoted
            cur += ch
        elif ch == "," and not quoted:
            items.append(cur)
            cur = ""
        else:
            cur += ch
    items.append(cur)
    return items


def read_slot(folder, digit):
    rd = lambda n: open(find(folder, n + "." + digit), "rb").read()
    clubs = []
    omsav = rd("OMSAV")
    assert len(omsav) == 54 * 33, "OMSAV holds %d bytes" % len(omsav)
    for r in records(omsav, 33):
        clubs.append({"name": text(r[:15]), "counters": ints(r[15:33])})
    onsav = rd("ONSAV")
    assert len(onsav) == 1100 * 31, "ONSAV holds %d bytes" % len(onsav)
    recs = records(onsav, 31)
    players = [{"name": text(r[:14]), "position": text(r[14:15]), "attributes": ints(r[15:31])} for r in recs[:1080]]
    transfer = [text(r[:14]).strip() for r in recs[1080:]]
    metsav = rd("metsav")
    assert len(metsav) == 20, "metsav holds %d bytes" % len(metsav)
    m = ints(metsav)
    scalars = dict(zip(["roundRow", "zero", "division", "year", "matchday", "squadSize", "instalmentsLeft",
                        "userFirstPlayer", "managerContractYears", "matchSpeed"], m))
    lines = rd("metsav2").decode("cp737").split("\r\n")
    assert lines[-1] == "" and len(lines) == 210, "metsav2 has %d lines" % (len(lines) - 1)
    first = split_items(lines[0])
    assert len(first) == 15, "metsav2 line 1 has %d items" % len(first)
    team = first[3].strip('"')
    season = [float(x) for x in lines[39:209]]
    kyp = rd("kypsav")
    assert len(kyp) == 503 * 4, "kypsav holds %d bytes" % len(kyp)
    fixtures = [ints(r) for r in records(kyp, 4)[44:]]
    history = rd("HISTORY")
    assert len(history) % 325 == 0, "HISTORY holds %d bytes" % len(history)
    return {"clubs": clubs, "players": players, "transfer": transfer, "scalars": scalars, "team": team,
            "cash": float(first[1]), "userSlot": int(first[0]), "season": season, "fixtures": fixtures,
            "seasons_in_history": len(history) // 325}


def check(game, want_matchday=None, want_year=None):
    broken = []
    s = game["scalars"]
    clubs = game["clubs"]
    first = s["userFirstPlayer"]
    if (first - 1) % 20:
        broken.append("the user's first player %d is no club's first record" % first)
    position = (first - 1) // 20 + 1
    if clubs[position - 1]["name"] != game["team"]:
        broken.append("the club at the user's records is %r, not %r" % (clubs[position - 1]["name"], game["team"]))
    if position != game["userSlot"] + 18 * (s["division"] - 1):
        broken.append("the user's slot and division do not lead to his club")
    named = [p for p in game["players"][first - 1:first + 19] if p["name"].strip()]
    if len(named) != s["squadSize"]:
        broken.append("squad size %d but %d named players" % (s["squadSize"], len(named)))
    played = s["matchday"] - 1
    if s["roundRow"] != 1 + 27 * (played % 17):
        broken.append("round row %d does not follow matchday %d" % (s["roundRow"], s["matchday"]))
    for k, c in enumerate(clubs, 1):
        hw, hd, hl, aw, ad, al, gf, ga, pts = c["counters"]
        if hw + hd + hl + aw + ad + al != played:
            broken.append("club %d played %d league matches, not %d" % (k, hw + hd + hl + aw + ad + al, played))
        if pts != 3 * (hw + aw) + hd + ad:
            broken.append("club %d has %d points for its results" % (k, pts))
    for d in range(3):
        gf = sum(c["counters"][6] for c in clubs[18 * d:18 * d + 18])
        ga = sum(c["counters"][7] for c in clubs[18 * d:18 * d + 18])
        if gf != ga:
            broken.append("division %d scored %d but conceded %d" % (d + 1, gf, ga))
    for md in range(1, played + 1):
        row = game["season"][5 * (md - 1):5 * md]
        if row[4] <= 0:
            broken.append("matchday %d has no crowd in the season record" % md)
        if (row[0] == 0) == (row[1] == 0):
            broken.append("matchday %d names no single opponent" % md)
    seen_free = False
    for e, name in enumerate(game["transfer"], 1):
        if not name:
            seen_free = True
        elif seen_free:
            broken.append("transfer list entry %d after a free one" % e)
    if want_matchday is not None and s["matchday"] != want_matchday:
        broken.append("matchday %d, expected %d" % (s["matchday"], want_matchday))
    if want_year is not None and s["year"] != want_year:
        broken.append("year %d, expected %d" % (s["year"], want_year))
    return broken


def main(argv):
    folder, digit = argv[1], argv[2]
    opts = dict(zip(argv[3::2], argv[4::2]))
    game = read_slot(folder, digit)
    broken = check(game, int(opts["--matchday"]) if "--matchday" in opts else None,
                   int(opts["--year"]) if "--year" in opts else None)
    summary = {"team": game["team"].strip(), "division": game["scalars"]["division"], "year": game["scalars"]["year"],
               "matchday": game["scalars"]["matchday"], "squadSize": game["scalars"]["squadSize"],
               "cash": game["cash"], "seasons_in_history": game["seasons_in_history"], "broken": broken}
    print(json.dumps(summary, ensure_ascii=False))
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
