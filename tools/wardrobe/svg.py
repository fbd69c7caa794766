"""Small SVG writing helpers shared by the model and the wardrobe generators.

Everything is drawn in one "body space": the model's full picture is 560 x 1100
units, x to the right, y down, the figure's centre line at x = 280. A layer's
picture is that same space seen through the layer's frame (its viewBox), so an
item is drawn where it sits on the body and any mix of items lines up.

The renderer is nanosvg: hex colours only, gradients in user space, no text,
clip paths, <use> or filters. Keep shapes few; every shape costs raster time.
"""

import math

MID = 280.0  # the figure's centre line
MIRROR = "matrix(-1 0 0 1 560 0)"  # left half -> right half


def fmt(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def pts(points):
    return " ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)


def shade(hex_colour, f):
    """Lighten (f > 0, towards white) or darken (f < 0, towards black)."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f >= 0:
        r, g, b = (c + (255 - c) * f for c in (r, g, b))
    else:
        r, g, b = (c * (1 + f) for c in (r, g, b))
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(c))) for c in (r, g, b))


def mix(a, b, t):
    ha, hb = a.lstrip("#"), b.lstrip("#")
    ca = [int(ha[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(hb[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


class Svg:
    """One picture: a frame (x, y, w, h) of body space and its shapes."""

    def __init__(self, frame):
        self.frame = frame
        self.defs = []
        self.body = []
        self._ids = 0
        self._merge_key = None  # paint of the last element, if more round shapes may join it
        self._stones = []  # gems and pearls waiting to be drawn together

    # nanosvg pays per element, mostly in parsing: round shapes of one paint
    # drawn one after another go into one path, and runs of gems and pearls are
    # drawn layer by layer (all rims, all bodies, all facets) so they can.
    def _add(self, element, merge_key=None, subpath=None):
        self._flush()
        self._append(element, merge_key, subpath)

    def _append(self, element, merge_key=None, subpath=None):
        if merge_key is not None and merge_key == self._merge_key:
            self.body[-1] = self.body[-1].replace('" ', " " + subpath + '" ', 1)
            return
        self.body.append(element)
        self._merge_key = merge_key

    def _round(self, d, fill, opacity):
        paint = self._paint(fill, None, 1, opacity, False, "")
        self._append(f'<path d="{d}" {paint}/>', paint, d)

    @staticmethod
    def _circle_d(cx, cy, r):
        # a polygon: nanosvg takes ten times longer over a curve than over a
        # straight edge, and at a few pixels across nobody sees the corners
        n = 8 if r < 3 else 10 if r < 6 else 12 if r < 10 else 16
        corners = [(round(cx + r * math.cos(2 * math.pi * k / n), 1), round(cy + r * math.sin(2 * math.pi * k / n), 1))
                   for k in range(n)]
        steps = " ".join(pts([(b[0] - a[0], b[1] - a[1])]) for a, b in zip(corners, corners[1:]))
        return f"M{pts(corners[:1])} l{steps} Z"

    def _flush(self):
        stones, self._stones = self._stones, []
        for layer in range(3):
            for cx, cy, r, colour, opacity, kind in stones:
                if kind == "gem":
                    fill, rr, dx, dy = [(shade(colour, -0.35), r, 0, 0), (colour, r * 0.78, 0, 0),
                                        ("#ffffff", r * 0.32, -r * 0.28, -r * 0.3)][layer]
                    op = opacity if layer < 2 else 0.8
                else:
                    fill, rr, dx, dy = [("#e9e0d2", r, 0, 0), ("#fbf7ee", r * 0.75, -r * 0.15, -r * 0.15),
                                        ("#ffffff", r * 0.28, -r * 0.35, -r * 0.38)][layer]
                    op = None
                self._round(self._circle_d(cx + dx, cy + dy, rr), fill, op)

    def _id(self):
        self._ids += 1
        return f"g{self._ids}"

    def lin(self, x1, y1, x2, y2, stops):
        """A linear gradient in body space; stops are (offset, colour[, opacity])."""
        gid = self._id()
        s = "".join(self._stop(st) for st in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" '
                         f'y2="{fmt(y2)}" gradientUnits="userSpaceOnUse">{s}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self._id()
        s = "".join(self._stop(st) for st in stops)
        focus = f' fx="{fmt(fx)}" fy="{fmt(fy)}"' if fx is not None else ""
        self.defs.append(f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{focus} '
                         f'gradientUnits="userSpaceOnUse">{s}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _stop(st):
        op = f' stop-opacity="{st[2]}"' if len(st) > 2 else ""
        return f'<stop offset="{st[0]}" stop-color="{st[1]}"{op}/>'

    @staticmethod
    def _paint(fill, stroke, width, opacity, cap, extra):
        a = [f'fill="{fill or "none"}"']
        if stroke:
            a.append(f'stroke="{stroke}" stroke-width="{fmt(width)}"')
            if cap:
                a.append('stroke-linecap="round" stroke-linejoin="round"')
        if opacity is not None and opacity < 1:
            a.append(f'opacity="{opacity:.2f}"')
        if extra:
            a.append(extra)
        return " ".join(a)

    def path(self, d, fill=None, stroke=None, width=1, opacity=None, cap=True, extra=""):
        self._add(f'<path d="{d}" {self._paint(fill, stroke, width, opacity, cap, extra)}/>')

    def poly(self, points, fill=None, stroke=None, width=1, opacity=None, closed=True):
        tag = "polygon" if closed else "polyline"
        self._add(f'<{tag} points="{pts(points)}" {self._paint(fill, stroke, width, opacity, True, "")}/>')

    def circle(self, cx, cy, r, fill=None, stroke=None, width=1, opacity=None):
        if fill and not stroke:
            self._flush()
            self._round(self._circle_d(cx, cy, r), fill, opacity)
            return
        self._add(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" '
                  f'{self._paint(fill, stroke, width, opacity, False, "")}/>')

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, width=1, opacity=None, rotate=0):
        tr = f' transform="rotate({fmt(rotate)} {fmt(cx)} {fmt(cy)})"' if rotate else ""
        self._add(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"{tr} '
                  f'{self._paint(fill, stroke, width, opacity, False, "")}/>')

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, width=1, opacity=None):
        r = f' rx="{fmt(rx)}"' if rx else ""
        self._add(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r} '
                  f'{self._paint(fill, stroke, width, opacity, False, "")}/>')

    def sparkle(self, cx, cy, r, fill="#ffffff", opacity=0.9):
        k = r * 0.22
        d = (f"M{fmt(cx)} {fmt(cy - r)} L{fmt(cx + k)} {fmt(cy - k)} L{fmt(cx + r)} {fmt(cy)} "
             f"L{fmt(cx + k)} {fmt(cy + k)} L{fmt(cx)} {fmt(cy + r)} L{fmt(cx - k)} {fmt(cy + k)} "
             f"L{fmt(cx - r)} {fmt(cy)} L{fmt(cx - k)} {fmt(cy - k)} Z")
        self._flush()
        self._round(d, fill, opacity)

    def gem(self, cx, cy, r, colour, opacity=None):
        """A faceted round stone: a body, a darker rim and a bright facet."""
        self._stones.append((cx, cy, r, colour, opacity, "gem"))

    def pearl(self, cx, cy, r):
        self._stones.append((cx, cy, r, None, None, "pearl"))

    def begin_mirror(self):
        self._flush()
        self._merge_key = None
        self._mark = len(self.body)

    def end_mirror(self):
        """Repeats what was drawn since begin_mirror() on the other side."""
        self._flush()
        self._merge_key = None
        left = self.body[self._mark:]
        self.body.append(f'<g transform="{MIRROR}">' + "".join(left) + "</g>")
        self._merge_key = None

    def text(self):
        self._flush()
        x, y, w, h = self.frame
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(w)}" height="{fmt(h)}" '
                f'viewBox="{fmt(x)} {fmt(y)} {fmt(w)} {fmt(h)}">{defs}' + "".join(self.body) + "</svg>\n")


def smooth(points, closed=True, tension=1.0):
    """A path through the points: Catmull-Rom turned into cubic Beziers."""
    n = len(points)
    if n < 3:
        return "M" + " L".join(pts([p]) for p in points)
    d = [f"M{pts([points[0]])}"]
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append(f"C{pts([c1])} {pts([c2])} {pts([p2])}")
    return " ".join(d) + (" Z" if closed else "")


def mirror_points(points):
    """The left half's outline followed by its mirror image, back up the right side."""
    return points + [(560 - x, y) for x, y in reversed(points)]


def quad(p0, c, p1, n):
    """n + 1 points on a quadratic Bezier."""
    out = []
    for k in range(n + 1):
        t = k / n
        a, b, e = (1 - t) ** 2, 2 * t * (1 - t), t * t
        out.append((a * p0[0] + b * c[0] + e * p1[0], a * p0[1] + b * c[1] + e * p1[1]))
    return out
