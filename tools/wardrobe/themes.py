"""Per-mode tables: one look per item, item 0 the plainest, item 14 the showpiece."""

GOLD, SILVER, ROSE = "#e8c15a", "#d8dde6", "#e9b3a0"


def D(sil, neck, hem, hw, col, deco=(), sleeve=None, **kw):
    return dict(sil=sil, neck=neck, hem=hem, hw=hw, col=col, deco=list(deco), sleeve=sleeve, **kw)


BRIDAL_DRESS = [
    D("sheath", "straps", 1046, 84, "#f4ece0", ["belt"], trim=GOLD),
    D("aline", "sweet", 1048, 150, "#f7d9df", ["belt", "flowers"], flower="#ffffff"),
    D("column", "boat", 1046, 92, "#d8b86a", ["buttons", "belt"], sleeve="cap", col2=GOLD),
    D("mermaid", "strapless", 1050, 150, "#fbf6ef", ["belt", "overlay"]),
    D("aline", "vneck", 1048, 160, "#f4a88a", ["band", "belt"], sleeve="flutter", col2="#fbd8c8", band_h=22),
    D("lehenga", "boat", 1048, 200, "#e5566a", ["band", "belt"], sleeve="cap", band_h=26),
    D("ball", "sweet", 1050, 230, "#fff8f2", ["tiers", "belt", "flowers"], col2="#f6e6da", flower="#f3c6cf"),
    D("lehenga", "vneck", 1048, 205, "#c8324f", ["band", "butis", "belt"], sleeve="cap", butis=14),
    D("mermaid", "off", 1052, 170, "#f8efe4", ["overlay", "belt", "sparkle", "train"], col2="#ffffff",
      sleeve="puff", sparkles=6),
    D("lehenga", "boat", 1048, 210, "#9c2350", ["band", "butis", "belt", "dupatta"], sleeve="cap",
      dupatta="#f0a0b8", butis=20),
    D("ball", "off", 1052, 236, "#f4b6c8", ["train", "tiers", "overlay", "gems", "belt", "sparkle"],
      col2="#fbe0e8", sleeve="puff", sparkles=8, gem="#ffffff"),
    D("lehenga", "sweet", 1048, 214, "#b01e3a", ["band", "butis", "gems", "belt", "dupatta"], band_h=40,
      dupatta="#f5c04a", butis=24),
    D("ball", "sweet", 1052, 240, "#f6e7c8", ["train", "band", "overlay", "gems", "belt", "sparkle"],
      col2="#fff3dc", sparkles=10, gem="#ffffff", band_h=30),
    D("lehenga", "vneck", 1048, 220, "#7a1434", ["tiers", "band", "butis", "gems", "belt", "dupatta"],
      col2="#9b1c42", sleeve="cap", band_h=44, dupatta="#e9566f", butis=28, gem="#3fb06a"),
    D("lehenga", "sweet", 1052, 236, "#c3122f", ["train", "tiers", "band", "butis", "gems", "belt", "dupatta",
                                                 "sparkle"],
      col2="#d42a44", band_h=52, dupatta="#f6c556", butis=34, sparkles=10, gem="#2e8fd6", tier_y=[640, 840]),
]

def B(t, arch, drop, inner, style, col, col2="#ffffff"):
    """A brow: thickness at the arch, arch lift, tail drop, inner width, style, colours."""
    return dict(brow=(t, arch, drop, inner, style), col=col, col2=col2)


def H(style, col, fringe=None, acc=(), **kw):
    return dict(style=style, col=col, fringe=fringe, acc=list(acc), **kw)


BRIDAL_HAIR = [
    H("bob", "#4a2c22", "side", len=232),
    H("long", "#3b2219", None, ["pins"], len=380),
    H("chignon", "#5a3524", "curtain", ["flower"], flower="#ffffff"),
    H("waves", "#2e1a14", "side", ["flower"], len=420, flower="#f4b6c8"),
    H("bun", "#3d2418", None, ["gajra", "pins"]),
    H("halfup", "#4a2a1c", "curtain", ["band", "pins"], len=430),
    H("braid", "#2a1812", None, ["tikka", "gajra"], gem="#d0304a"),
    H("curls", "#5b3320", "side", ["flower", "pins"], len=400, flower="#ffffff", flower2="#f4b6c8"),
    H("chignon", "#2a1812", None, ["veil", "tiara"], veil="#ffffff"),
    H("long", "#3a2016", "curtain", ["tikka", "mathapatti"], len=460, gem="#2e8f5a"),
    H("bun", "#2a1812", None, ["veil", "tikka", "gajra"], veil="#f7c9d4", veil_op=0.45, gem="#d0304a"),
    H("waves", "#24140f", None, ["veil", "veil_gold", "tikka", "passa"], len=470, veil="#f0566f", veil_op=0.42),
    H("updo", "#2a1812", None, ["veil", "tiara", "pins"], veil="#e9566f", veil_op=0.45, gem="#7fc8f0"),
    H("braid", "#1e110d", None, ["veil", "veil_gold", "mathapatti", "tikka", "passa", "gajra"], veil="#c3122f",
      veil_op=0.4, gem="#2e8f5a"),
    H("updo", "#1e110d", None, ["veil", "veil_gold", "crown", "tikka", "passa"], veil="#f6c556", veil_op=0.42,
      gem="#c3122f", gem2="#2e8f5a", trim="#f2c94c"),
]

BRIDAL_BROW = [B(*b) for b in [
    (3.5, 2, 1, 3, "fill", "#6b4a3a"), (5.5, 3, 1, 5, "fill", "#2a1812"), (3, 7, 4, 2.5, "fill", "#4a2e22"),
    (4.5, 4, 2, 4, "dots", "#3e261c", "#d0304a"), (5, 5, 3, 4.5, "ombre", "#3a2418"),
    (4, 6, 2, 3.5, "dots", "#2e1c14", "#ffffff"), (6, 3, 2, 6, "bold", "#1e110d"),
    (4.5, 6, 4, 4, "strokes", "#5a3a2a"), (4, 5, 3, 4, "dots", "#3a2418", "#f2c94c"),
    (5.5, 7, 3, 5, "ombre", "#24140f"), (4.5, 5, 2, 4.5, "gems", "#2e1c14", "#f2c94c"),
    (5, 8, 4, 4, "jewels", "#2a1812", "#d0304a"), (5, 5, 3, 4.5, "gems", "#24140f", "#ffffff"),
    (6, 6, 3, 5.5, "jewels", "#1e110d", "#2e8f5a"), (6, 7, 3, 5.5, "jewels", "#1e110d", "#f2c94c")]]

BRIDAL_SHADES = [dict(col=c, col2=c2, gem="#f2c94c") for c, c2 in [
    ("#e8b8a8", "#f4d8cc"), ("#d99a8a", "#f0c8b8"), ("#c0603a", "#f4b080"), ("#b86a5a", "#e8b090"),
    ("#d4a24a", "#f6e2a8"), ("#c25a6a", "#f0b0b8"), ("#8a4a3a", "#e0a07a"), ("#a83a4a", "#f09aa8"),
    ("#6a3a3a", "#c8906a"), ("#b8862a", "#f8e0a0"), ("#c23a5a", "#f6c0c8"), ("#d6a83a", "#fff0c0"),
    ("#9a2a3a", "#f2c050"), ("#b82a48", "#f6d27a"), ("#c8961e", "#fff4c8")]]

BRIDAL_LIPS = [dict(col=c, col2=c2) for c, c2 in [
    ("#d98a86", "#e8a8a0"), ("#e86a8a", "#f6a0b8"), ("#e8784a", "#f6a878"), ("#c85a62", "#e08088"),
    ("#d85a6a", "#f08a98"), ("#c8404e", "#f07a86"), ("#d0485a", "#f09aa8"), ("#a82a3a", "#e0606e"),
    ("#8a1a4a", "#d0507a"), ("#a8203a", "#d85066"), ("#c81e3a", "#f0a0b0"), ("#b8102e", "#f06078"),
    ("#c8962a", "#f2c94c"), ("#5a0a1e", "#c04050"), ("#c0102e", "#f6c556")]]

BRIDAL_EAR = [
    dict(type="pearlstud"), dict(type="stud", gem="#d0304a", r=4.5), dict(type="hoop", r=9),
    dict(type="pearldrop"), dict(type="drop", col="#d0304a", gem="#ffffff"), dict(type="hoop", r=16, w=3),
    dict(type="jhumka", gem="#d0304a"), dict(type="chandelier", tiers=1, gem="#d0304a", col="#ffffff"),
    dict(type="drop", gem="#f2c94c", col="#2e8f5a"), dict(type="tassel", col="#c3122f"),
    dict(type="statement", gem="#2e8f5a", gem2="#2e8f5a", col="#c3122f"), dict(type="chandelier", tiers=2, gem="#2e8f5a"),
    dict(type="statement", gem="#c3122f", col="#ffffff"), dict(type="chandelier", tiers=3, gem="#c3122f", col="#ffffff"),
    dict(type="chandelier", tiers=3, gem="#2e8fd6", col="#ffffff", sparkle=True),
]

BRIDAL_NECK = [
    dict(type="chain", drop=22, gem="#ffffff"), dict(type="pendant", gem="#d0304a"), dict(type="pearls", rows=1),
    dict(type="choker", band="#e8c15a", gem="#d0304a"), dict(type="layered", rows=2, gem="#d0304a"),
    dict(type="pearls", rows=2), dict(type="collar", gem="#d0304a"), dict(type="festoon", gem="#d0304a"),
    dict(type="kundan", gem="#d0304a"), dict(type="pearls", rows=3), dict(type="haar", rows=2, gem="#c3122f"),
    dict(type="bib", gem="#c3122f", col="#ffffff", gem2="#2e8f5a"), dict(type="choker", gem="#f2c94c", gem2="#c3122f", rows=3, band="#2e8f5a"),
    dict(type="haar", rows=3, gem="#2e8f5a", col="#ffffff"),
    dict(type="haar", rows=4, gem="#c3122f", col="#ffffff", sparkle=True),
]

BRIDAL_BANGLES = [
    dict(type="bangles", n=1), dict(type="bangles", n=2, colours=["#c3122f"]), dict(type="beads", colours=["#f6efe2"]),
    dict(type="bangles", n=3, colours=["url", "#c3122f"]), dict(type="cuff", gem="#d0304a"),
    dict(type="bangles", n=5, colours=["#c3122f", "url"], dots=True), dict(type="charm", gem="#d0304a"),
    dict(type="bangles", n=7, colours=["#2e8f5a", "url", "#2e8f5a"], dots=True), dict(type="beads", gem="#2e8f5a", h=20, colours=["#2e8f5a", "#f2c94c"]),
    dict(type="chooda", n=8), dict(type="hathphool", n=2, colours=["#c3122f"]), dict(type="bangles", n=9, colours=["#2e8f5a", "url"], dots=True),
    dict(type="hathphool", n=3, colours=["#c3122f", "#fbf4ea"], gem="#2e8f5a"), dict(type="chooda", n=12, kaleere=True),
    dict(type="hathphool", n=4, kaleere=True, sparkle=True, colours=["#f2c94c"], gem="#2e8fd6"),
]

MEHNDI_LADDER = [
    ["tips"], ["tips", "dots"], ["mandala"], ["tips", "mandala"], ["tips", "fingers"], ["paisley", "tips", "dots"],
    ["mandala", "fingers", "tips"], ["bands", "tips", "mandala"], ["vine", "tips", "paisley"],
    ["bands", "fingers", "tips", "mandala"], ["vine", "bands", "tips", "fingers", "dots"],
    ["medallions", "bands", "tips", "mandala"], ["vine", "medallions", "bands", "tips", "fingers", "mandala"],
    ["mesh", "medallions", "bands", "tips", "fingers", "paisley"],
    ["mesh", "vine", "medallions", "bands", "tips", "fingers", "mandala"],
]
# Fresh orange to deep maroon henna, the bride's red alta, gold and white.
BRIDAL_HENNA = ["#c8702a", "#8a3418", "#d4a83a", "#c8102e", "#5a2010", "#f6efe2", "#a8502a", "#7a1a2a", "#e8c15a",
                "#2a1a14", "#b8602a", "#d88a3a", "#6a2410", "#f0d8a0", "#b01e2a"]
BRIDAL_MEHNDI = [dict(parts=p, col=c, vine_top=480 if k > 11 else 520, band_y=[582] if k < 11 else [582, 520],
                      med_y=[540] if k < 12 else [540, 470])
                 for k, (p, c) in enumerate(zip(MEHNDI_LADDER, BRIDAL_HENNA))]

BRIDAL_BAG = [
    dict(type="clutch", col="#f4ece0"), dict(type="envelope", col="#f2c1c8", col2="#f8dde1"),
    dict(type="clutch", col="#e8c15a", w=70), dict(type="potli", col="#e5566a", col2="#e8c15a"),
    dict(type="frame", col="#f8efe4"), dict(type="box", col="#c8324f", col2="#e8c15a"),
    dict(type="potli", col="#9c2350", col2="#f5c04a", gems=0), dict(type="envelope", col="#e8c15a", col2="#c3122f", gem="#c3122f"),
    dict(type="frame", col="#c3122f", quilt=True), dict(type="potli", col="#f6e7c8", col2="#f2c94c"),
    dict(type="minaudiere", col="#ffffff", col2="#f4b6c8", gem="#c3122f"), dict(type="box", col="#f2c94c", col2="#7a1434"),
    dict(type="frame", col="#2e8f5a", quilt=True, gems=4, gem="#f2c94c", gem_y=48),
    dict(type="envelope", col="#2e8f5a", col2="#f2c94c", gem="#c3122f"),
    dict(type="potli", col="#f6c556", col2="#c3122f", sparkle=True),
]

BRIDAL_SHOES = [
    dict(type="flat", col="#f4ece0"), dict(type="pump", col="#f7d9df", heel=10), dict(type="sandal", col="#e8c15a"),
    dict(type="jutti", col="#e5566a"), dict(type="pointed", col="#e8c15a", heel=20, bow="#c3122f"),
    dict(type="strappy", col="#e8c15a", heel=24), dict(type="mule", col="#f2c94c", heel=16),
    dict(type="pump", col="#2e8f5a", heel=26, gems=3), dict(type="mule", col="#c3122f", heel=18, buckle=True),
    dict(type="jutti", col="#9c2350", gems=2), dict(type="pointed", col="#ffffff", heel=30, gems=4, ankle=True),
    dict(type="strappy", col="#c3122f", heel=32, gems=2), dict(type="jutti", col="#f6e7c8", gems=3),
    dict(type="pointed", col="#c3122f", heel=34, gems=5, ankle=True, ankle_col="#e8c15a"),
    dict(type="glass", col="#ffffff", heel=36, gems=5, sparkle=True),
]

SAGA_BLUSH = [dict(blush=(shape, r, style), col=c, col2=c2) for shape, r, style, c, c2 in [
    ("round", 13, "soft", "#f4a6a6", "#ffffff"), ("oval", 19, "glow", "#ff6a5a", "#ffffff"),
    ("swept", 17, "glow", "#e05a8a", "#ffffff"), ("heart", 12, "glow", "#e0405a", "#ffffff"),
    ("freckles", 15, "soft", "#9a7ad8", "#ffffff"), ("star", 10, "glow", "#b890e0", "#ffffff"),
    ("band", 16, "soft", "#d878c8", "#ffffff"), ("rose", 12, "soft", "#f0a040", "#ffffff"),
    ("round", 16, "gold", "#ffd84a", "#ffffff"), ("butterfly", 12, "soft", "#8ab0f0", "#d8c0ff"),
    ("hearts", 13, "soft", "#a0d8f0", "#ff5c8a"), ("swept", 20, "shimmer", "#60c0a0", "#ffffff"),
    ("flower", 12, "glow", "#f4b6c8", "#ffffff"), ("stars", 13, "shimmer", "#7fc8f0", "#ffffff"),
    ("rose", 13, "gold", "#c02a5a", "#ffffff")]]

# --- DressUpDashMode: day and street wear ---------------------------------

DASH_DRESS = [
    D("mini", "boat", 660, 112, "#7fb8e6", ["pockets"], sleeve="cap"),
    D("aline", "straps", 770, 130, "#f6d35a", ["belt"], trim="#ffffff"),
    D("jump", "boat", 1010, 104, "#5b86c4", ["pockets", "buttons"], sleeve="cap", col2="#e8c15a"),
    D("mini", "sweet", 650, 124, "#ff8fb1", ["dots"], col2="#ffffff"),
    D("aline", "vneck", 860, 150, "#5cc2a8", ["belt", "flowers"], trim="#ffffff", flower="#ffe27a"),
    D("jump", "halter", 1010, 112, "#2e2e3a", ["stripes", "belt"], col2="#ffffff", trim="#ff6f91"),
    D("mini", "off", 660, 130, "#ffb14a", ["tiers", "bow"], col2="#ffd27a", sleeve="puff", tier_y=[560, 612]),
    D("aline", "boat", 780, 150, "#f46a6a", ["dots", "belt", "bow"], col2="#ffffff", sleeve="flutter",
      trim="#ffffff"),
    D("jump", "vneck", 1010, 118, "#b77fe0", ["belt", "pockets", "flowers"], trim="#ffd84a", flower="#ffffff",
      flower_at=[(236, 300), (280, 424)]),
    D("mini", "halter", 650, 132, "#ff5c8a", ["sparkle", "belt"], sparkles=5, trim="#ffd84a"),
    D("aline", "sweet", 880, 170, "#7ed0f0", ["tiers", "flowers", "belt"], col2="#b8e8ff", flower="#ffffff",
      tier_y=[600, 740], trim="#ffffff"),
    D("jump", "off", 1010, 124, "#ffcf3a", ["belt", "sparkle", "bow"], sleeve="puff", col2="#ff7aa8", sparkles=6),
    D("highlow", "halter", 860, 170, "#8f6ae8", ["overlay", "belt", "sparkle"], sparkles=7, trim="#ffe27a"),
    D("aline", "off", 1040, 190, "#ff7aa8", ["tiers", "dots", "belt", "bow", "sparkle"], col2="#ffd0e0",
      sleeve="puff", tier_y=[620, 820], sparkles=8),
    D("jump", "halter", 1010, 126, "#ff5c8a", ["gems", "belt", "bow", "sparkle", "stripes"], col2="#ffd0e0",
      sparkles=12, gem="#ffffff", trim="#ffd84a"),
]

DASH_HAIR = [
    H("pixie", "#6b4430", "side"),
    H("pony", "#4a2c22", "bangs", ["clip"], clip_col="#ff6f91"),
    H("bob", "#e8b86a", "bangs", len=236),
    H("long", "#8a5a3a", "curtain", ["band"], len=400, band_col="#5cc2a8"),
    H("bun", "#3b2219", "bangs", ["bow"], bow_col="#ff5c8a"),
    H("waves", "#c8864a", "side", ["clip"], len=410, clip_col="#ffd84a", clip_col2="#7fb8e6"),
    H("braid", "#e0a868", "curtain", ["flower"], flower="#ffd84a", tie="#ff6f91"),
    H("halfup", "#5a3524", "bangs", ["bow"], len=420, bow_col="#b77fe0"),
    H("curls", "#2e1a14", None, ["band"], len=360, band_col="#ffcf3a", vol=6),
    H("pony", "#f08ab8", "side", ["bow"], bow_col="#ffffff"),
    H("bob", "#9a7ae0", "bangs", ["clip", "pins"], len=240, clip_col="#ffffff", gem="#ff5c8a"),
    H("waves", "#f6d08a", None, ["band", "flower"], len=440, band_col="#ff7aa8", flower="#ffffff", flower2="#ffd84a"),
    H("updo", "#4ac0e0", None, ["pins", "bow"], bow_col="#ff5c8a", gem="#ffd84a"),
    H("curls", "#ff7aa8", "bangs", ["flower", "pins"], len=400, flower="#ffd84a", flower2="#ffffff", gem="#4ac0e0"),
    H("long", "#b77fe0", "side", ["tiara", "flower"], len=470, flower="#ff7aa8", flower2="#ffd84a",
      gem="#4ac0e0", trim="#ffd84a"),
]

DASH_BROW = [B(*b) for b in [
    (3.5, 2, 1, 3, "fill", "#8a5a3a"), (5.5, 0.5, 0, 5, "fill", "#c8944a"), (4, 6, 3, 3.5, "feather", "#4a2e22"),
    (4.5, 4, 2, 4, "tint", "#6b4430", "#ff5c8a"), (5, 3, 1, 5, "pierce", "#3e261c", "#d8dde6"),
    (4, 5, 2, 4, "fill", "#e8c890"), (4.5, 4, 2, 4, "tint", "#4a2e22", "#4ac0e0"), (6, 1, 0, 6, "bold", "#2e1c14"),
    (4.5, 5, 3, 4, "fill", "#ff7aa8"), (5, 6, 3, 4.5, "feather", "#8a4a2a"), (4.5, 4, 2, 4, "fill", "#7fb8e6"),
    (5, 5, 3, 4.5, "tint", "#b77fe0", "#ffd84a"), (5, 5, 2, 5, "stars", "#3a2418", "#ff5c8a"),
    (5, 4, 2, 5, "pierce", "#ff5c8a", "#ffd84a"), (5.5, 6, 3, 5, "gems", "#4ac0e0", "#ffd84a")]]

DASH_SHADES = [dict(col=c, col2=c2, gem="#ffd84a") for c, c2 in [
    ("#c8a890", "#f0e0d0"), ("#9ad0f0", "#d8f0ff"), ("#f6c46a", "#fff0c8"), ("#7ed0a8", "#d0f4e4"),
    ("#a8e05a", "#e8ffc0"), ("#b77fe0", "#f0d8ff"), ("#ff9a5a", "#ffe0c0"), ("#4ac0e0", "#c8f0ff"),
    ("#5cc2a8", "#f6e27a"), ("#ff5c8a", "#ffd0a0"), ("#8f6ae8", "#ff9ac8"), ("#f6d35a", "#ff7aa8"),
    ("#4a8ae0", "#7ef0d0"), ("#ff5c8a", "#ffd84a"), ("#8f6ae8", "#4ac0e0")]]

DASH_LIPS = [dict(col=c, col2=c2) for c, c2 in [
    ("#e89a9a", "#f4b8b0"), ("#ff9a5a", "#ffc8a0"), ("#ff8a9a", "#ffb8c0"), ("#e86a7a", "#f6a0a8"),
    ("#ff7a6a", "#ffb0a0"), ("#f0607a", "#ffa0b8"), ("#ff6f91", "#ffc0d0"), ("#d84a6a", "#ff90a8"),
    ("#f04a5a", "#ffb070"), ("#c8407a", "#f080b0"), ("#ff5c8a", "#ffe0ea"), ("#e0304a", "#ff8a9a"),
    ("#b77fe0", "#f0c8ff"), ("#ff3a6a", "#ffd84a"), ("#ff5c8a", "#4ac0e0")]]

DASH_EAR = [
    dict(type="stud", gem="#7fb8e6"), dict(type="hoop", r=8, metal="#d8dde6"), dict(type="heart", col="#ff5c8a"),
    dict(type="star", col="#ffd84a"), dict(type="hoop", r=14), dict(type="cherry", col="#e0304a"),
    dict(type="lemon", col="#f6d35a"), dict(type="flower", col="#ff8fb1", col2="#ffd84a"),
    dict(type="geo", col="#5cc2a8"), dict(type="rainbow"), dict(type="tassel", col="#ff7aa8"),
    dict(type="butterfly", col="#4ac0e0", col2="#b77fe0"), dict(type="hoop", r=22, w=4),
    dict(type="statement", gem="#ff5c8a", col="#4ac0e0"), dict(type="chandelier", tiers=2, gem="#ff5c8a",
                                                                 col="#4ac0e0", sparkle=True),
]

DASH_NECK = [
    dict(type="chain", drop=20, gem="#7fb8e6", metal="#d8dde6"), dict(type="choker", band="#2e2e3a", gem="#ffffff"),
    dict(type="beads", colours=["#ff8fb1", "#ffffff", "#7fb8e6"]), dict(type="heart", col="#ff5c8a"),
    dict(type="pendant", gem="#5cc2a8", drop=30), dict(type="layered", rows=2, gem="#ffd84a"),
    dict(type="charms", colours=["#ff5c8a", "#4ac0e0"]), dict(type="beads", colours=["#ffd84a", "#ff7aa8", "#5cc2a8", "#b77fe0"], drop=26),
    dict(type="choker", band="#ff7aa8", gem="#ffd84a"), dict(type="pearls", rows=2),
    dict(type="layered", rows=3, gem="#ff5c8a", col="#4ac0e0"), dict(type="charms", colours=["#ffd84a", "#b77fe0"]),
    dict(type="collar", gem="#ff5c8a", col="#4ac0e0"), dict(type="bib", gem="#ff5c8a", col="#ffd84a", gem2="#4ac0e0"),
    dict(type="riviere", col="#ffffff", gem="#ff5c8a", r=4.5, sparkle=True),
]

DASH_BANGLES = [
    dict(type="bangles", n=1, colours=["#7fb8e6"]), dict(type="watch", strap="#8a5a3a"),
    dict(type="beads", colours=["#ff8fb1", "#ffffff"]), dict(type="bangles", n=3, colours=["#ffd84a", "#ff7aa8", "#5cc2a8"]),
    dict(type="charm", col="#ff5c8a", gem="#4ac0e0"), dict(type="watch", strap="#ff7aa8"),
    dict(type="beads", colours=["#ffd84a", "#ff7aa8", "#5cc2a8", "#b77fe0"]), dict(type="cuff", gem="#4ac0e0", col="#ffffff"),
    dict(type="bangles", n=5, colours=["#ff5c8a", "#ffffff"], dots=True), dict(type="watch", strap="#4ac0e0", metal="#d8dde6"),
    dict(type="bangles", n=6, colours=["#b77fe0", "url", "#4ac0e0"]), dict(type="charm", col="#ffd84a", gem="#ff5c8a"),
    dict(type="cuff", gem="#ff5c8a", col="#ffd84a", h=20), dict(type="bangles", n=8, colours=["#ff5c8a", "#ffd84a", "#4ac0e0", "#b77fe0"], dots=True),
    dict(type="tennis", n=2, col="#ffffff", sparkle=True),
]

# Street body art: henna, black, white and festival colours.
DASH_INK = ["#b8602a", "#1e1e2a", "#ffffff", "#e8c15a", "#ff5c8a", "#4ac0e0", "#b77fe0", "#2e2e3a", "#8a3a1a",
            "#5cc2a8", "#ffd84a", "#ff7aa8", "#c8c8d8", "#e0304a", "#8f6ae8"]
DASH_MEHNDI = [dict(parts=p, col=c, vine_top=500, band_y=[582], med_y=[540])
               for p, c in zip(MEHNDI_LADDER[:1] + [["dots"], ["paisley"], ["mandala", "dots"], ["fingers"]] +
                               MEHNDI_LADDER[5:], DASH_INK)]

DASH_BAG = [
    dict(type="tote", col="#e8d8b8", col2="#7fb8e6"), dict(type="backpack", col="#7fb8e6", col2="#5b86c4"),
    dict(type="bucket", col="#c8864a", col2="#8a5a3a"), dict(type="shopper", col="#ffffff", col2="#ff8fb1", stripe=True),
    dict(type="clutch", col="#ff8fb1"), dict(type="box", col="#5cc2a8", col2="#ffffff"),
    dict(type="tote", col="#f6d35a", col2="#ff7aa8", patch=True), dict(type="backpack", col="#ff7aa8", col2="#ffd84a"),
    dict(type="heart", col="#ff5c8a"), dict(type="bucket", col="#b77fe0", col2="#ffd84a"),
    dict(type="shopper", col="#4ac0e0", col2="#ffffff", stripe=True, bow="#ff5c8a"), dict(type="frame", col="#ffcf3a", quilt=True),
    dict(type="heart", col="#b77fe0", gems=3, gem="#ffd84a", gem_y=90), dict(type="box", col="#ff5c8a", col2="#ffd84a", bow="#4ac0e0"),
    dict(type="heart", col="#4ac0e0", gems=5, gem="#ffffff", gem_y=96, sparkle=True, bow="#ff5c8a"),
]

DASH_SHOES = [
    dict(type="flat", col="#7fb8e6"), dict(type="sneaker", col="#ffffff", col2="#dfe4ea"),
    dict(type="sandal", col="#c8864a"), dict(type="sneaker", col="#ff8fb1", col2="#ffffff"),
    dict(type="flat", col="#f6d35a", bow="#ff7aa8"), dict(type="platform", col="#2e2e3a", col2="#ffffff"),
    dict(type="sneaker", col="#5cc2a8", col2="#ffd84a"), dict(type="boot", col="#c8864a"),
    dict(type="wedge", col="#ff7aa8", col2="#e8d8b8", ankle=True), dict(type="sneaker", col="#b77fe0", col2="#4ac0e0"),
    dict(type="platform", col="#ffcf3a", col2="#ff5c8a", bow="#ffffff"), dict(type="boot", col="#ff5c8a", buckle=True),
    dict(type="strappy", col="#4ac0e0", heel=22), dict(type="sneaker", col="#ffd84a", col2="#ff5c8a", gems=3),
    dict(type="platform", col="#ff5c8a", col2="#4ac0e0", gems=4, sparkle=True, ankle=True, ankle_col="#ffd84a"),
]

# --- FashionDivaMode: evening glamour -------------------------------------

SILVER = "#d8dde6"

DIVA_DRESS = [
    D("sheath", "straps", 1046, 84, "#1e1e2a", ["belt"], trim=SILVER),
    D("column", "halter", 1046, 92, "#8a1430", ["belt"], trim=GOLD),
    D("mermaid", "strapless", 1050, 150, "#2a3a8a", []),
    D("sheath", "vneck", 1046, 90, "#c81e3a", ["belt", "gems"], trim=GOLD, gem="#ffffff"),
    D("highlow", "straps", 820, 160, "#1a5a4a", ["belt", "sparkle"], sparkles=4, trim=GOLD),
    D("mermaid", "off", 1052, 160, "#5a1a6a", ["belt"], trim=SILVER, gem="#ffffff"),
    D("aline", "halter", 1048, 170, "#0e0e14", ["sparkle", "belt"], sparkles=10, trim=SILVER),
    D("mermaid", "sweet", 1052, 170, "#b0103a", ["gems", "belt", "train"], gem="#ffffff", trim=SILVER),
    D("column", "one" if False else "vneck", 1046, 96, "#d8b86a", ["sparkle", "gems", "belt"], sparkles=12,
      trim=GOLD, gem="#ffffff"),
    D("ball", "strapless", 1050, 220, "#1a2a6a", ["overlay", "sparkle", "belt"], sparkles=10, trim=SILVER,
      gem="#ffffff"),
    D("mermaid", "halter", 1052, 180, "#e8e8f0", ["train", "sparkle", "gems", "belt"], sparkles=12, gem="#7fc8f0",
      trim=SILVER),
    D("highlow", "off", 800, 200, "#8a0e2a", ["train", "overlay", "gems", "belt", "sparkle"], sleeve="puff",
      sparkles=10, gem="#ffffff", trim=GOLD),
    D("mermaid", "sweet", 1052, 190, "#0e0e14", ["train", "gems", "sparkle", "belt"], col2="#c8c8d8",
      sparkles=14, gem="#ffffff", trim=SILVER),
    D("ball", "vneck", 1052, 236, "#6a0e4a", ["train", "overlay", "band", "gems", "sparkle", "belt"],
      sparkles=14, band_h=24, trim=GOLD, gem="#e8c15a"),
    D("mermaid", "sweet", 1052, 200, "#c8a040", ["train", "band", "gems", "sparkle", "belt", "overlay"],
      col2="#f6e2a8", sparkles=18, band_h=30, trim="#fff0b8", gem="#ffffff"),
]

DIVA_HAIR = [
    H("bob", "#1e110d", None, len=236),
    H("long", "#2a1812", "side", len=440),
    H("chignon", "#3b2219", None, ["pins"], gem="#ffffff"),
    H("waves", "#6b2a1a", "side", len=460),
    H("pony", "#1e110d", None, ["clip"], clip_col=SILVER, clip_col2="#ffffff"),
    H("waves", "#e0b870", "side", ["pins"], len=470, gem="#ffffff"),
    H("updo", "#2a1812", None, ["pins"], gem="#c81e3a"),
    H("bob", "#8a1a2a", "side", ["clip"], len=244, clip_col=GOLD),
    H("curls", "#1e110d", None, ["pins"], len=430, gem="#ffffff"),
    H("waves", "#f0d8a0", None, ["band"], len=480, band_col=SILVER),
    H("chignon", "#1e110d", "side", ["flower", "pins"], flower="#c81e3a", flower2="#1e1e2a", gem="#ffffff"),
    H("updo", "#6b2a1a", None, ["band", "pins"], band_col=GOLD, gem="#ffffff"),
    H("waves", "#1e110d", "side", ["tiara"], len=480, trim=SILVER, gem="#7fc8f0"),
    H("updo", "#e0b870", None, ["tiara", "pins"], trim=GOLD, gem="#c81e3a", gem2="#ffffff"),
    H("waves", "#c0c0c8", "side", ["crown", "pins"], len=490, trim=SILVER, gem="#7fc8f0", gem2="#ffffff"),
]

DIVA_BROW = [B(*b) for b in [
    (3.5, 3, 1, 3, "fill", "#3a2418"), (5, 8, 5, 4, "bold", "#1e110d"), (3, 4, 2, 2.5, "fill", "#6b2a1a"),
    (6, 3, 2, 6, "bold", "#24140f"), (4.5, 6, 4, 4, "ombre", "#2a1812"), (4, 5, 2, 4, "fill", "#e0b870"),
    (5.5, 7, 3, 5, "strokes", "#1e110d"), (4.5, 9, 6, 3.5, "fill", "#1a0e0a"),
    (4, 5, 3, 4, "tint", "#1e110d", "#8a8aa0"), (5, 6, 3, 4.5, "stars", "#1e110d", "#d8dde6"),
    (4.5, 5, 2, 4.5, "gems", "#2a1812", "#ffffff"), (5, 4, 2, 5, "tint", "#3a0e2a", "#c81e3a"),
    (5.5, 7, 4, 5, "jewels", "#1a0e0a", "#7fc8f0"), (6, 6, 3, 5.5, "bold", "#8a1a2a"),
    (6.5, 8, 5, 6, "jewels", "#2a0e2a", "#e8c15a")]]

DIVA_SHADES = [dict(col=c, col2=c2, gem="#ffffff") for c, c2 in [
    ("#8a6a6a", "#c8a8a0"), ("#6a4a5a", "#b08898"), ("#2a5a6a", "#8ad0e0"), ("#2a2a3a", "#8a8aa0"),
    ("#8a6a3a", "#e8c880"), ("#5a1a4a", "#c86aa0"), ("#3a2a5a", "#9a8ae0"), ("#1a6a4a", "#8af0c0"),
    ("#7a1a2a", "#e07a8a"), ("#2a3a6a", "#8ab0f0"), ("#6a4a0e", "#e8c15a"), ("#1a1a2a", "#d8dde6"),
    ("#6a0e2a", "#f0c050"), ("#1a2a5a", "#d8dde6"), ("#2a0e2a", "#f6e2a8")]]

DIVA_LIPS = [dict(col=c, col2=c2) for c, c2 in [
    ("#c8787a", "#e09a98"), ("#b85a62", "#d88088"), ("#a8404e", "#d0707a"), ("#c0203a", "#e8606e"),
    ("#8a1a2e", "#c04a5a"), ("#d01e3a", "#f0707e"), ("#7a0e2a", "#b8404e"), ("#b0103a", "#f0a0b0"),
    ("#5a0e2a", "#a03a5a"), ("#c8102e", "#ff6070"), ("#9a0e3a", "#f0a0c0"), ("#6a0a20", "#d04060"),
    ("#b8862a", "#f2c94c"), ("#c0082a", "#ffffff"), ("#8a0820", "#d8dde6")]]

DIVA_EAR = [
    dict(type="stud", gem="#ffffff"), dict(type="pearlstud"), dict(type="hoop", r=10, metal=SILVER),
    dict(type="drop", col="#c81e3a", gem="#ffffff", metal=SILVER), dict(type="pearldrop"),
    dict(type="hoop", r=20, w=2.5), dict(type="duster", col="#ffffff", gem="#ffffff", metal=SILVER),
    dict(type="cuff", gem="#ffffff", metal=SILVER), dict(type="drop", col="#2a6ae0", gem="#ffffff", metal=SILVER),
    dict(type="tassel", col="#e8c15a"), dict(type="chandelier", tiers=2, gem="#ffffff", col="#7fc8f0", metal=SILVER),
    dict(type="statement", gem="#ffffff", col="#1a8a5a", metal=GOLD), dict(type="drop", col="#1a8a5a", gem="#ffffff", metal=GOLD, sparkle=True),
    dict(type="statement", gem="#ffffff", col="#c81e3a", metal=SILVER, sparkle=True),
    dict(type="chandelier", tiers=3, gem="#ffffff", col="#7fc8f0", metal=SILVER, sparkle=True),
]

DIVA_NECK = [
    dict(type="chain", drop=24, gem="#ffffff", metal=SILVER), dict(type="pendant", gem="#c81e3a", metal=SILVER),
    dict(type="pearls", rows=1), dict(type="choker", band="#1e1e2a", gem="#ffffff"),
    dict(type="riviere", col="#ffffff", r=3.2, metal=SILVER), dict(type="layered", rows=2, gem="#ffffff", metal=SILVER),
    dict(type="pearls", rows=2), dict(type="pendant", gem="#2a6ae0", drop=54, metal=SILVER),
    dict(type="collar", gem="#ffffff", col="#c81e3a", metal=SILVER), dict(type="riviere", col="#ffffff", gem="#c81e3a", r=4, metal=SILVER),
    dict(type="pearls", rows=3), dict(type="bib", gem="#ffffff", col="#7fc8f0", gem2="#ffffff"),
    dict(type="collar", gem="#1a8a5a", col="#ffffff", metal=GOLD), dict(type="bib", gem="#c81e3a", col="#ffffff", gem2="#ffffff", sparkle=True),
    dict(type="riviere", col="#ffffff", gem="#2a6ae0", r=5, metal=SILVER, sparkle=True),
]

DIVA_BANGLES = [
    dict(type="bangles", n=1, colours=["url"], metal=SILVER), dict(type="bangles", n=2), dict(type="tennis", n=1, col="#ffffff"),
    dict(type="cuff", gem="#ffffff", col="#ffffff", metal=SILVER), dict(type="bangles", n=3, colours=["url", "#1e1e2a"]),
    dict(type="watch", strap="#1e1e2a", metal=GOLD), dict(type="beads", colours=["#f6efe2"]),
    dict(type="cuff", gem="#c81e3a", col="#ffffff", h=20), dict(type="bangles", n=4, col="#ffffff", colours=["#c81e3a", "url"]),
    dict(type="bangles", n=5, colours=["url"], metal=SILVER, dots=True), dict(type="cuff", gem="#2a6ae0", col="#ffffff", metal=SILVER, h=22),
    dict(type="tennis", n=3, col="#7fc8f0"), dict(type="watch", gem="#1a8a5a", col="#ffffff", h=24, sparkle=True, strap="#1a8a5a", metal=GOLD),
    dict(type="tennis", n=4, col="#ffffff", sparkle=True), dict(type="tennis", n=5, col="#c81e3a", sparkle=True, metal=SILVER, gem="#7fc8f0", h=26),
]

DIVA_BAG = [
    dict(type="clutch", col="#1e1e2a"), dict(type="envelope", col="#8a1430", col2="#6a0e20"),
    dict(type="clutch", col="#d8dde6", w=72), dict(type="box", col="#0e0e14", col2="#1e1e2a"),
    dict(type="frame", col="#c81e3a"), dict(type="envelope", col="#e8c15a", col2="#c8a040", gem="#ffffff"),
    dict(type="clutch", col="#5a1a6a", gems=3, gem="#ffffff", gem_y=6), dict(type="frame", col="#0e0e14", quilt=True),
    dict(type="minaudiere", col="#ffffff", col2="#d8dde6", gem="#7fc8f0", metal=SILVER),
    dict(type="envelope", col="#1a2a6a", col2="#2a3a8a", gem="#ffffff"), dict(type="minaudiere", col="#c81e3a", col2="#ffffff", gem="#ffffff"),
    dict(type="frame", col="#e8e8f0", quilt=True, gems=3, gem="#7fc8f0", gem_y=48),
    dict(type="frame", col="#1a8a5a", col2="#ffffff", gem="#ffffff", quilt=True),
    dict(type="clutch", col="#c8a040", w=96, h=50, gems=5, gem="#ffffff", gem_y=8, sparkle=True),
    dict(type="clutch", col="#7fc8f0", col2="#7fc8f0", gem="#ffffff", metal=SILVER, sparkle=True, w=96, h=50, gems=5, gem_y=8),
]

DIVA_SHOES = [
    dict(type="pump", col="#1e1e2a", heel=20), dict(type="pointed", col="#8a1430", heel=26),
    dict(type="strappy", col="#d8dde6", heel=28), dict(type="pointed", col="#2a3a8a", heel=30, ankle=True),
    dict(type="sandal", col="#e8c15a", heel=28), dict(type="mule", col="#c81e3a", heel=26),
    dict(type="pointed", col="#5a1a6a", heel=32, buckle=True), dict(type="strappy", col="#1a8a5a", heel=34, gems=2),
    dict(type="platform", col="#0e0e14", col2="#c81e3a"), dict(type="pointed", col="#d8dde6", heel=34, gems=3),
    dict(type="strappy", col="#c81e3a", heel=34, gems=3, ankle=True), dict(type="pump", col="#e8c15a", heel=34, gems=4),
    dict(type="pointed", col="#0e0e14", heel=36, gems=5, ankle=True, ankle_col="#d8dde6"),
    dict(type="strappy", col="#7fc8f0", heel=36, gems=4, sparkle=True),
    dict(type="glass", col="#ffffff", heel=36, gems=5, sparkle=True, ankle=True, ankle_col="#d8f0ff"),
]

# --- FashionSagaMode: fairy tale and period costume ------------------------

SAGA_DRESS = [
    D("aline", "boat", 1046, 150, "#c8b8e0", ["belt"], sleeve="cap", trim="#ffffff"),
    D("aline", "sweet", 1046, 160, "#a8d8f0", ["belt", "bow"], sleeve="puff", col2="#ffffff", trim="#ffffff"),
    D("column", "boat", 1046, 104, "#f4c6d6", ["belt", "bow"], sleeve="puff", trim=GOLD, waist=340,
      col2="#ffffff"),
    D("ball", "off", 1048, 210, "#f6e2a8", ["belt", "flowers"], sleeve="puff", flower="#ffffff"),
    D("aline", "vneck", 1050, 180, "#8ad0b0", ["peplum", "belt", "band"], col2="#d0f0e0", sleeve="flutter",
      trim=GOLD, band_h=18),
    D("ball", "sweet", 1050, 220, "#7ab0f0", ["overlay", "belt", "bow"], col2="#d0e4ff", trim=SILVER),
    D("lehenga", "off", 1050, 214, "#d8a0e0", ["tiers", "flowers", "belt"], sleeve="puff", col2="#f0d8ff",
      flower="#ffffff"),
    D("ball", "boat", 1050, 226, "#c81e4a", ["band", "belt", "gems"], sleeve="puff", band_h=24, trim=GOLD,
      gem="#ffffff"),
    D("mermaid", "sweet", 1052, 170, "#ffe8a0", ["overlay", "flowers", "belt", "sparkle"], sparkles=6,
      flower="#f4b6c8", trim=GOLD),
    D("ball", "off", 1052, 232, "#5a8ae0", ["train", "tiers", "belt", "sparkle"], sleeve="puff", col2="#a8c8ff",
      sparkles=8, trim=SILVER),
    D("aline", "vneck", 1052, 196, "#f0a8c8", ["train", "overlay", "gems", "flowers", "belt"], sleeve="puff",
      flower="#ffffff", gem="#ffffff", trim=GOLD, waist=360),
    D("ball", "sweet", 1052, 236, "#6a3aa0", ["train", "band", "gems", "belt", "sparkle"], band_h=30, sparkles=10,
      trim=GOLD, gem="#ffffff"),
    D("ball", "off", 1052, 238, "#e8f4ff", ["train", "overlay", "gems", "belt", "sparkle"], sleeve="puff",
      col2="#a8d8ff", sparkles=12, gem="#7fc8f0", trim=SILVER),
    D("ball", "sweet", 1052, 240, "#f6c0d8", ["train", "tiers", "overlay", "flowers", "gems", "belt", "sparkle"],
      col2="#ffe0ee", sparkles=12, flower="#ffffff", gem="#ffffff", trim=GOLD, tier_y=[640, 840]),
    D("ball", "off", 1052, 240, "#9ad8ff", ["train", "tiers", "overlay", "band", "gems", "belt", "sparkle"],
      sleeve="puff", col2="#e0f4ff", sparkles=16, band_h=26, gem="#ffffff", trim="#fff0b8", tier_y=[660, 860]),
]

SAGA_HAIR = [
    H("long", "#e0b870", None, ["band"], len=420, band_col="#7ab0f0"),
    H("braid", "#c8864a", None, ["flower"], flower="#ffffff", tie="#7ab0f0"),
    H("bun", "#4a2c22", "curtain", ["pins"], gem="#ffffff"),
    H("waves", "#f0d8a0", None, ["flower"], len=460, flower="#f4b6c8"),
    H("curls", "#8a4a2a", None, ["band", "pins"], len=380, band_col="#ffffff", gem="#7ab0f0"),
    H("halfup", "#2a1812", None, ["flower"], len=480, flower="#c81e4a", flower2="#ffffff"),
    H("chignon", "#e0b870", "curtain", ["tiara"], gem="#7ab0f0", trim=SILVER),
    H("long", "#1e110d", None, ["tiara"], len=500, gem="#c81e4a"),
    H("braid", "#f0d8a0", "curtain", ["tiara", "flower"], flower="#ffffff", gem="#7fc8f0", trim=SILVER, tie="#ffffff"),
    H("updo", "#8a4a2a", None, ["tiara", "pins"], gem="#8ad0b0"),
    H("waves", "#c8643a", None, ["tiara", "flower"], len=490, flower="#f4b6c8", flower2="#ffffff", gem="#c81e4a"),
    H("curls", "#2a1812", None, ["veil", "tiara"], len=420, veil="#e0d0ff", veil_op=0.35, gem="#6a3aa0"),
    H("updo", "#f0d8a0", None, ["veil", "tiara", "pins"], veil="#ffffff", veil_op=0.35, gem="#7fc8f0", gem2="#ffffff",
      trim=SILVER),
    H("long", "#c8864a", "curtain", ["veil", "veil_gold", "crown"], len=510, veil="#f6c0d8", veil_op=0.35,
      gem="#c81e4a", gem2="#ffffff"),
    H("updo", "#f6e2a8", None, ["veil", "veil_gold", "crown", "pins"], veil="#9ad8ff", veil_op=0.35, gem="#7fc8f0",
      gem2="#ffffff", trim="#fff0b8"),
]

SAGA_BROW = [B(*b) for b in [
    (3.5, 2, 1, 3, "fill", "#a07850"), (3, 6, 3, 2.5, "feather", "#8a6040"), (4.5, 4, 2, 4, "vine", "#7a5030", "#8ad0b0"),
    (5, 3, 1, 5, "fill", "#d8b878"), (4, 5, 3, 4, "stars", "#6b4430", "#f2c94c"),
    (4.5, 6, 3, 4, "tint", "#8a6040", "#b8a0e0"), (4, 4, 2, 4, "fill", "#c8c0d8"),
    (5, 5, 2, 5, "vine", "#5a3a2a", "#f4b6c8"), (5.5, 7, 3, 5, "ombre", "#4a2e22"),
    (4.5, 5, 3, 4.5, "tint", "#6a8ad0", "#e0f0ff"), (5, 6, 3, 4.5, "stars", "#b8a0e0", "#ffffff"),
    (4.5, 8, 4, 4, "feather", "#3a2418"), (5, 5, 3, 4.5, "gems", "#4a2e22", "#7fc8f0"),
    (5.5, 6, 4, 5, "vine", "#d8b878", "#ffffff"), (6, 7, 3, 5.5, "jewels", "#6a3aa0", "#f2c94c")]]

SAGA_SHADES = [dict(col=c, col2=c2, gem="#ffffff") for c, c2 in [
    ("#d8c0e8", "#f4e8ff"), ("#c0d8f0", "#eef6ff"), ("#f0c8d8", "#fff0f6"), ("#c8e0c8", "#f0fff0"),
    ("#e8d0a0", "#fff6e0"), ("#b8a0e0", "#f0e0ff"), ("#f0b060", "#fff0c8"), ("#e0a8c8", "#fff0f8"),
    ("#8ad0b0", "#f0fff8"), ("#9a7ae0", "#ffd8f0"), ("#7ab0f0", "#fff0c0"), ("#d890c0", "#e0f0ff"),
    ("#3aa08a", "#e0fff0"), ("#3a5ab0", "#f6d27a"), ("#5ab0e0", "#ffe0f0")]]

SAGA_LIPS = [dict(col=c, col2=c2) for c, c2 in [
    ("#e8a0a0", "#f6c0c0"), ("#c8a0e0", "#f0e0ff"), ("#f0c0a0", "#fff0e0"), ("#f08a9a", "#ffc0c8"),
    ("#b04a8a", "#f0a0d0"), ("#e8708a", "#f8b0c0"), ("#f07a9a", "#ffd0e0"), ("#d05a7a", "#f090a8"),
    ("#e05040", "#ffb0a0"), ("#c84a6a", "#f8a0b0"), ("#e04a7a", "#ffe0ee"), ("#c83a5a", "#f07a98"),
    ("#d8a0c8", "#fff0f8"), ("#9a2a6a", "#f0c0e0"), ("#e04a7a", "#f2c94c")]]

SAGA_EAR = [
    dict(type="pearlstud"), dict(type="stud", gem="#7ab0f0"), dict(type="pearldrop"),
    dict(type="drop", col="#f4b6c8", gem="#ffffff"), dict(type="flower", col="#ffffff", col2="#f2c94c"),
    dict(type="hoop", r=12), dict(type="butterfly", col="#a8d8f0", col2="#f4b6c8"),
    dict(type="drop", col="#6a3aa0", gem="#ffffff", metal=SILVER), dict(type="jhumka", gem="#7ab0f0"),
    dict(type="chandelier", tiers=1, gem="#ffffff", col="#f4b6c8"), dict(type="star", col="#fff0b8"),
    dict(type="chandelier", tiers=2, gem="#c81e4a", col="#ffffff"), dict(type="statement", gem="#ffffff", col="#7ab0f0", metal=SILVER),
    dict(type="chandelier", tiers=3, gem="#6a3aa0", col="#ffffff"),
    dict(type="chandelier", tiers=3, gem="#7fc8f0", col="#ffffff", metal=SILVER, sparkle=True),
]

SAGA_NECK = [
    dict(type="pearls", rows=1), dict(type="choker", band="#7ab0f0", gem="#ffffff"), dict(type="chain", gem="#c81e4a"),
    dict(type="cameo", col="#f4c6d6", band="#2a1a2e"), dict(type="pendant", gem="#7ab0f0"),
    dict(type="pearls", rows=2), dict(type="cameo", col="#a8d8f0", band="#6a3aa0"),
    dict(type="festoon", gem="#c81e4a", col="#ffffff"), dict(type="collar", gem="#7ab0f0", col="#ffffff", metal=SILVER),
    dict(type="pearls", rows=3), dict(type="layered", gem="#6a3aa0", col="#7ab0f0", rows=3),
    dict(type="bib", gem="#7ab0f0", col="#ffffff", gem2="#f4b6c8"), dict(type="kundan", gem="#6a3aa0", gem2="#7ab0f0", col="#ffffff"),
    dict(type="riviere", col="#ffffff", gem="#c81e4a", r=4.5),
    dict(type="haar", gem="#7fc8f0", col="#ffffff", gem2="#ffffff", metal=SILVER, sparkle=True, rows=3),
]

SAGA_BANGLES = [
    dict(type="bangles", n=1), dict(type="beads", colours=["#f6efe2"]), dict(type="bangles", n=2, colours=["url", "#7ab0f0"]),
    dict(type="charm", col="#f4b6c8", gem="#7ab0f0"), dict(type="cuff", gem="#7ab0f0", col="#ffffff"),
    dict(type="beads", colours=["#f6efe2", "#7ab0f0"]), dict(type="bangles", n=3, colours=["url"], metal=SILVER, dots=True),
    dict(type="charm", col="#fff0b8", gem="#c81e4a"), dict(type="beads", gem="#6a3aa0", col="#b8a0e0", h=20, colours=["#b8a0e0", "#ffffff"]),
    dict(type="tennis", n=1, col="#ffffff"), dict(type="hathphool", n=1, colours=["#7ab0f0"], gem="#7ab0f0"),
    dict(type="bangles", gem="#c81e4a", col="#ffffff", h=22, metal=GOLD, n=6, colours=["url", "#c81e4a", "url"], dots=True), dict(type="tennis", n=2, col="#7fc8f0"),
    dict(type="hathphool", n=2, colours=["url", "#ffffff"], gem="#6a3aa0", sparkle=True),
    dict(type="tennis", n=3, col="#ffffff", sparkle=True, metal=SILVER),
]

SAGA_BAG = [
    dict(type="reticule", col="#c8b8e0", col2="#ffffff"), dict(type="basket", col="#c8a070", col2="#f4b6c8"),
    dict(type="clutch", col="#a8d8f0"), dict(type="reticule", col="#f4c6d6", col2="#e8c15a"),
    dict(type="frame", col="#8ad0b0"), dict(type="basket", col="#f4b6c8", col2="#ffffff", gem="#c81e4a"),
    dict(type="potli", col="#7ab0f0", col2="#ffffff", metal=SILVER), dict(type="envelope", col="#d8a0e0", col2="#f0d8ff", gem="#ffffff"),
    dict(type="reticule", col="#6a3aa0", col2="#e8c15a", bow="#f4b6c8"), dict(type="frame", col="#ffe8a0", quilt=True),
    dict(type="bucket", col="#e8c15a", col2="#fff0b8", gem="#6a3aa0", bow="#7ab0f0"),
    dict(type="minaudiere", col="#f4b6c8", col2="#ffffff", gem="#7ab0f0"),
    dict(type="potli", col="#c81e4a", col2="#e8c15a"), dict(type="minaudiere", col="#7fc8f0", col2="#ffffff", gem="#ffffff", metal=SILVER),
    dict(type="heart", col="#b8a0e0", col2="#f4b6c8", gem="#ffffff", sparkle=True, gems=5, gem_y=96),
]

SAGA_SHOES = [
    dict(type="flat", col="#c8b8e0"), dict(type="flat", col="#a8d8f0", bow="#ffffff"), dict(type="pump", col="#f4c6d6", heel=14),
    dict(type="boot", col="#8a5a3a", buckle=True), dict(type="pump", col="#f6e2a8", heel=16, buckle=True),
    dict(type="flat", col="#8ad0b0", bow="#f4b6c8", gems=2), dict(type="pointed", col="#7ab0f0", heel=20, bow="#ffffff"),
    dict(type="mule", col="#e8c15a", heel=18, gems=3), dict(type="pump", col="#c81e4a", heel=24, buckle=True, gems=2),
    dict(type="pointed", col="#5cc2a8", heel=26, ankle=True, bow="#f4b6c8"), dict(type="pump", col="#5a8ae0", heel=26, gems=4),
    dict(type="boot", col="#ffd84a", heel=20, gems=2), dict(type="pointed", col="#6a3aa0", heel=30, gems=5, ankle=True),
    dict(type="pointed", col="#b8a0e0", heel=28, gems=3, bow="#ffffff"), dict(type="glass", col="#ffffff", heel=34, gems=5, sparkle=True, bow="#9ad8ff"),
]



# Each mode walks the make-up shapes in an order of its own, so the same
# number is a different look from one mode to the next.
for _table, _order in [(DASH_SHADES, [2, 4, 0, 6, 5, 8, 3, 10, 1, 12, 7, 11, 9, 13, 14]),
                       (DASH_LIPS, [2, 4, 0, 6, 1, 8, 3, 10, 5, 12, 7, 11, 9, 13, 14]),
                       (DIVA_SHADES, [3, 0, 9, 1, 12, 5, 7, 2, 11, 4, 8, 6, 10, 13, 14]),
                       (DIVA_LIPS, [3, 0, 9, 1, 12, 5, 7, 2, 11, 4, 8, 6, 10, 13, 14]),
                       (SAGA_SHADES, [6, 2, 11, 4, 0, 8, 1, 13, 3, 9, 5, 12, 7, 10, 14]),
                       (SAGA_LIPS, [6, 2, 11, 4, 0, 8, 1, 13, 3, 9, 5, 12, 7, 10, 14])]:
    for _look, _shape in zip(_table, _order):
        _look["shape"] = _shape



THEMES = {
    "BridalFashiomMode": {"Dress": BRIDAL_DRESS, "Hair": BRIDAL_HAIR, "EyeBrow": BRIDAL_BROW,
                          "EyeShades": BRIDAL_SHADES, "Lipstick": BRIDAL_LIPS, "EarRings": BRIDAL_EAR,
                          "NeckLace": BRIDAL_NECK, "Bangels": BRIDAL_BANGLES, "Mehndi": BRIDAL_MEHNDI,
                          "Bag": BRIDAL_BAG, "Shoes": BRIDAL_SHOES},
    "DressUpDashMode": {"Dress": DASH_DRESS, "Hair": DASH_HAIR, "EyeBrow": DASH_BROW, "EyeShades": DASH_SHADES,
                        "Lipstick": DASH_LIPS, "EarRings": DASH_EAR, "NeckLace": DASH_NECK, "Bangels": DASH_BANGLES,
                        "Mehndi": DASH_MEHNDI, "Bag": DASH_BAG, "Shoes": DASH_SHOES},
    "FashionDivaMode": {"Dress": DIVA_DRESS, "Hair": DIVA_HAIR, "EyeBrow": DIVA_BROW, "EyeShades": DIVA_SHADES,
                        "Lipstick": DIVA_LIPS, "EarRings": DIVA_EAR, "NeckLace": DIVA_NECK, "Bangels": DIVA_BANGLES,
                        "Bag": DIVA_BAG, "Shoes": DIVA_SHOES},
    "FashionSagaMode": {"Dress": SAGA_DRESS, "Hair": SAGA_HAIR, "EyeBrow": SAGA_BROW, "EyeShades": SAGA_SHADES,
                        "Blush": SAGA_BLUSH, "Lipstick": SAGA_LIPS, "EarRings": SAGA_EAR, "NeckLace": SAGA_NECK,
                        "Bangels": SAGA_BANGLES, "Bag": SAGA_BAG, "Shoes": SAGA_SHOES},
}
