"""Small SVG writing kit shared by the art generators in tools/.

The renderer (nanosvg) reads a plain subset of SVG: hex colours, linear and
radial gradients in user space or percentages, paths and basic shapes,
transforms, opacity and dashed strokes. No text, clip paths, <use> or
filters, so everything here is built from those pieces.
"""

import argparse
import math
import os


def command_line(doc, argv=None):
    """The generators' command line: --help prints `doc`, anything else is refused (exit 2)."""
    parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    return parser.parse_args(argv)

# The house palette, taken from the splash and main menu.
PLUM_DEEP = "#1a0719"
PLUM_DARK = "#2a0d2c"
PLUM = "#5b1f52"
PLUM_MID = "#8c3470"
PLUM_SOFT = "#9a3a7e"
PINK_LIGHT = "#ff8fc0"
PINK = "#f0508f"
PINK_DEEP = "#c8306f"
ROSE_PALE = "#fde1ec"
PAPER = "#fffaf4"
CREAM = "#fff1d6"
GOLD_PALE = "#fff1c4"
GOLD = "#d9a13c"
GOLD_MID = "#e8b54e"
GOLD_SOFT = "#fbe3a0"
GOLD_LINE = "#f3c96b"
GOLD_DARK = "#b47f2a"
DASH = "#e7b8c9"

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ART = os.path.join(ROOT, "content", "art")


def f(v):
    """A number as short SVG text."""
    if isinstance(v, float):
        s = f"{v:.1f}"
        return s[:-2] if s.endswith(".0") else s
    return str(v)


def pts(points):
    return " ".join(f"{f(x)} {f(y)}" for x, y in points)


class Svg:
    """One picture: gradients are declared through lin()/rad(), which return
    the fill reference, and shapes are appended with add()."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self):
        self._n += 1
        return f"g{self._n}"

    def lin(self, stops, x1, y1, x2, y2):
        gid = self._id()
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" '
            f'gradientUnits="userSpaceOnUse">{_stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx, cy, r):
        gid = self._id()
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" '
            f'gradientUnits="userSpaceOnUse">{_stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def add(self, s):
        self.body.append(s)
        return self

    def text(self):
        defs = f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(self.w)}" height="{f(self.h)}" '
                f'viewBox="0 0 {f(self.w)} {f(self.h)}">\n{defs}' + "\n".join(self.body) + "\n</svg>\n")

    def write(self, rel):
        path = os.path.join(ART, rel + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(self.text())
        return path


def _stops(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = f' stop-opacity="{f(s[2])}"' if len(s) > 2 else ""
        out.append(f'<stop offset="{f(off)}" stop-color="{col}"{op}/>')
    return "".join(out)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{f(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def rect(x, y, w, h, rx=0, **kw):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" {attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {attrs(**kw)}/>'


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def poly(points, **kw):
    return f'<polygon points="{pts(points)}" {attrs(**kw)}/>'


def group(children, transform=None, opacity=None):
    a = attrs(transform=transform, opacity=opacity)
    return f"<g {a}>" + "".join(children) + "</g>"


# ---- shared shapes -------------------------------------------------------

def sparkle_d(cx, cy, r, waist=0.28):
    """The house four-pointed glint."""
    w = r * waist
    return (f"M{f(cx)} {f(cy - r)} L{f(cx + w * 0.35)} {f(cy - w)} L{f(cx + r)} {f(cy)} "
            f"L{f(cx + w * 0.35)} {f(cy + w)} L{f(cx)} {f(cy + r)} L{f(cx - w * 0.35)} {f(cy + w)} "
            f"L{f(cx - r)} {f(cy)} L{f(cx - w * 0.35)} {f(cy - w)} Z")


def sparkle_soft_d(cx, cy, r):
    """A glint with curved sides (the sparkle picture's shape)."""
    k = r * 0.25
    return (f"M{f(cx)} {f(cy - r)} C{f(cx + k * 0.2)} {f(cy - k)} {f(cx + k)} {f(cy - k * 0.2)} {f(cx + r)} {f(cy)} "
            f"C{f(cx + k)} {f(cy + k * 0.2)} {f(cx + k * 0.2)} {f(cy + k)} {f(cx)} {f(cy + r)} "
            f"C{f(cx - k * 0.2)} {f(cy + k)} {f(cx - k)} {f(cy + k * 0.2)} {f(cx - r)} {f(cy)} "
            f"C{f(cx - k)} {f(cy - k * 0.2)} {f(cx - k * 0.2)} {f(cy - k)} {f(cx)} {f(cy - r)} Z")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def sunburst(cx, cy, radius, n, width_deg, **kw):
    """n thin triangular rays from a centre, each width_deg wide."""
    out = []
    for i in range(n):
        a = math.radians(i * 360 / n)
        b = a + math.radians(width_deg)
        out.append(poly([(cx, cy), (cx + radius * math.cos(a), cy + radius * math.sin(a)),
                         (cx + radius * math.cos(b), cy + radius * math.sin(b))], **kw))
    return out


def heart_d(cx, cy, s):
    """A heart of width about 2s, centred on (cx, cy)."""
    return (f"M{f(cx)} {f(cy + s * 0.9)} C{f(cx - s * 0.2)} {f(cy + s * 0.7)} {f(cx - s)} {f(cy + s * 0.2)} "
            f"{f(cx - s)} {f(cy - s * 0.3)} C{f(cx - s)} {f(cy - s * 0.8)} {f(cx - s * 0.45)} {f(cy - s * 0.95)} "
            f"{f(cx)} {f(cy - s * 0.5)} C{f(cx + s * 0.45)} {f(cy - s * 0.95)} {f(cx + s)} {f(cy - s * 0.8)} "
            f"{f(cx + s)} {f(cy - s * 0.3)} C{f(cx + s)} {f(cy + s * 0.2)} {f(cx + s * 0.2)} {f(cy + s * 0.7)} "
            f"{f(cx)} {f(cy + s * 0.9)} Z")


def gold_rim(svg, x, y, w, h):
    return svg.lin([(0, GOLD_PALE), (0.5, GOLD), (1, GOLD_SOFT)], x, y, x + w, y + h)


def rounded_frame(svg, x, y, w, h, rx, fill, rim=8, shadow=0.45, shadow_dy=14, inner_line=True):
    """A gold-rimmed rounded plate with a drop shadow: the house frame."""
    out = []
    if shadow:
        out.append(rect(x + 8, y + shadow_dy + 8, w - 16, h - 16, rx, fill=PLUM_DEEP, opacity=shadow))
    out.append(rect(x, y, w, h, rx, fill=gold_rim(svg, x, y, w, h)))
    out.append(rect(x + rim, y + rim, w - 2 * rim, h - 2 * rim, max(rx - rim, 0), fill=fill))
    if inner_line:
        ins = rim + max(14, min(w, h) * 0.035)
        out.append(dashed_round_rect(x + ins, y + ins, w - 2 * ins, h - 2 * ins, max(rx - ins, 4)))
    return out


def dashed_round_rect(x, y, w, h, r, colour=DASH, width=3, dash=14, gap=10):
    """A dashed rounded outline. Drawn as one open path from the middle of the
    top edge with a dash period that divides the length, because the
    rasteriser's dashing of a closed rounded rect can leave a stray line."""
    k = 0.5523 * r
    d = (f"M{f(x + w / 2)} {f(y)} L{f(x + w - r)} {f(y)} C{f(x + w - r + k)} {f(y)} {f(x + w)} {f(y + r - k)} "
         f"{f(x + w)} {f(y + r)} L{f(x + w)} {f(y + h - r)} C{f(x + w)} {f(y + h - r + k)} {f(x + w - r + k)} "
         f"{f(y + h)} {f(x + w - r)} {f(y + h)} L{f(x + r)} {f(y + h)} C{f(x + r - k)} {f(y + h)} {f(x)} "
         f"{f(y + h - r + k)} {f(x)} {f(y + h - r)} L{f(x)} {f(y + r)} C{f(x)} {f(y + r - k)} {f(x + r - k)} {f(y)} "
         f"{f(x + r)} {f(y)} L{f(x + w / 2)} {f(y)}")
    length = 2 * (w + h) - 8 * r + 2 * math.pi * r
    period = length / max(1, round(length / (dash + gap)))
    on = period * dash / (dash + gap)
    return path(d, fill="none", stroke=colour, stroke_width=width,
                stroke_dasharray=f"{f(on)} {f(period - on)}")


def paper(svg, y0, y1):
    return svg.lin([(0, PAPER), (1, ROSE_PALE)], 0, y0, 0, y1)


def gloss_band(svg, x, y, w, h, rx, strength=0.65):
    """The glossy top half of a button."""
    g = svg.lin([(0, "#ffffff", strength), (1, "#ffffff", 0)], 0, y, 0, y + h * 0.5)
    return path(f"M{f(x + rx)} {f(y)} L{f(x + w - rx)} {f(y)} C{f(x + w - rx * 0.4)} {f(y)} {f(x + w - 4)} "
                f"{f(y + h * 0.2)} {f(x + w - 6)} {f(y + h * 0.36)} C{f(x + w * 0.8)} {f(y + h * 0.48)} "
                f"{f(x + w * 0.2)} {f(y + h * 0.48)} {f(x + 6)} {f(y + h * 0.36)} C{f(x + 4)} {f(y + h * 0.2)} "
                f"{f(x + rx * 0.4)} {f(y)} {f(x + rx)} {f(y)} Z", fill=g)


def coin(svg, cx, cy, r, shine=True):
    """A gold coin with a star stamped in it."""
    out = [
        circle(cx, cy + r * 0.08, r, fill="#8a5a12", opacity=0.55),
        circle(cx, cy, r, fill=svg.lin([(0, "#fff3b8"), (0.45, "#f5c542"), (1, "#c98a17")],
                                       cx - r, cy - r, cx + r, cy + r)),
        circle(cx, cy, r * 0.78, fill=svg.lin([(0, "#e09b1c"), (1, "#ffe07a")], cx, cy - r, cx, cy + r)),
        circle(cx, cy, r * 0.78, fill="none", stroke="#fff4c4", stroke_width=max(1.5, r * 0.05), opacity=0.7),
        poly(star_points(cx, cy + r * 0.03, r * 0.5, r * 0.22), fill="#fff1b0"),
        poly(star_points(cx, cy + r * 0.03, r * 0.5, r * 0.22), fill="none", stroke="#b9780f",
             stroke_width=max(1, r * 0.04), opacity=0.6),
    ]
    if shine:
        out.append(path(sparkle_d(cx + r * 0.55, cy - r * 0.6, r * 0.32), fill="#ffffff"))
    return out


def pill(svg, x, y, w, h, top, bottom, rim=7, shadow=0.4, gloss=0.0):
    """A gold-rimmed pill plate (price plates, counters, badges)."""
    r = h / 2
    out = []
    if shadow:
        out.append(rect(x + 4, y + h * 0.08, w - 4, h, r, fill=PLUM_DEEP, opacity=shadow))
    out.append(rect(x, y, w, h, r, fill=gold_rim(svg, x, y, w, h)))
    out.append(rect(x + rim, y + rim, w - 2 * rim, h - 2 * rim, r - rim,
                    fill=svg.lin([(0, top), (1, bottom)], 0, y, 0, y + h)))
    if gloss:
        out.append(rect(x + rim + h * 0.15, y + rim + 3, w - 2 * rim - h * 0.3, h * 0.22, h * 0.11, fill="#ffffff",
                        opacity=gloss))
    return out


def round_plate(svg, cx, cy, r, core, rim_w=None, shadow=True):
    """A gold-ringed disc (badges, round buttons)."""
    rim_w = rim_w or r * 0.14
    out = []
    if shadow:
        out.append(circle(cx, cy + r * 0.07, r, fill=PLUM_DEEP, opacity=0.4))
    out.append(circle(cx, cy, r, fill=gold_rim(svg, cx - r, cy - r, 2 * r, 2 * r)))
    out.append(circle(cx, cy, r - rim_w, fill=core))
    out.append(path(f"M{f(cx - r * 0.62)} {f(cy - r * 0.2)} C{f(cx - r * 0.42)} {f(cy - r * 0.66)} "
                    f"{f(cx + r * 0.42)} {f(cy - r * 0.66)} {f(cx + r * 0.62)} {f(cy - r * 0.2)} "
                    f"C{f(cx + r * 0.3)} {f(cy - r * 0.38)} {f(cx - r * 0.3)} {f(cy - r * 0.38)} "
                    f"{f(cx - r * 0.62)} {f(cy - r * 0.2)} Z", fill="#ffffff", opacity=0.22))
    return out


def plum_core(svg, cx, cy, r):
    return svg.rad([(0, "#8e3475"), (1, "#3b1038")], cx, cy - r * 0.2, r)


def pink_core(svg, cx, cy, r):
    return svg.rad([(0, "#ff9cc8"), (0.6, PINK), (1, PINK_DEEP)], cx, cy - r * 0.3, r * 1.1)


def ribbon(svg, x, y, w, h, light="#9a3a7e", dark="#5c1c51"):
    """The menu's banner ribbon, fitted to a box (tails included)."""
    tail = w * 0.133
    band = svg.lin([(0, light), (1, dark)], 0, y + h * 0.13, 0, y + h * 0.8)
    tailg = svg.lin([(0, "#6e2160"), (1, "#3e1038")], 0, y + h * 0.27, 0, y + h)
    X = lambda t: x + w * t
    Y = lambda t: y + h * t
    return [
        path(f"M{f(X(0))} {f(Y(.33))} L{f(x + tail)} {f(Y(.33))} L{f(x + tail)} {f(Y(.93))} L{f(X(0))} {f(Y(.93))} "
             f"L{f(x + tail * 0.33)} {f(Y(.63))} Z", fill=tailg),
        path(f"M{f(X(1))} {f(Y(.33))} L{f(x + w - tail)} {f(Y(.33))} L{f(x + w - tail)} {f(Y(.93))} L{f(X(1))} "
             f"{f(Y(.93))} L{f(x + w - tail * 0.33)} {f(Y(.63))} Z", fill=tailg),
        path(f"M{f(X(.1))} {f(Y(.73))} L{f(x + tail)} {f(Y(.93))} L{f(x + tail)} {f(Y(.73))} Z", fill="#2a0b27"),
        path(f"M{f(X(.9))} {f(Y(.73))} L{f(x + w - tail)} {f(Y(.93))} L{f(x + w - tail)} {f(Y(.73))} Z",
             fill="#2a0b27"),
        path(f"M{f(X(.1))} {f(Y(.13))} C{f(X(.33))} {f(Y(0))} {f(X(.67))} {f(Y(0))} {f(X(.9))} {f(Y(.13))} "
             f"L{f(X(.9))} {f(Y(.73))} C{f(X(.67))} {f(Y(.6))} {f(X(.33))} {f(Y(.6))} {f(X(.1))} {f(Y(.73))} Z",
             fill=band),
        path(f"M{f(X(.1))} {f(Y(.2))} C{f(X(.33))} {f(Y(.07))} {f(X(.67))} {f(Y(.07))} {f(X(.9))} {f(Y(.2))}",
             stroke=GOLD_LINE, stroke_width=4, fill="none"),
        path(f"M{f(X(.1))} {f(Y(.67))} C{f(X(.33))} {f(Y(.53))} {f(X(.67))} {f(Y(.53))} {f(X(.9))} {f(Y(.67))}",
             stroke=GOLD_LINE, stroke_width=4, fill="none"),
    ]


def lerp_color(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def shade(c, k):
    """Darken (k < 0) or lighten (k > 0) a hex colour."""
    return lerp_color(c, "#000000", -k) if k < 0 else lerp_color(c, "#ffffff", k)
