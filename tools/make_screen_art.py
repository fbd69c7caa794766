#!/usr/bin/env python3
"""Generates the screen parts of the contest, selection and consent screens
(frames, badges, buttons, panels, particles) into content/art/ui,
content/art/contest and content/art/frontend.

The outputs are committed; the build never runs this. Every picture is drawn
at the canvas size it is meant to be shown at (the renderer stretches, it does
not nine-slice), and carries no words: the scenes put Text on top. The sizes
and the text areas are listed in content/art/README.md.

    python3 tools/make_screen_art.py
"""

from artkit import (CREAM, command_line, DASH, GOLD, GOLD_LINE, GOLD_PALE, GOLD_SOFT, PINK, PINK_DEEP, PINK_LIGHT, PLUM, PLUM_DARK,
                    PLUM_DEEP, ROSE_PALE, Svg, circle, coin, dashed_round_rect, ellipse, f, gloss_band, gold_rim,
                    group, heart_d, paper, path, pill, pink_core, plum_core, poly, rect, ribbon, round_plate,
                    rounded_frame, shade, sparkle_d, sparkle_soft_d, star_points, sunburst)

OUTLINE = "#5b1f52"
MINT = "#3cc08a"


# ---- buttons --------------------------------------------------------------

BUTTON_COLOURS = {
    "pink": ("#ff8fc0", "#f0508f", "#c8306f", "#6b1f4f"),
    "plum": ("#b45a9c", "#7a2a68", "#4a1443", "#2a0b27"),
    "gold": ("#fff0a8", "#f5c542", "#d8901c", "#7a4a0c"),
    "mint": ("#8ff0c4", "#3cc08a", "#1f8a5c", "#0f4a30"),
}


def button(name, w, h, colour, sparkle=True):
    s = Svg(w, h)
    top, mid, bot, shadow = BUTTON_COLOURS[colour]
    r = (h - 24) / 2
    body = s.lin([(0, top), (0.55, mid), (1, bot)], 0, 10, 0, h - 20)
    s.add(rect(10, 22, w - 20, h - 30, r, fill=shadow, opacity=0.45))
    s.add(rect(6, 6, w - 12, h - 24, r + 2, fill=gold_rim(s, 0, 0, w, h)))
    s.add(rect(16, 16, w - 32, h - 44, r - 8, fill=body))
    s.add(gloss_band(s, 16, 18, w - 32, h - 44, r - 8, 0.6 if colour != "gold" else 0.75))
    if sparkle:
        s.add(path(sparkle_d(w * 0.8, h * 0.28, h * 0.09), fill="#ffffff", opacity=0.9))
    return s.write(name)


def buttons():
    button("ui/button_plum", 600, 200, "plum")
    button("ui/button_gold", 600, 200, "gold")
    button("ui/button_pink_small", 380, 150, "pink")
    button("ui/button_plum_small", 380, 150, "plum")
    button("ui/button_gold_small", 380, 150, "gold")
    # The submit button pulses, so it carries its own halo inside the picture.
    s = Svg(700, 280)
    s.add(ellipse(350, 140, 345, 135, fill=s.rad([(0.55, "#ffd98a", 0.55), (1, "#ffd98a", 0)], 350, 140, 345)))
    top, mid, bot, shadow = BUTTON_COLOURS["gold"]
    x, y, w, h = 60, 50, 580, 180
    s.add(rect(x + 4, y + 16, w - 8, h - 6, 84, fill=shadow, opacity=0.45))
    s.add(rect(x, y, w, h, 90, fill=s.lin([(0, "#ffffff"), (0.5, PINK), (1, "#ffd0e4")], x, y, x + w, y + h)))
    s.add(rect(x + 10, y + 10, w - 20, h - 20, 80, fill=s.lin([(0, top), (0.55, mid), (1, bot)], 0, y, 0, y + h)))
    s.add(gloss_band(s, x + 10, y + 12, w - 20, h - 20, 80, 0.75))
    for cx, cy, r in ((x + 30, y + 20, 26), (x + w - 24, y + h - 28, 20), (x + w - 80, y + 8, 14)):
        s.add(path(sparkle_d(cx, cy, r), fill="#ffffff"))
    s.write("contest/submit_button")


def round_icon(name, draw, core="plum", size=150):
    s = Svg(size, size)
    c = size / 2
    r = size / 2 - 6
    fill = plum_core(s, c, c, r) if core == "plum" else pink_core(s, c, c, r)
    for e in round_plate(s, c, c - 3, r, fill):
        s.add(e)
    draw(s, c, c - 3, r * 0.55)
    return s.write(name)


def icon_back(s, cx, cy, r):
    s.add(path(f"M{f(cx + r * 0.55)} {f(cy - r * 0.2)} L{f(cx - r * 0.15)} {f(cy - r * 0.2)} "
               f"L{f(cx - r * 0.15)} {f(cy - r * 0.6)} L{f(cx - r * 0.85)} {f(cy + r * 0.05)} "
               f"L{f(cx - r * 0.15)} {f(cy + r * 0.7)} L{f(cx - r * 0.15)} {f(cy + r * 0.3)} "
               f"L{f(cx + r * 0.55)} {f(cy + r * 0.3)} Z", fill=CREAM, stroke=GOLD_LINE, stroke_width=3,
               stroke_linejoin="round"))


def icon_home(s, cx, cy, r):
    s.add(path(f"M{f(cx)} {f(cy - r * 0.85)} L{f(cx + r * 0.9)} {f(cy - r * 0.05)} L{f(cx + r * 0.62)} "
               f"{f(cy - r * 0.05)} L{f(cx + r * 0.62)} {f(cy + r * 0.75)} L{f(cx + r * 0.18)} {f(cy + r * 0.75)} "
               f"L{f(cx + r * 0.18)} {f(cy + r * 0.28)} L{f(cx - r * 0.18)} {f(cy + r * 0.28)} L{f(cx - r * 0.18)} "
               f"{f(cy + r * 0.75)} L{f(cx - r * 0.62)} {f(cy + r * 0.75)} L{f(cx - r * 0.62)} {f(cy - r * 0.05)} "
               f"L{f(cx - r * 0.9)} {f(cy - r * 0.05)} Z", fill=CREAM, stroke=GOLD_LINE, stroke_width=3,
               stroke_linejoin="round"))
    s.add(path(heart_d(cx, cy - r * 0.2, r * 0.16), fill=PINK))


def icon_settings(s, cx, cy, r):
    import math
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        for da, rr in ((-13, 0.66), (-9, 0.95), (9, 0.95), (13, 0.66)):
            b = a + math.radians(da)
            teeth.append((cx + r * rr * math.cos(b), cy + r * rr * math.sin(b)))
    s.add(poly(teeth, fill=CREAM, stroke=GOLD_LINE, stroke_width=3, stroke_linejoin="round"))
    s.add(circle(cx, cy, r * 0.32, fill=PLUM, stroke=GOLD_LINE, stroke_width=3))


def icon_lookbook(s, cx, cy, r):
    """A framed picture of a gown: the lookbook of kept looks."""
    w, h = r * 1.25, r * 1.6
    s.add(rect(cx - w / 2, cy - h / 2, w, h, r * 0.12, fill=CREAM, stroke=GOLD_LINE, stroke_width=3))
    s.add(rect(cx - w / 2 + r * 0.14, cy - h / 2 + r * 0.14, w - r * 0.28, h - r * 0.28, r * 0.06, fill=PINK_LIGHT))
    # The gown: a bodice, a waist and a flared skirt.
    top, waist, hem = cy - h * 0.3, cy - h * 0.05, cy + h * 0.34
    s.add(path(f"M{f(cx - r * 0.16)} {f(top)} L{f(cx + r * 0.16)} {f(top)} L{f(cx + r * 0.12)} {f(waist)} "
               f"L{f(cx + r * 0.42)} {f(hem)} L{f(cx - r * 0.42)} {f(hem)} L{f(cx - r * 0.12)} {f(waist)} Z",
               fill=PINK_DEEP, stroke=PLUM, stroke_width=2, stroke_linejoin="round"))
    s.add(rect(cx - r * 0.14, waist - r * 0.05, r * 0.28, r * 0.1, r * 0.04, fill=GOLD))


def icon_close(s, cx, cy, r):
    k = r * 0.62
    for a, b in (((cx - k, cy - k), (cx + k, cy + k)), ((cx + k, cy - k), (cx - k, cy + k))):
        s.add(path(f"M{f(a[0])} {f(a[1])} L{f(b[0])} {f(b[1])}", stroke=GOLD_LINE, stroke_width=r * 0.42,
                   stroke_linecap="round", fill="none"))
        s.add(path(f"M{f(a[0])} {f(a[1])} L{f(b[0])} {f(b[1])}", stroke=CREAM, stroke_width=r * 0.3,
                   stroke_linecap="round", fill="none"))


def icon_sound(s, cx, cy, r):
    s.add(path(f"M{f(cx - r * 0.8)} {f(cy - r * 0.3)} L{f(cx - r * 0.4)} {f(cy - r * 0.3)} L{f(cx + r * 0.1)} "
               f"{f(cy - r * 0.8)} L{f(cx + r * 0.1)} {f(cy + r * 0.8)} L{f(cx - r * 0.4)} {f(cy + r * 0.3)} "
               f"L{f(cx - r * 0.8)} {f(cy + r * 0.3)} Z", fill=CREAM, stroke=GOLD_LINE, stroke_width=3,
               stroke_linejoin="round"))
    for k in (0.45, 0.75):
        s.add(path(f"M{f(cx + r * 0.3)} {f(cy - r * k)} C{f(cx + r * (0.3 + k * 0.7))} {f(cy - r * k * 0.5)} "
                   f"{f(cx + r * (0.3 + k * 0.7))} {f(cy + r * k * 0.5)} {f(cx + r * 0.3)} {f(cy + r * k)}",
                   stroke=CREAM, stroke_width=r * 0.13, stroke_linecap="round", fill="none"))


def arrow(name, direction):
    """A strip's arrow beside it (a tap turns a page, a hold scrolls): a tall pill with a chevron."""
    w, h = 110, 190
    s = Svg(w, h)
    s.add(rect(10, 16, w - 16, h - 20, 46, fill=PLUM_DEEP, opacity=0.4))
    s.add(rect(6, 6, w - 12, h - 16, 48, fill=gold_rim(s, 0, 0, w, h)))
    s.add(rect(13, 13, w - 26, h - 30, 41, fill=s.lin([(0, "#ff9cc8"), (0.55, PINK), (1, PINK_DEEP)], 0, 13, 0, h - 17)))
    s.add(rect(20, 18, w - 40, (h - 30) * 0.42, 34, fill="#ffffff", opacity=0.22))
    cx, cy = w / 2, (h - 10) / 2
    k = -1 if direction == "left" else 1
    s.add(path(f"M{f(cx - 14 * k)} {f(cy - 34)} L{f(cx + 18 * k)} {f(cy)} L{f(cx - 14 * k)} {f(cy + 34)}",
               stroke=PLUM, stroke_width=22, stroke_linecap="round", stroke_linejoin="round", fill="none",
               opacity=0.35))
    s.add(path(f"M{f(cx - 14 * k)} {f(cy - 34)} L{f(cx + 18 * k)} {f(cy)} L{f(cx - 14 * k)} {f(cy + 34)}",
               stroke="#ffffff", stroke_width=16, stroke_linecap="round", stroke_linejoin="round", fill="none"))
    s.write(name)


def round_buttons():
    round_icon("ui/btn_back", icon_back)
    round_icon("ui/btn_home", icon_home)
    round_icon("ui/btn_settings", icon_settings)
    round_icon("ui/btn_close", icon_close, core="pink", size=120)
    round_icon("ui/btn_sound", icon_sound)
    round_icon("ui/btn_lookbook", icon_lookbook)
    arrow("ui/arrow_left", "left")
    arrow("ui/arrow_right", "right")


# ---- coins, badges, ticks ---------------------------------------------------

def coins_and_badges():
    s = Svg(128, 128)
    for e in coin(s, 64, 60, 56):
        s.add(e)
    s.write("ui/coin")

    # Coin counter: the coin sits over the left end, the count goes on the plate.
    w, h = 380, 120
    s = Svg(w, h)
    for e in pill(s, 40, 14, w - 46, h - 34, "#4a1443", PLUM_DARK, rim=6, shadow=0.45, gloss=0.12):
        s.add(e)
    for e in coin(s, 58, 56, 50):
        s.add(e)
    s.write("ui/coin_plate")

    # Coin price badge on a locked item: coin on the left, price right of it.
    w, h = 160, 64
    s = Svg(w, h)
    for e in pill(s, 12, 6, w - 14, h - 14, "#6e2160", "#3e1038", rim=4):
        s.add(e)
    for e in coin(s, 28, 29, 25, shine=False):
        s.add(e)
    s.write("ui/badge_coin")

    # Lock badge.
    s = Svg(96, 96)
    for e in round_plate(s, 48, 46, 42, plum_core(s, 48, 46, 42)):
        s.add(e)
    s.add(path("M34 44 L34 34 C34 20 62 20 62 34 L62 44", stroke=GOLD_SOFT, stroke_width=7, fill="none",
               stroke_linecap="round"))
    s.add(rect(27, 42, 42, 32, 8, fill=s.lin([(0, "#fff1b0"), (1, "#d8961e")], 0, 42, 0, 74)))
    s.add(circle(48, 54, 5, fill=PLUM))
    s.add(rect(46, 55, 4, 10, 2, fill=PLUM))
    s.write("ui/badge_lock")

    # Video badge: a little screen with a play mark.
    s = Svg(96, 96)
    for e in round_plate(s, 48, 46, 42, pink_core(s, 48, 46, 42)):
        s.add(e)
    s.add(rect(24, 30, 48, 34, 8, fill="#ffffff"))
    s.add(poly([(42, 38), (42, 56), (57, 47)], fill=PINK_DEEP))
    s.add(rect(40, 66, 16, 5, 2, fill="#ffffff"))
    s.write("ui/badge_video")

    # Tick: shown on a category once something of it is worn.
    s = Svg(96, 96)
    for e in round_plate(s, 48, 46, 42, s.rad([(0, "#8ff0c4"), (0.6, MINT), (1, "#1f8a5c")], 48, 36, 46)):
        s.add(e)
    s.add(path("M28 47 L42 61 L68 33", stroke="#0f4a30", stroke_width=14, stroke_linecap="round",
               stroke_linejoin="round", fill="none", opacity=0.3))
    s.add(path("M28 45 L42 59 L68 31", stroke="#ffffff", stroke_width=11, stroke_linecap="round",
               stroke_linejoin="round", fill="none"))
    s.write("ui/tick")


# ---- frames of the wardrobe strips ----------------------------------------

def frames():
    # Category button, normal: a pale cushion the icon sits on.
    sz = 150
    s = Svg(sz, sz)
    s.add(rect(10, 16, sz - 20, sz - 20, 34, fill=PLUM_DEEP, opacity=0.35))
    s.add(rect(8, 8, sz - 16, sz - 16, 36, fill=s.lin([(0, "#f7d7e6"), (1, "#d6a6c2")], 0, 8, sz, sz)))
    s.add(rect(13, 13, sz - 26, sz - 26, 31, fill=s.lin([(0, "#ffffff"), (1, ROSE_PALE)], 0, 13, 0, sz - 13)))
    s.add(rect(20, 18, sz - 40, 34, 17, fill="#ffffff", opacity=0.6))
    s.write("contest/category_frame")
    # Category button, current: hot pink with a gold rim and a glow.
    s = Svg(sz, sz)
    s.add(rect(0, 0, sz, sz, 42, fill=s.rad([(0.6, "#ffd98a", 0.8), (1, "#ffd98a", 0)], sz / 2, sz / 2, sz * 0.72)))
    s.add(rect(6, 6, sz - 12, sz - 12, 38, fill=gold_rim(s, 6, 6, sz - 12, sz - 12)))
    s.add(rect(13, 13, sz - 26, sz - 26, 31, fill=s.lin([(0, "#ffb3d4"), (0.6, "#f56aa3"), (1, PINK_DEEP)], 0, 13, 0, sz - 13)))
    s.add(rect(20, 18, sz - 40, 34, 17, fill="#ffffff", opacity=0.35))
    s.add(path(sparkle_d(sz - 26, 24, 12), fill="#ffffff"))
    s.write("contest/category_frame_current")

    # Item buttons: a card tinted in its mode's colour (mid tones, so white
    # and dark items both stand out), and the chosen one ringed in gold with
    # a glow round it. The plain pair is the prefab's until a mode sets its own.
    for suffix, (top, bottom, glow) in TILE_TINTS.items():
        item_frames(suffix, top, bottom, glow)


# Per mode: the tile card's top and bottom colour and the chosen tile's glow.
TILE_TINTS = {
    "": ("#ffffff", "#f9d6e5", "#ff9cc8"),
    "_BridalFashiomMode": ("#f6cdd9", "#e396af", "#ffd27a"),
    "_DressUpDashMode": ("#c6e7f7", "#8cc6e6", "#ffe45c"),
    "_FashionDivaMode": ("#dcc0da", "#b48ab2", "#ffd98a"),
    "_FashionSagaMode": ("#dcd3f4", "#ab9ee0", "#fff1b0"),
}


def item_frames(suffix, top, bottom, glow):
    sz = 220
    s = Svg(sz, sz)
    s.add(rect(10, 18, sz - 20, sz - 20, 36, fill=PLUM_DEEP, opacity=0.35))
    s.add(rect(8, 8, sz - 16, sz - 16, 38, fill=s.lin([(0, GOLD_PALE), (0.5, "#e6c27a"), (1, GOLD_SOFT)], 0, 0, sz, sz)))
    s.add(rect(13, 13, sz - 26, sz - 26, 33, fill=s.lin([(0, top), (1, bottom)], 0, 13, 0, sz - 13)))
    s.add(ellipse(sz / 2, sz - 62, 70, 12, fill="#ffffff", opacity=0.35))
    s.write("contest/item_frame" + suffix)
    # Chosen: the same card in a thick gold rim with a glow and glints; never greyed.
    s = Svg(sz, sz)
    s.add(rect(0, 0, sz, sz, 46, fill=s.rad([(0.6, glow, 0.95), (1, glow, 0)], sz / 2, sz / 2, sz * 0.72)))
    s.add(rect(4, 4, sz - 8, sz - 8, 42, fill=gold_rim(s, 4, 4, sz - 8, sz - 8)))
    s.add(rect(16, 16, sz - 32, sz - 32, 30, fill=s.lin([(0, shade(top, 0.3)), (1, top)], 0, 16, 0, sz - 16)))
    s.add(rect(16, 16, sz - 32, sz - 32, 30, fill="none", stroke="#ffffff", stroke_width=4))
    s.add(ellipse(sz / 2, sz - 62, 70, 12, fill="#ffffff", opacity=0.45))
    s.add(path(sparkle_d(30, 30, 20), fill="#ffffff"))
    s.add(path(sparkle_d(sz - 28, sz - 30, 15), fill="#fff1b0"))
    s.write("contest/item_frame_chosen" + suffix)


def focus_rings():
    # The keyboard focus: a bright rim laid over the focused item, or over a
    # panel's default button (the wide one), stretched to it with a little to spare.
    for name, w, h, r in (("ui/focus_ring", 248, 248, 52), ("ui/focus_ring_wide", 420, 180, 80)):
        s = Svg(w, h)
        s.add(rect(3, 3, w - 6, h - 6, r, fill="none", stroke="#ffffff", stroke_width=6, opacity=0.7))
        s.add(rect(9, 9, w - 18, h - 18, r - 6, fill="none", stroke=GOLD_LINE, stroke_width=8))
        s.add(rect(15, 15, w - 30, h - 30, r - 12, fill="none", stroke=PINK, stroke_width=3, opacity=0.8))
        s.add(path(sparkle_d(w - 26, 26, 20), fill="#ffffff"))
        s.add(path(sparkle_d(24, h - 24, 13), fill="#fff1b0"))
        s.write(name)


# ---- category icons ---------------------------------------------------------

def icon(name, parts):
    s = Svg(128, 128)
    for p in parts(s):
        s.add(p)
    s.write("contest/cat_" + name)


def ic_dress(s):
    return [
        path("M50 14 L54 30 L74 30 L78 14", stroke=GOLD, stroke_width=4, fill="none", stroke_linecap="round"),
        path("M48 30 C52 34 76 34 80 30 L84 52 C80 56 48 56 44 52 Z", fill=s.lin([(0, "#ff9cc8"), (1, PINK)], 0, 30, 0, 56),
             stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round"),
        path("M45 54 C40 70 26 96 16 112 C40 120 88 120 112 112 C102 96 88 70 83 54 C72 58 56 58 45 54 Z",
             fill=s.lin([(0, "#ff7fb4"), (0.6, PINK), (1, PINK_DEEP)], 0, 54, 0, 118), stroke=OUTLINE, stroke_width=3.5,
             stroke_linejoin="round"),
        path("M46 54 C56 58 72 58 82 54", stroke=GOLD, stroke_width=5, fill="none"),
        path("M58 62 C54 80 46 98 40 112 M72 62 C76 80 84 98 90 112", stroke="#ffffff", stroke_width=3, fill="none",
             opacity=0.55, stroke_linecap="round"),
        path(sparkle_d(96, 78, 8), fill="#ffffff"),
    ]


def ic_hair(s):
    hair = s.lin([(0, "#8a4a3a"), (1, "#4a1e22")], 0, 14, 0, 118)
    return [
        path("M64 12 C30 12 20 42 24 70 C26 90 18 104 12 114 C30 118 44 112 48 100 L80 100 C84 112 98 118 116 114 "
             "C110 104 102 90 104 70 C108 42 98 12 64 12 Z", fill=hair, stroke=OUTLINE, stroke_width=3.5,
             stroke_linejoin="round"),
        ellipse(64, 62, 24, 30, fill="#f3c3a0", stroke=OUTLINE, stroke_width=3),
        path("M40 52 C44 28 84 24 90 54 C80 40 62 34 40 52 Z", fill="#6a3028"),
        path("M36 44 C40 30 52 22 62 20", stroke="#c98a6a", stroke_width=4, fill="none", stroke_linecap="round"),
        circle(56, 64, 2.6, fill=OUTLINE), circle(72, 64, 2.6, fill=OUTLINE),
        path("M58 76 C62 79 66 79 70 76", stroke=PINK_DEEP, stroke_width=3, fill="none", stroke_linecap="round"),
        path("M92 30 C100 26 104 34 98 38 C104 40 100 48 94 44 C92 50 84 46 88 40 C82 38 86 30 92 34 Z", fill=PINK),
        circle(93, 38, 3, fill=GOLD_SOFT),
    ]


def ic_eyebrow(s):
    return [
        path("M16 54 C34 26 76 20 112 40 C80 32 46 38 22 60 Z", fill=s.lin([(0, "#6a3028"), (1, "#3a1418")], 16, 30, 112, 50),
             stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round"),
        path("M22 86 C40 66 88 66 106 86 C88 104 40 104 22 86 Z", fill="#ffffff", stroke=OUTLINE, stroke_width=3.5),
        circle(64, 86, 14, fill=s.rad([(0, "#b07a4a"), (1, "#5a3018")], 64, 82, 16)),
        circle(64, 86, 6, fill="#1a0a0a"), circle(69, 81, 3.5, fill="#ffffff"),
        path("M22 86 C40 66 88 66 106 86", stroke=OUTLINE, stroke_width=5, fill="none"),
        path(sparkle_d(104, 22, 9), fill=GOLD),
    ]


def ic_eyeshades(s):
    lid = s.lin([(0, "#c86ad8"), (0.5, "#8a3ab0"), (1, "#f3c96b")], 20, 50, 108, 50)
    return [
        path("M16 80 C30 40 98 40 112 80 C96 62 32 62 16 80 Z", fill=lid, stroke=OUTLINE, stroke_width=3,
             stroke_linejoin="round"),
        path("M22 82 C40 64 88 64 106 82 C88 100 40 100 22 82 Z", fill="#ffffff", stroke=OUTLINE, stroke_width=3),
        circle(64, 82, 14, fill=s.rad([(0, "#6ac0a0"), (1, "#1f6a50")], 64, 78, 16)),
        circle(64, 82, 6, fill="#0a1a14"), circle(69, 77, 3.5, fill="#ffffff"),
        path("M22 82 C40 64 88 64 106 82", stroke=OUTLINE, stroke_width=5, fill="none"),
        path("M30 74 L22 64 M44 68 L40 56 M58 66 L57 53 M72 66 L74 53 M86 68 L90 56 M98 74 L106 64",
             stroke=OUTLINE, stroke_width=3.5, stroke_linecap="round", fill="none"),
        path(sparkle_d(98, 30, 9), fill="#ffffff"), path(sparkle_d(30, 34, 6), fill=GOLD_SOFT),
    ]


def ic_lipstick(s):
    return [
        path("M50 22 L72 14 L78 50 L50 50 Z", fill=s.lin([(0, "#ff3d6e"), (1, "#a3143f")], 50, 0, 78, 0),
             stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round"),
        path("M56 24 L64 21 L66 46 L58 46 Z", fill="#ffffff", opacity=0.4),
        rect(44, 50, 40, 18, 3, fill=s.lin([(0, "#fff1b0"), (0.5, GOLD), (1, "#fff1b0")], 44, 0, 84, 0),
             stroke=OUTLINE, stroke_width=3.5),
        rect(40, 66, 48, 50, 6, fill=s.lin([(0, "#6e2160"), (0.5, "#a3458a"), (1, "#4a1443")], 40, 0, 88, 0),
             stroke=OUTLINE, stroke_width=3.5),
        rect(40, 100, 48, 6, 0, fill=GOLD),
        path(sparkle_d(98, 32, 10), fill="#ffffff"), path(sparkle_d(28, 58, 6), fill=GOLD_SOFT),
    ]


def ic_earrings(s):
    out = []
    for cx in (38, 90):
        out += [
            circle(cx, 24, 8, fill="none", stroke=GOLD, stroke_width=4),
            path(f"M{cx} 32 L{cx} 50", stroke=GOLD, stroke_width=4),
            path(f"M{cx} 48 C{cx + 18} 66 {cx + 16} 92 {cx} 110 C{cx - 16} 92 {cx - 18} 66 {cx} 48 Z",
                 fill=s.lin([(0, "#ff9cc8"), (1, "#b8246a")], 0, 48, 0, 110), stroke=OUTLINE, stroke_width=3.5,
                 stroke_linejoin="round"),
            path(f"M{cx - 4} 62 C{cx - 8} 74 {cx - 8} 86 {cx - 4} 94", stroke="#ffffff", stroke_width=3.5,
                 fill="none", opacity=0.7, stroke_linecap="round"),
        ]
    out.append(path(sparkle_d(64, 70, 9), fill=GOLD))
    return out


def ic_necklace(s):
    import math

    def chain(t):
        # the cubic the chain hangs along, from (14, 18) to (114, 18)
        x = (1 - t) ** 3 * 14 + 3 * (1 - t) ** 2 * t * 18 + 3 * (1 - t) * t ** 2 * 110 + t ** 3 * 114
        y = (1 - t) ** 3 * 18 + 3 * (1 - t) ** 2 * t * 70 + 3 * (1 - t) * t ** 2 * 70 + t ** 3 * 18
        return x, y
    # beads evenly spaced along the chain's length, not its parameter
    samples = [chain(i / 200) for i in range(201)]
    lengths = [0.0]
    for (x0, y0), (x1, y1) in zip(samples, samples[1:]):
        lengths.append(lengths[-1] + math.hypot(x1 - x0, y1 - y0))
    out = [path("M14 18 C18 70 110 70 114 18", stroke=GOLD, stroke_width=4, fill="none")]
    for k in range(1, 12):
        want = lengths[-1] * k / 12
        i = next(j for j, l in enumerate(lengths) if l >= want)
        x, y = samples[i]
        out.append(circle(x, y, 6, fill="#fff8f0", stroke="#c9a0b0", stroke_width=1.5))
    out += [
        path("M64 62 L78 80 L64 100 L50 80 Z", fill=s.lin([(0, "#ff9cc8"), (1, "#b8246a")], 0, 62, 0, 100),
             stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round"),
        path("M64 67 L72 80 L64 80 Z", fill="#ffffff", opacity=0.6),
        path(sparkle_d(100, 96, 9), fill=GOLD),
    ]
    return out


def ic_bangles(s):
    out = []
    for i, (cy, col) in enumerate(((44, "#f3c96b"), (64, PINK), (84, "#f3c96b"))):
        g = s.lin([(0, shade(col, 0.5)), (0.5, col), (1, shade(col, -0.35))], 0, cy - 16, 0, cy + 16)
        out.append(path(f"M18 {cy} C18 {cy - 22} 110 {cy - 22} 110 {cy} C110 {cy + 22} 18 {cy + 22} 18 {cy} Z "
                        f"M28 {cy} C28 {cy + 12} 100 {cy + 12} 100 {cy} C100 {cy - 12} 28 {cy - 12} 28 {cy} Z",
                        fill=g, fill_rule="evenodd", stroke=OUTLINE, stroke_width=3))
    out += [circle(64, 98, 4, fill="#ffffff"), circle(40, 94, 3, fill="#ffffff"), circle(88, 94, 3, fill="#ffffff"),
            path(sparkle_d(104, 22, 9), fill="#ffffff")]
    return out


def ic_mehndi(s):
    hand = ("M44 118 L44 74 C38 66 26 56 22 50 C18 44 26 38 32 44 L44 56 L44 22 C44 14 54 14 54 22 L54 52 "
            "L56 14 C56 6 66 6 66 14 L66 52 L70 18 C70 10 80 10 80 18 L78 56 L84 28 C84 20 94 22 92 30 "
            "L86 70 C84 84 82 96 82 118 Z")
    return [
        path(hand, fill=s.lin([(0, "#f6c9a6"), (1, "#d99a74")], 0, 6, 0, 118), stroke=OUTLINE, stroke_width=3.5,
             stroke_linejoin="round"),
        circle(64, 82, 11, fill="none", stroke="#8a3a1a", stroke_width=3),
        circle(64, 82, 4, fill="#8a3a1a"),
        path("M50 100 C58 94 70 94 78 100 M52 108 C60 102 68 102 76 108", stroke="#8a3a1a", stroke_width=2.5,
             fill="none"),
        circle(49, 34, 2.5, fill="#8a3a1a"), circle(61, 28, 2.5, fill="#8a3a1a"), circle(75, 32, 2.5, fill="#8a3a1a"),
        path("M61 40 C58 46 64 50 61 56 M49 44 C46 50 52 54 49 60 M74 42 C71 48 77 52 74 58", stroke="#8a3a1a",
             stroke_width=2, fill="none"),
        path(sparkle_d(102, 96, 9), fill=GOLD),
    ]


def ic_blush(s):
    return [
        ellipse(56, 80, 42, 36, fill=s.lin([(0, "#fff1b0"), (0.5, GOLD), (1, "#b47f2a")], 14, 44, 98, 116),
                stroke=OUTLINE, stroke_width=3.5),
        ellipse(56, 78, 32, 26, fill=s.rad([(0, "#ffc2d8"), (1, "#f06a9a")], 50, 72, 34)),
        path("M38 70 C44 62 56 60 62 62", stroke="#ffffff", stroke_width=4, fill="none", opacity=0.6,
             stroke_linecap="round"),
        path("M86 58 L110 18 C114 12 122 16 118 22 L96 64 Z", fill=s.lin([(0, "#6e2160"), (1, "#a3458a")], 86, 0, 120, 0),
             stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"),
        path("M84 56 C76 60 70 70 76 78 C84 82 94 74 98 66 Z", fill="#ffb3d0", stroke=OUTLINE, stroke_width=3),
        path(sparkle_d(26, 30, 9), fill="#ffffff"),
    ]


def ic_bag(s):
    return [
        path("M42 50 C42 16 86 16 86 50", stroke=GOLD, stroke_width=7, fill="none", stroke_linecap="round"),
        path("M20 50 L108 50 L100 112 C100 116 96 118 92 118 L36 118 C32 118 28 116 28 112 Z",
             fill=s.lin([(0, "#ff7fb4"), (1, PINK_DEEP)], 0, 50, 0, 118), stroke=OUTLINE, stroke_width=3.5,
             stroke_linejoin="round"),
        path("M20 50 L108 50 L104 72 C80 80 48 80 24 72 Z", fill="#a3245f", opacity=0.5),
        path("M20 50 L108 50 L104 72 C80 80 48 80 24 72 Z", fill="none", stroke=OUTLINE, stroke_width=3),
        rect(56, 70, 16, 14, 4, fill=GOLD_SOFT, stroke=OUTLINE, stroke_width=2.5),
        path("M36 92 L36 106 M92 92 L92 106", stroke="#ffffff", stroke_width=3, opacity=0.4),
        path(sparkle_d(104, 30, 9), fill="#ffffff"),
    ]


def ic_shoes(s):
    return [
        path("M96 74 L108 74 L104 118 C104 121 98 121 98 118 Z", fill=GOLD, stroke=OUTLINE, stroke_width=3),
        path("M10 108 C10 98 24 92 44 90 C64 88 74 84 84 72 C92 62 98 46 110 40 C118 36 124 42 122 50 L118 74 "
             "C112 76 106 80 104 84 C90 104 74 116 52 118 C34 120 16 120 10 108 Z",
             fill=s.lin([(0, "#ff7fb4"), (1, PINK_DEEP)], 10, 40, 122, 120), stroke=OUTLINE, stroke_width=3.5,
             stroke_linejoin="round"),
        path("M10 108 C20 116 40 118 56 116 C76 112 92 98 104 84", stroke=GOLD, stroke_width=4, fill="none"),
        path("M28 100 C42 96 56 94 66 90", stroke="#ffffff", stroke_width=4, fill="none", opacity=0.55,
             stroke_linecap="round"),
        path(sparkle_d(30, 40, 10), fill=GOLD),
    ]


def ic_background(s):
    return [
        rect(12, 20, 104, 88, 10, fill=s.lin([(0, GOLD_PALE), (0.5, GOLD), (1, GOLD_SOFT)], 12, 20, 116, 108),
             stroke=OUTLINE, stroke_width=3.5),
        rect(22, 30, 84, 68, 5, fill=s.lin([(0, "#8ad0ff"), (1, "#ffd0e4")], 0, 30, 0, 98)),
        circle(84, 48, 9, fill="#fff1b0"),
        path("M22 88 L46 58 L62 76 L76 62 L106 92 L106 98 L22 98 Z", fill="#7ac08a"),
        path("M22 98 L22 90 L40 78 L60 94 L106 86 L106 98 Z", fill="#4a9a6a"),
        path("M30 30 L30 98 M98 30 L98 98", stroke="#c8306f", stroke_width=0, fill="none"),
        path("M22 30 C34 42 34 60 26 72 L22 72 Z", fill=PINK, opacity=0.85),
        path("M106 30 C94 42 94 60 102 72 L106 72 Z", fill=PINK, opacity=0.85),
        path(sparkle_d(112, 18, 9), fill="#ffffff"),
    ]


ICONS = {
    "Dress": ic_dress, "Hair": ic_hair, "EyeBrow": ic_eyebrow, "EyeShades": ic_eyeshades,
    "Lipstick": ic_lipstick, "EarRings": ic_earrings, "NeckLace": ic_necklace, "Bangels": ic_bangles,
    "Mehndi": ic_mehndi, "Blush": ic_blush, "Bag": ic_bag, "Shoes": ic_shoes, "BackGround": ic_background,
}


def category_icons():
    for name, fn in ICONS.items():
        icon(name, fn)


# ---- panels -----------------------------------------------------------------

def card(s, x, y, w, h, rx=64):
    for e in rounded_frame(s, x, y, w, h, rx, paper(s, y, y + h), rim=12):
        s.add(e)
    s.add(path(sparkle_d(x + 50, y + h - 50, 20), fill="#e0b04c"))


def look_cards():
    # The lookbook's cards, each drawn at the proportions it is shown at, since
    # ui/panel_card stretched to a tall thumbnail or a flat plate bends its
    # corners and rim: a thumbnail, the plate under a look shown large, and the
    # note shown while there are no looks.
    for name, w, h, rx, rim in (("ui/panel_card_look", 470, 760, 44, 10),
                                ("ui/panel_card_plate", 900, 300, 56, 12),
                                ("ui/panel_card_note", 900, 420, 60, 12)):
        s = Svg(w, h)
        for e in rounded_frame(s, 0, 0, w, h - 10, rx, paper(s, 0, h), rim=rim):
            s.add(e)
        # glints just inside the dashed line's corners
        s.add(path(sparkle_d(w - rx - 10, h - rx - 14, 14), fill="#e0b04c"))
        if h < w:  # on a thumbnail this corner is under the look
            s.add(path(sparkle_d(rx + 10, rx + 10, 18), fill="#e0b04c"))
        s.write(name)


def window(s, cx, cy, r, inner=("#ffffff", "#fde1ec")):
    """A round gold-ringed window where the scene shows an item picture."""
    s.add(circle(cx, cy + 8, r + 14, fill=PLUM_DEEP, opacity=0.18))
    s.add(circle(cx, cy, r + 14, fill=gold_rim(s, cx - r, cy - r, 2 * r, 2 * r)))
    s.add(circle(cx, cy, r + 2, fill=s.rad([(0, inner[0]), (1, inner[1])], cx, cy - r * 0.3, r * 1.2)))
    s.add(circle(cx, cy, r - 12, fill="none", stroke=DASH, stroke_width=3, stroke_dasharray="3 12"))


def titled_card(W, H, top=70, ribbon_h=150, inset=40):
    """A card with the title ribbon across its top edge."""
    s = Svg(W, H)
    card(s, 0, top, W, H - top)
    for e in ribbon(s, inset, 0, W - 2 * inset, ribbon_h):
        s.add(e)
    return s


def offer_panel(name, kind):
    W, H = 860, 1120
    s = titled_card(W, H)
    cx, cy, r = W / 2, 430, 190
    # rays behind the item
    for e in sunburst(cx, cy, r + 90, 12, 12, fill="#ffd98a", opacity=0.35):
        s.add(e)
    window(s, cx, cy, r)
    # score plate (star + number) under the window
    sx, sy = cx - 150, 660
    s.add(rect(sx, sy, 300, 80, 40, fill=s.lin([(0, "#ff9cc8"), (1, PINK_DEEP)], 0, sy, 0, sy + 80)))
    s.add(rect(sx, sy, 300, 80, 40, fill="none", stroke=GOLD, stroke_width=4))
    s.add(poly(star_points(sx + 42, sy + 40, 26, 11), fill="#fff1b0", stroke="#b9780f", stroke_width=2))
    # price plate (coin) or video plate (play badge) at the left of a plum pill
    px, py = cx - 190, 770
    for e in pill(s, px, py, 380, 104, "#4a1443", PLUM_DARK, shadow=0.3):
        s.add(e)
    if kind == "coin":
        for e in coin(s, px + 56, py + 52, 40):
            s.add(e)
    else:
        s.add(circle(px + 56, py + 52, 40, fill=pink_core(s, px + 56, py + 52, 40)))
        s.add(rect(px + 30, py + 32, 52, 38, 8, fill="#ffffff"))
        s.add(poly([(px + 49, py + 40), (px + 49, py + 62), (px + 67, py + 51)], fill=PINK_DEEP))
        # film perforations along the header ribbon's ends
        for i in range(6):
            s.add(rect(cx - 330 + i * 18, 240, 10, 14, 2, fill=PINK_LIGHT, opacity=0.6))
            s.add(rect(cx + 230 + i * 18, 240, 10, 14, 2, fill=PINK_LIGHT, opacity=0.6))
    for x, y, r2 in ((110, 260, 18), (760, 300, 14), (720, 600, 20), (140, 620, 12)):
        s.add(path(sparkle_d(x, y, r2), fill="#e0b04c"))
    s.write(name)


def need_coins_panel():
    W, H = 860, 900
    s = titled_card(W, H)
    cx = W / 2
    # an empty purse with one lonely coin
    s.add(ellipse(cx, 470, 170, 20, fill=PLUM_DEEP, opacity=0.15))
    s.add(path(f"M{cx - 150} 330 C{cx - 170} 400 {cx - 150} 470 {cx - 100} 470 L{cx + 100} 470 C{cx + 150} 470 "
               f"{cx + 170} 400 {cx + 150} 330 Z", fill=s.lin([(0, "#ff8fc0"), (1, PINK_DEEP)], 0, 330, 0, 470),
               stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    s.add(path(f"M{cx - 160} 300 C{cx - 90} 340 {cx + 90} 340 {cx + 160} 300 L{cx + 150} 336 C{cx + 80} 370 "
               f"{cx - 80} 370 {cx - 150} 336 Z", fill=s.lin([(0, "#fff1b0"), (1, GOLD)], 0, 300, 0, 370),
               stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    s.add(circle(cx - 20, 322, 14, fill=GOLD_SOFT, stroke=OUTLINE, stroke_width=4))
    s.add(circle(cx + 20, 322, 14, fill=GOLD_SOFT, stroke=OUTLINE, stroke_width=4))
    s.add(path(f"M{cx - 110} 380 C{cx - 60} 400 {cx + 60} 400 {cx + 110} 380", stroke="#ffffff", stroke_width=5,
               fill="none", opacity=0.45, stroke_linecap="round"))
    for e in coin(s, cx + 210, 440, 46):
        s.add(e)
    # a soft sigh of dust
    for x, y, r in ((cx - 230, 420, 10), (cx - 260, 380, 6), (cx - 210, 360, 7)):
        s.add(circle(x, y, r, fill=DASH))
    s.write("contest/panel_need_coins")


def settings_panel():
    """The settings card: four rows, a label at the left of each and its switch at the right."""
    W, H = 860, 1100
    s = titled_card(W, H)
    for i in range(4):
        y = 250 + i * 190
        s.add(rect(60, y, W - 120, 150, 75, fill="#ffffff", opacity=0.55))
        s.add(rect(60, y, W - 120, 150, 75, fill="none", stroke=DASH, stroke_width=3))
    s.add(path(sparkle_d(W - 70, 180, 20), fill="#e0b04c"))
    s.write("frontend/panel_settings")


def toggle(name, on):
    """An on/off switch: a pink track with the knob at the right, or a grey one with it at the left."""
    w, h = 220, 110
    s = Svg(w, h)
    top, bottom = ("#ff9cc8", PINK_DEEP) if on else ("#d8c8d4", "#9a8494")
    for e in pill(s, 6, 8, w - 12, h - 22, top, bottom, rim=6, shadow=0.35, gloss=0.3):
        s.add(e)
    cx = w - 6 - (h - 22) / 2 if on else 6 + (h - 22) / 2
    cy = 8 + (h - 22) / 2
    r = (h - 22) / 2 - 9
    s.add(circle(cx, cy + 4, r, fill=PLUM_DEEP, opacity=0.3))
    s.add(circle(cx, cy, r, fill=s.rad([(0, "#ffffff"), (1, CREAM)], cx - r * 0.3, cy - r * 0.4, r * 1.4),
                 stroke=GOLD_LINE, stroke_width=3))
    if on:
        s.add(path(f"M{f(cx - r * 0.4)} {f(cy)} L{f(cx - r * 0.08)} {f(cy + r * 0.34)} L{f(cx + r * 0.45)} "
                   f"{f(cy - r * 0.35)}", stroke=PINK_DEEP, stroke_width=r * 0.22, stroke_linecap="round",
                   stroke_linejoin="round", fill="none"))
    s.write(name)


def settings_art():
    settings_panel()
    toggle("ui/toggle_on", True)
    toggle("ui/toggle_off", False)


def toast(name, draw_icon, colour="plum"):
    W, H = 840, 240
    s = Svg(W, H)
    core = s.lin([(0, "#7a2a68"), (1, PLUM_DARK)], 0, 0, 0, H) if colour == "plum" else \
        s.lin([(0, "#ff8fc0"), (1, PINK_DEEP)], 0, 0, 0, H)
    s.add(rect(10, 22, W - 20, H - 30, 60, fill=PLUM_DEEP, opacity=0.45))
    s.add(rect(4, 4, W - 8, H - 20, 64, fill=gold_rim(s, 0, 0, W, H)))
    s.add(rect(14, 14, W - 28, H - 40, 54, fill=core))
    s.add(rect(30, 22, W - 60, 50, 25, fill="#ffffff", opacity=0.1))
    for e in round_plate(s, 120, (H - 16) / 2, 80, s.rad([(0, "#ffffff"), (1, ROSE_PALE)], 120, 80, 90), shadow=False):
        s.add(e)
    draw_icon(s, 120, (H - 16) / 2)
    s.add(path(sparkle_d(W - 50, 40, 16), fill="#fff1b0"))
    s.add(path(sparkle_d(W - 90, H - 50, 10), fill="#ffffff", opacity=0.8))
    s.write(name)


def tv_icon(s, cx, cy, slash=False):
    s.add(rect(cx - 48, cy - 34, 96, 66, 12, fill=PINK, stroke=OUTLINE, stroke_width=4))
    s.add(rect(cx - 38, cy - 24, 76, 46, 6, fill="#ffffff"))
    s.add(poly([(cx - 10, cy - 14), (cx - 10, cy + 12), (cx + 14, cy - 1)], fill=PINK_DEEP))
    s.add(path(f"M{cx - 20} {cy + 34} L{cx - 28} {cy + 46} M{cx + 20} {cy + 34} L{cx + 28} {cy + 46}",
               stroke=OUTLINE, stroke_width=5, stroke_linecap="round"))
    if slash:
        s.add(path(f"M{cx - 56} {cy - 48} L{cx + 56} {cy + 48}", stroke="#ffffff", stroke_width=16, stroke_linecap="round"))
        s.add(path(f"M{cx - 56} {cy - 48} L{cx + 56} {cy + 48}", stroke=PLUM, stroke_width=9, stroke_linecap="round"))


def hourglass_icon(s, cx, cy):
    s.add(rect(cx - 40, cy - 56, 80, 12, 6, fill=GOLD, stroke=OUTLINE, stroke_width=3))
    s.add(rect(cx - 40, cy + 44, 80, 12, 6, fill=GOLD, stroke=OUTLINE, stroke_width=3))
    s.add(path(f"M{cx - 30} {cy - 44} L{cx + 30} {cy - 44} C{cx + 30} {cy - 14} {cx + 6} {cy - 8} {cx + 6} {cy} "
               f"C{cx + 6} {cy + 8} {cx + 30} {cy + 14} {cx + 30} {cy + 44} L{cx - 30} {cy + 44} C{cx - 30} {cy + 14} "
               f"{cx - 6} {cy + 8} {cx - 6} {cy} C{cx - 6} {cy - 8} {cx - 30} {cy - 14} {cx - 30} {cy - 44} Z",
               fill="#ffffff", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
    s.add(path(f"M{cx - 20} {cy - 32} L{cx + 20} {cy - 32} C{cx + 16} {cy - 18} {cx + 4} {cy - 12} {cx} {cy - 4} "
               f"C{cx - 4} {cy - 12} {cx - 16} {cy - 18} {cx - 20} {cy - 32} Z", fill=PINK))
    s.add(path(f"M{cx} {cy + 6} C{cx + 14} {cy + 24} {cx + 22} {cy + 30} {cx + 22} {cy + 38} L{cx - 22} {cy + 38} "
               f"C{cx - 22} {cy + 30} {cx - 14} {cy + 24} {cx} {cy + 6} Z", fill=PINK))


def notices():
    toast("contest/notice_no_video", lambda s, x, y: tv_icon(s, x, y, slash=True))
    toast("ui/ad_notice", lambda s, x, y: hourglass_icon(s, x, y), colour="pink")


def score_plate(name, light, mid, dark):
    W, H = 420, 160
    s = Svg(W, H)
    s.add(rect(10, 22, W - 20, H - 28, 50, fill=PLUM_DEEP, opacity=0.45))
    s.add(rect(4, 4, W - 8, H - 16, 54, fill=gold_rim(s, 0, 0, W, H)))
    s.add(rect(14, 14, W - 28, H - 36, 44, fill=s.lin([(0, light), (0.55, mid), (1, dark)], 0, 14, 0, H - 22)))
    s.add(rect(30, 20, W - 60, 40, 20, fill="#ffffff", opacity=0.22))
    # an inset well for the number
    s.add(rect(40, 38, W - 80, H - 88, 34, fill=PLUM_DEEP, opacity=0.2))
    s.add(rect(40, 38, W - 80, H - 88, 34, fill="none", stroke="#ffffff", stroke_width=2, opacity=0.35))
    s.add(path(sparkle_d(W - 34, 30, 14), fill="#ffffff"))
    s.write(name)


def banner(s, W, edge, sag, stops, line):
    """A full-width plum band hanging from the top edge, its lower edge sagging
    by `sag` in the middle, trimmed with two gold lines."""
    def lower(y):
        return f"C{f(W * 0.75)} {f(y + sag)} {f(W * 0.25)} {f(y + sag)} 0 {f(y)}"
    s.add(path(f"M0 0 L{W} 0 L{W} {f(edge + 20)} {lower(edge + 20)} Z", fill=PLUM_DEEP, opacity=0.45))
    s.add(path(f"M0 0 L{W} 0 L{W} {f(edge)} {lower(edge)} Z", fill=s.lin(stops, 0, 0, 0, edge + sag)))
    for dy, width, op in ((0, line, 1), (-14, line / 3, 0.55)):
        s.add(path(f"M{W} {f(edge + dy)} {lower(edge + dy)}", stroke=GOLD_LINE, stroke_width=width, fill="none",
                   opacity=op))


def judge_board():
    """The judging header: a marquee board the two score plates sit in."""
    import math
    W, H = 1080, 520
    s = Svg(W, H)
    banner(s, W, H - 110, 50, [(0, PLUM_DEEP), (0.6, "#4a1443"), (1, "#6e2160")], 8)
    # marquee bulbs along the lower edge
    for i in range(25):
        t = (i + 0.5) / 25
        x = W * t
        y = (1 - t) ** 2 * (H - 110) + 2 * (1 - t) * t * (H - 35) + t ** 2 * (H - 110) - 1
        s.add(circle(x, y, 7, fill="#fff4c9"))
    # two wells for the plates (centres at x 270 and 810, y 280)
    for cx, col in ((270, PINK), (810, "#8a5ad0")):
        s.add(rect(cx - 222, 190, 444, 184, 64, fill="#000000", opacity=0.28))
        s.add(rect(cx - 222, 190, 444, 184, 64, fill="none", stroke=col, stroke_width=4, opacity=0.8))
    # the judges' star in the middle
    cx, cy = 540, 270
    for e in sunburst(cx, cy, 160, 16, 8, fill="#ffd98a", opacity=0.25):
        s.add(e)
    for e in round_plate(s, cx, cy, 84, plum_core(s, cx, cy, 84)):
        s.add(e)
    s.add(poly(star_points(cx, cy + 4, 56, 24), fill=s.lin([(0, "#fff3b8"), (1, "#e09b1c")], 0, cy - 56, 0, cy + 56),
               stroke="#b9780f", stroke_width=3))
    # title band: the ribbon for the heading text
    for e in ribbon(s, 240, 34, 600, 110):
        s.add(e)
    for x, y, r in ((60, 60, 16), (1020, 80, 20), (130, 150, 10), (960, 170, 12)):
        s.add(path(sparkle_d(x, y, r), fill="#fff1b0"))
    s.write("contest/judge_board")


def judges_desk():
    """The bottom of the judging screen, in front of the models' feet: three
    judges seen from behind at a low desk, with room at its ends for each
    side's avatar and name and, on its front, for the live scores."""
    W, H = 1080, 340
    TOP = 112  # the desk's gold top
    s = Svg(W, H)
    # a glow of stage light on the back of the desk
    s.add(ellipse(540, TOP, 420, 110, fill=s.rad([(0, "#ffd98a", 0.35), (1, "#ffd98a", 0)], 540, TOP, 420)))
    hair = ("#2a1418", "#5a3020", "#1a0c10")
    for i, x in enumerate((420, 540, 660)):
        # shoulders and head, from behind, with a rim of light
        top = TOP - 62
        s.add(path(f"M{x - 62} {TOP + 4} C{x - 56} {top + 20} {x - 30} {top + 12} {x} {top + 12} "
                   f"C{x + 30} {top + 12} {x + 56} {top + 20} {x + 62} {TOP + 4} Z",
                   fill=s.lin([(0, "#4a1443"), (1, PLUM_DEEP)], 0, top, 0, TOP)))
        s.add(path(f"M{x - 50} {top + 34} C{x - 34} {top + 22} {x + 34} {top + 22} {x + 50} {top + 34}",
                   stroke="#ff9cc8", stroke_width=3, fill="none", opacity=0.6))
        s.add(ellipse(x, top - 12, 27, 31, fill=hair[i]))
        if i == 0:
            s.add(circle(x, top - 48, 15, fill=hair[i]))                 # a bun
        elif i == 1:
            s.add(path(f"M{x - 28} {top - 12} C{x - 31} {top + 18} {x - 20} {top + 28} {x} {top + 31} "
                       f"C{x + 20} {top + 28} {x + 31} {top + 18} {x + 28} {top - 12} Z", fill=hair[i]))  # long hair
        else:
            s.add(path(f"M{x - 28} {top - 20} C{x - 26} {top - 44} {x + 26} {top - 44} {x + 28} {top - 20}",
                       stroke="#e8b54e", stroke_width=4, fill="none"))      # a headband
    # the desk: a gold-trimmed top and a plum front; the scores sit on its front
    s.add(rect(0, TOP, W, 26, 8, fill=s.lin([(0, "#fff1c4"), (0.5, GOLD), (1, "#b47f2a")], 0, TOP, 0, TOP + 26)))
    s.add(rect(0, TOP + 22, W, H - TOP - 22, fill=s.lin([(0, "#6e2160"), (1, PLUM_DEEP)], 0, TOP + 22, 0, H)))
    s.add(rect(0, TOP + 30, W, 6, fill="#000000", opacity=0.25))
    s.add(rect(24, TOP + 46, W - 48, H - TOP - 62, 22, fill="#000000", opacity=0.22))
    s.add(rect(24, TOP + 46, W - 48, H - TOP - 62, 22, fill="none", stroke=GOLD_LINE, stroke_width=3, opacity=0.6))
    s.write("contest/judges_desk")


def rays(name, size, colour_a, colour_b, n=18):
    import math
    s = Svg(size, size)
    c = size / 2
    s.add(circle(c, c, c, fill=s.rad([(0, colour_a, 0.9), (0.5, colour_a, 0.35), (1, colour_a, 0)], c, c, c)))
    for e in sunburst(c, c, c, n, 180 / n, fill=s.rad([(0, colour_b, 0.75), (1, colour_b, 0)], c, c, c)):
        s.add(e)
    s.write(name)


def laurel(s, cx, cy, side, scale=1.0, col="#e0b04c"):
    import math
    out = []
    k = side
    out.append(path(f"M{cx} {cy} C{cx - k * 90 * scale} {cy - 20 * scale} {cx - k * 130 * scale} {cy - 120 * scale} "
                    f"{cx - k * 110 * scale} {cy - 210 * scale}", stroke=col, stroke_width=6 * scale, fill="none",
                    stroke_linecap="round"))
    for i in range(7):
        t = i / 6
        x = cx - k * (90 * t + 30 * t * t) * scale
        y = cy - 200 * t * scale
        a = -k * (30 + 60 * t)
        out.append(ellipse(0, 0, 14 * scale, 30 * scale, fill=col,
                           transform=f"translate({f(x - k * 14 * scale)} {f(y)}) rotate({f(a)})"))
        out.append(ellipse(0, 0, 14 * scale, 30 * scale, fill=shade(col, -0.15),
                           transform=f"translate({f(x + k * 16 * scale)} {f(y - 10 * scale)}) rotate({f(-a * 0.4)})"))
    return out


def crown(s, cx, cy, w):
    h = w * 0.62
    x0 = cx - w / 2
    d = (f"M{f(x0)} {f(cy + h * 0.5)} L{f(x0 - w * 0.04)} {f(cy - h * 0.45)} L{f(cx - w * 0.25)} {f(cy)} "
         f"L{f(cx)} {f(cy - h * 0.6)} L{f(cx + w * 0.25)} {f(cy)} L{f(x0 + w * 1.04)} {f(cy - h * 0.45)} "
         f"L{f(x0 + w)} {f(cy + h * 0.5)} Z")
    out = [path(d, fill=s.lin([(0, "#fff3b8"), (0.5, "#f5c542"), (1, "#c98a17")], 0, cy - h * 0.6, 0, cy + h * 0.5),
                stroke="#8a5a12", stroke_width=4, stroke_linejoin="round"),
           rect(x0 - 6, cy + h * 0.38, w + 12, h * 0.22, h * 0.08, fill="#e09b1c", stroke="#8a5a12", stroke_width=4)]
    for x, y, c in ((x0 - w * 0.04, cy - h * 0.45, PINK), (cx, cy - h * 0.6, "#ffffff"), (x0 + w * 1.04, cy - h * 0.45, PINK)):
        out.append(circle(x, y, w * 0.06, fill=c, stroke="#8a5a12", stroke_width=3))
    for x, c in ((cx - w * 0.28, PINK), (cx, "#8a5ad0"), (cx + w * 0.28, PINK)):
        out.append(circle(x, cy + h * 0.49, w * 0.045, fill=c))
    return out


def verdict_crown():
    """Set over the plate of the side the judges' decision goes to."""
    s = Svg(200, 160)
    for e in sunburst(100, 90, 90, 12, 10, fill="#ffd98a", opacity=0.35):
        s.add(e)
    for e in crown(s, 100, 92, 150):
        s.add(e)
    s.write("contest/verdict_crown")


def win_lose_panels():
    W, H = 900, 900
    # Win: rays, crown between laurels over the card, a pink ribbon.
    s = Svg(W, H)
    import math
    cx, cy = W / 2, 236
    s.add(circle(cx, cy, 236, fill=s.rad([(0, "#fff1b0", 0.95), (0.55, "#ffd98a", 0.4), (1, "#ffd98a", 0)], cx, cy, 236)))
    fade = s.rad([(0, "#ffe08a", 0.8), (0.7, "#ffe08a", 0.35), (1, "#ffe08a", 0)], cx, cy, 236)
    for e in sunburst(cx, cy, 236, 20, 8, fill=fade):
        s.add(e)
    card(s, 30, 330, W - 60, H - 340)
    for e in laurel(s, cx - 150, 400, 1, 1.2) + laurel(s, cx + 150, 400, -1, 1.2):
        s.add(e)
    for e in crown(s, cx, 250, 280):
        s.add(e)
    for e in ribbon(s, 20, 390, W - 40, 170, light="#ff7fb4", dark=PINK_DEEP):
        s.add(e)
    for x, y, r in ((120, 160, 22), (790, 120, 26), (830, 300, 14), (80, 320, 12), (660, 50, 12)):
        s.add(path(sparkle_d(x, y, r), fill="#ffffff"))
    s.write("contest/panel_win")

    # Loss: a softer lilac card, a rose, a plum ribbon: kind, not harsh.
    s = Svg(W, H)
    s.add(circle(cx, 300, 280, fill=s.rad([(0, "#e8d0ff", 0.7), (1, "#e8d0ff", 0)], cx, 300, 280)))
    for e in rounded_frame(s, 30, 330, W - 60, H - 340, 64, s.lin([(0, "#fbf6ff"), (1, "#eadcf5")], 0, 260, 0, H),
                           rim=12):
        s.add(e)
    # a rose
    rx, ry = cx, 230
    s.add(path(f"M{rx} {ry + 60} C{rx - 10} {ry + 110} {rx + 10} {ry + 150} {rx} {ry + 190}", stroke="#3f8a5a",
               stroke_width=10, fill="none", stroke_linecap="round"))
    s.add(path(f"M{rx} {ry + 130} C{rx + 40} {ry + 100} {rx + 80} {ry + 110} {rx + 90} {ry + 130} C{rx + 60} "
               f"{ry + 150} {rx + 30} {ry + 150} {rx} {ry + 130} Z", fill="#4aa06a"))
    s.add(path(f"M{rx} {ry + 150} C{rx - 40} {ry + 120} {rx - 80} {ry + 130} {rx - 90} {ry + 150} C{rx - 60} "
               f"{ry + 170} {rx - 30} {ry + 170} {rx} {ry + 150} Z", fill="#4aa06a"))
    petal = s.rad([(0, "#ff9cc8"), (1, "#b8246a")], rx, ry - 20, 110)
    s.add(circle(rx, ry, 86, fill=petal, stroke=OUTLINE, stroke_width=4))
    s.add(path(f"M{rx - 60} {ry - 10} C{rx - 50} {ry - 70} {rx + 50} {ry - 70} {rx + 60} {ry - 10} C{rx + 30} "
               f"{ry - 40} {rx - 30} {ry - 40} {rx - 60} {ry - 10} Z", fill="#ffb3d4"))
    s.add(path(f"M{rx - 30} {ry + 10} C{rx - 40} {ry - 40} {rx + 40} {ry - 40} {rx + 30} {ry + 10} C{rx + 10} "
               f"{ry + 30} {rx - 10} {ry + 30} {rx - 30} {ry + 10} Z", fill="#e0508f"))
    s.add(path(f"M{rx - 60} {ry + 30} C{rx - 20} {ry + 70} {rx + 20} {ry + 70} {rx + 60} {ry + 30}", stroke=OUTLINE,
               stroke_width=4, fill="none", opacity=0.5))
    for e in ribbon(s, 20, 390, W - 40, 170, light="#8a6ac8", dark="#4a2a80"):
        s.add(e)
    for x, y, r in ((150, 200, 16), (760, 170, 20), (800, 820, 14)):
        s.add(path(sparkle_d(x, y, r), fill="#c8b0f0"))
    s.write("contest/panel_lose")


def level_complete():
    # The result card: the stars and the award side by side, the scorecard's
    # table (two columns of six category rows under a head line), the totals
    # band, then the buttons. Rows and words are the scene's.
    W, H = 940, 940
    s = titled_card(W, H)
    # stars on the left (the card's two child pictures), the award on the right
    s.add(rect(60, 160, 400, 136, 40, fill="#ffffff", opacity=0.7))
    s.add(dashed_round_rect(60, 160, 400, 136, 40))
    px, py = 510, 186
    for e in pill(s, px, py, 360, 84, "#4a1443", PLUM_DARK, rim=7, shadow=0.3):
        s.add(e)
    for e in coin(s, px + 42, py + 42, 32):
        s.add(e)
    # the table
    s.add(rect(50, 306, W - 100, 384, 34, fill="#ffffff", opacity=0.85))
    s.add(dashed_round_rect(50, 306, W - 100, 384, 34))
    s.add(rect(W / 2 - 1.5, 322, 3, 352, 0, fill=DASH, opacity=0.6))
    # the totals band
    for e in pill(s, 90, 700, W - 180, 76, "#4a1443", PLUM_DARK, rim=7, shadow=0.3):
        s.add(e)
    s.write("contest/panel_level_complete")

    # Child 0 (a win): three gold stars and a trophy glint; child 1: one star lit.
    for name, lit in (("contest/level_stars_win", 3), ("contest/level_stars_lose", 1)):
        s = Svg(640, 300)
        for i, (x, y, r) in enumerate(((150, 180, 90), (320, 140, 120), (490, 180, 90))):
            on = (i == 1) if lit == 1 else True
            if on:
                s.add(circle(x, y, r * 1.25, fill=s.rad([(0, "#fff1b0", 0.8), (1, "#fff1b0", 0)], x, y, r * 1.25)))
                fill = s.lin([(0, "#fff3b8"), (0.5, "#f5c542"), (1, "#c98a17")], 0, y - r, 0, y + r)
                stroke = "#8a5a12"
            else:
                fill = s.lin([(0, "#e8dcef"), (1, "#bba6c8")], 0, y - r, 0, y + r)
                stroke = "#8a7098"
            s.add(poly(star_points(x, y + 6, r, r * 0.45), fill=PLUM_DEEP, opacity=0.25))
            s.add(poly(star_points(x, y, r, r * 0.45), fill=fill, stroke=stroke, stroke_width=5, stroke_linejoin="round"))
            s.add(poly(star_points(x, y - r * 0.05, r * 0.55, r * 0.25), fill="#ffffff", opacity=0.3))
        if lit == 3:
            for x, y, r in ((40, 60, 18), (600, 80, 22), (320, 20, 14)):
                s.add(path(sparkle_d(x, y, r), fill="#ffffff"))
        s.write(name)


def particles():
    # Confetti: white, so the effect's colours tint it; a little shading.
    s = Svg(48, 28)
    s.add(path("M2 8 C14 0 30 16 46 6 L46 20 C30 30 14 14 2 22 Z", fill="#ffffff"))
    s.add(path("M2 15 C14 8 30 24 46 13 L46 20 C30 30 14 14 2 22 Z", fill="#d8d8d8"))
    s.write("ui/confetti")
    s = Svg(40, 40)
    s.add(poly(star_points(20, 21, 19, 8), fill="#ffffff"))
    s.write("ui/confetti_star")
    # Score burst: a bright star with a soft halo.
    s = Svg(96, 96)
    s.add(circle(48, 48, 46, fill=s.rad([(0, "#ffffff", 0.9), (0.4, "#ffffff", 0.3), (1, "#ffffff", 0)], 48, 48, 46)))
    s.add(poly(star_points(48, 50, 34, 14), fill="#ffffff"))
    s.write("ui/score_star")
    # Glow: the halo a model layer shows while the judges look at it.
    s = Svg(256, 256)
    s.add(ellipse(128, 128, 126, 126, fill=s.rad([(0, "#fff6d8", 0.3), (0.45, "#ffe7a8", 0.35), (0.75, "#ffc2dc", 0.45),
                                                  (1, "#ffc2dc", 0)], 128, 128, 126)))
    for x, y, r, c in ((60, 50, 22, "#ffffff"), (200, 70, 16, "#fff1b0"), (210, 190, 24, "#ffffff"),
                       (46, 200, 14, "#fff1b0"), (128, 20, 12, "#ffffff"), (236, 128, 10, "#ffffff"),
                       (20, 120, 10, "#fff1b0"), (130, 236, 14, "#ffffff")):
        s.add(path(sparkle_soft_d(x, y, r), fill=c))
    s.write("ui/glow")


def top_bar():
    W, H = 1080, 180
    s = Svg(W, H)
    banner(s, W, H - 36, 16, [(0, PLUM_DEEP), (1, "#5c1c51")], 6)
    for x, y, r in ((300, 40, 10), (780, 50, 12), (540, 24, 7), (930, 110, 8), (150, 110, 7)):
        s.add(path(sparkle_d(x, y, r), fill="#fff1b0", opacity=0.8))
    s.write("ui/top_bar")
    # The running total in the top bar: a star on the left, the number to its right.
    w, h = 340, 110
    s = Svg(w, h)
    for e in pill(s, 30, 14, w - 36, h - 32, "#ff8fc0", PINK_DEEP, rim=6, shadow=0.45, gloss=0.25):
        s.add(e)
    s.add(poly(star_points(50, 52, 46, 20), fill=s.lin([(0, "#fff3b8"), (1, "#e09b1c")], 0, 6, 0, 98),
               stroke="#8a5a12", stroke_width=3, stroke_linejoin="round"))
    s.write("ui/score_pill")


# ---- front end: selection and consent ------------------------------------------

def tall_card():
    W, H = 980, 1500
    s = titled_card(W, H, top=80, ribbon_h=170, inset=60)
    s.add(path(sparkle_d(W - 60, 150, 22), fill="#e0b04c"))
    s.write("frontend/panel_tall")


def ring(s, cx, cy, r_out, r_in, fill):
    return path(f"M{f(cx - r_out)} {f(cy)} A{f(r_out)} {f(r_out)} 0 1 0 {f(cx + r_out)} {f(cy)} "
                f"A{f(r_out)} {f(r_out)} 0 1 0 {f(cx - r_out)} {f(cy)} Z "
                f"M{f(cx - r_in)} {f(cy)} A{f(r_in)} {f(r_in)} 0 1 1 {f(cx + r_in)} {f(cy)} "
                f"A{f(r_in)} {f(r_in)} 0 1 1 {f(cx - r_in)} {f(cy)} Z", fill=fill, fill_rule="evenodd")


def avatar_frames():
    # Ring laid over an avatar button (the avatar shows through the hole, 84 of 100).
    for name, outer, accent in (("frontend/avatar_button_frame", gold_rim, None),
                                ("frontend/avatar_button_frame_chosen", gold_rim, PINK)):
        s = Svg(200, 200)
        if accent:
            s.add(ring(s, 100, 100, 100, 88, s.rad([(0.85, "#ff9cc8", 0.9), (1, "#ff9cc8", 0)], 100, 100, 100)))
        s.add(ring(s, 100, 100, 92, 82, outer(s, 0, 0, 200, 200)))
        s.add(circle(100, 100, 82, fill="none", stroke=PLUM, stroke_width=2, opacity=0.5))
        if accent:
            s.add(ring(s, 100, 100, 86, 80, accent))
            s.add(path(sparkle_d(164, 36, 18), fill="#ffffff"))
        else:
            s.add(path(sparkle_d(166, 40, 12), fill="#fff1b0"))
        s.write(name)
    # Big ring for the chosen avatar (profile panel, top bar): 280 canvas units, hole 112/150.
    s = Svg(300, 300)
    s.add(ring(s, 150, 150, 150, 130, s.rad([(0.86, "#ffd98a", 0.8), (1, "#ffd98a", 0)], 150, 150, 150)))
    s.add(ring(s, 150, 150, 140, 118, gold_rim(s, 0, 0, 300, 300)))
    s.add(ring(s, 150, 150, 126, 120, "#fff1c4"))
    for i in range(24):
        import math
        a = math.radians(i * 15)
        s.add(circle(150 + 129 * math.cos(a), 150 + 129 * math.sin(a), 3, fill="#b47f2a"))
    s.add(path(sparkle_d(250, 50, 24), fill="#ffffff"))
    s.add(path(sparkle_d(46, 240, 14), fill="#fff1b0"))
    s.write("frontend/avatar_ring")

    # Versus frames: a ring with a wing pointing at the other player.
    for name, side, col in (("frontend/vs_frame_left", 1, PINK), ("frontend/vs_frame_right", -1, "#8a5ad0")):
        W, H = 420, 360
        s = Svg(W, H)
        cx = 180 if side == 1 else W - 180
        cy = 180
        tipx = W - 6 if side == 1 else 6
        # the wing's inner edge follows the ring, so the avatar under the hole stays clear
        bx = cx + side * 118
        sweep = 0 if side == 1 else 1
        s.add(path(f"M{bx} {cy - 104} L{tipx} {cy} L{bx} {cy + 104} A157 157 0 0 {sweep} {bx} {cy - 104} Z",
                   fill=s.lin([(0, shade(col, 0.3)), (1, shade(col, -0.3))], cx, 0, tipx, 0)))
        s.add(path(f"M{bx} {cy - 104} L{tipx} {cy} L{bx} {cy + 104}", stroke=GOLD_LINE, stroke_width=6, fill="none",
                   stroke_linejoin="round"))
        s.add(ring(s, cx, cy, 176, 150, s.rad([(0.85, shade(col, 0.4), 0.9), (1, shade(col, 0.4), 0)], cx, cy, 176)))
        s.add(ring(s, cx, cy, 166, 140, gold_rim(s, cx - 166, cy - 166, 332, 332)))
        s.add(ring(s, cx, cy, 148, 138, col))
        s.add(path(sparkle_d(cx - side * 120, cy - 120, 22), fill="#ffffff"))
        s.write(name)


def name_plate(name, light, dark, slant=0):
    W, H = 480, 120
    s = Svg(W, H)
    k = slant
    body = s.lin([(0, light), (1, dark)], 0, 10, 0, H - 10)
    d = (f"M{f(24 + k)} 8 L{f(W - 24 + k)} 8 C{f(W - 4 + k)} 8 {f(W - 4 - k)} {f(H - 18)} {f(W - 24 - k)} {f(H - 18)} "
         f"L{f(24 - k)} {f(H - 18)} C{f(4 - k)} {f(H - 18)} {f(4 + k)} 8 {f(24 + k)} 8 Z")
    s.add(path(d, fill=PLUM_DEEP, opacity=0.45, transform="translate(4 10)"))
    s.add(path(d, fill=gold_rim(s, 0, 0, W, H)))
    s.add(path(d, fill=body, transform=f"translate({f(W * 0.015)} {f(H * 0.06)}) scale(0.97 0.88)"))
    s.add(rect(40, 18, W - 80, 24, 12, fill="#ffffff", opacity=0.2))
    s.write(name)


def plates_and_fields():
    name_plate("frontend/name_plate", "#7a2a68", PLUM_DARK)
    name_plate("frontend/name_plate_left", "#ff8fc0", PINK_DEEP, slant=8)
    name_plate("frontend/name_plate_right", "#a07ae0", "#4a2a80", slant=-8)
    # The name input field: a cream well with a pencil at the right.
    W, H = 720, 130
    s = Svg(W, H)
    s.add(rect(4, 10, W - 8, H - 14, 40, fill=PLUM_DEEP, opacity=0.3))
    s.add(rect(4, 4, W - 8, H - 16, 42, fill=gold_rim(s, 0, 0, W, H)))
    s.add(rect(12, 12, W - 24, H - 32, 34, fill="#ffffff"))
    s.add(rect(12, 12, W - 24, 16, 8, fill="#f3dbe6"))
    s.add(rect(12, 12, W - 24, H - 32, 34, fill="none", stroke=DASH, stroke_width=3))
    px, py = W - 70, (H - 16) / 2
    s.add(path(f"M{px - 22} {py + 22} L{px - 16} {py + 4} L{px + 8} {py - 20} L{px + 20} {py - 8} L{px - 4} {py + 16} Z",
               fill=PINK, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"))
    s.add(path(f"M{px - 22} {py + 22} L{px - 16} {py + 4} L{px - 4} {py + 16} Z", fill=GOLD_SOFT, stroke=OUTLINE,
               stroke_width=3, stroke_linejoin="round"))
    s.write("frontend/input_field")


def vs_emblem():
    import math
    S = 340
    s = Svg(S, S)
    c = S / 2
    pts = []
    for i in range(24):
        r = c - 4 if i % 2 == 0 else c * 0.74
        a = math.radians(i * 15 - 90)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    s.add(poly(pts, fill=s.rad([(0, "#fff1b0"), (0.7, "#f5c542"), (1, "#e0508f")], c, c, c), stroke="#8a5a12",
               stroke_width=4, stroke_linejoin="round"))
    for e in round_plate(s, c, c, c * 0.66, plum_core(s, c, c, c * 0.66)):
        s.add(e)
    # a lightning stroke behind the letters' place
    s.add(path(f"M{c + 30} {c - 96} L{c - 36} {c + 6} L{c + 4} {c + 6} L{c - 26} {c + 100} L{c + 40} {c - 12} "
               f"L{c} {c - 12} Z", fill=PINK, opacity=0.45))
    s.add(path(sparkle_d(c + 70, c - 80, 20), fill="#ffffff"))
    s.write("frontend/vs_emblem")


def vs_backdrop():
    import math
    W, H = 1080, 1920
    s = Svg(W, H)
    s.add(rect(0, 0, W, H, 0, fill=s.lin([(0, "#2a0d2c"), (0.5, "#5b1f52"), (1, "#2a0d2c")], 0, 0, 0, H)))
    # the two halves meet along a slanted line through the middle
    s.add(path(f"M0 0 L{W * 0.62} 0 L{W * 0.38} {H} L0 {H} Z",
               fill=s.lin([(0, "#ff8fc0"), (0.5, "#c8306f"), (1, "#6b1f4f")], 0, 0, W * 0.5, H), opacity=0.85))
    s.add(path(f"M{W * 0.62} 0 L{W} 0 L{W} {H} L{W * 0.38} {H} Z",
               fill=s.lin([(0, "#a07ae0"), (0.5, "#5a2a9a"), (1, "#2a0d4c")], W, 0, W * 0.5, H), opacity=0.85))
    cx, cy = W / 2, H / 2
    for e in sunburst(cx, cy, 1400, 24, 6, fill="#ffffff", opacity=0.07):
        s.add(e)
    s.add(circle(cx, cy, 520, fill=s.rad([(0, "#fff1d6", 0.55), (1, "#fff1d6", 0)], cx, cy, 520)))
    s.add(path(f"M{W * 0.62} 0 L{W * 0.38} {H}", stroke=GOLD_LINE, stroke_width=10, fill="none"))
    s.add(path(f"M{W * 0.62 + 18} 0 L{W * 0.38 + 18} {H}", stroke=GOLD_LINE, stroke_width=3, fill="none", opacity=0.6))
    for x, y, r in ((120, 300, 26), (940, 380, 30), (200, 1500, 20), (880, 1620, 24), (600, 200, 14), (420, 1760, 14),
                    (990, 1000, 16), (70, 900, 14)):
        s.add(path(sparkle_d(x, y, r), fill="#ffffff", opacity=0.85))
    for x, y, r in ((300, 520, 60), (800, 1300, 80), (160, 1200, 50), (900, 700, 46)):
        s.add(circle(x, y, r, fill=s.rad([(0, "#ffd98a", 0.45), (1, "#ffd98a", 0)], x, y, r)))
    s.write("frontend/vs_backdrop")


def mode_card(name, sky, ground, scene, accent):
    W, H = 460, 620
    s = Svg(W, H)
    s.add(rect(10, 22, W - 20, H - 24, 50, fill=PLUM_DEEP, opacity=0.45))
    s.add(rect(4, 4, W - 8, H - 14, 54, fill=gold_rim(s, 0, 0, W, H)))
    s.add(rect(14, 14, W - 28, H - 34, 44, fill=s.lin(sky, 0, 14, 0, H - 20)))
    scene(s, W, H)
    # plate for the mode's name at the bottom
    s.add(path(f"M14 {H - 170} C{W * 0.3} {H - 200} {W * 0.7} {H - 200} {W - 14} {H - 170} L{W - 14} {H - 64} "
               f"C{W - 14} {H - 36} {W - 36} {H - 20} {W - 58} {H - 20} L58 {H - 20} C36 {H - 20} 14 {H - 36} 14 {H - 64} Z",
               fill=s.lin([(0, shade(accent, 0.1)), (1, shade(accent, -0.45))], 0, H - 190, 0, H)))
    s.add(path(f"M14 {H - 170} C{W * 0.3} {H - 200} {W * 0.7} {H - 200} {W - 14} {H - 170}", stroke=GOLD_LINE,
               stroke_width=6, fill="none"))
    s.add(path(sparkle_d(W - 50, 50, 18), fill="#ffffff"))
    s.write(name)


def gown(s, cx, top, h, body, trim, flare=1.0):
    w = h * 0.55 * flare
    return [
        path(f"M{f(cx - h * 0.09)} {f(top)} L{f(cx + h * 0.09)} {f(top)} L{f(cx + h * 0.1)} {f(top + h * 0.28)} "
             f"C{f(cx + w * 0.3)} {f(top + h * 0.5)} {f(cx + w * 0.6)} {f(top + h * 0.8)} {f(cx + w)} {f(top + h)} "
             f"C{f(cx + w * 0.4)} {f(top + h * 1.06)} {f(cx - w * 0.4)} {f(top + h * 1.06)} {f(cx - w)} {f(top + h)} "
             f"C{f(cx - w * 0.6)} {f(top + h * 0.8)} {f(cx - w * 0.3)} {f(top + h * 0.5)} {f(cx - h * 0.1)} "
             f"{f(top + h * 0.28)} Z", fill=body, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"),
        path(f"M{f(cx - h * 0.1)} {f(top + h * 0.28)} C{f(cx - h * 0.03)} {f(top + h * 0.31)} {f(cx + h * 0.03)} "
             f"{f(top + h * 0.31)} {f(cx + h * 0.1)} {f(top + h * 0.28)}", stroke=trim, stroke_width=5, fill="none"),
        path(f"M{f(cx - h * 0.03)} {f(top + h * 0.36)} C{f(cx - w * 0.2)} {f(top + h * 0.6)} {f(cx - w * 0.4)} "
             f"{f(top + h * 0.85)} {f(cx - w * 0.5)} {f(top + h * 0.98)}", stroke="#ffffff", stroke_width=4, fill="none",
             opacity=0.45, stroke_linecap="round"),
    ]


def sc_bridal(s, W, H):
    # a flower arch over a white gown
    s.add(path(f"M70 {H - 170} L70 220 C70 80 {W - 70} 80 {W - 70} 220 L{W - 70} {H - 170}", stroke="#f7d7e6",
               stroke_width=22, fill="none"))
    import math
    for i in range(15):
        t = i / 14
        a = math.pi * (1 - t)
        x = W / 2 + (W / 2 - 70) * math.cos(a)
        y = 220 - 140 * math.sin(a) if i not in (0, 14) else 220
        col = ("#ffffff", "#ffb3d4", "#ffd98a")[i % 3]
        s.add(circle(x, y, 20, fill=col, stroke="#e07aa8", stroke_width=2))
        s.add(circle(x, y, 6, fill="#f5c542"))
    for y in (300, 360):
        s.add(circle(70, y, 16, fill="#ffb3d4")), s.add(circle(W - 70, y, 16, fill="#ffffff"))
    for e in gown(s, W / 2, 170, 250, s.lin([(0, "#ffffff"), (1, "#f3e2ec")], 0, 170, 0, 430), GOLD, 1.2):
        s.add(e)
    s.add(path(f"M{W / 2 - 30} 160 C{W / 2 - 80} 220 {W / 2 - 110} 320 {W / 2 - 120} 400 L{W / 2 - 60} 400 C{W / 2 - 50}"
               f" 300 {W / 2 - 30} 220 {W / 2} 164 Z", fill="#ffffff", opacity=0.55))
    for x, y, r in ((110, 120, 14), (360, 300, 10), (120, 400, 10)):
        s.add(path(sparkle_d(x, y, r), fill="#ffffff"))


def sc_dash(s, W, H):
    # a sunny street: buildings, a sun, sneakers and shades
    s.add(circle(360, 120, 56, fill="#fff1b0"))
    s.add(circle(360, 120, 80, fill=s.rad([(0, "#fff1b0", 0.6), (1, "#fff1b0", 0)], 360, 120, 80)))
    for x, w, h, c in ((14, 90, 260, "#f7a072"), (104, 110, 320, "#f4c95d"), (214, 90, 230, "#7fc8b8"),
                       (304, 142, 300, "#f08aa8")):
        s.add(rect(x, H - 170 - h, w, h, 6, fill=c))
        for wy in range(int(H - 150 - h), H - 190, 44):
            for wx in range(x + 14, x + w - 20, 30):
                s.add(rect(wx, wy, 16, 22, 3, fill="#ffffff", opacity=0.6))
    s.add(rect(14, H - 200, W - 28, 40, 0, fill="#9aa0b0"))
    # sneaker
    sx, sy = 120, 250
    s.add(path(f"M{sx} {sy + 60} C{sx} {sy + 20} {sx + 30} {sy} {sx + 70} {sy} L{sx + 110} {sy + 10} C{sx + 150} "
               f"{sy + 30} {sx + 210} {sy + 40} {sx + 220} {sy + 60} L{sx + 220} {sy + 80} L{sx} {sy + 80} Z",
               fill="#ffffff", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
    s.add(rect(sx - 4, sy + 72, 228, 20, 10, fill=PINK, stroke=OUTLINE, stroke_width=4))
    s.add(path(f"M{sx + 60} {sy + 20} L{sx + 100} {sy + 40} M{sx + 70} {sy + 8} L{sx + 110} {sy + 28}", stroke=PINK,
               stroke_width=6, stroke_linecap="round"))
    s.add(path(f"M{sx + 10} {sy + 50} C{sx + 60} {sy + 56} {sx + 150} {sy + 56} {sx + 214} {sy + 64}", stroke="#7fc8b8",
               stroke_width=6, fill="none"))
    # sunglasses
    gx, gy = 230, 170
    for dx in (-46, 46):
        s.add(ellipse(gx + dx, gy, 38, 28, fill=s.lin([(0, "#6a3a8a"), (1, "#ff7fb4")], 0, gy - 28, 0, gy + 28),
                      stroke=OUTLINE, stroke_width=4))
    s.add(path(f"M{gx - 10} {gy - 6} C{gx - 4} {gy - 14} {gx + 4} {gy - 14} {gx + 10} {gy - 6}", stroke=OUTLINE,
               stroke_width=4, fill="none"))
    for x, y, r in ((80, 80, 12), (400, 260, 10)):
        s.add(path(sparkle_d(x, y, r), fill="#ffffff"))


def sc_diva(s, W, H):
    # red carpet under crossing spotlights, a gown in deep red and gold
    s.add(path(f"M60 14 L130 14 L{W / 2 + 80} {H - 190} L{W / 2 - 60} {H - 190} Z", fill="#ffffff", opacity=0.12))
    s.add(path(f"M{W - 60} 14 L{W - 130} 14 L{W / 2 - 80} {H - 190} L{W / 2 + 60} {H - 190} Z", fill="#ffffff", opacity=0.12))
    s.add(path(f"M{W / 2 - 40} 330 L{W / 2 + 40} 330 L{W - 14} {H - 170} L14 {H - 170} Z",
               fill=s.lin([(0, "#a0142e"), (1, "#e02a4a")], 0, 330, 0, H - 170)))
    s.add(path(f"M{W / 2 - 40} 330 L14 {H - 170} M{W / 2 + 40} 330 L{W - 14} {H - 170}", stroke=GOLD_LINE,
               stroke_width=5, fill="none"))
    for x in (60, 120, W - 60, W - 120):
        s.add(rect(x - 6, 300, 12, 100, 4, fill=GOLD))
        s.add(circle(x, 296, 10, fill=GOLD_SOFT))
    s.add(path(f"M60 320 C80 340 100 340 120 320 M{W - 120} 320 C{W - 100} 340 {W - 80} 340 {W - 60} 320",
               stroke="#a0142e", stroke_width=8, fill="none"))
    for e in gown(s, W / 2, 110, 240, s.lin([(0, "#ff3d6e"), (1, "#7a0a2a")], 0, 110, 0, 360), GOLD, 0.8):
        s.add(e)
    import random
    rnd = random.Random(4)
    for _ in range(10):
        x, y = rnd.uniform(30, W - 30), rnd.uniform(30, 240)
        s.add(path(sparkle_d(x, y, rnd.uniform(6, 14)), fill="#fff1b0"))


def sc_saga(s, W, H):
    # a moonlit castle, a tiara floating above
    s.add(circle(360, 110, 46, fill="#fff6e0"))
    s.add(circle(380, 100, 40, fill="#3a2a7a"))
    base = H - 170
    s.add(path(f"M14 {base} L14 {base - 60} C100 {base - 100} {W - 100} {base - 100} {W - 14} {base - 60} L{W - 14} {base} Z",
               fill="#2a1a5a"))
    for x, w, h in ((110, 60, 220), (180, 100, 170), (290, 60, 240)):
        s.add(rect(x, base - h, w, h, 0, fill="#e8d0ff"))
        s.add(poly([(x - 10, base - h), (x + w / 2, base - h - 80), (x + w + 10, base - h)], fill="#a07ae0"))
        s.add(rect(x + w / 2 - 8, base - h + 40, 16, 26, 8, fill="#ffd98a"))
    s.add(path(f"M210 {base} L210 {base - 60} C210 {base - 90} 250 {base - 90} 250 {base - 60} L250 {base} Z",
               fill="#5a3a9a"))
    tx, ty = 230, 150
    s.add(path(f"M{tx - 80} {ty + 30} L{tx - 70} {ty - 10} L{tx - 40} {ty + 10} L{tx} {ty - 40} L{tx + 40} {ty + 10} "
               f"L{tx + 70} {ty - 10} L{tx + 80} {ty + 30} C{tx + 30} {ty + 20} {tx - 30} {ty + 20} {tx - 80} {ty + 30} Z",
               fill=s.lin([(0, "#ffffff"), (1, "#c8d0f0")], 0, ty - 40, 0, ty + 30), stroke="#6a5aa0", stroke_width=3,
               stroke_linejoin="round"))
    for x, y, c in ((tx, ty - 40, PINK), (tx - 70, ty - 10, "#8ad0ff"), (tx + 70, ty - 10, "#8ad0ff"), (tx, ty + 10, "#c86ad8")):
        s.add(circle(x, y, 8, fill=c, stroke="#ffffff", stroke_width=2))
    import random
    rnd = random.Random(7)
    for _ in range(14):
        x, y = rnd.uniform(30, W - 30), rnd.uniform(30, 300)
        s.add(path(sparkle_d(x, y, rnd.uniform(4, 10)), fill="#ffffff", opacity=0.85))


def mode_cards():
    mode_card("frontend/mode_BridalFashiomMode", [(0, "#fff0f6"), (1, "#ffc9df")], None, sc_bridal, "#f0508f")
    mode_card("frontend/mode_DressUpDashMode", [(0, "#8ad8ff"), (1, "#d8f4ff")], None, sc_dash, "#ff8a5c")
    mode_card("frontend/mode_FashionDivaMode", [(0, "#1a0719"), (1, "#5a1030")], None, sc_diva, "#c8143f")
    mode_card("frontend/mode_FashionSagaMode", [(0, "#1a1040"), (1, "#5a3a9a")], None, sc_saga, "#7a4ac0")


def consent_card():
    W, H = 920, 1180
    s = Svg(W, H)
    card(s, 0, 150, W, H - 150)
    cx = W / 2
    # a friendly emblem over the top edge: a heart in a shield
    s.add(circle(cx, 150, 150, fill=s.rad([(0.6, "#ffd9ea", 0.7), (1, "#ffd9ea", 0)], cx, 150, 150)))
    for e in round_plate(s, cx, 150, 118, s.rad([(0, "#fde3ee"), (0.6, "#f6b6cf"), (1, "#e98ab2")], cx, 120, 130)):
        s.add(e)
    s.add(path(f"M{cx} 70 C{cx + 30} 86 {cx + 56} 90 {cx + 70} 90 C{cx + 70} 160 {cx + 46} 210 {cx} 234 "
               f"C{cx - 46} 210 {cx - 70} 160 {cx - 70} 90 C{cx - 56} 90 {cx - 30} 86 {cx} 70 Z",
               fill=s.lin([(0, "#ffffff"), (1, "#fff1d6")], 0, 70, 0, 234), stroke=GOLD, stroke_width=6,
               stroke_linejoin="round"))
    s.add(path(heart_d(cx, 148, 40), fill=s.lin([(0, "#ff7fb4"), (1, PINK_DEEP)], 0, 110, 0, 190)))
    s.add(path(sparkle_d(cx + 100, 70, 22), fill="#ffffff"))
    s.add(path(sparkle_d(cx - 120, 220, 14), fill="#fff1b0"))
    s.write("frontend/consent_card")


def main():
    buttons()
    round_buttons()
    coins_and_badges()
    frames()
    focus_rings()
    category_icons()
    offer_panel("contest/panel_coin_offer", "coin")
    offer_panel("contest/panel_video_offer", "video")
    need_coins_panel()
    notices()
    score_plate("contest/score_plate_player", "#ff8fc0", PINK, PINK_DEEP)
    score_plate("contest/score_plate_opponent", "#b89af0", "#7a4ac0", "#4a2a80")
    judge_board()
    judges_desk()
    verdict_crown()
    rays("contest/decision_rays", 1080, "#fff1b0", "#ffd98a")
    win_lose_panels()
    level_complete()
    particles()
    top_bar()
    tall_card()
    avatar_frames()
    plates_and_fields()
    vs_emblem()
    vs_backdrop()
    mode_cards()
    consent_card()
    settings_art()
    look_cards()


if __name__ == "__main__":
    command_line(__doc__)
    main()
