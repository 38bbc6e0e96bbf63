#!/usr/bin/env python3
"""Reads the JSON of a benchmark program on stdin and prints each measure next
to its baseline from the same run, with the ratio."""
import json
import sys

# measure -> (baseline, what it is)
PAIRES = {
    "ChargementReleve": ("LectureOctets", "Chargement d'une année / lecture brute des octets"),
    "EnregistrementReleve": ("EcritureOctets", "Enregistrement d'une année / écriture brute (CPU)"),
    "Annee": ("LectureSeule", "Statistiques de l'année / lecture des 744 températures"),
    "Mois": ("LectureSeule", "Statistiques d'un mois / lecture des 744 températures"),
    "ExportAnnee": ("CellulesSeules", "Exportation de l'année / mêmes cellules sans mise en forme"),
    "ImportCsvAnnee": ("ChargementMetAnnee", "Importation CSV d'une année / chargement .met"),
    "LectureNationale/iterations:3": ("LectureNationalePython/iterations:3/manual_time",
                                      "Fichier national de 128 Mo, une station / module csv de Python"),
    "GrilleMois": ("GrilleNue", "Grille d'un mois / QTableWidget nu"),
    "JourEdition": ("JourNu", "Affichage d'un jour / widgets nus"),
    "DecembreDepuisJanvier": ("DefilementNu", "« >>> Décembre » depuis janvier / QChartView nu"),
    "ComparaisonTrenteAnnees": ("ChargementTrenteAnnees",
                                "Comparaison de trente années / chargement des trente fichiers"),
}

resultats = {b["name"]: b for b in json.load(sys.stdin)["benchmarks"]}
for nom, (base, libelle) in PAIRES.items():
    if nom not in resultats or base not in resultats:
        continue
    # CPU time for the save: its wall time waits for the disk to confirm the write.
    cle = "cpu_time" if nom == "EnregistrementReleve" else "real_time"
    a, b = resultats[nom], resultats[base]
    unite = a["time_unit"]
    print(f"  {libelle:60s} {a[cle]:10.1f} {unite} / {b[cle]:10.1f} {b['time_unit']}"
          f"  rapport {a[cle] / b[cle]:.2f}")
