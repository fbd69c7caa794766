#!/usr/bin/env python3
"""Generates the fifteen backdrops of each mode's BackGround category into
content/art/wardrobe/<Mode>/BackGround_00.svg ... _14.svg. The outputs are
committed; the build never runs this.

Two shared constructions, an interior (`room`) and an outdoor scene
(`outdoor`), take a scene description: palette, what stands at the back,
what lines the sides, the floor, and a `level` from 0 to 1 that adds light,
gold and ornament, so the later item numbers are grander (item 14 is the
showpiece). The model stands in the middle with her feet near y 1360 and the
wardrobe strips cover the bottom ~560 units, so the floor's horizon sits at
y 1180 and the scene's interest is between the top bar and the strips.

    python3 tools/make_backgrounds.py
"""

import math
import random

from artkit import Svg, circle, command_line, ellipse, f, lerp_color, path, poly, rect, shade, sparkle_d, sunburst

W, H = 1080, 1920
HORIZON = 1180
VX, VY = 540, 880          # vanishing point of the floor lines


# ---- sky and far things ---------------------------------------------------------

def sky(s, top, mid, bottom, y1=HORIZON):
    s.add(rect(0, 0, W, y1 + 2, fill=s.lin([(0, top), (0.6, mid), (1, bottom)], 0, 0, 0, y1)))


def sun(s, x, y, r, col="#fff1b0"):
    s.add(circle(x, y, r * 3, fill=s.rad([(0, col, 0.6), (1, col, 0)], x, y, r * 3)))
    s.add(circle(x, y, r, fill=col))


def moon(s, x, y, r, sky_col):
    s.add(circle(x, y, r * 3, fill=s.rad([(0, "#fff6e0", 0.35), (1, "#fff6e0", 0)], x, y, r * 3)))
    s.add(circle(x, y, r, fill="#fff6e0"))
    s.add(circle(x + r * 0.45, y - r * 0.25, r * 0.85, fill=sky_col))


def stars(s, rnd, n, y0, y1, col="#ffffff"):
    for _ in range(n):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(y0, y1)
        r = rnd.uniform(3, 9)
        if r > 6:
            s.add(path(sparkle_d(x, y, r * 1.6), fill=col, opacity=0.9))
        else:
            s.add(circle(x, y, r * 0.45, fill=col, opacity=rnd.uniform(0.5, 0.9)))


def clouds(s, rnd, n, y0, y1, col="#ffffff", op=0.85):
    for _ in range(n):
        x, y, k = rnd.uniform(60, W - 60), rnd.uniform(y0, y1), rnd.uniform(0.7, 1.4)
        for dx, dy, r in ((-60, 10, 40), (-20, -12, 52), (30, -4, 46), (70, 12, 34)):
            s.add(ellipse(x + dx * k, y + dy * k, r * k * 1.3, r * k, fill=col, opacity=op))


def hills(s, y, col_far, col_near):
    s.add(path(f"M0 {y - 60} C200 {y - 160} 380 {y - 40} 560 {y - 110} C760 {y - 190} 900 {y - 70} {W} {y - 120} "
               f"L{W} {HORIZON + 2} L0 {HORIZON + 2} Z", fill=col_far))
    s.add(path(f"M0 {y + 10} C240 {y - 70} 420 {y + 30} 640 {y - 30} C820 {y - 80} 960 {y + 10} {W} {y - 20} "
               f"L{W} {HORIZON + 2} L0 {HORIZON + 2} Z", fill=col_near))


def mountains(s, y, col, snow=None):
    peaks = [(0, y), (140, y - 260), (300, y - 90), (470, y - 340), (640, y - 120), (820, y - 300), (W, y - 80)]
    s.add(poly(peaks + [(W, HORIZON), (0, HORIZON)], fill=col))
    if snow:
        for (x0, y0), (x, yp), (x1, y1) in zip(peaks, peaks[1:], peaks[2:]):
            if yp < y0 and yp < y1:
                s.add(poly([(x, yp), (x - 40, yp + 60), (x - 10, yp + 50), (x + 10, yp + 70), (x + 40, yp + 60)],
                           fill=snow))


def skyline(s, rnd, y, col, lit=None, lit_share=0.0, tall=1.0):
    x = -10
    while x < W:
        w = rnd.uniform(70, 140)
        h = rnd.uniform(160, 420) * tall
        s.add(rect(x, y - h, w, h + (HORIZON - y) + 2, fill=col))
        if rnd.random() < 0.3:
            s.add(rect(x + w * 0.4, y - h - 50, 6, 50, fill=col))
        if lit and lit_share > 0:
            for wy in range(int(y - h + 24), int(y) - 20, 44):
                for wx in range(int(x + 14), int(x + w - 18), 30):
                    if rnd.random() < lit_share:
                        s.add(rect(wx, wy, 14, 20, 2, fill=lit, opacity=0.85))
        x += w + rnd.uniform(-8, 10)


def sea(s, y, top, bottom, glint="#ffffff"):
    s.add(rect(0, y, W, HORIZON - y + 2, fill=s.lin([(0, top), (1, bottom)], 0, y, 0, HORIZON)))
    for i in range(6):
        yy = y + 20 + i * (HORIZON - y) / 6
        s.add(path(f"M{100 + i * 37 % 300} {yy:.0f} L{600 + i * 53 % 380} {yy:.0f}", stroke=glint,
                   stroke_width=3 + i, opacity=0.35, stroke_linecap="round"))


def castle(s, cx, base, scale, wall, roof, window, flags=False):
    k = scale
    shadow = shade(wall, -0.18)
    body = s.lin([(0, shade(wall, 0.2)), (1, shadow)], 0, base - 420 * k, 0, base)
    towers = [(-150, 60, 330), (-70, 70, 260), (0, 90, 420), (80, 70, 280), (160, 56, 350)]
    # the curtain wall with its battlements and a row of lit windows
    s.add(rect(cx - 170 * k, base - 180 * k, 360 * k, 180 * k, fill=body))
    for i in range(9):
        s.add(rect(cx - 170 * k + i * 40 * k, base - 200 * k, 22 * k, 22 * k, fill=body))
    for i in range(6):
        s.add(rect(cx - 150 * k + i * 56 * k, base - 140 * k, 14 * k, 24 * k, 7 * k, fill=window, opacity=0.9))
    for dx, w, h in towers:
        x = cx + dx * k - w * k / 2
        s.add(rect(x, base - h * k, w * k, h * k, fill=body))
        s.add(rect(x + w * k * 0.62, base - h * k, w * k * 0.38, h * k, fill=shadow, opacity=0.45))
        s.add(poly([(x - 10 * k, base - h * k), (x + w * k / 2, base - h * k - 110 * k), (x + w * k + 10 * k, base - h * k)],
                   fill=roof))
        s.add(poly([(x + w * k / 2, base - h * k - 110 * k), (x + w * k + 10 * k, base - h * k), (x + w * k / 2, base - h * k)],
                   fill=shade(roof, -0.2)))
        s.add(rect(x - 6 * k, base - h * k - 4 * k, w * k + 12 * k, 10 * k, 3 * k, fill=shade(roof, 0.3)))
        for wy in (40, 110):
            if wy < h - 60:
                s.add(rect(x + w * k / 2 - 8 * k, base - h * k + wy * k, 16 * k, 28 * k, 8 * k, fill=window))
        if flags:
            tx, ty = x + w * k / 2, base - h * k - 110 * k
            s.add(path(f"M{f(tx)} {f(ty)} L{f(tx)} {f(ty - 40 * k)} L{f(tx + 30 * k)} {f(ty - 30 * k)} L{f(tx)} {f(ty - 22 * k)}",
                       fill=roof, stroke=roof, stroke_width=2))
    s.add(path(f"M{f(cx - 30 * k)} {base} L{f(cx - 30 * k)} {f(base - 70 * k)} C{f(cx - 30 * k)} {f(base - 110 * k)} "
               f"{f(cx + 30 * k)} {f(base - 110 * k)} {f(cx + 30 * k)} {f(base - 70 * k)} L{f(cx + 30 * k)} {base} Z",
               fill=shade(wall, -0.35)))


# ---- trees and outdoor props ---------------------------------------------------------

def round_tree(s, x, y, k, leaf, trunk="#7a4a2a", blossom=None, rnd=None):
    s.add(rect(x - 12 * k, y - 120 * k, 24 * k, 120 * k, 8 * k, fill=trunk))
    for dx, dy, r in ((-50, -150, 70), (40, -160, 76), (0, -220, 80), (-10, -130, 60)):
        s.add(circle(x + dx * k, y + dy * k, r * k, fill=shade(leaf, -0.1 if dx < 0 else 0.05)))
    if blossom and rnd:
        for _ in range(9):
            s.add(circle(x + rnd.uniform(-100, 100) * k, y + rnd.uniform(-280, -110) * k, 9 * k, fill=blossom))


def pine(s, x, y, k, leaf):
    s.add(rect(x - 9 * k, y - 50 * k, 18 * k, 50 * k, fill="#6a4028"))
    for i, (w, h) in enumerate(((90, 110), (72, 100), (52, 90))):
        yy = y - 40 * k - i * 70 * k
        s.add(poly([(x - w * k, yy), (x, yy - h * k - 40 * k), (x + w * k, yy)], fill=shade(leaf, 0.05 * i)))


def palm(s, x, y, k, leaf, lean=1):
    top_x, top_y = x + 60 * k * lean, y - 420 * k
    s.add(path(f"M{f(x - 14 * k)} {y} C{f(x - 10 * k)} {f(y - 200 * k)} {f(top_x - 30 * k * lean)} {f(top_y + 120 * k)} "
               f"{f(top_x - 6 * k)} {f(top_y)} L{f(top_x + 10 * k)} {f(top_y + 6 * k)} C{f(top_x - 10 * k * lean)} "
               f"{f(top_y + 130 * k)} {f(x + 12 * k)} {f(y - 200 * k)} {f(x + 14 * k)} {y} Z", fill="#8a5a32"))
    for a in (-160, -120, -70, -30, 10, 200):
        r = math.radians(a)
        ex, ey = top_x + 190 * k * math.cos(r), top_y + 110 * k * math.sin(r) + 60 * k
        mx, my = top_x + 110 * k * math.cos(r), top_y - 40 * k + 60 * k * math.sin(r)
        s.add(path(f"M{f(top_x)} {f(top_y)} Q{f(mx)} {f(my - 30 * k)} {f(ex)} {f(ey)} Q{f(mx)} {f(my + 20 * k)} "
                   f"{f(top_x)} {f(top_y)} Z", fill=leaf))


def lamp_post(s, x, y, k, metal, glow):
    s.add(rect(x - 6 * k, y - 330 * k, 12 * k, 330 * k, fill=metal))
    s.add(rect(x - 20 * k, y - 20 * k, 40 * k, 20 * k, 4 * k, fill=metal))
    s.add(circle(x, y - 350 * k, 70 * k, fill=s.rad([(0, glow, 0.7), (1, glow, 0)], x, y - 350 * k, 70 * k)))
    s.add(path(f"M{f(x - 22 * k)} {f(y - 330 * k)} L{f(x + 22 * k)} {f(y - 330 * k)} L{f(x + 16 * k)} {f(y - 375 * k)} "
               f"L{f(x - 16 * k)} {f(y - 375 * k)} Z", fill=glow))
    s.add(poly([(x - 26 * k, y - 375 * k), (x, y - 400 * k), (x + 26 * k, y - 375 * k)], fill=metal))


def storefronts(s, rnd, cols, y=HORIZON):
    """A row of little shops along the street: walls, striped awnings, windows."""
    w = W / len(cols)
    for i, (wall_c, awning) in enumerate(cols):
        x = i * w
        h = rnd.uniform(420, 560)
        s.add(rect(x, y - h, w + 1, h, fill=s.lin([(0, shade(wall_c, 0.12)), (1, shade(wall_c, -0.1))], 0, y - h, 0, y)))
        s.add(rect(x, y - h, w + 1, 16, fill=shade(wall_c, -0.25)))
        for j in range(2):
            s.add(rect(x + 30 + j * (w - 120) / 1.2, y - h + 60, 60, 80, 6, fill="#ffffff", opacity=0.75))
        # awning: stripes under a scalloped edge
        ay = y - 250
        n = 6
        for k in range(n):
            sx = x + 10 + k * (w - 20) / n
            s.add(poly([(sx, ay - 60), (sx + (w - 20) / n, ay - 60), (sx + (w - 20) / n + 8, ay), (sx + 8, ay)],
                       fill=awning if k % 2 == 0 else "#ffffff"))
        s.add(rect(x + 24, ay + 20, w * 0.5, 170, 8, fill=s.lin([(0, "#dff4ff"), (1, "#a8d8f0")], 0, ay + 20, 0, ay + 190)))
        s.add(rect(x + w * 0.62, ay + 40, w * 0.26, 210, 6, fill=shade(wall_c, -0.35)))
        # a potted shrub by each door
        px = x + w * 0.55
        s.add(circle(px, y - 70, 34, fill="#5ab07a"))
        s.add(circle(px - 16, y - 84, 20, fill="#7ac88a"))
        s.add(path(f"M{f(px - 30)} {y - 44} L{f(px + 30)} {y - 44} L{f(px + 22)} {y} L{f(px - 22)} {y} Z", fill=awning))
    s.add(rect(0, y, W, 46, fill="#ffffff", opacity=0.35))


def hedge(s, x, y, w, h, col):
    s.add(rect(x, y - h, w, h, h * 0.4, fill=col))
    s.add(rect(x + 10, y - h + 8, w - 20, h * 0.3, h * 0.15, fill="#ffffff", opacity=0.12))


def flower_arch(s, cx, base, w, h, frame, flowers, rnd):
    top = base - h
    s.add(path(f"M{cx - w / 2} {base} L{cx - w / 2} {top + w / 2} C{cx - w / 2} {top - w * 0.1} {cx + w / 2} "
               f"{top - w * 0.1} {cx + w / 2} {top + w / 2} L{cx + w / 2} {base}", stroke=frame, stroke_width=26,
               fill="none"))
    n = 22
    for i in range(n + 1):
        t = i / n
        if t < 0.3:
            x, y = cx - w / 2, base - (base - top - w / 2) * (t / 0.3)
        elif t > 0.7:
            x, y = cx + w / 2, top + w / 2 + (base - top - w / 2) * ((t - 0.7) / 0.3)
        else:
            a = math.pi * (1 - (t - 0.3) / 0.4)
            x, y = cx + w / 2 * math.cos(a), top + w / 2 - w * 0.55 * math.sin(a)
        col = flowers[i % len(flowers)]
        r = rnd.uniform(18, 28)
        s.add(circle(x + rnd.uniform(-8, 8), y, r, fill=col))
        s.add(circle(x, y, r * 0.35, fill=shade(col, -0.25)))


def string_lights(s, y0, sag, n, bulb, wire="#3a2a3a"):
    s.add(path(f"M-10 {y0} Q{W / 2} {y0 + sag * 2} {W + 10} {y0}", stroke=wire, stroke_width=3, fill="none"))
    for i in range(1, n):
        t = i / n
        x = -10 + (W + 20) * t
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (y0 + sag * 2) + t ** 2 * y0
        s.add(circle(x, y + 10, 22, fill=s.rad([(0, bulb, 0.6), (1, bulb, 0)], x, y + 10, 22)))
        s.add(circle(x, y + 10, 7, fill=bulb))


def balustrade(s, y, h, col, n=18):
    s.add(rect(0, y - h, W, 22, 4, fill=col))
    s.add(rect(0, y - 16, W, 16, fill=shade(col, -0.1)))
    for i in range(n):
        x = (i + 0.5) * W / n
        s.add(path(f"M{f(x - 12)} {y - 16} C{f(x - 22)} {y - h * 0.5} {f(x - 8)} {y - h * 0.6} {f(x - 10)} {y - h + 22} "
                   f"L{f(x + 10)} {y - h + 22} C{f(x + 8)} {y - h * 0.6} {f(x + 22)} {y - h * 0.5} {f(x + 12)} {y - 16} Z",
                   fill=shade(col, -0.05)))


# ---- floors -------------------------------------------------------------------------

def floor_plain(s, top, bottom, y=HORIZON):
    s.add(rect(0, y, W, H - y, fill=s.lin([(0, top), (1, bottom)], 0, y, 0, H)))


def floor_tiles(s, a, b, rows=7, cols=12, y=HORIZON):
    """A perspective checker floor towards the vanishing point."""
    floor_plain(s, a, b, y)
    ys = [y + (H - y) * (i / rows) ** 1.6 for i in range(rows + 1)]

    def x_at(u, yy):
        # u in 0..1 across the floor's front edge, converging towards VX
        xf = -600 + u * (W + 1200)
        t = (yy - VY) / (H - VY)
        return VX + (xf - VX) * t
    for r in range(rows):
        for c in range(cols):
            if (r + c) % 2:
                continue
            u0, u1 = c / cols, (c + 1) / cols
            s.add(poly([(x_at(u0, ys[r]), ys[r]), (x_at(u1, ys[r]), ys[r]), (x_at(u1, ys[r + 1]), ys[r + 1]),
                        (x_at(u0, ys[r + 1]), ys[r + 1])], fill=b, opacity=0.55))
    s.add(rect(0, y, W, 60, fill=s.lin([(0, "#000000", 0.25), (1, "#000000", 0)], 0, y, 0, y + 60)))


def runner(s, col, trim, w_far=180, w_near=900, y=HORIZON):
    s.add(poly([(VX - w_far / 2, y), (VX + w_far / 2, y), (VX + w_near / 2, H), (VX - w_near / 2, H)],
               fill=s.lin([(0, shade(col, -0.12)), (1, col)], 0, y, 0, H)))
    if trim:
        for sgn in (-1, 1):
            s.add(path(f"M{VX + sgn * w_far / 2} {y} L{VX + sgn * w_near / 2} {H}", stroke=trim, stroke_width=10))


def petals(s, rnd, n, cols, y0=200, y1=1700):
    for _ in range(n):
        x, y, r = rnd.uniform(0, W), rnd.uniform(y0, y1), rnd.uniform(7, 14)
        a = rnd.uniform(0, 180)
        s.add(ellipse(0, 0, r, r * 0.55, fill=rnd.choice(cols), opacity=0.85,
                      transform=f"translate({f(x)} {f(y)}) rotate({f(a)})"))


# ---- interiors ---------------------------------------------------------------------

def lamp_stand(s, x, y, k, metal, flame):
    """A tall brass oil-lamp stand, its tiers of little flames lit, a marigold garland round its foot."""
    lit = shade(metal, 0.35)
    s.add(path(f"M{f(x - 70 * k)} {f(y)} Q{f(x)} {f(y - 60 * k)} {f(x + 70 * k)} {f(y)} Z", fill=shade(metal, -0.2)))
    s.add(rect(x - 9 * k, y - 560 * k, 18 * k, 540 * k, 6 * k,
               fill=s.lin([(0, shade(metal, -0.3)), (0.5, lit), (1, shade(metal, -0.3))], x - 9 * k, 0, x + 9 * k, 0)))
    for i, (ty, w) in enumerate(((y - 200 * k, 64), (y - 340 * k, 52), (y - 460 * k, 40), (y - 560 * k, 26))):
        s.add(path(f"M{f(x - w * k)} {f(ty)} Q{f(x)} {f(ty + 34 * k)} {f(x + w * k)} {f(ty)} Z", fill=metal,
                   stroke=shade(metal, -0.35), stroke_width=3 * k))
        n = 2 + (3 - i)
        for j in range(n):
            fx = x + (j - (n - 1) / 2) * (2 * w * k) / max(1, n - 1) * 0.85
            s.add(circle(fx, ty - 16 * k, 26 * k, fill=s.rad([(0, flame, 0.55), (1, flame, 0)], fx, ty - 16 * k, 26 * k)))
            s.add(path(f"M{f(fx)} {f(ty - 26 * k)} Q{f(fx + 7 * k)} {f(ty - 8 * k)} {f(fx)} {f(ty - 2 * k)} "
                       f"Q{f(fx - 7 * k)} {f(ty - 8 * k)} {f(fx)} {f(ty - 26 * k)} Z", fill=flame))
    for j in range(9):
        gx = x - 60 * k + j * 15 * k
        s.add(circle(gx, y - 26 * k + abs(j - 4) * -3 * k, 10 * k, fill=MARIGOLD[j % 2]))


def spot_can(s, x, y, k, body, beam, facing):
    """A theatre spotlight on a tripod, tilted in towards the stage, its beam on."""
    s.add(path(f"M{f(x)} {f(y - 300 * k)} L{f(x)} {f(y)} M{f(x)} {f(y - 40 * k)} L{f(x - 60 * k)} {f(y + 20 * k)} "
               f"M{f(x)} {f(y - 40 * k)} L{f(x + 60 * k)} {f(y + 20 * k)}", stroke=body, stroke_width=8 * k,
               stroke_linecap="round", fill="none"))
    cx, cy = x, y - 380 * k
    tx = cx + facing * 520 * k
    s.add(poly([(cx + facing * 70 * k, cy - 46 * k), (tx, cy - 220 * k), (tx, cy + 330 * k),
                (cx + facing * 70 * k, cy + 46 * k)], fill=s.lin([(0, beam, 0.45), (1, beam, 0)], cx, 0, tx, 0)))
    angle = -12 * facing
    s.add(rect(cx - 80 * k, cy - 56 * k, 150 * k, 112 * k, 18 * k, fill=body,
               transform=f"rotate({f(angle)} {f(cx)} {f(cy)})"))
    for j in range(3):
        s.add(rect(cx - 60 * k + j * 36 * k, cy - 68 * k, 14 * k, 136 * k, 5 * k, fill=shade(body, 0.25),
                   transform=f"rotate({f(angle)} {f(cx)} {f(cy)})"))
    s.add(ellipse(cx + facing * 74 * k, cy, 22 * k, 54 * k, fill=beam, transform=f"rotate({f(angle)} {f(cx)} {f(cy)})"))
    s.add(path(f"M{f(cx - 50 * k)} {f(cy + 40 * k)} L{f(x)} {f(y - 300 * k)} L{f(cx + 50 * k)} {f(cy + 40 * k)}",
               stroke=shade(body, 0.2), stroke_width=7 * k, fill="none"))


def bokeh(s, rnd, n, cols, y0=180, y1=1100):
    for _ in range(n):
        x, y, r = rnd.uniform(0, W), rnd.uniform(y0, y1), rnd.uniform(30, 80)
        c = rnd.choice(cols)
        s.add(circle(x, y, r, fill=s.rad([(0, c, 0.45), (1, c, 0)], x, y, r)))


def wall(s, top, bottom):
    s.add(rect(0, 0, W, HORIZON + 2, fill=s.lin([(0, top), (1, bottom)], 0, 0, 0, HORIZON)))


def panels(s, col, n=4, y0=700, y1=1120):
    w = W / n
    for i in range(n):
        s.add(rect(i * w + 24, y0, w - 48, y1 - y0, 10, fill="none", stroke=col, stroke_width=5, opacity=0.6))


def arched_window(s, cx, top, w, h, frame, glass_a, glass_b, mullions=True):
    d = (f"M{f(cx - w / 2)} {f(top + h)} L{f(cx - w / 2)} {f(top + w / 2)} A{f(w / 2)} {f(w / 2)} 0 0 1 "
         f"{f(cx + w / 2)} {f(top + w / 2)} L{f(cx + w / 2)} {f(top + h)} Z")
    s.add(path(d, fill=s.lin([(0, glass_a), (1, glass_b)], 0, top, 0, top + h), stroke=frame, stroke_width=14))
    if mullions:
        s.add(path(f"M{f(cx)} {f(top)} L{f(cx)} {f(top + h)} M{f(cx - w / 2)} {f(top + h * 0.55)} "
                   f"L{f(cx + w / 2)} {f(top + h * 0.55)}", stroke=frame, stroke_width=7))


def rose_window(s, cx, cy, r, frame, glass):
    s.add(circle(cx, cy, r, fill=glass[0], stroke=frame, stroke_width=14))
    for i in range(8):
        a = math.radians(i * 45)
        s.add(circle(cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a), r * 0.3, fill=glass[1 + i % 2],
                     stroke=frame, stroke_width=4))
    s.add(circle(cx, cy, r * 0.25, fill=glass[0], stroke=frame, stroke_width=5))


def column(s, x, top, bottom, w, col, cap):
    s.add(rect(x - w / 2, top, w, bottom - top, fill=s.lin([(0, shade(col, -0.2)), (0.4, shade(col, 0.2)),
                                                             (1, shade(col, -0.25))], x - w / 2, 0, x + w / 2, 0)))
    s.add(rect(x - w / 2 - 14, top - 26, w + 28, 30, 6, fill=cap))
    s.add(rect(x - w / 2 - 14, bottom - 30, w + 28, 30, 6, fill=cap))
    for k in (0.3, 0.5, 0.7):
        s.add(rect(x - w / 2 + w * k - 2, top + 6, 4, bottom - top - 40, fill=shade(col, -0.15), opacity=0.4))


def curtains(s, col, trim, swag=True):
    dark = shade(col, -0.35)
    for sgn in (0, 1):
        x0 = 0 if sgn == 0 else W
        k = 1 if sgn == 0 else -1
        s.add(path(f"M{x0} 0 L{x0 + k * 260} 0 C{x0 + k * 220} 400 {x0 + k * 150} 800 {x0 + k * 60} 1150 "
                   f"L{x0} 1200 Z", fill=s.lin([(0, col), (1, dark)], x0, 0, x0 + k * 260, 0)))
        for j in (70, 140, 200):
            s.add(path(f"M{x0 + k * j} 0 C{x0 + k * (j - 20)} 400 {x0 + k * (j * 0.6)} 800 {x0 + k * (j * 0.25)} 1150",
                       stroke=dark, stroke_width=6, fill="none", opacity=0.5))
        if trim:
            s.add(path(f"M{x0 + k * 200} 700 C{x0 + k * 150} 740 {x0 + k * 90} 740 {x0 + k * 40} 700", stroke=trim,
                       stroke_width=14, fill="none", stroke_linecap="round"))
    if swag:
        for i in range(4):
            x = i * W / 4
            s.add(path(f"M{x} 0 Q{x + W / 8} 170 {x + W / 4} 0 Z", fill=col))
            s.add(path(f"M{x} 0 Q{x + W / 8} 170 {x + W / 4} 0", stroke=trim or dark, stroke_width=8, fill="none"))


def chandelier(s, cx, top, k, metal, glow):
    s.add(path(f"M{cx} 0 L{cx} {top}", stroke=metal, stroke_width=4 * k))
    s.add(circle(cx, top + 90 * k, 200 * k, fill=s.rad([(0, glow, 0.45), (1, glow, 0)], cx, top + 90 * k, 200 * k)))
    for r, dy in ((120, 70), (80, 120)):
        s.add(path(f"M{f(cx - r * k)} {f(top + dy * k)} Q{cx} {f(top + (dy + 60) * k)} {f(cx + r * k)} {f(top + dy * k)}",
                   stroke=metal, stroke_width=6 * k, fill="none"))
        for i in range(5):
            x = cx - r * k + i * r * k / 2
            y = top + dy * k + (1 - ((i - 2) / 2) ** 2) * 30 * k
            s.add(rect(x - 4 * k, y - 28 * k, 8 * k, 22 * k, 2, fill="#fff8ec"))
            s.add(circle(x, y - 34 * k, 7 * k, fill=glow))
            s.add(path(f"M{f(x)} {f(y)} L{f(x - 5 * k)} {f(y + 16 * k)} L{f(x)} {f(y + 26 * k)} L{f(x + 5 * k)} "
                       f"{f(y + 16 * k)} Z", fill="#ffffff", opacity=0.8))
    s.add(ellipse(cx, top + 50 * k, 24 * k, 36 * k, fill=metal))


def stage_steps(s, col, trim, w=760, y=HORIZON):
    for i in range(3):
        ww = w - i * 120
        yy = y - i * 30
        s.add(rect(VX - ww / 2, yy - 30, ww, 40, 6, fill=shade(col, 0.1 * i)))
        s.add(rect(VX - ww / 2, yy - 30, ww, 6, fill=trim))


def spotlight_beams(s, n, col, op=0.5):
    g = s.lin([(0, col, op), (1, col, 0)], 0, 0, 0, HORIZON)
    for i in range(n):
        x = W * (i + 0.5) / n
        s.add(path(f"M{f(x - 30)} 0 L{f(x + 30)} 0 L{f(VX + (x - VX) * 0.3 + 150)} {HORIZON} "
                   f"L{f(VX + (x - VX) * 0.3 - 150)} {HORIZON} Z", fill=g))


def canopy(s, cx, base, w, h, pillar, drape, garland, level, rnd):
    """A wedding canopy: four pillars, a domed top, drapes and marigold strings."""
    top = base - h
    for x in (cx - w / 2, cx + w / 2):
        s.add(rect(x - 18, top, 36, h, 6, fill=s.lin([(0, shade(pillar, -0.2)), (0.5, shade(pillar, 0.25)),
                                                      (1, shade(pillar, -0.2))], x - 18, 0, x + 18, 0)))
    s.add(path(f"M{cx - w / 2 - 40} {top} C{cx - w / 2} {top - 180} {cx + w / 2} {top - 180} {cx + w / 2 + 40} {top} Z",
               fill=pillar))
    s.add(path(f"M{cx} {top - 135} L{cx} {top - 200}", stroke=pillar, stroke_width=10))
    s.add(circle(cx, top - 206, 16, fill=garland[0]))
    s.add(rect(cx - w / 2 - 40, top - 10, w + 80, 30, 6, fill=shade(pillar, -0.15)))
    for sgn in (-1, 1):
        x = cx + sgn * w / 2
        s.add(path(f"M{x} {top + 20} C{x - sgn * 60} {top + 200} {x + sgn * 30} {top + 400} {x - sgn * 20} {base}"
                   f" L{x + sgn * 40} {base} C{x + sgn * 70} {top + 400} {x + sgn * 10} {top + 200} {x} {top + 20} Z",
                   fill=drape, opacity=0.85))
    strings = 2 + int(level * 5)
    for i in range(strings):
        x0 = cx - w / 2 + (i + 0.5) * w / strings
        for j in range(6):
            s.add(circle(x0, top + 30 + j * 26, 11, fill=garland[(i + j) % len(garland)]))
    s.add(path(f"M{cx - w / 2} {top + 30} Q{cx} {top + 150} {cx + w / 2} {top + 30}", stroke=garland[0],
               stroke_width=18, fill="none", stroke_linecap="round", stroke_dasharray="2 20"))


# ---- the two constructions -----------------------------------------------------------

def outdoor(p, rnd):
    s = Svg(W, H)
    sky(s, *p["sky"])
    lv = p["level"]
    if p.get("sun"):
        sun(s, *p["sun"])
    if p.get("moon"):
        moon(s, p["moon"][0], p["moon"][1], p["moon"][2], p["sky"][0])
    if p.get("stars"):
        stars(s, rnd, int(p["stars"] * (0.6 + lv)), 40, 900)
    if p.get("clouds"):
        clouds(s, rnd, p["clouds"], 200, 700, *p.get("cloud_col", ("#ffffff", 0.85)))
    far = p.get("far")
    if far == "hills":
        hills(s, 1000, *p["hill_cols"])
    elif far == "mountains":
        mountains(s, 1150, p["far_col"], p.get("snow"))
        hills(s, 1120, shade(p["far_col"], 0.1), p["hill_cols"][1])
    elif far == "skyline":
        skyline(s, rnd, HORIZON - 40, p["far_col"], p.get("lit"), p.get("lit_share", 0) * (0.5 + lv), p.get("tall", 1))
    elif far == "sea":
        sea(s, 1020, *p["sea"])
    elif far == "castle":
        hills(s, 1080, *p["hill_cols"])
        castle(s, 540, 980, 0.8 + 0.6 * lv, *p["castle"], flags=lv > 0.5)
    if p.get("fireworks"):
        for x, y, r, c in ((220, 360, 150, "#ffd98a"), (860, 300, 170, "#ff9cc8"), (600, 180, 110, "#a0e0ff")):
            for e in sunburst(x, y, r, 20, 3, fill=c, opacity=0.8):
                s.add(e)
            s.add(circle(x, y, r * 0.25, fill=s.rad([(0, "#ffffff", 0.9), (1, c, 0)], x, y, r * 0.25)))
    # floor
    fl = p["floor"]
    floor_plain(s, *fl[:2])
    if len(fl) > 2 and fl[2] == "path":
        runner(s, fl[3], fl[4] if len(fl) > 4 else None, 200, 1100)
    elif len(fl) > 2 and fl[2] == "street":
        s.add(rect(0, HORIZON, W, 40, fill=shade(fl[0], 0.3)))
        for i in range(7):
            x0 = 80 + i * 140
            s.add(poly([(VX + (x0 - VX) * 0.5, 1400), (VX + (x0 + 70 - VX) * 0.5, 1400), (x0 + 70, H), (x0, H)],
                       fill="#ffffff", opacity=0.8))
    elif len(fl) > 2 and fl[2] == "carpet":
        runner(s, fl[3], fl[4], 220, 1000)
    # sides
    side = p.get("side")
    if side == "trees":
        for x, k in ((90, 1.1), (990, 1.2), (250, 0.7), (830, 0.75)):
            round_tree(s, x, HORIZON + 30, k, p["leaf"], blossom=p.get("blossom"), rnd=rnd)
    elif side == "pines":
        for x, k in ((80, 1.5), (1000, 1.6), (230, 1.0), (860, 1.1), (160, 0.7), (930, 0.8)):
            pine(s, x, HORIZON + 40, k, p["leaf"])
    elif side == "palms":
        palm(s, 110, HORIZON + 80, 1.3, p["leaf"], 1)
        palm(s, 980, HORIZON + 60, 1.2, p["leaf"], -1)
    elif side == "lamps":
        for x, k in ((110, 1.3), (970, 1.3), (290, 0.8), (790, 0.8)):
            lamp_post(s, x, HORIZON + (60 if k > 1 else 10), k, p["metal"], p["glow"])
    elif side == "shops":
        storefronts(s, rnd, p["shops"])
    elif side == "hedges":
        hedge(s, -20, HORIZON + 40, 300, 170, p["leaf"])
        hedge(s, W - 280, HORIZON + 40, 300, 170, p["leaf"])
        for x in (60, 1020):
            round_tree(s, x, HORIZON - 90, 0.9, shade(p["leaf"], 0.1))
    elif side == "balustrade":
        balustrade(s, HORIZON + 60, 150, p["stone"])
    if p.get("arch"):
        flower_arch(s, 540, HORIZON + 40, 560, 900 + 150 * lv, p["arch"][0], p["arch"][1], rnd)
    if p.get("canopy"):
        canopy(s, 540, HORIZON + 40, 620, 900, *p["canopy"], lv, rnd)
    if p.get("lights"):
        string_lights(s, 260, 70, 10 + int(lv * 8), p["lights"])
    if p.get("petals"):
        petals(s, rnd, int(p["petals"] * (0.5 + lv)), p["petal_cols"])
    if lv > 0.6:
        stars(s, rnd, int(lv * 14), 150, 1200, p.get("sparkle", "#fff1b0"))
    return s


def room(p, rnd):
    s = Svg(W, H)
    lv = p["level"]
    wall(s, *p["wall"])
    # a soft pool of light on the back wall, behind the model
    glow = shade(p["wall"][1], 0.35)
    s.add(ellipse(540, 860, 430, 500, fill=s.rad([(0, glow, 0.55), (1, glow, 0)], 540, 860, 490)))
    if p.get("beams"):
        spotlight_beams(s, p["beams"], p.get("beam_col", "#fff1d6"), 0.35 + 0.3 * lv)
    if p.get("panels"):
        panels(s, p["panels"])
    if p.get("bokeh"):
        bokeh(s, rnd, 8, p["bokeh"])
    win = p.get("windows")
    if win:
        n, frame, ga, gb = win
        for i in range(n):
            x = W * (i + 0.5) / n
            arched_window(s, x, 260, min(220, W / n - 80), 640, frame, ga, gb)
    if p.get("rose"):
        rose_window(s, 540, 420, 170 + 40 * lv, *p["rose"])
    if p.get("back_arch"):
        col = p["back_arch"]
        s.add(path(f"M240 {HORIZON} L240 560 A300 300 0 0 1 840 560 L840 {HORIZON} Z", fill=col))
        s.add(path(f"M240 {HORIZON} L240 560 A300 300 0 0 1 840 560 L840 {HORIZON}", stroke=p.get("gold", "#e8b54e"),
                   stroke_width=16, fill="none"))
    if p.get("star"):
        for e in sunburst(540, 520, 520, 24, 6, fill=p["star"], opacity=0.25 + 0.2 * lv):
            s.add(e)
        from artkit import star_points
        s.add(poly(star_points(540, 520, 230, 100), fill=s.lin([(0, "#fff3b8"), (1, "#e09b1c")], 0, 290, 0, 750),
                   stroke="#8a5a12", stroke_width=8))
    if p.get("stairs"):
        col = p["stairs"]
        for i in range(9):
            w = 420 + i * 60
            y = 760 + i * 46
            s.add(rect(540 - w / 2, y, w, 46, 4, fill=shade(col, -0.04 * (8 - i))))
            s.add(rect(540 - w / 2, y, w, 6, fill="#ffffff", opacity=0.35))
    if p.get("balconies"):
        col = p["balconies"]
        for row, y in enumerate((420, 720)):
            s.add(path(f"M0 {y} Q540 {y + 140} {W} {y} L{W} {y + 90} Q540 {y + 230} 0 {y + 90} Z", fill=col))
            s.add(path(f"M0 {y} Q540 {y + 140} {W} {y}", stroke=p.get("gold", "#e8b54e"), stroke_width=10,
                       fill="none"))
    cols = p.get("columns")
    if cols:
        n, col, cap = cols
        for i in range(n):
            x = 60 + i * (W - 120) / (n - 1) if n > 1 else 540
            column(s, x, 300 if i in (0, n - 1) else 420, HORIZON + 20, 70, col, cap)
    if p.get("canopy"):
        canopy(s, 540, HORIZON + 40, 620, 880, *p["canopy"], lv, rnd)
    if p.get("throne"):
        col, gold = p["throne"]
        s.add(path(f"M420 {HORIZON} L420 760 C420 640 660 640 660 760 L660 {HORIZON} Z", fill=col, stroke=gold,
                   stroke_width=14))
        s.add(circle(540, 700, 30, fill=gold))
    # floor
    fl = p["floor"]
    if fl[0] == "tiles":
        floor_tiles(s, fl[1], fl[2])
    else:
        floor_plain(s, fl[1], fl[2])
    if p.get("runner"):
        runner(s, *p["runner"])
    if p.get("steps"):
        stage_steps(s, *p["steps"])
    if p.get("lamp_stands"):
        for x in (120, 960):
            lamp_stand(s, x, HORIZON + 80, 1.0, *p["lamp_stands"])
    if p.get("spotlights"):
        for x, facing in ((130, 1), (950, -1)):
            spot_can(s, x, HORIZON + 60, 1.0, *p["spotlights"], facing)
    if p.get("curtains"):
        curtains(s, *p["curtains"])
    for i in range(p.get("chandeliers", 0)):
        n = p["chandeliers"]
        x = W * (i + 0.5) / n
        chandelier(s, x, 120 if n > 1 else 90, 1.0 + (0.4 if n == 1 else 0) + 0.3 * lv, p.get("gold", "#e8b54e"),
                   "#fff1b0")
    if p.get("lights"):
        string_lights(s, 200, 60, 10 + int(lv * 8), p["lights"])
    if p.get("petals"):
        petals(s, rnd, int(p["petals"] * (0.5 + lv)), p["petal_cols"])
    if p.get("flashes"):
        for _ in range(int(p["flashes"] * (0.4 + 0.4 * lv))):
            x, y = rnd.choice((rnd.uniform(20, 240), rnd.uniform(840, 1060))), rnd.uniform(760, 1180)
            # a camera flash in the crowd: a soft bloom with a small glint
            r = rnd.uniform(16, 26)
            s.add(circle(x, y, r * 2.2, fill=s.rad([(0, "#ffffff", 0.7), (1, "#ffffff", 0)], x, y, r * 2.2)))
            s.add(path(sparkle_d(x, y, r), fill="#ffffff", opacity=0.9))
    if lv > 0.5:
        stars(s, rnd, int(lv * 16), 150, 1150, p.get("sparkle", "#fff1b0"))
    return s


# ---- the four modes' fifteen scenes ------------------------------------------------------

GOLD = "#e8b54e"
MARIGOLD = ("#ffb020", "#ff7a1a", "#ffd84a")
PASTEL_PETALS = ("#ffffff", "#ffc2d8", "#ffe0ee")


def bridal():
    return [
        ("room", dict(wall=("#fff6f8", "#f6d6e2"), bokeh=("#ffb3d0", "#ffe08a"), lamp_stands=("#d9a441", "#ffb020"),
                      floor=("plain", "#f8e2ea", "#fff8fa"),
                      runner=("#f0508f", GOLD))),
        ("outdoor", dict(sky=("#ffb88a", "#ffe0c0", "#fff6e8"), sun=(860, 260, 60), clouds=3, far="hills",
                         hill_cols=("#c8d890", "#98b868"), floor=("#a8c878", "#78a050", "path", "#f8f0e8"),
                         side="trees", leaf="#5aae6a")),
        ("room", dict(wall=("#fbf3ea", "#ead8c6"), windows=(3, "#c8a888", "#dff2ff", "#fff6e8"),
                      floor=("plain", "#e8d6c4", "#f8ece0"), runner=("#c8143f", GOLD), petals=30,
                      petal_cols=PASTEL_PETALS)),
        ("outdoor", dict(sky=("#6ac8f0", "#bfeaff", "#fff2e0"), sun=(820, 330, 70), clouds=2, far="sea",
                         sea=("#4ab0d8", "#8ad8f0"), floor=("#f8e2b8", "#f0d098", "path", "#ffffff"), side="palms",
                         leaf="#4aa06a", arch=("#ffffff", ("#ffffff", "#ffc2d8", "#ff9cc8")))),
        ("outdoor", dict(sky=("#ffd6e4", "#ffeef4", "#fff8f0"), clouds=3, cloud_col=("#ffffff", 0.7), far="hills",
                         hill_cols=("#b8e0a8", "#8ac88a"), floor=("#8ac88a", "#5aa86a", "path", "#fff4f0"),
                         side="hedges", leaf="#4a9a5a",
                         arch=("#f8e8f0", ("#ff6a9a", "#ffffff", "#ffb3d0")), petals=24, petal_cols=PASTEL_PETALS)),
        ("outdoor", dict(sky=("#ffe0a0", "#fff0d0", "#fff8e8"), sun=(540, 360, 80, "#fff6d0"), far="hills",
                         hill_cols=("#e8c890", "#d8b070"), floor=("#f0d8a8", "#e0c088", "carpet", "#c8143f", GOLD),
                         canopy=("#fff1d6", "#ffb3c8", MARIGOLD), petals=20, petal_cols=MARIGOLD)),
        ("outdoor", dict(sky=("#ff9a7a", "#ffc49a", "#ffe8c8"), sun=(540, 900, 110, "#fff0b0"), far="sea",
                         sea=("#e88a8a", "#f8c0a0", "#fff0d8"), floor=("#f0e0d0", "#e0c8b8"), side="balustrade",
                         stone="#f8ece0", petals=18, petal_cols=PASTEL_PETALS)),
        ("outdoor", dict(sky=("#9ad8f8", "#d8f0ff", "#f8fcff"), clouds=2, far="mountains", far_col="#a8b8d8",
                         snow="#ffffff", hill_cols=("#9ad0a0", "#7ac08a"), floor=("#8ac88a", "#5aa86a", "path", "#fff8f0", GOLD),
                         side="pines", leaf="#3a8a5a", arch=("#ffffff", ("#ffffff", "#ffe08a", "#ffc2d8")))),
        ("room", dict(wall=("#fde8f0", "#f6c8da"), windows=(4, "#ffffff", "#ffe8f0", "#ffffff"),
                      columns=(2, "#ffffff", "#f3c96b"), floor=("tiles", "#fff4f8", "#f0c8d8"), chandeliers=2,
                      petals=20, petal_cols=PASTEL_PETALS)),
        ("room", dict(wall=("#f8f0ff", "#e4d4f4"), rose=("#e8b54e", ("#ffe8f0", "#ff9cc8", "#a0c8ff")),
                      columns=(4, "#ffffff", GOLD), floor=("plain", "#eadcf4", "#fff8ff"), runner=("#ffffff", GOLD),
                      petals=34, petal_cols=PASTEL_PETALS)),
        ("room", dict(wall=("#7a1430", "#c83a3a"), floor=("plain", "#a02a2a", "#d85a3a"),
                      canopy=("#f8d890", "#ff9a40", MARIGOLD), lights="#ffd86a", runner=("#ffd8a0", GOLD),
                      petals=34, petal_cols=MARIGOLD)),
        ("room", dict(wall=("#fffaf0", "#f4e4c8"), columns=(4, "#fff8ec", GOLD), back_arch="#f8ead0",
                      floor=("tiles", "#fffaf0", "#e8d4b0"), chandeliers=1, runner=("#ffffff", GOLD), petals=20,
                      petal_cols=PASTEL_PETALS)),
        ("outdoor", dict(sky=("#101838", "#2a2a60", "#5a3a7a"), moon=(820, 260, 60), stars=40, far="hills",
                         hill_cols=("#1a2a40", "#24364a"), floor=("#2a4a3a", "#1a3a2a", "path", "#f8e8f0"),
                         side="trees", leaf="#1f4a3a", lights="#fff1b0",
                         arch=("#f8e8f0", ("#ffffff", "#ffc2d8", "#fff1b0")), sparkle="#fff1b0")),
        ("room", dict(wall=("#fff4f8", "#f4d0e0"), windows=(3, GOLD, "#ffe0ee", "#fff8fc"),
                      columns=(4, "#ffffff", GOLD), floor=("tiles", "#fff8fa", "#e8b8cc"), chandeliers=3,
                      curtains=("#ffb3d0", GOLD), petals=30, petal_cols=PASTEL_PETALS)),
        ("room", dict(wall=("#5a1a4a", "#c8508a"), beams=5, beam_col="#fff1d6", columns=(4, "#fff1d6", GOLD),
                      canopy=("#f5c542", "#ffffff", ("#ffffff", "#ffd84a", "#ff9cc8")), floor=("tiles", "#fff0f6", "#f0b0c8"),
                      curtains=("#f0508f", GOLD), lights="#fff1b0", petals=40,
                      petal_cols=("#ffffff", "#ffd84a", "#ffc2d8"))),
    ]


def dash():
    return [
        # a street shoot downtown: the mode's card promises the city
        ("outdoor", dict(sky=("#6ab4f0", "#bfe6ff", "#f2fbff"), clouds=2, far="skyline", far_col="#5a6a9a", tall=1.5,
                         lit="#ffe9a0", lit_share=0.15, floor=("#8a8a9e", "#6a6a80", "street"), side="lamps",
                         metal="#2a3a5a", glow="#fff8d0")),
        ("outdoor", dict(sky=("#7ac8f8", "#b8e4ff", "#e8f8ff"), sun=(200, 260, 60), clouds=3, far="hills",
                         hill_cols=("#9ad89a", "#7ac87a"), floor=("#8ad08a", "#5ab06a", "path", "#e8dcc8"),
                         side="trees", leaf="#4aa86a")),
        ("outdoor", dict(sky=("#8ad0ff", "#c8ecff", "#f0faff"), clouds=2, far="skyline", far_col="#f0a8b8",
                         floor=("#a8a8b8", "#8888a0", "street"), side="lamps", metal="#4a4a6a", glow="#fff8d0")),
        ("outdoor", dict(sky=("#ffd8b0", "#ffe8d0", "#fff4e8"), sun=(840, 300, 60), far="skyline", far_col="#f7a072",
                         floor=("#e0c8b0", "#c8a890"), side="shops",
                         shops=(("#f4c95d", "#f0508f"), ("#7fc8b8", "#ff8a5c"), ("#f08aa8", "#4ab0e0"),
                                ("#f7a072", "#3cc08a")))),
        ("outdoor", dict(sky=("#4ab8f0", "#9adcff", "#e0f6ff"), sun=(860, 240, 70), clouds=2, far="sea",
                         sea=("#2a98d0", "#6ad0f0"), floor=("#ffe8b0", "#f8d890"), side="palms", leaf="#3a9a5a")),
        ("outdoor", dict(sky=("#9adcff", "#d0f0ff", "#ffffff"), clouds=4, far="skyline", far_col="#8ab8d8", tall=1.4,
                         floor=("#9a9aaa", "#7a7a90", "street"), side="trees", leaf="#5ab07a")),
        ("outdoor", dict(sky=("#ffb0c8", "#ffd8e0", "#fff0e8"), sun=(200, 300, 70, "#fff6d0"), far="skyline",
                         far_col="#c87aa8", floor=("#e8d8e0", "#d0b8c8"), side="balustrade", stone="#f8f0f4",
                         lights="#fff1b0")),
        ("outdoor", dict(sky=("#a8e0ff", "#e0f6ff", "#ffffff"), clouds=3, far="mountains", far_col="#9ab8d0",
                         snow="#ffffff", hill_cols=("#a8d8a0", "#88c888"), floor=("#9ad09a", "#6ab07a", "path", "#f0e0c8"),
                         side="pines", leaf="#3a8a5a")),
        ("room", dict(wall=("#fff4e8", "#ffd8c0"), windows=(4, "#ff8a5c", "#c8ecff", "#ffffff"),
                      floor=("tiles", "#fff8f0", "#ffc8a8"), lights="#ffd86a", runner=("#ff8a5c", "#ffd84a"))),
        ("outdoor", dict(sky=("#ff7a8a", "#ffb08a", "#ffe0a0"), sun=(540, 1000, 120, "#fff0b0"), far="sea",
                         sea=("#d86a8a", "#f8a880", "#fff0c8"), floor=("#d8b090", "#c09070"), side="palms",
                         leaf="#3a6a4a", lights="#fff1b0")),
        ("outdoor", dict(sky=("#1a1040", "#3a1a6a", "#8a3a8a"), stars=20, far="skyline", far_col="#2a1a4a",
                         lit="#ffe08a", lit_share=0.35, floor=("#3a3050", "#2a2040", "street"), side="lamps",
                         metal="#2a2a40", glow="#ff9cc8", sparkle="#ff9cc8")),
        ("outdoor", dict(sky=("#2a3a8a", "#a05aa0", "#ffa070"), far="skyline", far_col="#3a2a5a", lit="#ffd86a",
                         lit_share=0.3, tall=1.3, floor=("#5a4a6a", "#3a2a4a"), side="balustrade", stone="#d8c8e0",
                         lights="#fff1b0")),
        ("room", dict(wall=("#6ac8f0", "#c8ecff"), beams=4, beam_col="#ffffff", floor=("plain", "#ffffff", "#e8f4fa"),
                      runner=("#ff8a5c", "#ffffff", 160, 700), steps=("#ffffff", "#ff8a5c"), lights="#ffd84a",
                      flashes=8)),
        ("outdoor", dict(sky=("#20104a", "#5a2a8a", "#ff7aa0"), stars=30, far="skyline", far_col="#3a1a5a",
                         lit="#a0e0ff", lit_share=0.3, floor=("#4a2a6a", "#2a1a4a", "carpet", "#ff8a5c", "#ffd84a"),
                         lights="#ffd84a", petals=30, petal_cols=("#ffd84a", "#ff8a5c", "#7fc8b8", "#ff7fb4"))),
        ("outdoor", dict(sky=("#0a0a30", "#3a1060", "#c03a8a"), stars=30, fireworks=True, far="skyline",
                         far_col="#2a1050", lit="#ffe08a", lit_share=0.3, tall=1.5,
                         floor=("#3a2050", "#20103a", "carpet", "#ff5a8a", "#ffd84a"), side="lamps", metal="#2a2040",
                         glow="#ffd84a", lights="#a0e0ff", petals=40,
                         petal_cols=("#ffd84a", "#ff8a5c", "#7fc8b8", "#ff7fb4"), sparkle="#ffffff")),
    ]


def diva():
    RED = "#c8143f"
    return [
        ("room", dict(wall=("#2a1020", "#4a1a34"), bokeh=("#c8143f", "#ffd98a"), spotlights=("#120810", "#fff1d6"),
                      floor=("plain", "#3a1a2a", "#5a2a3a"))),
        ("room", dict(wall=("#1a0719", "#5b1f52"), beams=2, floor=("plain", "#4a1a40", "#7a3a6a"),
                      curtains=("#7a1f5c", None, False))),
        ("room", dict(wall=("#0a2a20", "#144a38"), panels="#2a6a50", floor=("plain", "#0a2418", "#123a2a"),
                      runner=(RED, GOLD, 200, 900), flashes=6)),
        ("outdoor", dict(sky=("#1a0a3a", "#4a1a6a", "#c04a8a"), stars=30, far="skyline", far_col="#141030",
                         lit="#ffe08a", lit_share=0.3, tall=1.3, floor=("#1a1830", "#101020", "carpet", "#d8dde6", GOLD),
                         side="lamps", metal="#1a1a2a", glow="#fff1b0")),
        ("room", dict(wall=("#1a0a20", "#3a1a40"), windows=(3, GOLD, "#1a1a4a", "#3a2a6a"), columns=(4, "#2a1a30", GOLD),
                      floor=("tiles", "#2a1a30", "#000000"), chandeliers=2, runner=(RED, GOLD))),
        ("room", dict(wall=("#0a0510", "#2a0a2a"), beams=5, beam_col="#ffe8f0", floor=("plain", "#2a1020", "#4a1a34"),
                      steps=("#1a2a50", "#d8dde6"), curtains=("#1a3a8a", "#d8dde6"))),
        ("room", dict(wall=("#2a0a14", "#501428"), panels=GOLD, floor=("plain", "#3a0a18", "#5a1428"),
                      runner=(RED, GOLD, 220, 1000), flashes=14, lights="#fff1b0")),
        ("outdoor", dict(sky=("#0a1030", "#2a2050", "#6a3a6a"), moon=(820, 300, 50), stars=40, far="skyline",
                         far_col="#1a1430", lit="#ffd86a", lit_share=0.4, floor=("#3a3040", "#2a2030"),
                         side="balustrade", stone="#c8b8c8", lights="#fff1b0")),
        ("outdoor", dict(sky=("#0a0a30", "#202050", "#4a3a7a"), moon=(200, 280, 55), stars=40, far="sea",
                         sea=("#1a2050", "#3a3a7a", "#ffe08a"), floor=("#4a3a4a", "#2a1e2a", "carpet", "#c8143f", GOLD),
                         side="lamps",
                         metal="#2a2a3a", glow="#fff1b0")),
        ("room", dict(wall=("#2a0a2a", "#5a1a4a"), windows=(3, GOLD, "#2a1a5a", "#5a3a8a"), columns=(4, "#f8e8d8", GOLD),
                      floor=("tiles", "#3a1a3a", "#1a0a1a"), chandeliers=3, curtains=("#8a1040", GOLD))),
        ("room", dict(wall=("#3a0a14", "#7a1a2a"), balconies="#5a0a1a", floor=("plain", "#3a0a14", "#6a1424"),
                      steps=("#4a0a18", GOLD), curtains=("#b0142e", GOLD), beams=3, chandeliers=1)),
        ("outdoor", dict(sky=("#050520", "#1a1040", "#5a2a6a"), stars=50, far="skyline", far_col="#0a0a20",
                         lit="#ffe08a", lit_share=0.55, tall=1.6, floor=("#1a1020", "#0a0510", "carpet", RED, GOLD),
                         side="lamps", metal="#1a1a2a", glow="#ffd86a", lights="#fff1b0")),
        ("room", dict(wall=("#0a0515", "#2a0a30"), star="#ffd98a", beams=4, floor=("plain", "#2a0a20", "#4a1a3a"),
                      steps=("#2a0a20", GOLD), curtains=("#8a1040", GOLD), flashes=10)),
        ("room", dict(wall=("#1a0510", "#4a0a20"), columns=(4, "#fff1d6", GOLD), back_arch="#2a0a18", stairs="#f0e0d0",
                      floor=("tiles", "#2a0a18", "#000000"), runner=(RED, GOLD, 200, 1000), chandeliers=2,
                      flashes=14, lights="#fff1b0")),
        ("room", dict(wall=("#0a0510", "#3a0a3a"), star="#ffd98a", beams=6, beam_col="#fff1b0",
                      columns=(4, "#f5c542", "#fff1b0"), floor=("tiles", "#3a1a10", "#7a4a10"),
                      runner=(RED, "#ffd84a", 220, 1000), steps=("#3a1a20", "#ffd84a"), curtains=("#c8143f", "#ffd84a"),
                      chandeliers=2, flashes=16, petals=30, petal_cols=("#ffd84a", "#ffffff", "#ff5a7a"),
                      sparkle="#ffffff")),
    ]


def saga():
    LAV = "#a07ae0"
    return [
        ("room", dict(wall=("#f4e8d0", "#e0c8a0"), panels="#c8a878", windows=(1, "#8a5a32", "#bfe4ff", "#fff6e0"),
                      floor=("plain", "#c8a070", "#e0c090"), runner=("#a0143a", "#e8b54e", 160, 600))),
        ("outdoor", dict(sky=("#b8e0f0", "#e0f4f0", "#f8fff0"), far="hills", hill_cols=("#8ac890", "#6ab07a"),
                         floor=("#7ac080", "#5aa068", "path", "#d8c8a0"), side="pines", leaf="#3a7a5a")),
        ("outdoor", dict(sky=("#ffe0b0", "#fff0d8", "#fffaf0"), sun=(840, 300, 60), far="hills",
                         hill_cols=("#b8d890", "#98c878"), floor=("#a8d088", "#88b868", "path", "#e8d8b8"),
                         side="hedges", leaf="#5a9a5a", petals=16, petal_cols=("#ffb3d0", "#ffffff", "#ffe08a"))),
        ("outdoor", dict(sky=("#9ad0f8", "#d0ecff", "#f8fcff"), clouds=3, far="castle",
                         hill_cols=("#a8d8a0", "#88c888"), castle=("#f8f0ff", "#7a5ad0", "#ffd98a"),
                         floor=("#88c888", "#5aa86a", "path", "#e8dcc8"), side="trees", leaf="#5aa86a")),
        ("outdoor", dict(sky=("#0a1a30", "#1a3a4a", "#2a5a5a"), stars=30, far="hills",
                         hill_cols=("#12303a", "#18404a"), floor=("#1a4a3a", "#103028"), side="pines", leaf="#14403a",
                         petals=30, petal_cols=("#c8ff9a", "#fff1b0"), sparkle="#c8ff9a")),
        ("outdoor", dict(sky=("#b8e4ff", "#e8f6ff", "#ffffff"), clouds=2, far="hills", hill_cols=("#b0d8a8", "#90c890"),
                         floor=("#e8e0d0", "#d0c4b0", "path", "#f8f0e0", GOLD), side="hedges", leaf="#4a9a5a",
                         arch=("#f8f0ff", ("#c8a0ff", "#ffffff", "#ffb3d0")))),
        ("room", dict(wall=("#ece0ff", "#cbb4f0"), windows=(3, "#ffffff", "#d8e8ff", "#fff8ff"),
                      columns=(4, "#ffffff", "#c8b0f0"), floor=("tiles", "#f4ecff", "#c8b0e8"), chandeliers=2)),
        ("outdoor", dict(sky=("#0a0a30", "#2a1a5a", "#5a3a9a"), moon=(820, 260, 70), stars=50, far="castle",
                         hill_cols=("#1a1a40", "#2a2a5a"), castle=("#d8c8f8", "#5a3a9a", "#ffd98a"),
                         floor=("#2a2a5a", "#1a1a40", "path", "#8a7ab8"), side="pines", leaf="#1a2a4a")),
        ("room", dict(wall=("#3a1a5a", "#6a3a8a"), columns=(4, "#e8dcf8", GOLD), throne=("#8a2a6a", GOLD),
                      floor=("tiles", "#4a2a6a", "#2a1040"), runner=("#8a2a6a", GOLD, 200, 900), curtains=("#5a2a8a", GOLD))),
        ("room", dict(wall=("#d8f0ff", "#a8d8f8"), windows=(3, "#ffffff", "#e8f8ff", "#c8ecff"),
                      columns=(4, "#f0faff", "#a8d8f8"), floor=("tiles", "#f0faff", "#b8e0f8"), chandeliers=1,
                      petals=40, petal_cols=("#ffffff", "#e0f4ff"), sparkle="#ffffff")),
        ("outdoor", dict(sky=("#ffc8d8", "#ffe4ec", "#fff8f4"), clouds=3, cloud_col=("#ffffff", 0.7), far="castle",
                         hill_cols=("#c8e0b0", "#a8d098"), castle=("#fff4f8", "#e0508f", "#ffd98a"),
                         floor=("#e8e0d0", "#d0c4b0", "path", "#fff4f0", GOLD), side="hedges", leaf="#4a9a5a",
                         arch=("#fff4f8", ("#ff6a9a", "#ffffff", "#ffb3d0")), petals=24,
                         petal_cols=("#ff9cc8", "#ffffff"))),
        ("room", dict(wall=("#2a1a4a", "#5a3a7a"), stairs="#f0e4ff", columns=(4, "#f8f0ff", GOLD),
                      floor=("tiles", "#e8dcf8", "#8a6ab8"), runner=("#a0143a", GOLD, 180, 800), chandeliers=2,
                      curtains=(LAV, GOLD))),
        ("outdoor", dict(sky=("#101a40", "#2a3a7a", "#6a6ab8"), moon=(540, 330, 80), stars=50, far="sea",
                         sea=("#2a3a7a", "#5a6ab8", "#fff6e0"), floor=("#3a5a5a", "#1a3a3a"), side="pines",
                         leaf="#1a3a4a", petals=30, petal_cols=("#c8ff9a", "#fff1b0", "#c8b0ff"), sparkle="#c8ff9a")),
        ("room", dict(wall=("#0a0a30", "#3a2a7a"), windows=(4, GOLD, "#1a1a4a", "#4a3a9a"), columns=(4, "#f0e8ff", GOLD),
                      floor=("tiles", "#3a2a6a", "#10082a"), chandeliers=3, curtains=("#5a2a9a", GOLD), sparkle="#ffffff",
                      petals=20, petal_cols=("#ffffff", "#fff1b0"))),
        ("outdoor", dict(sky=("#0a0a3a", "#3a2a8a", "#c89ae0"), moon=(150, 640, 60), stars=60, fireworks=True,
                         far="castle", hill_cols=("#3a2a7a", "#4a3a8a"), castle=("#ffffff", "#c8a0ff", "#fff1b0"),
                         floor=("#e8dcf8", "#a890d8", "carpet", "#a0143a", GOLD), side="lamps", metal="#3a2a6a",
                         glow="#fff1b0", lights="#fff1b0", petals=40, petal_cols=("#ffffff", "#fff1b0", "#c8b0ff"),
                         sparkle="#ffffff")),
    ]


MODES = {"BridalFashiomMode": bridal, "DressUpDashMode": dash, "FashionDivaMode": diva, "FashionSagaMode": saga}


def main():
    for mode, scenes in MODES.items():
        items = scenes()
        assert len(items) == 15, mode
        for i, (kind, p) in enumerate(items):
            p["level"] = i / 14
            rnd = random.Random(f"{mode}{i}")
            s = (room if kind == "room" else outdoor)(p, rnd)
            s.write(f"wardrobe/{mode}/BackGround_{i:02d}")


if __name__ == "__main__":
    command_line(__doc__)
    main()
