#!/usr/bin/env python3
"""Baseline of the national file measure (bench_importcsv): Python's csv module
reads the same file and converts the same fields of one station as the
program's reader: the date, rain, Tn and Tx, the station's position. Prints the
seconds the reading took (the interpreter's start left out), the number of
days and of years kept, and the processor seconds of the reading."""
import csv
import datetime
import sys
import time

chemin, station = sys.argv[1], sys.argv[2]
debut = time.perf_counter()
debut_processeur = time.process_time()
annees = {}
with open(chemin, newline="", encoding="utf-8") as fichier:
    lecteur = csv.reader(fichier, delimiter=";")
    entete = next(lecteur)
    rang = {nom: k for k, nom in enumerate(entete)}
    poste, date, lat, lon = (rang[n] for n in ("NUM_POSTE", "AAAAMMJJ", "LAT", "LON"))
    mesures = [rang[n] for n in ("RR", "TN", "TX")]
    for ligne in lecteur:
        if ligne[poste] != station:
            continue
        d = ligne[date]
        jour = datetime.date(int(d[0:4]), int(d[4:6]), int(d[6:8]))
        valeurs = tuple(float(ligne[k]) if ligne[k] else None for k in mesures)
        position = (float(ligne[lat]), float(ligne[lon]))
        annees.setdefault(jour.year, {})[jour] = (valeurs, position)
duree = time.perf_counter() - debut
processeur = time.process_time() - debut_processeur
print(f"{duree:.6f} {sum(len(j) for j in annees.values())} {len(annees)} {processeur:.6f}")
