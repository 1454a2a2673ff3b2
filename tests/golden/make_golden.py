#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the expected slot-7 files of the golden save test, straight from the
file formats (record sizes, little-endian 16-bit integers, space-filled CP737
texts, the quoted CR LF lines of metsav2), without the game's code.

The state they describe is built in tests/save_load_test.cpp (goldenState).
Also writes handwritten_metsav2.7: the same game's metsav2 as an older writer
put it, with numbers such as .5 and -3 and the ground's numbers blank.

Run from anywhere: python3 tests/golden/make_golden.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def text(s, width):
    b = s.encode("cp737")
    return (b + b" " * width)[:width]


def i16(v):
    return struct.pack("<h", v)


def clubs():
    out = b""
    for k in range(1, 55):
        name, counters = "Ομάδα %d" % k, [0] * 9
        if k == 23:
            name = "Ολυμπιακός"  # the user's club: slot 5 of the second division
        if k == 1:
            name, counters = "ΑΕΚ", [1, 2, 3, 4, 5, 6, 7, 8, 9]
        if k == 54:
            name, counters = "Ηρακλής Ψαχνών", [0, 0, 0, 0, 0, 0, 300, 0, -2]
        out += text(name, 15) + b"".join(i16(c) for c in counters)
    assert len(out) == 54 * 33
    return out


def players():
    out = b""
    last_attributes = None
    for p in range(1, 1081):
        name, position, attributes = "", " ", [0] * 8
        if p == 1:
            name, position, attributes = "Παπαδόπουλος", "Ε", [7, 88, 3, 1, 12, 34, 0, 15]
        if p == 1080:
            name, position, attributes = "Κ.Ζ", "Α", [1, 2, 3, 4, 5, 6, 7, 300]
        last_attributes = b"".join(i16(a) for a in attributes)
        out += text(name, 14) + text(position, 1) + last_attributes
    transfer = [("Ντουμανάκης", "Μ"), ("Βερβελίδης", "M")] + [("", " ")] * 18
    for surname, position in transfer:
        # bytes 15..30 repeat the record before: player 1080's attributes
        out += text(surname, 14) + text(position, 1) + last_attributes
    assert len(out) == 1100 * 31
    return out


def scalars():
    # roundRow, always 0, division, year, matchday, squadSize,
    # instalmentsLeft, userFirstPlayer, managerContractYears, matchSpeed
    return b"".join(i16(v) for v in [28, 0, 2, 3, 19, 14, 4, 441, 2, 5])


def texts(numbers):
    """numbers: how the reals are written (the game's or an older writer's)."""
    q = lambda s: '"' + s + '"'
    lines = [",".join(["5", "-1234567", "2500000", q("Ολυμπιακός     "), numbers["sharePrice"], "1600000",
                       "1", "7", "0", "1", "0", "1", q(""), "0", "150"])]
    coupon = ["/X2", "X  "] + ["   "] * 11
    lines += [q(m) for m in coupon]
    accounts = ["0"] * 16
    accounts[0], accounts[6], accounts[15] = "1500", numbers["ticket"], numbers["wages"]
    lines += accounts
    cells = numbers["cells"]
    lines += [q(c) for c in cells]
    record = [["0"] * 5 for _ in range(34)]
    record[0] = ["5", "0", "2", "1", numbers["crowd"]]
    record[33][1] = "7"
    lines += [v for row in record for v in row]
    assert len(lines) == 209
    return "".join(line + "\r\n" for line in lines).encode("cp737")


def cup():
    out = b""
    for r in range(1, 23):
        out += i16(r) + i16(r + 22)
    for r in range(1, 23):
        out += i16(r % 3) + i16(44 + r if r <= 10 else 0)
    for r in range(1, 460):
        out += i16(r % 18 + 1) + i16((r + 5) % 18 + 1)
    assert len(out) == 503 * 4
    return out


def main():
    # The ground's entries as the game writes them: the fittings by name, the
    # numbers in its form (no floodlights, 1000 places, no seats or roof, the
    # ticket line 0), a line of "─" between them; an older writer left the
    # numbers it had none for blank, and the second line blank too.
    zero = "   0       "
    ground = ["  Χαλίκι   ", " " * 11, zero, "─" * 11, "   1000    ", zero, zero, "─" * 11, zero]
    blank = ["  Χαλίκι   ", " " * 11, " " * 11, "─" * 11, "   1000    "] + [" " * 11] * 4
    ours = {"sharePrice": "99.5", "ticket": "25000.5", "wages": "-250.25", "crowd": "12000.5", "cells": ground}
    older = {"sharePrice": ".5", "ticket": "+25000.5", "wages": "-3", "crowd": " 1.2e4 ", "cells": blank}
    files = {
        "OMSAV.7": clubs(),
        "ONSAV.7": players(),
        "metsav.7": scalars(),
        "metsav2.7": texts(ours),
        "kypsav.7": cup(),
        "handwritten_metsav2.7": texts(older),
    }
    for name, data in files.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
