#!/usr/bin/env python3
"""Prints RhumbReference.h: rhumb lines, great-circle waypoints, meridian crossings and vertices on
the sphere, worked out with mpmath to 50 digits.

The fixes are made as the program makes them from latitude and longitude (geocentric, degrees): the
cosine of the latitude rounded to 40 significant bits, then x, y and z each rounded to 40 bits, halves
away from zero. The table holds those components exactly, so the test starts from the very vectors
that the reference read. A vector's latitude is that of its direction, atan2(z, hypot(x, y)); a fix
whose |z| is at least 0.9999999999995 counts as a pole. Run: python3 rhumb_reference.py > RhumbReference.h
"""

from mpmath import mp, mpf, atan2, asinh, tan, cos, sin, sqrt, pi, floor, ceil, fabs, frexp, ldexp, radians

mp.dps = 50
POLE_LIMIT = mpf("0.9999999999995")


def round40(v):
    if v == 0:
        return mpf(0)
    m, e = frexp(fabs(v))  # v = m 2^e, m in [0.5, 1)
    scaled = m * 2**40
    r = floor(scaled + mpf("0.5"))  # halves away from zero on the magnitude
    out = ldexp(r, e - 40)
    return out if v > 0 else -out


def fix(lat_deg, lon_deg):
    lat, lon = radians(mpf(lat_deg)), radians(mpf(lon_deg))
    c = round40(cos(lat))
    z = round40(fabs(sin(lat)))
    if lat < 0:
        z = -z
    return (round40(cos(lon) * c), round40(sin(lon) * c), z)


def hexfloat(v):
    return float(v).hex()  # exact: 40 significant bits fit a double


def lit(v):
    return mp.nstr(v, 25, min_fixed=-1, max_fixed=-1).replace("e", "e") + "L"


def lat_of(v):
    return atan2(v[2], sqrt(v[0] ** 2 + v[1] ** 2))


def lon_of(v):
    return mpf(0) if v[0] == 0 and v[1] == 0 else atan2(v[1], v[0])


def is_pole(v):
    return fabs(v[2]) >= POLE_LIMIT


def dlon(a, b):
    d = lon_of(b) - lon_of(a)
    if d > pi:
        d -= 2 * pi
    elif d <= -pi:
        d += 2 * pi
    return d


def rhumb(a, b):
    p1, p2 = lat_of(a), lat_of(b)
    dphi = p2 - p1
    if is_pole(a) or is_pole(b):
        return fabs(dphi), (mpf(0) if dphi >= 0 else pi)
    dl = dlon(a, b)
    if dphi == 0 and dl == 0:
        return mpf(0), mpf(0)
    if dphi == 0:
        return fabs(dl * cos(p1)), (pi / 2 if dl > 0 else -pi / 2)
    dpsi = asinh(tan(p2)) - asinh(tan(p1))
    return sqrt(dphi**2 + (dphi / dpsi * dl) ** 2), atan2(dl, dpsi)


def unit(v):
    r = sqrt(sum(c * c for c in v))
    return tuple(c / r for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def frame(a, b):
    a, b = unit(a), unit(b)
    n = unit(cross(a, b))
    ahead = cross(n, a)
    return a, n, ahead, atan2(sqrt(dot(cross(a, b), cross(a, b))), dot(a, b))


def waypoints(a, b, spacing):
    """The points at spacing, 2 spacing, ... along the arc, more than 1e-12 rad before its end."""
    s, n, ahead, length = frame(a, b)
    pts, k = [], 1
    while k * spacing < length - mpf("1e-12"):
        t = k * spacing
        pts.append((None, tuple(s[i] * cos(t) + ahead[i] * sin(t) for i in range(3))))
        k += 1
    return pts


def meridians(a, b, step):
    """Crossings with the meridians k step in (-pi, pi] met along the (eastward or westward) arc."""
    s, n, ahead, length = frame(a, b)
    l1, dl = lon_of(a), dlon(a, b)
    assert dl * n[2] > 0
    pts = []
    # Unwrapped longitudes from l1 to l1 + dl; every meridian k step met between, as its own longitude.
    lo, hi = sorted((l1, l1 + dl))
    k = floor(lo / step) - 200
    while k * step < hi + 2 * pi:
        mu = k * step
        if -pi < mu <= pi:
            for u in (mu - 2 * pi, mu, mu + 2 * pi):
                if lo + mpf("1e-11") < u < hi - mpf("1e-11"):
                    pts.append((u, mu))
        k += 1
    pts.sort(reverse=dl < 0)
    out = []
    for _, mu in pts:
        p = (fabs(n[2]) * cos(mu), fabs(n[2]) * sin(mu), (-1 if n[2] > 0 else 1) * (n[0] * cos(mu) + n[1] * sin(mu)))
        out.append((mu, unit(p)))
    return out


def vertex(a, b):
    s, n, ahead, length = frame(a, b)
    h = sqrt(n[0] ** 2 + n[1] ** 2)
    north = (-n[0] * n[2] / h, -n[1] * n[2] / h, h)
    south = tuple(-c for c in north)

    def angle_along(p):  # from s towards b, in [0, 2 pi)
        t = atan2(dot(cross(s, p), n), dot(s, p))
        return t if t >= 0 else t + 2 * pi

    for v in (north, south):
        if angle_along(v) <= length:
            return v, True
    za, zb = a[2], b[2]  # as stored: fixes at mirrored latitudes tie exactly
    far = 1 if fabs(za) == fabs(zb) else (za if fabs(za) > fabs(zb) else zb)
    return (north if far >= 0 else south), False


def vec(v):
    return "{%s, %s, %s}" % tuple(hexfloat(c) for c in v)


def lvec(v):
    return "{%s, %s, %s}" % tuple(lit(c) for c in v)


RHUMBS = [
    ("across the antimeridian east", (10, 170), (20, -170)),
    ("across the antimeridian west", (-30, -175), (-35, 178)),
    ("east-west on the equator", (0, 10), (0, 40)),
    ("east-west on the equator, westward", (0, 40), (0, -100)),
    ("east-west at 60 deg", (60, -20), (60, 50)),
    ("east-west at -60 deg across the antimeridian", (-60, 150), (-60, -120)),
    ("nearly east-west at 60 deg", (60, 0), (60.0000001, 90)),
    ("nearly east-west, 1e-12 deg", (45, 0), (45.000000000001, 30)),
    ("due north", (-20, 33), (40, 33)),
    ("due south", (40, 33), (-20, 33)),
    ("to the north pole", (45, 30), (90, 0)),
    ("from the south pole", (-90, 0), (-10, 100)),
    ("pole to pole", (90, 0), (-90, 0)),
    ("near a pole, not at it", (89.99, 10), (89.995, 100)),
    ("equal fixes", (33, 44), (33, 44)),
    ("a 1 m line", (50, 7), (50.000006, 7.000009)),
    ("a half turn of longitude", (0, 0), (10, 180)),
    ("a line of 20000 km", (-70, -60), (75, 120)),
    ("mid-latitudes", (51.5, -0.1), (40.7, -74)),
    ("southern ocean", (-33.9, 18.4), (-37.8, 145)),
]

print("// Made by rhumb_reference.py (mpmath, 50 digits); do not edit.")
print("#pragma once\n")
print('#include "geodesy/Vector.h"\n')
print("struct RhumbCase {\n    const char* Name;\n    Vector From, To;\n    long double Length, Course;\n};\n")
print("inline const RhumbCase RhumbCases[] = {")
fixes = {}
for name, f, t in RHUMBS:
    a, b = fix(*f), fix(*t)
    length, course = rhumb(a, b)
    print('    {"%s: (%s, %s) to (%s, %s)",' % (name, f[0], f[1], t[0], t[1]))
    print("     %s,\n     %s,\n     %s,\n     %s}," % (vec(a), vec(b), lit(length), lit(course)))
print("};\n")

print("struct RoutePoints {\n    const char* Name;\n    Vector From, To;\n    long double Step;")
print("    int Count;\n    Vector Points[64];\n    long double Longitudes[64];\n};\n")


def routes(title, cases, make):
    print("inline const RoutePoints %s[] = {" % title)
    for name, f, t, step in cases:
        a, b = fix(*f), fix(*t)
        st = radians(mpf(step))
        pts = make(a, b, st)
        print('    {"%s",\n     %s,\n     %s,\n     %s,\n     %d,' % (name, vec(a), vec(b), lit(st), len(pts)))
        print("     {%s}," % ",\n      ".join(lvec(p) for _, p in pts))
        print("     {%s}}," % ", ".join(lit(mu) for mu, _ in pts if mu is not None))
    print("};\n")


routes(
    "WaypointCases",
    [
        ("London to New York every 5 deg", (51.5, -0.1), (40.7, -74), 5),
        ("across the antimeridian every 7 deg", (35, 140), (-10, -100), 7),
    ],
    waypoints,
)
routes(
    "MeridianCases",
    [
        ("eastward every 10 deg", (51.5, -0.1), (35, 139.7), 10),
        ("westward across the antimeridian every 7 deg", (-33.9, 151.2), (37.8, -122.4), 7),
    ],
    meridians,
)

print("struct VertexCase {\n    const char* Name;\n    Vector From, To;\n    Vector Point;\n    bool Between;\n};\n")
print("inline const VertexCase VertexCases[] = {")
for name, f, t in [
    ("passes the north vertex", (51.5, -0.1), (35, 139.7)),
    ("passes the south vertex", (-33.9, 18.4), (-37.8, 145)),
    ("vertex beyond the ends", (10, 0), (40, 30)),
    ("southern end farther, vertex beyond", (5, 0), (-30, 20)),
    ("equal distances from the equator", (20, 0), (-20, 40)),
    ("along a meridian", (10, 25), (70, 25)),
    ("over the north pole", (80, 0), (70, 180)),
]:
    a, b = fix(*f), fix(*t)
    v, between = vertex(a, b)
    print('    {"%s", %s,\n     %s,\n     %s, %s},' % (name, vec(a), vec(b), lvec(v), "true" if between else "false"))
print("};")
