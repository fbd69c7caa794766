"""Make-up: brows, eye shades, lips and blush, drawn over the base face.

Each category has one ladder of fifteen shapes (index = item number, the
plainest first); a mode's table gives each item its colours (`col`, `col2`)
and may pick another rung with `shape`. Brows and lips cover the base face's
own, so they are never smaller than those.
"""
import math

from .svg import Svg, shade, smooth

# thickness at the arch, arch lift, tail drop, inner width, style
BROWS = [
    (3.5, 2, 1, 3, "fill"), (4, 4, 2, 3.5, "fill"), (3, 6, 3, 2.5, "fill"), (5, 3, 1, 5, "fill"),
    (4.5, 5, 4, 4, "fill"), (4, 1, 0, 4, "fill"), (4.5, 6, 2, 4.5, "ombre"), (5.5, 4, 3, 5, "ombre"),
    (4, 7, 5, 3.5, "strokes"), (5, 5, 2, 5, "strokes"), (6, 3, 2, 6, "ombre"), (4.5, 8, 3, 4, "strokes"),
    (5, 5, 3, 4.5, "gems"), (5.5, 6, 4, 5, "gems"), (6, 7, 3, 5.5, "jewels"),
]


def eyebrow(look, frame):
    s = Svg(frame)
    t, arch, drop, inner, style = look.get("brow") or BROWS[look.get("shape", look["level"])]
    col, col2 = look["col"], look.get("col2", "#ffffff")
    s.begin_mirror()
    top = [(272, 136 - inner), (252, 127 - arch), (234, 134 + drop)]
    bottom = [(236, 135.5 + drop), (252, 127 - arch + t), (272, 137)]
    outline = smooth(top + bottom, tension=0.9)
    fill = col
    if style == "ombre":
        fill = s.lin(272, 0, 234, 0, [(0, shade(col, 0.35)), (0.5, col), (1, shade(col, -0.3))])
    elif style == "tint":  # a coloured brow: from its own colour at the head to a bright tail
        fill = s.lin(272, 0, 234, 0, [(0, col), (0.45, col), (1, col2)])
    elif style == "feather":
        fill = shade(col, 0.45)
    s.path(outline, fill=fill)
    if style == "bold":  # sculpted: a crisp darker edge
        s.path(outline, stroke=shade(col, -0.5), width=1.4)
    if style in ("strokes", "gems", "jewels", "feather"):
        n, lean, w = (12, 1, 1.6) if style == "feather" else (9, 3, 1.2)
        for k in range(n):
            x = 268 - k * 33.0 / n
            y = 131 - arch * math.sin(math.pi * (k + 1) / (n + 1)) * 0.9 + drop * k / (n + 3)
            ink = col if style == "feather" else shade(col, 0.35)
            s.path(f"M{x:.1f} {y + 4:.1f} L{x - lean:.1f} {y - 3:.1f}", stroke=ink, width=w, opacity=0.9)
    if style == "dots":  # a bride's dot work above the arch
        for k in range(6):
            x = 268 - k * 6.5
            y = 126 - arch * math.sin(math.pi * (k + 1) / 7) * 0.9 - 3
            s.circle(x, y, 1.5 if k % 2 else 2.1, fill=col2)
    if style == "stars":
        for k, x in enumerate((262, 250, 238)):
            y = 124 - arch * 0.8 + k
            s.sparkle(x, y, 4.2 - k * 0.6, fill=col2, opacity=0.95)
    if style == "vine":
        s.path(f"M272 {131 - inner:.1f} Q252 {118 - arch:.1f} 233 {127 + drop:.1f}", stroke=shade(col2, -0.3),
               width=0.9)
        for k, x in enumerate((266, 257, 248, 239)):
            y = 127 - arch * math.sin(math.pi * (k + 1) / 5) * 0.9 - 2
            s.ellipse(x, y, 3.2, 1.5, fill=col2, rotate=-35 if k % 2 else 35)
    if style == "pierce":  # a ring through the tail
        s.circle(238, 136 + drop, 3, stroke=col2, width=1.3)
        s.circle(238, 139 + drop, 1, fill=col2)
    if style in ("gems", "jewels"):
        for k, x in enumerate((246, 240, 234) if style == "gems" else (256, 248, 241, 235)):
            y = 124 - arch * 0.6 + (256 - x) * 0.25
            s.gem(x, y, 2.2 + (k % 2) * 0.6, col2)
    if style == "jewels":
        s.sparkle(232, 128, 5, opacity=0.95)
    s.end_mirror()
    return s.text()


# crease height, wing length, liner, lashes, lower smudge, style
SHADES = [
    (6, 0, 0, 0, 0, "wash"), (8, 0, 1, 0, 0, "wash"), (10, 2, 1, 0, 0, "wash"), (7, 6, 2, 0, 0, "wing"),
    (11, 0, 1, 1, 0, "halo"), (9, 4, 1, 1, 1, "duo"), (12, 3, 2, 1, 0, "crease"), (10, 8, 2, 1, 0, "wing"),
    (12, 2, 1, 2, 1, "smoky"), (13, 5, 2, 1, 0, "duo"), (12, 9, 3, 2, 0, "glitter"), (13, 6, 2, 2, 1, "halo"),
    (14, 8, 3, 2, 1, "glitter"), (14, 10, 3, 3, 1, "duo"), (15, 11, 3, 3, 1, "gems"),
]


def eyeshades(look, frame):
    s = Svg(frame)
    h, wing, liner, lashes, lower, style = SHADES[look.get("shape", look["level"])]
    col, col2 = look["col"], look.get("col2", look["col"])
    s.begin_mirror()
    tip = (239 - wing, 147 - wing * 0.6)
    lid = (f"M270 148 C264 {141 - h * 0.9:.1f} {248} {141 - h:.1f} {tip[0]:.1f} {tip[1]:.1f} "
           f"C242 147 243 148 240 150.5 C247 140.5 263 140.5 270 148 Z")
    if style in ("duo", "smoky", "glitter", "gems"):
        fill = s.lin(270, 0, tip[0], 0, [(0, shade(col2, 0.2)), (0.55, col), (1, shade(col, -0.3))])
    elif style == "halo":
        fill = s.rad(255, 140, 16, [(0, shade(col2, 0.6)), (0.4, col2), (1, col)])
    elif style == "crease":
        fill = s.lin(0, 141 - h, 0, 149, [(0, shade(col, -0.35)), (0.45, col), (1, shade(col2, 0.4))])
    else:
        fill = s.lin(0, 141 - h, 0, 149, [(0, col, 0.35), (1, col)])
    s.path(lid, fill=fill, opacity=0.9)
    if lower:
        s.path("M241 152 C248 160 262 160 270 152 C262 157 248 157 241 152 Z", fill=shade(col, -0.2),
               opacity=0.7)
    if liner:
        s.path(f"M270 148.5 C263 141 247 141 240 150.5 L{tip[0] + 2:.1f} {tip[1] + 1.5:.1f}",
               stroke="#1c1016", width=0.8 + liner * 0.7, opacity=0.95)
    for k in range(lashes * 3):
        x = 242 + k * (24 / max(1, lashes * 3 - 1))
        y = 150 - 7.5 * math.sin(math.pi * (x - 240) / 30)
        s.path(f"M{x:.1f} {y:.1f} L{x - 3.5:.1f} {y - 5 - lashes:.1f}", stroke="#1c1016", width=1.1)
    if style in ("glitter", "gems"):
        for k in range(10):
            x = 244 + (k * 7) % 24
            y = 141 - (k * 5) % int(max(3, h - 2)) + 2
            s.circle(x, y, 0.9, fill="#ffffff", opacity=0.9)
    if style == "gems":
        for k, (x, y) in enumerate([(tip[0] + 3, tip[1] - 1), (tip[0] + 7, tip[1] - 5), (tip[0] + 1, tip[1] - 7)]):
            s.gem(x, y, 1.8 + (k == 0), look.get("gem", "#ffffff"))
    s.end_mirror()
    return s.text()


# half width, upper height, lower height, bow, style
LIPS = [
    (14, 5, 7, 1, "matte"), (14.5, 5.5, 7.5, 2, "matte"), (15, 5, 8, 0.5, "gloss"), (14, 6.5, 8.5, 2.5, "liner"),
    (16, 5.5, 7.5, 1.5, "gloss"), (15, 6, 9, 2, "ombre"), (14.5, 7, 9, 3, "gloss"), (16.5, 6, 8.5, 1, "duo"),
    (15.5, 6.5, 9.5, 2, "ombre"), (16, 7, 9, 2.5, "liner"), (17, 6.5, 9, 2, "glitter"), (15.5, 7.5, 10, 3, "gloss"),
    (17, 7, 9.5, 2, "metal"), (16.5, 7.5, 10, 2.5, "glitter"), (17.5, 8, 10.5, 3, "jewel"),
]


def lipstick(look, frame):
    s = Svg(frame)
    w, hu, hl, bow, style = LIPS[look.get("shape", look["level"])]
    col, col2 = look["col"], look.get("col2", look["col"])
    L, R, y = 280 - w, 280 + w, 200.5
    upper = (f"M{L} {y} C{280 - w * 0.6:.1f} {y - hu * 0.95:.1f} {280 - w * 0.3:.1f} {y - hu * 1.15:.1f} "
             f"280 {y - hu * 0.75 + bow * 0.4:.1f} C{280 + w * 0.3:.1f} {y - hu * 1.15:.1f} {280 + w * 0.6:.1f} "
             f"{y - hu * 0.95:.1f} {R} {y} C{280 + w * 0.4:.1f} {y + 1.2} {280 - w * 0.4:.1f} {y + 1.2} {L} {y} Z")
    lower = (f"M{L} {y} C{280 - w * 0.4:.1f} {y + 1.2} {280 + w * 0.4:.1f} {y + 1.2} {R} {y} "
             f"C{280 + w * 0.6:.1f} {y + hl * 1.2:.1f} {280 - w * 0.6:.1f} {y + hl * 1.2:.1f} {L} {y} Z")
    if style == "ombre":
        up_fill = s.rad(280, y, w, [(0, shade(col2, 0.3)), (0.6, col), (1, shade(col, -0.35))])
        lo_fill = up_fill
    elif style == "metal":
        up_fill = s.lin(L, 0, R, 0, [(0, shade(col, -0.4)), (0.5, shade(col, 0.45)), (1, shade(col, -0.4))])
        lo_fill = up_fill
    elif style == "duo":
        up_fill, lo_fill = shade(col, -0.15), col2
    else:
        up_fill, lo_fill = shade(col, -0.12), col
    s.path(upper, fill=up_fill)
    s.path(lower, fill=lo_fill)
    s.path(f"M{L} {y} C{280 - w * 0.4:.1f} {y + 1.2} {280 + w * 0.4:.1f} {y + 1.2} {R} {y}",
           stroke=shade(col, -0.5), width=1.1)
    if style == "liner" or style == "jewel":
        s.path(upper, stroke=shade(col, -0.45), width=1.1)
        s.path(lower, stroke=shade(col, -0.45), width=1.1)
    if style in ("gloss", "glitter", "jewel", "metal", "ombre"):
        s.ellipse(280 - w * 0.25, y + hl * 0.5, w * 0.28, 1.6, fill="#ffffff", opacity=0.55, rotate=-6)
        s.ellipse(280 + w * 0.3, y + hl * 0.45, w * 0.12, 1.1, fill="#ffffff", opacity=0.45)
    if style in ("glitter", "jewel"):
        for k in range(12):
            s.circle(L + 4 + (k * 7.3) % (2 * w - 8), y - 3 + (k * 3.7) % (hl + 3), 0.7, fill="#ffffff", opacity=0.9)
    if style == "jewel":
        s.gem(280, y - hu * 0.75 - 1.5, 1.8, look.get("gem", "#ffffff"))
        s.gem(280 + w + 2.5, y - 1, 1.6, look.get("gem", "#ffffff"))
    return s.text()


# shape, size, style
BLUSH = [
    ("round", 13, "soft"), ("round", 16, "soft"), ("oval", 16, "soft"), ("swept", 17, "soft"),
    ("round", 15, "glow"), ("oval", 18, "glow"), ("heart", 10, "soft"), ("swept", 19, "glow"),
    ("freckles", 14, "soft"), ("band", 16, "soft"), ("star", 10, "glow"), ("heart", 12, "shimmer"),
    ("swept", 20, "shimmer"), ("oval", 19, "shimmer"), ("rose", 12, "gold"),
]


def blush(look, frame):
    s = Svg(frame)
    shape, r, style = look.get("blush") or BLUSH[look.get("shape", look["level"])]
    col, col2 = look["col"], look.get("col2", "#ffffff")
    cx, cy = 240, 180
    soft = s.rad(cx, cy, r * 1.2, [(0, col, 0.75), (0.6, col, 0.45), (1, col, 0)])
    if shape == "band":
        s.path(smooth([(222, 176), (280, 170), (338, 176), (338, 190), (280, 184), (222, 190)], tension=0.7),
               fill=s.lin(0, 168, 0, 194, [(0, col, 0), (0.5, col, 0.45), (1, col, 0)]))
    s.begin_mirror()
    if shape == "round" or shape == "band":
        s.circle(cx, cy, r * 1.2, fill=soft)
    elif shape == "oval":
        s.ellipse(cx, cy, r * 1.3, r * 0.8, fill=soft)
    elif shape == "swept":
        s.ellipse(cx - 2, cy - 4, r * 1.35, r * 0.65, fill=soft, rotate=-28)
    elif shape == "heart":
        s.circle(cx, cy, r * 1.6, fill=soft)
        s.path(f"M{cx} {cy + r * 0.7:.1f} C{cx - r:.1f} {cy:.1f} {cx - r * 0.8:.1f} {cy - r * 0.9:.1f} {cx} {cy - r * 0.35:.1f} "
               f"C{cx + r * 0.8:.1f} {cy - r * 0.9:.1f} {cx + r:.1f} {cy:.1f} {cx} {cy + r * 0.7:.1f} Z",
               fill=shade(col, -0.1), opacity=0.75)
    elif shape == "star":
        s.circle(cx, cy, r * 1.7, fill=soft)
        s.sparkle(cx, cy, r * 0.9, fill=shade(col, -0.1), opacity=0.8)
    elif shape == "freckles":
        s.circle(cx, cy, r * 1.2, fill=soft)
        for k in range(12):
            s.circle(cx - 11 + (k * 7) % 24, cy - 7 + (k * 5) % 15, 1.6, fill="#8a4a32", opacity=0.85)
    elif shape == "rose":
        s.circle(cx, cy, r * 1.7, fill=soft)
        for a in range(5):
            s.circle(cx + 4 * math.cos(a * 1.2566), cy + 4 * math.sin(a * 1.2566), 3.5, fill=shade(col, -0.15),
                     opacity=0.85)
        s.circle(cx, cy, 2.5, fill="#f4d27a")
    elif shape == "butterfly":
        s.circle(cx, cy, r * 1.3, fill=soft)
        for sx in (-1, 1):
            s.ellipse(cx + sx * 4.5, cy - 3, 4.5, 6, fill=col2, opacity=0.85, rotate=sx * 30)
            s.ellipse(cx + sx * 3.5, cy + 4, 3, 4, fill=shade(col2, -0.15), opacity=0.85, rotate=-sx * 30)
        s.path(f"M{cx} {cy - 6} L{cx} {cy + 7}", stroke=shade(col, -0.5), width=1.2)
    elif shape == "hearts":
        s.circle(cx, cy, r * 1.3, fill=soft)
        for k, (dx, dy, h) in enumerate([(-7, -3, 4.5), (4, -6, 3.5), (2, 5, 4), (-4, 8, 2.8)]):
            x, y = cx + dx, cy + dy
            s.path(f"M{x:.1f} {y + h * 0.8:.1f} C{x - h:.1f} {y:.1f} {x - h * 0.8:.1f} {y - h:.1f} {x:.1f} {y - h * 0.4:.1f} "
                   f"C{x + h * 0.8:.1f} {y - h:.1f} {x + h:.1f} {y:.1f} {x:.1f} {y + h * 0.8:.1f} Z", fill=col2)
    elif shape == "flower":
        s.circle(cx, cy, r * 1.4, fill=soft)
        for a in range(6):
            s.ellipse(cx + 5 * math.cos(a * 1.0472), cy + 5 * math.sin(a * 1.0472), 4, 2.2, fill=col2,
                      rotate=a * 60)
        s.circle(cx, cy, 2.4, fill="#f4d27a")
    elif shape == "stars":
        s.circle(cx, cy, r * 1.3, fill=soft)
        for k, (dx, dy, rr) in enumerate([(-6, -4, 5), (5, -7, 3.5), (4, 5, 4), (-5, 8, 3)]):
            s.sparkle(cx + dx, cy + dy, rr, fill=col2, opacity=0.95)
    if style == "glow":
        s.ellipse(cx + 4, cy - 8, r * 0.7, 3, fill="#ffffff", opacity=0.35, rotate=-20)
    if style in ("shimmer", "gold"):
        dot = "#fff6d8" if style == "shimmer" else "#f4d27a"
        for k in range(9):
            s.circle(cx - 12 + (k * 9) % 26, cy - 10 + (k * 7) % 18, 0.9, fill=dot, opacity=0.95)
        s.sparkle(cx + 10, cy - 12, 4, opacity=0.9)
    s.end_mirror()
    return s.text()
