"""Hair: a style's outline around the face, a fringe and head ornaments.

A look is a dict:
  style   bob pixie long waves curls pony bun chignon braid updo halfup
  len     where long hair ends (y); col the hair colour
  fringe  None side bangs curtain
  acc     ornaments, drawn in order: veil flower pins band tiara crown tikka
          mathapatti gajra bow clip passa
Every style covers the body's base hair (the cap above the hairline), and
leaves the face and the neck free.
"""
import math

from .svg import Svg, shade, smooth

# just below the base hair's own hairline, so that none of it shows
HAIRLINE = [(221, 152), (225, 134), (233, 120), (246, 111), (262, 107), (280, 106)]


def left_outline(look):
    """Left half from the crown to the parting, outer edge down, inner edge up."""
    style, L = look["style"], look.get("len", 420)
    vol = look.get("vol", 0)
    crown = [(280, 58 - vol), (236, 66 - vol * 0.6), (206, 100), (196 - vol * 0.3, 150)]
    if style in ("pixie", "pony", "bun", "chignon", "braid", "updo"):
        return crown[:3] + [(206, 150), (212, 184)] + [(220, 178)] + HAIRLINE
    if style == "bob":
        return crown + [(192, 210), (200, L), (222, L - 6), (222, 200), (218, 176)] + HAIRLINE
    outer = [(190 - vol * 0.4, 220), (186 - vol * 0.5, 300), (192, L - 60), (206, L)]
    inner = [(226, L - 24), (238, 320), (244, 262), (232, 214), (222, 184)]
    return crown + outer + inner + HAIRLINE


def waves(points, amp, start_y):
    out = []
    for k, (x, y) in enumerate(points):
        if y > start_y and x < 250:
            x += amp * math.sin(y / 22.0)
        out.append((x, y))
    return out


def curls(s, look, col):
    """Ringlets along the outer edge."""
    L = look.get("len", 420)
    for side in (1, -1):
        for k in range(9):
            y = 130 + k * (L - 150) / 8
            x = 280 - side * (88 + 8 * math.sin(k))
            s.circle(x, y, 18, fill=col)
            s.path(f"M{x - 10:.0f} {y - 6:.0f} C{x - 4:.0f} {y - 14:.0f} {x + 8:.0f} {y - 10:.0f} {x + 10:.0f} {y:.0f}",
                   stroke=shade(col, 0.35), width=3, opacity=0.6)


def draw(look, frame):
    s = Svg(frame)
    col = look["col"]
    style = look["style"]
    acc = look.get("acc", [])
    trim = look.get("trim", "#e8c15a")
    gold = s.lin(180, 0, 380, 0, [(0, shade(trim, -0.3)), (0.5, shade(trim, 0.5)), (1, shade(trim, -0.3))])
    L = look.get("len", 420)
    fill = s.lin(180, 40, 380, 200, [(0, shade(col, 0.25)), (0.45, col), (1, shade(col, -0.35))])
    if "veil" in acc:
        # falls from the crown down both sides, leaving the face and the front of the dress clear
        vcol = look.get("veil", "#ffffff")
        left = [(280, 44), (232, 52), (188, 120), (152, 320), (116, 500), (98, 636), (160, 642), (172, 520),
                (178, 420), (186, 300), (198, 200), (210, 120), (246, 84)]
        right = [(560 - x, y) for x, y in reversed(left)][1:-1]
        s.path(smooth(left + [(280, 80)] + right, tension=0.7), fill=vcol, opacity=look.get("veil_op", 0.3))
        s.path(smooth([(98, 636), (160, 642)], closed=False), stroke=vcol, width=4, opacity=0.8)
        s.path(smooth([(462, 636), (400, 642)], closed=False), stroke=vcol, width=4, opacity=0.8)
        if "veil_gold" in acc:
            for side in (1, -1):
                edge = [(152, 320), (116, 500), (98, 636)]
                s.path(smooth([(280 + side * (x - 280), y) for x, y in [(188, 120)] + edge], closed=False,
                              tension=1), stroke=gold, width=4)
                for k in range(8):
                    x, y = 126 + k * 4, 470 + k * 20
                    s.circle(280 + side * (x - 280), y, 3, fill=gold)
    left = left_outline(look)
    if style == "waves":
        left = waves(left, 7, 200)
    right = [(560 - x, y) for x, y in reversed(left)][1:-1]
    # pony, braid, chignon and updo hang or sit on one side (the model's left)
    if style == "pony":
        s.path("M318 70 C380 60 396 140 380 240 C372 300 380 360 362 400 C350 350 346 300 350 240 "
               "C354 170 340 110 306 92 Z", fill=fill)
        s.path("M340 120 C358 180 360 260 358 360", stroke=shade(col, 0.4), width=4, opacity=0.5)
    if style == "chignon":
        s.circle(336, 216, 30, fill=fill)
        s.path("M314 206 C326 196 346 200 356 212 M312 222 C326 214 346 218 358 228", stroke=shade(col, 0.4),
               width=3, opacity=0.6)
    s.path(smooth(left + right, tension=0.85), fill=fill)
    if style == "curls":
        curls(s, look, col)
    if style in ("bun", "halfup"):
        r = 34 if style == "bun" else 26
        s.circle(280, 56 - look.get("vol", 0) - r * 0.5, r, fill=fill)
        s.path(f"M{280 - r * 0.7:.0f} {50 - r * 0.5:.0f} C270 {34 - r * 0.5:.0f} 296 {34 - r * 0.5:.0f} {280 + r * 0.7:.0f} "
               f"{56 - r * 0.5:.0f}", stroke=shade(col, 0.4), width=3, opacity=0.6)
    if style == "updo":
        # a soft roll on the crown with a twist of curls at the back
        s.path(smooth([(216, 100), (222, 54), (280, 30), (338, 54), (344, 100), (280, 84)], tension=0.8), fill=fill)
        for x, y, r in ((250, 40, 16), (280, 30, 18), (310, 40, 16)):
            s.circle(x, y, r, fill=fill)
            s.path(f"M{x - r * 0.6:.0f} {y:.0f} C{x - r * 0.2:.0f} {y - r * 0.7:.0f} {x + r * 0.5:.0f} {y - r * 0.5:.0f} "
                   f"{x + r * 0.6:.0f} {y + r * 0.1:.0f}", stroke=shade(col, 0.45), width=2.5, opacity=0.6)
        s.path("M232 74 C250 50 310 46 328 70", stroke=shade(col, 0.4), width=4, opacity=0.5)
        s.path("M222 150 C214 180 220 200 212 226 M338 150 C346 180 340 200 348 226", stroke=col, width=4)
    if style == "braid":
        for k in range(10):
            y = 170 + k * 26
            x = 340 + 6 * math.sin(k * 0.6)
            s.ellipse(x, y, 17 - k * 0.5, 15, fill=fill, rotate=20 if k % 2 else -20)
            s.path(f"M{x - 12:.0f} {y - 6:.0f} C{x - 2:.0f} {y + 2:.0f} {x + 8:.0f} {y + 2:.0f} {x + 14:.0f} {y - 8:.0f}",
                   stroke=shade(col, -0.4), width=2, opacity=0.6)
        s.path("M328 424 L336 452 L348 424 Z", fill=fill)
        s.rect(328, 414, 22, 8, rx=3, fill=look.get("tie", gold))
    # flow lines, a shadow where the hair meets the face and a shine on the crown
    top = 58 - look.get("vol", 0)
    s.begin_mirror()
    s.path("M272 62 C236 70 214 100 208 150", stroke=shade(col, 0.45), width=4, opacity=0.45)
    s.path("M262 70 C240 84 228 104 226 126", stroke=shade(col, -0.35), width=2.5, opacity=0.45)
    if style in ("long", "waves", "halfup", "curls"):
        s.path(f"M204 200 C198 260 200 {L - 120} 212 {L - 30}", stroke=shade(col, 0.4), width=4, opacity=0.4)
        s.path(f"M226 230 C222 300 220 {L - 100} 222 {L - 40}", stroke=shade(col, -0.4), width=3, opacity=0.4)
        s.path(f"M214 190 C210 250 212 {L - 140} 218 {L - 60}", stroke=shade(col, 0.6), width=1.8, opacity=0.5)
    s.path(smooth(HAIRLINE, closed=False), stroke=shade(col, -0.4), width=3, opacity=0.5)
    s.end_mirror()
    s.path(f"M240 {top + 22} C258 {top + 10} 302 {top + 10} 320 {top + 22}", stroke="#ffffff", width=7,
           opacity=0.22)
    fringe = look.get("fringe")
    if fringe == "side":
        s.path("M280 60 C330 70 352 110 340 160 C330 136 312 122 296 118 C270 112 240 118 222 136 "
               "C230 100 250 76 280 60 Z", fill=fill)
        s.path("M280 70 C250 86 236 110 232 128", stroke=shade(col, 0.45), width=3, opacity=0.5)
    elif fringe == "bangs":
        s.path("M216 140 C212 90 248 64 280 64 C312 64 348 90 344 140 C330 128 318 126 304 128 "
               "C294 124 290 130 280 128 C268 124 262 130 252 128 C240 126 228 128 216 140 Z", fill=fill)
    elif fringe == "curtain":
        s.begin_mirror()
        s.path("M280 66 C258 86 240 110 226 150 C224 130 226 110 238 96 C250 82 264 72 280 66 Z", fill=fill)
        s.end_mirror()
    ornaments(s, look, acc, gold)
    return s.text()


def rosette(s, x, y, r, col, centre):
    for a in range(6):
        s.circle(x + r * 0.55 * math.cos(a * 1.047), y + r * 0.55 * math.sin(a * 1.047), r * 0.5, fill=col)
    s.circle(x, y, r * 0.35, fill=centre)


def ornaments(s, look, acc, gold):
    gem = look.get("gem", "#d0304a")
    top = 58 - look.get("vol", 0)
    if "band" in acc:
        s.path(smooth([(214, 120), (228, 78), (280, top + 6), (332, 78), (346, 120)], closed=False, tension=1),
               stroke=look.get("band_col", gold), width=10)
    if "flower" in acc:
        rosette(s, 218, 104, 22, look.get("flower", "#f4b6c8"), gold)
        if look["level"] >= 6:
            rosette(s, 236, 80, 14, look.get("flower2", "#ffffff"), gold)
    if "gajra" in acc:
        for k in range(12):
            a = k / 11 * math.pi
            s.circle(336 + 24 * math.cos(a) * 0.4 + 14, 170 + 60 * k / 11, 6, fill="#fffdf5")
            s.circle(336 + 24 * math.cos(a) * 0.4 + 14, 170 + 60 * k / 11, 2.5, fill="#f2e6b8")
    if "pins" in acc:
        for k, (x, y) in enumerate([(232, 96), (246, 84), (262, 78)]):
            s.gem(x, y, 5, gem if k % 2 else "#ffffff")
    if "bow" in acc:
        c = look.get("bow_col", "#e24b7a")
        s.path("M300 70 C320 40 352 44 350 70 C348 92 320 88 300 70 Z M300 70 C290 40 262 40 262 64 C262 88 290 88 300 70 Z",
               fill=c)
        s.circle(300, 70, 8, fill=shade(c, -0.2))
    if "clip" in acc:
        s.rect(318, 96, 30, 9, rx=4, fill=look.get("clip_col", gold))
        s.rect(322, 112, 26, 9, rx=4, fill=look.get("clip_col2", "#ffffff"))
    if "tiara" in acc or "crown" in acc:
        h = 34 if "tiara" in acc else 44
        base_y = top + 18
        peaks = [(222, base_y + 26), (236, base_y - h * 0.4), (252, base_y + 2), (266, base_y - h * 0.7),
                 (280, base_y - h), (294, base_y - h * 0.7), (308, base_y + 2), (324, base_y - h * 0.4),
                 (338, base_y + 26)]
        d = "M" + " L".join(f"{x:.0f} {y:.0f}" for x, y in peaks)
        d += f" L338 {base_y + 34} C300 {base_y + 16} 260 {base_y + 16} 222 {base_y + 34} Z"
        s.path(d, fill=gold, stroke=shade(look.get("trim", "#e8c15a"), -0.4), width=1.5)
        for x, y in peaks[1::2]:
            s.gem(x, y + 4, 4.5, "#ffffff")
        s.gem(280, base_y + 8, 8, gem)
        if look["level"] >= 12:
            for x in (250, 310):
                s.gem(x, base_y + 16, 5, look.get("gem2", "#7fc8f0"))
    if "mathapatti" in acc:
        s.path(smooth([(222, 140), (236, 112), (280, 100), (324, 112), (338, 140)], closed=False, tension=1),
               stroke=gold, width=3)
        for x, y in [(236, 112), (252, 104), (308, 104), (324, 112)]:
            s.circle(x, y + 3, 3.5, fill=gold)
    if "tikka" in acc:
        s.path("M280 62 L280 112", stroke=gold, width=2.5)
        s.circle(280, 114, 7, fill=gold)
        s.gem(280, 114, 5, gem)
        s.path("M280 120 L276 128 L280 132 L284 128 Z", fill=gold)
        if look["level"] >= 10:
            for k in range(-2, 3):
                s.pearl(280 + k * 5, 126 + abs(k) * -1.5 + 6, 2.2)
    if "passa" in acc:
        s.path("M206 92 C200 110 198 130 204 150", stroke=gold, width=3)
        for k in range(5):
            y = 96 + k * 12
            s.path(f"M{200 - k % 2 * 2} {y} L206 {y + 6} L200 {y + 12} L194 {y + 6} Z", fill=gold)
            s.circle(200, y + 6, 2.5, fill=gem)
