"""Reads a logging file with Python's strict CSV reader.

Usage: readcsv.py FILE ENCODING
Prints the rows as one JSON list of lists of fields. Fails (exit 1) when a
line does not end with CR LF or the reader finds a malformed field.
"""
import csv
import io
import json
import sys

data = open(sys.argv[1], "rb").read()
if data and not data.endswith(b"\r\n"):
    sys.exit("the file does not end with CR LF")
if b"\n" in data.replace(b"\r\n", b""):
    sys.exit("a line ends with LF alone")
text = data.decode(sys.argv[2])
rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
json.dump(rows, sys.stdout)
