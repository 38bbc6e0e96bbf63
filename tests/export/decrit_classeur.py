#!/usr/bin/python3
"""Describes an .xlsx workbook as JSON, read with openpyxl (a reader independent
of the writer): sheets in order, column widths, page set-up, print area, and for
every cell of A1:M32 its value, type, font, alignment and bottom/right borders."""
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def couleur(c):
    if c is None:
        return None
    if c.type == "rgb" and isinstance(c.rgb, str):
        return c.rgb[-6:].upper()
    if c.type == "auto" or c.auto:
        return "auto"
    return "{}:{}".format(c.type, c.value)


def bordure(b):
    return [b.style, couleur(b.color)] if b is not None and b.style else None


def zone(ws):
    z = ws.print_area
    if isinstance(z, (list, tuple)):
        z = ",".join(z)
    return z.split("!")[-1] if z else None


def feuille(ws):
    largeurs = {}
    for c in range(1, 14):
        lettre = get_column_letter(c)
        dim = ws.column_dimensions.get(lettre)
        largeurs[lettre] = dim.width if dim is not None else None
    cellules = {}
    for r in range(1, max(ws.max_row, 32) + 1):
        for c in range(1, 14):
            cell = ws.cell(row=r, column=c)
            cellules[cell.coordinate] = {
                "v": cell.value,
                "t": cell.data_type,
                "gras": bool(cell.font.b),
                "taille": cell.font.sz,
                "couleur": couleur(cell.font.color),
                "align": cell.alignment.horizontal,
                "bas": bordure(cell.border.bottom),
                "droite": bordure(cell.border.right),
            }
    mise = ws.page_setup
    return {
        "nom": ws.title,
        "largeurs": largeurs,
        "zone": zone(ws),
        "orientation": mise.orientation,
        "ajuste": bool(ws.sheet_properties.pageSetUpPr.fitToPage),
        # The file format's default for both is one page.
        "pagesLarge": int(mise.fitToWidth) if mise.fitToWidth is not None else 1,
        "pagesHaut": int(mise.fitToHeight) if mise.fitToHeight is not None else 1,
        "centreH": bool(ws.print_options.horizontalCentered),
        "centreV": bool(ws.print_options.verticalCentered),
        "cellules": cellules,
    }


def main():
    classeur = openpyxl.load_workbook(sys.argv[1])
    json.dump({"feuilles": [feuille(ws) for ws in classeur.worksheets]}, sys.stdout,
              ensure_ascii=False)


if __name__ == "__main__":
    main()
