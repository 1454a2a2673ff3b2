#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the first version of data/src/players.txt and data/src/fixtures.txt.

The text files are the sources of the shipped base data and may be edited by
hand afterwards; running this again overwrites them with the same draw.

Players: surnames are built from common stems with their usual endings plus
a list of whole surnames, drawn with a fixed seed so that no surname repeats
within a club and none is used by more than two clubs. A few clubs get two
brothers told apart by their initials ("Α.Μαυρίδης", "Π.Μαυρίδης").

Fixtures: the circle method for 18 slots, the fixed slot alternating home and
away and every other pair's home side alternating with its distance; the
rounds start at the rotation that keeps every club to at most two home or
two away matches in a row over the whole season (second half mirrored).
The second and third divisions use the same schedule with the slots
renumbered (slot s plays as slot 7s mod 19, 11s mod 19), so the three
divisions do not look alike.
"""

import random
import sys
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "data" / "src"

ENDINGS = {"O": "όπουλος", "I": "ίδης", "K": "άκης", "T": "άτος"}

# stem: endings it takes
STEMS = """
Μανωλ:OIKT Σταματ:OK Βλαχ:OK Δημητρ:OKT Λαμπρ:OI Κωστ:OIK Φωτ:OK Ζαφειρ:OIK
Μαρκ:OKT Πετρ:OIKT Στεργι:O Θεοδωρ:OI Αθανασ:K Βασιλ:OKT Χρηστ:OIK Μιχαλ:OIKT
Νικολ:OKT Παναγ:O Ηλι:O Αντων:OKT Γεωργ:OK Σωτηρ:OK Ραπτ:OK Ψαρ:K Μαυρ:OIK
Κοντ:OK Φραγκ:OK Ξεν:OI Δασκαλ:OK Κυριακ:OI Καλογερ:OK Ζαχαρ:OK Ευαγγελ:OI
Αλεξ:OK Αργυρ:OK Χαραλαμπ:IK Γρηγορ:OK Πολυχρον:IK Κουτσ:OK Λιακ:O Ζερβ:OK
Λουκ:OKT Στεφαν:K Παυλ:IK Σιμ:OK Κοκκιν:IK Διαμαντ:OK Ρουσσ:O Μουρ:IK
Τσαμ:K Σταθ:OK Πανταζ:OI Σκαλ:OK Μελετ:OK Τζαν:OK Καρατζ:I Σαραντ:OK
Γιαννουλ:K Μπουζ:IK Τσιρ:K Καλαμ:K Βουλγαρ:IK Αναστασ:K Αποστολ:OIK Ανδριαν:K
Μητσ:OK Παπαδ:K Σακελλαρ:IK Σπηλιωτ:O Χριστοφορ:IK Γαλαν:OK Λαζαρ:OIK Ορφαν:OIK
Στρατ:K Τσακαλ:IK Τσολ:K Κωνσταντ:K Γιακουμ:O Κοσμ:OIK Μαστορ:OK Αρχοντ:OK
Φιλιππ:OIK Χρον:OK Ψαρουδ:K Αγγελ:OIK Δημ:OK Φραγκιαδ:K
""".split()

WHOLE = """
Ζερβός Κοντός Μπαλτάς Γκίκας Λάμπρου Σταύρου Κυριάκου Ανδρέου Οικονόμου Μπέης
Ρήγας Βλάχος Ρούσσος Σκορδίλης Αρβανίτης Μαργαρίτης Μπούρας Τσώλης Φιλίππου
Αλεξίου Πέτρου Μάρκου Παύλου Γρηγορίου Στεργίου Σιδέρης Καρράς Μαστρογιάννης
Λιάπης Ντόκος Τσούκας Κούκος Πάσχος Δούκας Σαράφης Κεχαγιάς Τζήκας Ρέντζος
Μπίτσιος Λιόλιος Ρίζος Σούλης Γούσης Τσιμπούκας Κοτρώνης Αρναούτης Φλώρος
Μπέκος Σταθάς Νάκος Μαλιάρας Ζάχος Τόλιας Σιάτρας Κόλλιας Παππάς Γάκης Μάντζος
Καλαμαράς Μπάρμπας Τζουμάκας Σκαρλάτος Βέργος Λάππας Κράλλης Ζιώγας Μπακάλης
Τσιόλας Σταμούλης Ντούρος Κρητικός Σφακιανός Χιώτης Κρανιώτης Ζακυνθινός
Σαμιώτης Καστανιώτης Αγγελής Δούμας Σπανός Ξανθός Ψάλτης Ράπτης Μυλωνάς Ψωμάς
Φούρναρης Κάππος Τσαγκάρης Ταβουλάρης Βαρελάς Καρβούνης Σιδεράς Καζάνης
Μουτάφης Μαγκλάρας Καρακώστας Καραθανάσης Καραμήτσος Καραλής Καρανίκας
Μπαλάφας Μπούκας Ντάλλας Σκαλτσάς Σούρλας Τζάνος Τσιγάρας Χασάπης Ψυχογιός
Αθανασίου Ευαγγέλου Ιωάννου Σωτηρίου Χαραλάμπους Θεοχάρης Μπαρλάς Δρόσος
Νάσιος Ζήσης Ζώτος Ζούπας Τσίρος Ρόκας Παπαστεργίου Παπαδήμας Παπαλάμπρου
Παπαμάρκου Παπαγεωργίου Παπαχρήστου Παπανικολάου Χατζηγεωργίου Χατζηνικολάου
Χατζηπέτρου Χατζηστεργίου Χατζημάρκου Χατζηλάμπρου Τσακίρης Λαγός Πατέρας
Μπάκας Γιαννάκος Κουμπής Στάικος Κυρίτσης Πλακιάς Μαρούδας Τσάτσος Φέρτης
Καλύβας Γεροντάκης Σαρρής Νταλής Μάνος Λύτρας Τσέλιος Κουκούλας Μπίρμπας
Φαρμάκης Αλμπάνης Κατσαρός Γαλανός Σγουρός Ψηλός Μακρής Κοντογιάννης
Αναστασίου Παρασκευάς Καψάλης Πολίτης Τσουκαλάς Γιαννάκης Βαφειάδης Ανδρεάδης
Λαμπρινός Μαυρίκος Ντελής Τάσιος Καρέλας Γκαρής Ζαφείρης Καλλιάρας Λιάκος Μανέτας
Μπόκας Μπουρνάζος Νταλάκας Πιπέρης Πλατής Ρεντούμης Σακκάς Σκλαβούνος Σουλτάνης
Τερζής Τζιόλας Τσιμάρας Τσώνος Χειμώνας Χρυσάφης Ψαθάς Αγγελάκος Βρεττός
Γαλάτης Έξαρχος Ζαγανάς Θεοφάνους Καλέντζης Καραβίας Κουρέντας Λαμπράκος Μαντάς
Μπαρμπούτης Νικηφόρου Ξυδάκης Πανάγου Ρουμελιώτης Σκιαδάς Τριανταφύλλου
Βασιλείου Γεωργίου Ευσταθίου Θεοδώρου Μελάς Νικολάου Ξηρός Ορφανός Πάνου Σαρλής
Τσαούσης Υφαντής Φωκάς Ωραιόπουλος Σταματόγιαννης Κουτρούμπας Λεοντάρης Μπεζές
Ραφτόπουλος Σαλταμπάσης Τσαρούχας Φουσέκης Χαντζής Ζαρκάδας Κανάκης
""".split()

# Transfer-list players and well-known footballers the draw must not produce.
AVOID = set("""
Ντουμανάκης Βερβελίδης Καρυοφύλλης Μπαλαούρας Στεφανίδης Ζουρνάς Παπαθωμάς Ηλιάδης
Γιαννακόπουλος Λυμπερόπουλος Γεωργάτος Θεοδωράκης Αντωνιάδης Σπυρόπουλος Μανωλάς
Παπασταθόπουλος Τοροσίδης Σαλπιγγίδης Σεϊταρίδης Νικοπολίδης Κατσουράνης Χαριστέας
Ζαγοράκης Καραγκούνης Βρύζας Τσιάρτας Καραπιάλης Αναστόπουλος Σαραβάκος Δομάζος
Κωνσταντινίδης Φορτούνης Χολέβας Σάμαρης Μανιάτης Τζαβέλλας Μπασινάς Μαχλάς Δέλλας
Ελευθερόπουλος Χαλκιάς Σηφάκης Αμανατίδης Πατσατζόγλου Καρνέζης Μάνταλος Γκέκας
Γιαννουλίδης Παυλίδης Τσιρίδης Μουρίδης Γιακουμάκης Κολοκοτρώνης Παπαδόπουλος
""".split())

FORMATIONS = ["ΑΑΑΑΜΜΜΜΕΕ", "ΑΑΑΑΜΜΜΕΕΕ", "ΑΑΑΜΜΜΜΜΕΕ", "ΑΑΑΑΑΜΜΜΕΕ", "ΑΑΑΑΜΜΜΜΜΕ"]


def surname_pool():
    pool = []
    for item in STEMS:
        stem, endings = item.split(":")
        pool += [stem + ENDINGS[e] for e in endings]
    pool += WHOLE
    pool = [s for s in dict.fromkeys(pool) if s not in AVOID and len(s) <= 14]
    return pool


def clubs():
    names = []
    for line in (SRC / "clubs.txt").read_text(encoding="utf-8").splitlines():
        line = line.rstrip()
        if line and not line.lstrip().startswith("#"):
            names.append(line)
    assert len(names) == 54, len(names)
    return names


def draw_players(rng):
    pool = surname_pool()
    uses = {s: 0 for s in pool}
    lines = ["# Players of a new game, 13 a club in club order (zbldon.gnr): the position letter,",
             "# a blank, the surname (at most 14 characters, code page 737).",
             "# Players 1..11 of a club start, 12..13 sit on the bench.",
             "# Τ goalkeeper, Α defender, Μ midfielder, Ε forward."]
    brothers = set(rng.sample(range(54), 6))
    for k, club in enumerate(clubs()):
        positions = "Τ" + rng.choice(FORMATIONS) + "Τ" + rng.choice("ΑΜΕ")
        names = []
        while len(names) < 13:
            free = [s for s in pool if uses[s] < 2 and s not in names]
            s = rng.choice(free)
            uses[s] += 1
            names.append(s)
        if k in brothers:
            # two brothers in the squad, one of them a starter
            surname = rng.choice([s for s in names if len(s) <= 12])
            i = names.index(surname)
            j = rng.choice([x for x in range(13) if x != i])
            first, second = rng.sample("ΑΒΓΔΗΘΚΛΜΝΠΣΤΦΧ", 2)
            names[i] = first + "." + surname
            names[j] = second + "." + surname
        lines.append("")
        lines.append("# %d %s" % (k + 1, club))
        lines += ["%s %s" % (p, n) for p, n in zip(positions, names)]
    return "\n".join(lines) + "\n"


def circle_schedule(rotation):
    """17 rounds of (home, away) over slots 1..18."""
    rounds = []
    for q in range(17):
        r = (q + rotation) % 17
        matches = [(18, r + 1) if r % 2 == 0 else (r + 1, 18)]
        for i in range(1, 9):
            a, b = (r + i) % 17 + 1, (r - i) % 17 + 1
            matches.append((a, b) if i % 2 == 1 else (b, a))
        rounds.append(matches)
    return rounds


def longest_run(rounds):
    worst = 0
    for t in range(1, 19):
        half = ["H" if h == t else "A" for m in rounds for h, a in m if t in (h, a)]
        season = half + ["A" if x == "H" else "H" for x in half]
        run = 1
        for x, y in zip(season, season[1:]):
            run = run + 1 if x == y else 1
            worst = max(worst, run)
    return worst


def draw_fixtures():
    rotation = next(r for r in range(17) if longest_run(circle_schedule(r)) <= 2)
    rounds = circle_schedule(rotation)
    renumber = [lambda s: s, lambda s: 7 * s % 19, lambda s: 11 * s % 19]
    lines = ["# Fixture list (zbldag.gnr): one match a line, \"round division home away\",",
             "# home and away being slots 1..18 of the division. Matchdays 1..17 play rounds",
             "# 1..17; matchdays 18..34 replay them with home and away exchanged."]
    for q, matches in enumerate(rounds, start=1):
        lines.append("")
        lines.append("# Round %d" % q)
        for d, slot in enumerate(renumber, start=1):
            lines += ["%2d %d %2d %2d" % (q, d, slot(h), slot(a)) for h, a in matches]
    return "\n".join(lines) + "\n"


def main():
    rng = random.Random(737)
    (SRC / "players.txt").write_text(draw_players(rng), encoding="utf-8")
    (SRC / "fixtures.txt").write_text(draw_fixtures(), encoding="utf-8")


if __name__ == "__main__":
    sys.exit(main())
