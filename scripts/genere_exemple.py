#!/usr/bin/env python3
"""Writes a realistic sample record (Rennes, 2026, filled up to 15 December)."""
import datetime, math, random, sys

random.seed(35)
annee = 2026
fin = datetime.date(2026, 12, 15)
lignes = ["Fichier météo Le Nimbolet", "v7.2", "Rennes; Lon:2|Lat:48", str(annee)]
commentaires = {
    (1, 6): "Gelée blanche au lever du jour",
    (2, 14): "Tempête : branches cassées dans le parc",
    (4, 3): "Premières hirondelles",
    (6, 21): "Fête de la musique sous le soleil",
    (7, 14): "Orage violent en soirée, grêle",
    (8, 12): "Nuit des étoiles filantes, ciel dégagé",
    (10, 31): "Brouillard épais toute la matinée",
    (12, 2): "Premiers flocons",
}
def virgule(x, d=1):
    s = f"{x:.{d}f}".replace(".", ",")
    return s[:-2] if s.endswith(",0") else s
for mois in range(1, 13):
    for jour in range(1, 32):
        try:
            date = datetime.date(annee, mois, jour)
        except ValueError:
            date = None
        if date is None or date > fin:
            lignes.append("12;8;12;8;24;24;-;-;-;-;-;-;")
            continue
        n = date.timetuple().tm_yday
        saison = -math.cos(2 * math.pi * (n - 20) / 365)
        tmin = 6 + 6 * saison + random.gauss(0, 2.2)
        tmax = tmin + 5 + 3 * (saison + 1) + random.gauss(0, 1.5)
        pm = 1015 + random.gauss(0, 8)
        pa = pm + random.gauss(0, 3)
        humide = random.random() < 0.45 - 0.15 * saison
        froid = tmin < 1
        if humide:
            tm = random.choice([16, 15, 10, 11] if froid else [6, 7, 9, 21, 5, 17 if tmin < 3 else 8])
            ta = random.choice([6, 7, 9, 21, 3, 4] if not froid else [16, 11, 15, 5])
            pluie = virgule(random.uniform(0.2, 18))
        else:
            tm = random.choice([0, 1, 2, 3, 12] if not froid else [12, 13, 14, 0, 1])
            ta = random.choice([0, 1, 2, 3, 4, 18, 5])
            pluie = "0"
        neige = virgule(random.randint(1, 8), 0) if froid and humide and random.random() < 0.5 else "0"
        dm, da = random.randint(0, 7), random.randint(0, 7)
        fm, fa = random.choice([0, 1, 1, 1, 2, 2, 3]), random.choice([1, 1, 2, 2, 3, 4])
        if (mois, jour) == (2, 14):
            fa, da = 5, 5
        champs = [dm, fm, da, fa, tm, ta, virgule(tmin), virgule(tmax), virgule(pm, 0),
                  virgule(pa, 0), pluie, neige]
        ligne = "".join(f"{c};" for c in champs)
        if (mois, jour) in commentaires:
            ligne += commentaires[(mois, jour)] + ";"
        lignes.append(ligne)
sys.stdout.buffer.write(("\r\n".join(lignes) + "\r\n").encode("cp1252"))
