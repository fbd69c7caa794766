"""Jewellery, mehndi, bags and shoes: one construction per category, a `type`
per item and the colours (`col` main, `col2` second, `metal`, `gem`).

Where things sit on the body (body space): earlobes at (219, 176) and
(341, 176); the neck's base at y 250 between x 262 and 298; wrists at about
(170, 560) and (390, 560); the backs of the hands around (166, 615) and
(394, 615); the bag hangs from the model's left hand (the viewer's right);
feet from the ankles (y 1005) to the toes (y 1076), centred on x 255 and 305.
"""
import math
import re

from .svg import Svg, quad, shade, smooth

GOLD = "#e8c15a"
RUBY = "#d0304a"


def metal_fill(s, metal, x0=180, x1=380):
    return s.lin(x0, 0, x1, 0, [(0, shade(metal, -0.35)), (0.5, shade(metal, 0.5)), (1, shade(metal, -0.35))])


def start(look, frame, x0, x1, gem="#ffffff"):
    """The picture and the paints a bag or a pair of shoes is made of: the main
    colour shaded across [x0, x1], the second colour, the metal and the gem."""
    s = Svg(frame)
    col = look.get("col", "#ffffff")
    m = metal_fill(s, look.get("metal", GOLD), x0 - 10, x1 + 10)
    body = s.lin(x0, 0, x1, 0, [(0, shade(col, -0.33)), (0.47, shade(col, 0.22)), (1, shade(col, -0.33))])
    return s, look["type"], col, look.get("col2", col), m, body, look.get("gem", gem)


# --- earrings --------------------------------------------------------------

def earrings(look, frame):
    s, t, col, _, m, _, gem = start(look, frame, 200, 240, RUBY)
    x, y = 219, 177
    s.begin_mirror()
    if t == "stud":
        s.gem(x, y, look.get("r", 4), gem)
    elif t == "pearlstud":
        s.pearl(x, y, 4.5)
    elif t == "hoop":
        r = look.get("r", 10)
        s.circle(x, y + r - 2, r, stroke=m, width=look.get("w", 2.5))
    elif t == "drop":
        s.path(f"M{x} {y} L{x} {y + 16}", stroke=m, width=1.5)
        s.gem(x, y, 3, gem)
        s.path(f"M{x} {y + 14} C{x + 7} {y + 24} {x + 6} {y + 32} {x} {y + 33} C{x - 6} {y + 32} {x - 7} {y + 24} {x} {y + 14} Z",
               fill=col)
        s.circle(x - 2, y + 25, 2, fill="#ffffff", opacity=0.7)
    elif t == "pearldrop":
        s.path(f"M{x} {y} L{x} {y + 18}", stroke=m, width=1.5)
        s.circle(x, y, 3, fill=m)
        s.pearl(x, y + 23, 6)
    elif t == "jhumka":
        s.gem(x, y, 4, gem)
        s.path(f"M{x} {y + 4} L{x} {y + 12}", stroke=m, width=2)
        s.path(f"M{x - 12} {y + 30} C{x - 12} {y + 14} {x + 12} {y + 14} {x + 12} {y + 30} Z", fill=m)
        s.path(f"M{x - 12} {y + 30} L{x + 12} {y + 30}", stroke=shade(look.get("metal", GOLD), -0.4), width=2)
        for k in range(-2, 3):
            s.pearl(x + k * 5.5, y + 34, 2.6)
        if look["level"] >= 10:
            s.gem(x, y + 22, 3.5, look.get("gem2", "#2e8f5a"))
            for k in (-1, 1):
                s.pearl(x + k * 3, y + 40, 2.2)
    elif t == "chandelier":
        tiers = look.get("tiers", 2)
        s.gem(x, y, 4, gem)
        for k in range(tiers):
            yy = y + 10 + k * 16
            w = 8 + k * 6
            s.path(f"M{x - w} {yy} Q{x} {yy + 12} {x + w} {yy}", stroke=m, width=2.2)
            for j in range(-k - 1, k + 2):
                px = x + j * w / (k + 1)
                s.path(f"M{px:.1f} {yy + 3} L{px:.1f} {yy + 9}", stroke=m, width=1.2)
                s.gem(px, yy + 11, 2.4, gem if (j + k) % 2 else col)
        s.gem(x, y + 12 + tiers * 16, 4.5, gem)
    elif t == "tassel":
        s.circle(x, y, 3, fill=m)
        s.path(f"M{x} {y} L{x} {y + 12}", stroke=m, width=1.5)
        for k in range(-3, 4):
            s.path(f"M{x} {y + 12} L{x + k * 2} {y + 46}", stroke=col, width=2)
        s.rect(x - 4, y + 11, 8, 5, rx=2, fill=m)
    elif t == "duster":
        s.gem(x, y, 3.5, gem)
        for k in range(-1, 2):
            s.path(f"M{x + k * 3} {y + 3} L{x + k * 5} {y + 80}", stroke=m, width=1.2)
            s.gem(x + k * 5, y + 82, 2.5, col)
    elif t == "cuff":
        s.path(f"M{x - 3} {y} C{x - 8} {y - 14} {x - 10} {y - 26} {x - 6} {y - 36}", stroke=m, width=3)
        for k in range(4):
            s.gem(x - 4 - k * 1.6, y - 4 - k * 10, 2.2, gem)
    elif t in ("heart", "star", "cherry", "lemon", "flower", "rainbow", "geo", "butterfly"):
        s.path(f"M{x} {y} L{x} {y + 12}", stroke=m, width=1.5)
        s.circle(x, y, 2.5, fill=m)
        cy = y + 22
        if t == "heart":
            s.path(f"M{x} {cy + 9} C{x - 13} {cy} {x - 9} {cy - 11} {x} {cy - 5} C{x + 9} {cy - 11} {x + 13} {cy} {x} {cy + 9} Z",
                   fill=col)
        elif t == "star":
            d = "M" + " L".join(f"{x + (10 if k % 2 == 0 else 4.5) * math.sin(k * math.pi / 5):.1f} "
                                f"{cy - (10 if k % 2 == 0 else 4.5) * math.cos(k * math.pi / 5):.1f}" for k in range(10)) + " Z"
            s.path(d, fill=col)
        elif t == "cherry":
            s.path(f"M{x} {cy - 10} C{x - 6} {cy - 4} {x - 8} {cy} {x - 7} {cy + 4} M{x} {cy - 10} C{x + 4} {cy - 4} {x + 6} {cy} {x + 6} {cy + 4}",
                   stroke="#3f7d3a", width=1.5)
            s.circle(x - 7, cy + 8, 6, fill=col)
            s.circle(x + 6, cy + 8, 6, fill=shade(col, -0.1))
            s.circle(x - 9, cy + 6, 1.8, fill="#ffffff", opacity=0.7)
        elif t == "lemon":
            s.circle(x, cy + 2, 10, fill=col)
            s.circle(x, cy + 2, 8, fill=shade(col, 0.55))
            for k in range(6):
                a = k * math.pi / 3
                s.path(f"M{x} {cy + 2} L{x + 7 * math.cos(a):.1f} {cy + 2 + 7 * math.sin(a):.1f}", stroke=col, width=1)
        elif t == "flower":
            for k in range(5):
                a = k * 1.2566
                s.circle(x + 6 * math.cos(a), cy + 6 * math.sin(a), 5, fill=col)
            s.circle(x, cy, 3.5, fill=look.get("col2", "#ffd84a"))
        elif t == "rainbow":
            for k, c in enumerate(["#ef4b5f", "#f6a23a", "#f4d64a", "#5cc27a", "#4a9fe0"]):
                r = 12 - k * 2
                s.path(f"M{x - r} {cy + 6} A{r} {r} 0 0 1 {x + r} {cy + 6}", stroke=c, width=2.2, cap=False)
        elif t == "butterfly":
            s.ellipse(x - 6, cy - 2, 6, 8, fill=col, rotate=-20)
            s.ellipse(x + 6, cy - 2, 6, 8, fill=col, rotate=20)
            s.ellipse(x - 5, cy + 7, 4, 5, fill=look.get("col2", col))
            s.ellipse(x + 5, cy + 7, 4, 5, fill=look.get("col2", col))
            s.path(f"M{x} {cy - 8} L{x} {cy + 10}", stroke="#3a2a2a", width=2)
        else:  # geo
            s.path(f"M{x} {cy - 10} L{x + 10} {cy + 8} L{x - 10} {cy + 8} Z", fill=col, stroke=m, width=2)
    elif t == "statement":
        s.gem(x, y, 5, gem)
        s.path(f"M{x} {y + 5} L{x} {y + 12}", stroke=m, width=2)
        s.path(f"M{x} {y + 12} L{x + 12} {y + 30} L{x} {y + 52} L{x - 12} {y + 30} Z", fill=m)
        s.gem(x, y + 31, 7, col)
        for k in (-1, 1):
            s.gem(x + k * 8, y + 22, 2.5, gem)
        s.gem(x, y + 58, 4, gem)
    if look.get("sparkle"):
        s.sparkle(x + 8, y + 6, 5, opacity=0.9)
    s.end_mirror()
    return s.text()


# --- necklaces --------------------------------------------------------------

def chain_points(drop, spread=0, n=16):
    """A strand lying on the neck and collarbones, `drop` below the neck's base."""
    left, right = (262 - spread, 244 + spread * 0.45), (298 + spread, 244 + spread * 0.45)
    return quad(left, (280, 250 + 2 * drop), right, n)


def strand(s, drop, spread, paint, width):
    p = chain_points(drop, spread)
    s.path(smooth(p, closed=False), stroke=paint, width=width)
    return p


def beads(s, drop, spread, r, colours, n=18, pearl=False):
    for k, (x, y) in enumerate(chain_points(drop, spread, n)):
        if pearl:
            s.pearl(x, y, r)
        else:
            s.gem(x, y, r, colours[k % len(colours)])


def necklace(look, frame):
    s, t, col, _, m, _, gem = start(look, frame, 240, 320, RUBY)
    lvl = look["level"]
    if t == "chain":
        strand(s, look.get("drop", 24), look.get("spread", 10), m, 1.8)
        s.gem(280, 250 + look.get("drop", 24) + 4, look.get("r", 4), gem)
    elif t == "pendant":
        d = look.get("drop", 40)
        strand(s, d, 12, m, 1.8)
        s.path(f"M280 {248 + d} L290 {262 + d} L280 {282 + d} L270 {262 + d} Z", fill=m)
        s.gem(280, 264 + d, 6, gem)
    elif t == "heart":
        d = look.get("drop", 36)
        strand(s, d, 12, m, 1.8)
        cy = 262 + d
        s.path(f"M280 {cy + 12} C262 {cy} 268 {cy - 14} 280 {cy - 6} C292 {cy - 14} 298 {cy} 280 {cy + 12} Z", fill=col)
        s.path(f"M280 {cy + 12} C262 {cy} 268 {cy - 14} 280 {cy - 6} C292 {cy - 14} 298 {cy} 280 {cy + 12} Z",
               stroke=m, width=2)
    elif t == "choker":
        s.path("M261 232 Q280 242 299 232 L299 242 Q280 252 261 242 Z", fill=look.get("band", col))
        if lvl >= 3:
            s.gem(280, 245, 4.5, gem)
    elif t == "pearls":
        for k in range(look.get("rows", 1)):
            beads(s, 18 + k * 16, 10 + k * 6, 3.6, [], n=18 + k * 3, pearl=True)
    elif t == "beads":
        beads(s, look.get("drop", 22), 10, 4.2, look.get("colours", [col, gem]), n=16)
    elif t == "layered":
        for k in range(look.get("rows", 3)):
            strand(s, 16 + k * 20, 8 + k * 8, m, 1.6)
            s.gem(280, 253 + 16 + k * 20, 3 + k, gem if k % 2 == 0 else col)
    elif t == "collar":
        s.path("M258 246 Q280 256 302 246 L318 258 Q280 300 242 258 Z", fill=m)
        for k in range(7):
            x, y = chain_points(24, 16, 6)[k]
            s.gem(x, y + 2, 3.5, gem if k % 2 else col)
    elif t == "kundan":
        s.path("M258 238 Q280 252 302 238 L314 252 Q280 282 246 252 Z", fill=m)
        for k, (x, y) in enumerate(chain_points(20, 12, 8)):
            s.gem(x, y + 2, 4, col if k % 2 else gem)
            s.path(f"M{x:.1f} {y + 6:.1f} L{x:.1f} {y + 14:.1f}", stroke=m, width=1.2)
            s.pearl(x, y + 16, 2.4)
        s.gem(280, 270, 7, look.get("gem2", "#2e8f5a"))
    elif t == "bib":
        for row in range(3):
            for k, (x, y) in enumerate(chain_points(18 + row * 14, 10 + row * 8, 8 - row)):
                s.gem(x, y, 5 - row * 0.6, (gem, col, look.get("gem2", gem))[(k + row) % 3])
        s.gem(280, 300, 8, gem)
    elif t == "haar":
        for k in range(look.get("rows", 3)):
            d = 30 + k * 20
            strand(s, d, 14 + k * 10, m, 2.4)
            beads(s, d, 14 + k * 10, 2.2, [col], n=20 + k * 4)
        d = 14 + look.get("rows", 3) * 18
        s.path(f"M280 {250 + d} C300 {262 + d} 300 {290 + d} 280 {306 + d} C260 {290 + d} 260 {262 + d} 280 {250 + d} Z",
               fill=m)
        s.gem(280, 278 + d, 10, gem)
        for k in range(-2, 3):
            s.pearl(280 + k * 8, 312 + d - abs(k) * 4, 3)
    elif t == "riviere":
        beads(s, look.get("drop", 20), 10, look.get("r", 4), [col], n=16)
        if lvl >= 9:
            s.path("M280 276 L280 300", stroke=m, width=1.4)
            s.gem(280, 306, 7, gem)
    elif t == "festoon":
        beads(s, 16, 8, 3, [], n=16, pearl=True)
        for k, (x, y) in enumerate(chain_points(16, 8, 8)[2:-2]):
            for j in range(1, 4):
                s.pearl(x, y + j * 6, 2.4 - j * 0.2)
            s.gem(x, y + 24, 2.8, gem if k % 2 else col)
        s.gem(280, 296, 6, gem)
    elif t == "cameo":
        s.path("M261 234 Q280 244 299 234 L299 244 Q280 254 261 244 Z", fill=look.get("band", "#2a1a2e"))
        s.ellipse(280, 252, 10, 13, fill=m)
        s.ellipse(280, 252, 8, 11, fill=col)
        s.path("M276 258 C276 250 280 244 284 246 C286 250 282 254 284 260 Z", fill="#ffffff", opacity=0.85)
    elif t == "charms":
        p = strand(s, 30, 12, m, 1.6)
        for k, (x, y) in enumerate(p[3:-3:2]):
            c = look.get("colours", [col, gem])[k % 2]
            if k % 3 == 0:
                s.sparkle(x, y + 6, 5, fill=c, opacity=1)
            elif k % 3 == 1:
                s.circle(x, y + 5, 3.5, fill=c)
            else:
                s.path(f"M{x:.1f} {y + 9:.1f} C{x - 6:.1f} {y + 4:.1f} {x - 4:.1f} {y - 1:.1f} {x:.1f} {y + 2:.1f} "
                       f"C{x + 4:.1f} {y - 1:.1f} {x + 6:.1f} {y + 4:.1f} {x:.1f} {y + 9:.1f} Z", fill=c)
    if look.get("sparkle"):
        s.sparkle(300, 262, 7, opacity=0.9)
        s.sparkle(262, 290, 5, opacity=0.8)
    return s.text()


# --- bangles ---------------------------------------------------------------

def wrist_at(y):
    """Centre and half width of the left forearm at height y."""
    cx = 181 - (y - 430) * 0.085
    return cx, 13 + max(0, (y - 560) * 0.1)


def ring(s, y, paint, width, ry=4.5, extra=3):
    cx, hw = wrist_at(y)
    rx = hw + extra
    s.path(f"M{cx - rx:.1f} {y:.1f} A{rx:.1f} {ry} 0 0 0 {cx + rx:.1f} {y:.1f}", stroke=paint, width=width, cap=True)


def bangels(look, frame):
    s, t, col, _, m, _, gem = start(look, frame, 160, 185, RUBY)
    n = look.get("n", 1)
    s.begin_mirror()
    if t == "bangles":
        for k in range(n):
            y = 566 - k * 7
            c = look.get("colours", [m])[k % len(look.get("colours", [m]))]
            ring(s, y, m if c == "url" else c, look.get("w", 3.5))
            if look.get("dots"):
                cx, hw = wrist_at(y)
                for j in (-1, 0, 1):
                    s.circle(cx + j * hw * 0.7, y + 4.2 - abs(j) * 1.5, 1.1, fill="#ffffff", opacity=0.9)
    elif t == "cuff":
        y = 556
        cx, hw = wrist_at(y)
        h = look.get("h", 16)
        s.path(f"M{cx - hw - 3:.1f} {y - h / 2:.1f} A{hw + 3:.1f} 5 0 0 0 {cx + hw + 3:.1f} {y - h / 2:.1f} "
               f"L{cx + hw + 3:.1f} {y + h / 2:.1f} A{hw + 3:.1f} 5 0 0 1 {cx - hw - 3:.1f} {y + h / 2:.1f} Z", fill=m)
        for j in (-1, 0, 1):
            s.gem(cx + j * hw * 0.65, y + 3.5 - abs(j) * 1.6, 2.6 + (j == 0) * 1.4, gem if j == 0 else col)
    elif t == "beads":
        cx, hw = wrist_at(562)
        for j in range(7):
            a = math.pi * (j / 6)
            s.circle(cx - (hw + 3) * math.cos(a), 562 + 4 * math.sin(a), 3.2, fill=look.get("colours", [col])[j % len(look.get("colours", [col]))])
    elif t == "charm":
        ring(s, 564, m, 1.8)
        cx, hw = wrist_at(564)
        for j, dx in enumerate((-9, 0, 9)):
            s.path(f"M{cx + dx:.1f} {567 - abs(dx) * 0.2:.1f} l0 5", stroke=m, width=1)
            s.circle(cx + dx, 575 - abs(dx) * 0.2, 3.2, fill=[col, gem, col][j])
    elif t == "watch":
        ring(s, 562, look.get("strap", col), 6)
        cx, hw = wrist_at(562)
        s.circle(cx, 565, 7, fill=m)
        s.circle(cx, 565, 5, fill="#ffffff")
        s.path(f"M{cx} 565 L{cx} 561.5 M{cx} 565 L{cx + 3} 565", stroke="#333333", width=1)
    elif t == "chooda":
        cols = look.get("colours", ["#c8102e", "#fbf4ea"])
        for k in range(n):
            y = 568 - k * 6
            ring(s, y, cols[k % len(cols)], 4.2)
        for k in (0, n // 2, n - 1):
            ring(s, 568 - k * 6, m, 2.2, extra=3.8)
        if look.get("kaleere"):
            cx, hw = wrist_at(568)
            for dx, ln in ((-8, 52), (2, 62), (11, 46)):
                x = cx + dx
                s.path(f"M{x:.1f} 571 L{x:.1f} {571 + ln - 14}", stroke=m, width=1.6)
                s.path(f"M{x - 8:.1f} {571 + ln - 6} C{x - 8:.1f} {571 + ln - 20} {x + 8:.1f} {571 + ln - 20} {x + 8:.1f} {571 + ln - 6} Z",
                       fill=m)
                for j in (-1, 0, 1):
                    s.pearl(x + j * 4.5, 571 + ln - 2, 1.8)
    elif t == "hathphool":
        ring(s, 566, m, 3.5)
        ring(s, 572, m, 2.5)
        cx, _ = wrist_at(600)
        s.path(f"M{cx - 6:.1f} 574 L{cx - 4:.1f} 606 L{cx - 10:.1f} 632 M{cx + 4:.1f} 574 L{cx:.1f} 606 L{cx - 2:.1f} 636",
               stroke=m, width=1.4)
        s.circle(cx - 2, 606, 6, fill=m)
        s.gem(cx - 2, 606, 4, gem)
        s.circle(cx - 10, 634, 2.5, fill=m)
        s.circle(cx - 2, 638, 2.5, fill=m)
        for k in range(n):
            ring(s, 558 - k * 7, look.get("colours", [col])[k % len(look.get("colours", [col]))], 4)
    elif t == "tennis":
        for row in range(n):
            cx, hw = wrist_at(564 - row * 8)
            for j in range(9):
                a = math.pi * (j / 8)
                s.gem(cx - (hw + 3) * math.cos(a), 564 - row * 8 + 4 * math.sin(a), 2.2, col)
    if look.get("sparkle"):
        cx, _ = wrist_at(556)
        s.sparkle(cx + 14, 548, 6, opacity=0.9)
    s.end_mirror()
    return s.text()


# --- mehndi ---------------------------------------------------------------

def mehndi(look, frame):
    """Henna on the backs of the hands and up the forearms; dense with the number."""
    s = Svg(frame)
    col = look.get("col", "#8a3418")
    lvl = look["level"]
    parts = look["parts"]
    s.begin_mirror()
    if "tips" in parts:
        for x, y in ((147.5, 641), (157, 645), (165, 639), (171, 633)):
            s.ellipse(x, y, 2.8, 4.2, fill=col)
    if "fingers" in parts:
        for x0, y0, x1, y1 in ((150, 606, 148, 632), (158, 604, 157, 634), (167, 600, 165, 626)):
            s.path(f"M{x0} {y0} L{x1} {y1}", stroke=col, width=1.2)
            for k in range(3):
                yy = y0 + (y1 - y0) * (k + 1) / 4
                s.path(f"M{x0 - 3} {yy:.1f} L{x0 + 3} {yy:.1f}", stroke=col, width=1)
    if "dots" in parts:
        for x, y in ((150, 614), (158, 616), (166, 612), (160, 624)):
            s.circle(x, y, 1.3, fill=col)
    if "mandala" in parts:
        cx, cy, r = 163, 604, look.get("r", 8)
        s.circle(cx, cy, r, stroke=col, width=1.3)
        s.circle(cx, cy, r * 0.45, fill=col)
        for k in range(8):
            a = k * math.pi / 4
            s.ellipse(cx + (r + 3) * math.cos(a), cy + (r + 3) * math.sin(a), 3.2, 1.5, fill=col,
                      rotate=math.degrees(a))
            s.circle(cx + (r * 0.72) * math.cos(a + 0.39), cy + (r * 0.72) * math.sin(a + 0.39), 0.9, fill=col)
    if "paisley" in parts:
        s.path("M158 592 C150 598 150 612 160 614 C170 614 170 604 164 600 C162 604 158 604 160 598 Z",
               stroke=col, width=1.2)
        s.circle(161, 606, 2, fill=col)
    if "vine" in parts:
        top = look.get("vine_top", 520)
        d = f"M170 590"
        y = 590
        k = 0
        while y > top:
            cx, _ = wrist_at(y)
            d += f" Q{cx + (6 if k % 2 else -6):.1f} {y - 8} {cx:.1f} {y - 16}"
            y -= 16
            k += 1
        s.path(d, stroke=col, width=1.3)
        y = 590
        k = 0
        while y > top:
            cx, _ = wrist_at(y)
            s.ellipse(cx + (7 if k % 2 else -7), y - 8, 3.5, 1.8, fill=col, rotate=30 if k % 2 else -30)
            y -= 16
            k += 1
    if "bands" in parts:
        for y in look.get("band_y", [582]):
            cx, hw = wrist_at(y)
            s.path(f"M{cx - hw + 1:.1f} {y} A{hw - 1:.1f} 3.5 0 0 0 {cx + hw - 1:.1f} {y}", stroke=col, width=1.4)
            s.path(f"M{cx - hw + 2:.1f} {y + 4} A{hw - 2:.1f} 3.5 0 0 0 {cx + hw - 2:.1f} {y + 4}", stroke=col,
                   width=0.9)
            for j in range(-2, 3):
                s.circle(cx + j * hw * 0.35, y + 8 - abs(j) * 0.6, 1, fill=col)
    if "medallions" in parts:
        for y in look.get("med_y", [540, 490]):
            cx, _ = wrist_at(y)
            s.circle(cx, y, 6, stroke=col, width=1.2)
            s.circle(cx, y, 2.4, fill=col)
            for k in range(6):
                a = k * math.pi / 3
                s.circle(cx + 8.5 * math.cos(a), y + 8.5 * math.sin(a), 1.2, fill=col)
    if "mesh" in parts:
        for y in range(450, 580, 8):
            cx, hw = wrist_at(y)
            for j in (-1, 1):
                s.circle(cx + j * hw * 0.55, y + (4 if j > 0 else 0), 0.9, fill=col, opacity=0.9)
    if lvl >= 14:
        s.path("M150 606 C156 600 168 598 176 604", stroke=col, width=1.4)
    s.end_mirror()
    # henna lines drawn true to size vanish on the button icon: make them bolder
    s.body = [re.sub(r'stroke-width="([\d.]+)"', lambda w: f'stroke-width="{float(w.group(1)) * 1.6:.1f}"', b)
              for b in s.body]
    return s.text()


# --- bags ---------------------------------------------------------------

def bag(look, frame):
    s, t, col, col2, m, body, gem = start(look, frame, 340, 470)
    hx, hy = 396, 612  # the grip of the hand
    if t == "clutch":
        w, h = look.get("w", 84), look.get("h", 44)
        x0, y0 = hx - w / 2 + 6, hy - 10
        s.rect(x0, y0, w, h, rx=6, fill=body)
        s.path(f"M{x0} {y0 + 2} L{x0 + w / 2} {y0 + h * 0.6} L{x0 + w} {y0 + 2}", stroke=shade(col, -0.4), width=2)
        s.circle(x0 + w / 2, y0 + h * 0.6, 4, fill=m)
    elif t == "envelope":
        w, h = 90, 52
        x0, y0 = hx - w / 2 + 8, hy - 12
        s.rect(x0, y0, w, h, rx=4, fill=body)
        s.path(f"M{x0} {y0} L{x0 + w / 2} {y0 + h * 0.55} L{x0 + w} {y0} Z", fill=shade(col2, -0.1))
        s.gem(x0 + w / 2, y0 + h * 0.5, 4, gem)
    elif t == "minaudiere":
        s.path(smooth([(hx - 34, hy - 4), (hx, hy - 18), (hx + 40, hy - 4), (hx + 40, hy + 36), (hx, hy + 48),
                       (hx - 34, hy + 36)], tension=0.8), fill=m)
        for k in range(12):
            s.gem(hx - 22 + (k % 4) * 16, hy + 4 + (k // 4) * 12, 3.2, [col, gem, col2][k % 3])
        s.sparkle(hx + 30, hy - 10, 8, opacity=0.95)
    elif t == "potli":
        s.path(f"M{hx} {hy - 4} C{hx - 10} {hy + 20} {hx - 14} {hy + 40} {hx - 6} {hy + 64}", stroke=m, width=2)
        s.path(f"M{hx} {hy - 4} C{hx + 10} {hy + 20} {hx + 14} {hy + 40} {hx + 6} {hy + 64}", stroke=m, width=2)
        cy = hy + 110
        s.path(f"M{hx - 14} {cy - 44} C{hx - 60} {cy - 20} {hx - 56} {cy + 46} {hx} {cy + 48} "
               f"C{hx + 56} {cy + 46} {hx + 60} {cy - 20} {hx + 14} {cy - 44} Z", fill=body)
        s.path(f"M{hx - 18} {cy - 44} L{hx + 18} {cy - 44} L{hx + 22} {cy - 34} L{hx - 22} {cy - 34} Z", fill=m)
        s.path(f"M{hx - 46} {cy + 10} Q{hx} {cy + 24} {hx + 46} {cy + 10}", stroke=m, width=6)
        for k in range(-2, 3):
            s.circle(hx + k * 16, cy + 17 + 2 - abs(k), 3, fill=look.get("gem", "#d0304a"))
        for k in (-1, 0, 1):
            s.path(f"M{hx + k * 14} {cy + 46} L{hx + k * 16} {cy + 72}", stroke=col2, width=4)
    elif t in ("tote", "shopper"):
        top, bot = hy + 46, hy + 180
        w_top, w_bot = (56, 66) if t == "tote" else (62, 62)
        s.path(f"M{hx - 34} {top} C{hx - 30} {hy - 20} {hx + 30} {hy - 20} {hx + 34} {top}", stroke=shade(col, -0.3),
               width=6)
        s.path(f"M{hx - w_top} {top} L{hx + w_top} {top} L{hx + w_bot} {bot} L{hx - w_bot} {bot} Z", fill=body)
        if look.get("stripe"):
            s.rect(hx - 60, top + 50, 120, 18, fill=col2)
        if look.get("patch"):
            s.circle(hx, top + 70, 18, fill=col2)
            s.sparkle(hx, top + 70, 12, fill="#ffffff", opacity=1)
    elif t == "frame":
        top, bot = hy + 40, hy + 130
        s.path(f"M{hx - 26} {top} C{hx - 26} {hy - 14} {hx + 26} {hy - 14} {hx + 26} {top}", stroke=m, width=5)
        s.path(smooth([(hx - 50, top), (hx + 50, top), (hx + 62, bot - 20), (hx + 50, bot), (hx - 50, bot),
                       (hx - 62, bot - 20)], tension=0.5), fill=body)
        s.rect(hx - 50, top - 6, 100, 10, rx=4, fill=m)
        s.circle(hx - 6, top - 8, 4, fill=m)
        s.circle(hx + 6, top - 8, 4, fill=m)
        if look.get("quilt"):
            for k in range(-2, 3):
                s.path(f"M{hx + k * 24 - 30} {top + 8} L{hx + k * 24 + 30} {bot - 6}", stroke=shade(col, -0.3), width=1.5,
                       opacity=0.6)
                s.path(f"M{hx + k * 24 + 30} {top + 8} L{hx + k * 24 - 30} {bot - 6}", stroke=shade(col, -0.3), width=1.5,
                       opacity=0.6)
    elif t == "bucket":
        top, bot = hy + 50, hy + 150
        s.path(f"M{hx - 4} {hy} L{hx - 40} {top}", stroke=shade(col, -0.4), width=4)
        s.path(f"M{hx + 4} {hy} L{hx + 40} {top}", stroke=shade(col, -0.4), width=4)
        s.path(smooth([(hx - 44, top), (hx + 44, top), (hx + 50, bot - 10), (hx, bot + 4), (hx - 50, bot - 10)],
                      tension=0.6), fill=body)
        s.path(f"M{hx - 44} {top + 12} Q{hx} {top + 20} {hx + 44} {top + 12}", stroke=col2, width=4)
    elif t == "heart":
        top = hy + 44
        s.path(f"M{hx - 20} {top} C{hx - 20} {hy - 10} {hx + 20} {hy - 10} {hx + 20} {top}", stroke=m, width=4)
        cy = top + 30
        s.path(f"M{hx} {cy + 66} C{hx - 80} {cy + 16} {hx - 60} {cy - 40} {hx} {cy - 6} C{hx + 60} {cy - 40} {hx + 80} "
               f"{cy + 16} {hx} {cy + 66} Z", fill=body)
        s.ellipse(hx - 26, cy + 4, 12, 7, fill="#ffffff", opacity=0.35, rotate=-30)
    elif t == "box":
        top, bot = hy + 36, hy + 116
        s.path(f"M{hx - 22} {top} C{hx - 22} {hy - 10} {hx + 22} {hy - 10} {hx + 22} {top}", stroke=shade(col, -0.4),
               width=5)
        s.rect(hx - 52, top, 104, bot - top, rx=8, fill=body)
        s.rect(hx - 52, top, 104, 24, rx=8, fill=shade(col2, 0))
        s.rect(hx - 8, top + 18, 16, 12, rx=2, fill=m)
    elif t == "basket":
        top, bot = hy + 50, hy + 140
        s.path(f"M{hx - 44} {top} C{hx - 40} {hy - 30} {hx + 40} {hy - 30} {hx + 44} {top}", stroke=shade(col, -0.3),
               width=6)
        s.path(f"M{hx - 54} {top} L{hx + 54} {top} L{hx + 40} {bot} L{hx - 40} {bot} Z", fill=body)
        for y in range(top + 12, bot, 14):
            s.path(f"M{hx - 50} {y} L{hx + 50} {y}", stroke=shade(col, -0.35), width=2, opacity=0.7)
        for k in range(5):
            s.circle(hx - 36 + k * 18, top - 4, 8, fill=[col2, "#ffffff", look.get("gem", "#f4b6c8")][k % 3])
    elif t == "backpack":
        top, bot = hy + 30, hy + 150
        s.path(f"M{hx - 16} {top} C{hx - 16} {hy - 6} {hx + 16} {hy - 6} {hx + 16} {top}", stroke=shade(col, -0.4),
               width=5)
        s.rect(hx - 46, top, 92, bot - top, rx=22, fill=body)
        s.rect(hx - 30, top + 60, 60, 44, rx=10, fill=col2)
    elif t == "reticule":
        cy = hy + 96
        s.path(f"M{hx} {hy} L{hx - 14} {cy - 40} M{hx} {hy} L{hx + 14} {cy - 40}", stroke=m, width=2)
        s.path(f"M{hx - 18} {cy - 40} C{hx - 60} {cy} {hx - 40} {cy + 50} {hx} {cy + 52} C{hx + 40} {cy + 50} {hx + 60} "
               f"{cy} {hx + 18} {cy - 40} Z", fill=body)
        s.path(f"M{hx - 30} {cy - 20} Q{hx} {cy - 8} {hx + 30} {cy - 20}", stroke=col2, width=5)
        for k in range(-1, 2):
            s.pearl(hx + k * 10, cy + 56, 4)
    if look.get("bow"):
        bx, by = hx + 20, hy + 56
        s.path(f"M{bx} {by} C{bx - 20} {by - 16} {bx - 24} {by + 10} {bx} {by} C{bx + 20} {by - 16} {bx + 24} {by + 10} {bx} {by} Z",
               fill=look.get("bow"))
    if look.get("gems"):
        for k in range(look["gems"]):
            s.gem(hx - 30 + k * 60 / max(1, look["gems"] - 1), hy + look.get("gem_y", 70), 4, gem)
    if look.get("sparkle"):
        s.sparkle(hx + 44, hy + 30, 9, opacity=0.95)
        s.sparkle(hx - 40, hy + 90, 6, opacity=0.8)
    return s.text()


# --- shoes ---------------------------------------------------------------

def shoes(look, frame):
    s, t, col, col2, m, body, gem = start(look, frame, 236, 272)
    s.begin_mirror()
    # the heel shows behind the outer side of the foot
    heel = look.get("heel", 0)
    if heel:
        s.path(f"M240 {1044 - heel * 0.2:.0f} L244 {1044 - heel * 0.2:.0f} L243 1082 L240 1082 Z", fill=shade(col2, -0.3))
    if t in ("pump", "pointed", "mule", "glass"):
        top = 1030 if t != "mule" else 1036
        toe = 1080 if t == "pointed" else 1077
        d = (f"M242 {top} C238 1046 240 1066 250 {toe} C254 {toe + 3} 262 {toe + 2} 266 1070 "
             f"C270 1056 270 1044 268 {top} C262 {top + 8} 248 {top + 8} 242 {top} Z")
        if t == "glass":
            s.path(d, fill="#d8f0ff", opacity=0.6)
            s.path(d, stroke="#ffffff", width=1.6)
            s.path("M248 1044 C250 1056 252 1064 256 1070", stroke="#ffffff", width=2.4, opacity=0.9)
        else:
            s.path(d, fill=body)
        s.path(f"M242 {top} C248 {top + 8} 262 {top + 8} 268 {top}", stroke=shade(col, -0.4), width=1.5)
    elif t in ("sandal", "strappy"):
        s.path("M243 1064 C246 1074 250 1080 256 1080 C262 1080 266 1074 267 1064", stroke=shade(col, -0.2), width=3)
        for y in ((1042, 1058) if t == "sandal" else (1024, 1040, 1056)):
            s.path(f"M241 {y} C250 {y + 7} 262 {y + 7} 268 {y - 1}", stroke=body, width=4)
        s.path("M242 1008 C250 1014 262 1014 266 1008", stroke=body, width=3.5)
    elif t == "sneaker":
        s.path("M238 1004 C234 1030 236 1062 246 1078 C252 1084 266 1084 270 1074 C274 1058 272 1030 268 1004 Z",
               fill=body)
        s.path("M237 1062 C240 1080 252 1088 262 1086 C270 1084 274 1076 273 1062 C266 1070 246 1070 237 1062 Z",
               fill=col2)
        for y in (1022, 1032, 1042):
            s.path(f"M246 {y} L262 {y}", stroke="#ffffff", width=2.2)
    elif t == "boot":
        s.path("M236 950 C232 990 236 1040 244 1074 C250 1084 264 1082 268 1072 C272 1050 272 990 268 950 Z",
               fill=body)
        s.path("M236 950 C246 956 258 956 268 950", stroke=shade(col, -0.4), width=2)
    elif t in ("flat", "jutti"):
        d = "M242 1040 C238 1054 242 1068 250 1078 C256 1082 264 1080 266 1072 C270 1060 270 1050 268 1040 C260 1048 250 1048 242 1040 Z"
        s.path(d, fill=body)
        if t == "jutti":
            s.path("M252 1080 C252 1088 258 1090 262 1084", stroke=m, width=2)
            for k in range(4):
                s.circle(248 + k * 5.5, 1058 + (k % 2) * 5, 2, fill=m)
            s.path("M242 1040 C250 1048 260 1048 268 1040", stroke=m, width=2.5)
    elif t == "platform":
        s.path("M240 1030 C236 1048 240 1066 248 1076 L266 1076 C270 1060 270 1046 268 1030 C260 1038 248 1038 240 1030 Z",
               fill=body)
        s.rect(240, 1074, 28, 10, rx=3, fill=col2)
    elif t == "wedge":
        s.path("M240 1034 L238 1082 L250 1082 Z", fill=col2)
        s.path("M242 1034 C240 1050 242 1066 250 1078 C256 1082 264 1080 266 1070 C270 1056 270 1044 268 1034 "
               "C262 1042 248 1042 242 1034 Z", fill=body)
    if look.get("ankle"):
        s.path("M242 1010 C250 1016 262 1016 266 1010", stroke=look.get("ankle_col", body), width=4)
    if look.get("bow"):
        s.path("M255 1044 C246 1036 244 1050 255 1046 C266 1050 264 1036 255 1044 Z", fill=look["bow"])
        s.circle(255, 1045, 2.2, fill=shade(look["bow"], -0.2))
    if look.get("buckle"):
        s.rect(250, 1040, 10, 7, rx=2, fill=m)
    if look.get("gems"):
        for k in range(look["gems"]):
            s.gem(246 + k * 18 / max(1, look["gems"] - 1), 1040 + (k % 2) * 3, 2.4, gem)
    if look.get("sparkle"):
        s.sparkle(262, 1044, 6, opacity=0.95)
    s.end_mirror()
    return s.text()
