#!/usr/bin/python3
"""Converts the 1:110 million land polygons of Natural Earth, as TopoJSON, into the map's coastline file.

Run once by hand; the build only copies the result. The source is land-110m.json of the npm package
world-atlas (Natural Earth 4.1.0 land boundaries, public domain):

    cd "$(mktemp -d)" && npm pack world-atlas && tar xzf world-atlas-*.tgz
    /usr/bin/python3 map/data/convert_coastlines.py package/land-110m.json map/data/tellarc.cst

TopoJSON keeps each shared boundary once, as an "arc" of quantized positions: the first position is
absolute, every later one is the difference from the one before, and a position (qx, qy) means
longitude = qx * scale[0] + translate[0], latitude = qy * scale[1] + translate[1] (degrees, geodetic).
A polygon's ring is a list of arc numbers; a negative number ~i means arc i walked backwards, and
consecutive arcs share their joining position.

The output, all integers little-endian:
    8 bytes   "TLCCST01"
    uint32    number of lines
    per line: uint32 number of points n (2 or more), then n times int32 longitude, int32 latitude,
              in millionths of a degree (longitude -180e6..180e6, latitude -90e6..90e6).
Edges that the data set adds along the antimeridian to close a polygon are no coastline: a line is cut
there, so only real shores remain.
"""

import json
import struct
import sys


def decode_arcs(topology):
    sx, sy = topology["transform"]["scale"]
    tx, ty = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        qx = qy = 0
        points = []
        for dx, dy in arc:
            qx += dx
            qy += dy
            points.append((qx * sx + tx, qy * sy + ty))
        arcs.append(points)
    return arcs


def ring_points(ring, arcs):
    points = []
    for index in ring:
        arc = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        points.extend(arc if not points else arc[1:])
    return points


def on_antimeridian(a, b):
    return abs(a[0]) >= 179.9999 and abs(b[0]) >= 179.9999 and a[0] == b[0]


def shore_lines(points):
    """The ring cut at its closing edges along the antimeridian."""
    lines, current = [], [points[0]]
    for a, b in zip(points, points[1:]):
        if on_antimeridian(a, b):
            if len(current) >= 2:
                lines.append(current)
            current = [b]
        else:
            current.append(b)
    if len(current) >= 2:
        lines.append(current)
    return lines


def main(source, target):
    with open(source, encoding="utf-8") as f:
        topology = json.load(f)
    arcs = decode_arcs(topology)
    lines = []
    for geometry in topology["objects"]["land"]["geometries"]:
        polygons = geometry["arcs"] if geometry["type"] == "MultiPolygon" else [geometry["arcs"]]
        for polygon in polygons:
            for ring in polygon:
                lines.extend(shore_lines(ring_points(ring, arcs)))
    out = bytearray(b"TLCCST01")
    out += struct.pack("<I", len(lines))
    count = 0
    for line in lines:
        out += struct.pack("<I", len(line))
        for lon, lat in line:
            out += struct.pack("<ii", round(lon * 1e6), round(lat * 1e6))
        count += len(line)
    with open(target, "wb") as f:
        f.write(out)
    print(f"{len(lines)} lines, {count} points, {len(out)} bytes")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: convert_coastlines.py land-110m.json output.cst")
    main(sys.argv[1], sys.argv[2])
