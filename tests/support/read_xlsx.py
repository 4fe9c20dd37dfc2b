"""Prints the cells of an .xlsx file as JSON, as a spreadsheet program reads them.

One object per sheet: its name, its cells by reference ("A1"), each with the
kind read back (text, number, date, bool), the value and whether it is bold,
and the widths of the columns given one, by letter.
"""
import datetime
import json
import sys

import openpyxl


def kind(value):
    if isinstance(value, bool):
        return "bool"
    if isinstance(value, (int, float)):
        return "number"
    if isinstance(value, datetime.datetime):
        return "date"
    return "text"


def main(path):
    book = openpyxl.load_workbook(path)
    sheets = []
    for sheet in book.worksheets:
        cells = {}
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                value = cell.value
                if isinstance(value, datetime.datetime):
                    value = value.isoformat()
                cells[cell.coordinate] = {"kind": kind(cell.value), "value": value,
                                          "bold": bool(cell.font.b), "format": cell.number_format}
        widths = {letter: dimension.width for letter, dimension in sheet.column_dimensions.items()
                  if dimension.customWidth}
        sheets.append({"name": sheet.title, "cells": cells, "widths": widths})
    json.dump(sheets, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
