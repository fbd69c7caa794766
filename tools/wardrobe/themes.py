"""Per-mode tables: one spec per item, item 0 the plainest, item 14 the showpiece."""

GOLD, SILVER, ROSE = "#e8c15a", "#d8dde6", "#e9b3a0"


def D(sil, neck, hem, hw, col, deco=(), sleeve=None, **kw):
    return dict(sil=sil, neck=neck, hem=hem, hw=hw, col=col, deco=list(deco), sleeve=sleeve, **kw)


BRIDAL_DRESS = [
    D("sheath", "straps", 1046, 84, "#f4ece0", ["belt"], trim=GOLD),
    D("aline", "sweet", 1048, 150, "#f7d9df", ["belt", "flowers"], flower="#ffffff"),
    D("column", "boat", 1046, 92, "#efe2c8", ["buttons", "belt"], sleeve="cap", col2=GOLD),
    D("mermaid", "strapless", 1050, 150, "#fbf6ef", ["belt", "overlay"]),
    D("aline", "vneck", 1048, 160, "#f2c1c8", ["band", "belt"], sleeve="flutter", col2="#f8dde1", band_h=22),
    D("lehenga", "boat", 1048, 200, "#e5566a", ["band", "belt"], sleeve="cap", band_h=26),
    D("ball", "sweet", 1050, 230, "#fff8f2", ["tiers", "belt", "flowers"], col2="#f6e6da", flower="#f3c6cf"),
    D("lehenga", "vneck", 1048, 205, "#c8324f", ["band", "butis", "belt"], sleeve="cap", butis=14),
    D("mermaid", "off", 1052, 170, "#f8efe4", ["overlay", "belt", "sparkle", "train"], col2="#ffffff",
      sleeve="puff", sparkles=6),
    D("lehenga", "boat", 1048, 210, "#9c2350", ["band", "butis", "belt", "dupatta"], sleeve="cap",
      dupatta="#f0a0b8", butis=20),
    D("ball", "off", 1052, 236, "#fdf3ea", ["train", "tiers", "overlay", "gems", "belt", "sparkle"],
      col2="#fbe8dc", sleeve="puff", sparkles=8, gem="#ffffff"),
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
    H("updo", "#2a1812", None, ["veil", "tiara", "pins"], veil="#ffffff", veil_op=0.45, gem="#7fc8f0"),
    H("braid", "#1e110d", None, ["veil", "veil_gold", "mathapatti", "tikka", "passa", "gajra"], veil="#c3122f",
      veil_op=0.4, gem="#2e8f5a"),
    H("updo", "#1e110d", None, ["veil", "veil_gold", "crown", "tikka", "passa"], veil="#f6c556", veil_op=0.42,
      gem="#c3122f", gem2="#2e8f5a", trim="#f2c94c"),
]

BRIDAL_BROW = [dict(col=c) for c in ["#6b4a3a", "#5a3a2a", "#4a2e22", "#3e261c", "#5a3a2a", "#3a2418", "#4a2e22",
                                       "#2e1c14", "#3a2418", "#2e1c14", "#2a1812", "#2e1c14", "#2a1812", "#24140f",
                                       "#1e110d"]]
for k, c2 in [(12, "#f2c94c"), (13, "#ffffff"), (14, "#f2c94c")]:
    BRIDAL_BROW[k]["col2"] = c2

BRIDAL_SHADES = [dict(col=c, col2=c2, gem="#f2c94c") for c, c2 in [
    ("#e8b8a8", "#f4d8cc"), ("#d99a8a", "#f0c8b8"), ("#c98a6a", "#f2d2b0"), ("#b86a5a", "#e8b090"),
    ("#d4a24a", "#f6e2a8"), ("#c25a6a", "#f0b0b8"), ("#8a4a3a", "#e0a07a"), ("#a83a4a", "#f09aa8"),
    ("#6a3a3a", "#c8906a"), ("#b8862a", "#f8e0a0"), ("#c23a5a", "#f6c0c8"), ("#d6a83a", "#fff0c0"),
    ("#9a2a3a", "#f2c050"), ("#b82a48", "#f6d27a"), ("#c8961e", "#fff4c8")]]

BRIDAL_LIPS = [dict(col=c, col2=c2) for c, c2 in [
    ("#d98a86", "#e8a8a0"), ("#d4787a", "#e89a9a"), ("#e0807e", "#f0a8a0"), ("#c85a62", "#e08088"),
    ("#d85a6a", "#f08a98"), ("#c8404e", "#f07a86"), ("#d0485a", "#f09aa8"), ("#a82a3a", "#e0606e"),
    ("#c02a3e", "#f07080"), ("#a8203a", "#d85066"), ("#c81e3a", "#f0a0b0"), ("#b8102e", "#f06078"),
    ("#c8962a", "#f2c94c"), ("#a80c2a", "#f0a0b0"), ("#c0102e", "#f6c556")]]

BRIDAL_EAR = [
    dict(type="pearlstud"), dict(type="stud", gem="#ffffff", r=4.5), dict(type="hoop", r=9),
    dict(type="pearldrop"), dict(type="drop", col="#d0304a", gem="#ffffff"), dict(type="hoop", r=16, w=3),
    dict(type="jhumka", gem="#d0304a"), dict(type="chandelier", tiers=1, gem="#d0304a", col="#ffffff"),
    dict(type="jhumka", gem="#2e8f5a"), dict(type="tassel", col="#c3122f"),
    dict(type="jhumka", gem="#c3122f", gem2="#2e8f5a"), dict(type="chandelier", tiers=2, gem="#2e8f5a"),
    dict(type="statement", gem="#c3122f", col="#ffffff"), dict(type="chandelier", tiers=3, gem="#c3122f", col="#ffffff"),
    dict(type="chandelier", tiers=3, gem="#2e8fd6", col="#ffffff", sparkle=True),
]

BRIDAL_NECK = [
    dict(type="chain", drop=22, gem="#ffffff"), dict(type="pendant", gem="#d0304a"), dict(type="pearls", rows=1),
    dict(type="choker", band="#e8c15a", gem="#d0304a"), dict(type="layered", rows=2, gem="#d0304a"),
    dict(type="pearls", rows=2), dict(type="collar", gem="#d0304a"), dict(type="festoon", gem="#d0304a"),
    dict(type="kundan", gem="#d0304a"), dict(type="pearls", rows=3), dict(type="haar", rows=2, gem="#c3122f"),
    dict(type="bib", gem="#c3122f", col="#ffffff", gem2="#2e8f5a"), dict(type="kundan", gem="#2e8f5a", gem2="#c3122f"),
    dict(type="haar", rows=3, gem="#2e8f5a", col="#ffffff"),
    dict(type="haar", rows=4, gem="#c3122f", col="#ffffff", sparkle=True),
]

BRIDAL_BANGLES = [
    dict(type="bangles", n=1), dict(type="bangles", n=2), dict(type="beads", colours=["#f6efe2"]),
    dict(type="bangles", n=3, colours=["url", "#c3122f"]), dict(type="cuff", gem="#d0304a"),
    dict(type="bangles", n=5, colours=["#c3122f", "url"], dots=True), dict(type="charm", gem="#d0304a"),
    dict(type="bangles", n=7, colours=["#2e8f5a", "url", "#2e8f5a"], dots=True), dict(type="cuff", gem="#2e8f5a", h=20),
    dict(type="chooda", n=8), dict(type="hathphool", n=2, colours=["#c3122f"]), dict(type="chooda", n=10),
    dict(type="hathphool", n=3, colours=["#c3122f", "#fbf4ea"], gem="#2e8f5a"), dict(type="chooda", n=12, kaleere=True),
    dict(type="chooda", n=14, kaleere=True, sparkle=True),
]

MEHNDI_LADDER = [
    ["tips"], ["tips", "dots"], ["mandala"], ["tips", "mandala"], ["tips", "fingers"], ["paisley", "tips", "dots"],
    ["mandala", "fingers", "tips"], ["bands", "tips", "mandala"], ["vine", "tips", "paisley"],
    ["bands", "fingers", "tips", "mandala"], ["vine", "bands", "tips", "fingers", "dots"],
    ["medallions", "bands", "tips", "mandala"], ["vine", "medallions", "bands", "tips", "fingers", "mandala"],
    ["mesh", "medallions", "bands", "tips", "fingers", "paisley"],
    ["mesh", "vine", "medallions", "bands", "tips", "fingers", "mandala"],
]
BRIDAL_MEHNDI = [dict(parts=p, col=c, vine_top=480 if k > 11 else 520, band_y=[582] if k < 11 else [582, 520],
                      med_y=[540] if k < 12 else [540, 470])
                 for k, (p, c) in enumerate(zip(MEHNDI_LADDER, ["#a8502a"] * 5 + ["#944020"] * 5 + ["#7a2e14"] * 5))]

BRIDAL_BAG = [
    dict(type="clutch", col="#f4ece0"), dict(type="envelope", col="#f2c1c8", col2="#f8dde1"),
    dict(type="clutch", col="#e8c15a", w=70), dict(type="potli", col="#e5566a", col2="#e8c15a"),
    dict(type="frame", col="#f8efe4"), dict(type="box", col="#c8324f", col2="#e8c15a"),
    dict(type="potli", col="#9c2350", col2="#f5c04a", gems=0), dict(type="envelope", col="#e8c15a", col2="#c3122f", gem="#c3122f"),
    dict(type="frame", col="#c3122f", quilt=True), dict(type="potli", col="#f6e7c8", col2="#f2c94c"),
    dict(type="minaudiere", col="#ffffff", col2="#f4b6c8", gem="#c3122f"), dict(type="potli", col="#7a1434", col2="#e8c15a"),
    dict(type="frame", col="#f6e7c8", quilt=True, gems=4, gem="#c3122f", gem_y=48),
    dict(type="minaudiere", col="#c3122f", col2="#2e8f5a", gem="#ffffff"),
    dict(type="potli", col="#c3122f", col2="#f6c556", sparkle=True),
]

BRIDAL_SHOES = [
    dict(type="flat", col="#f4ece0"), dict(type="pump", col="#f7d9df", heel=10), dict(type="sandal", col="#e8c15a"),
    dict(type="jutti", col="#e5566a"), dict(type="pointed", col="#fbf6ef", heel=20, bow="#f4b6c8"),
    dict(type="strappy", col="#e8c15a", heel=24), dict(type="jutti", col="#c8324f"),
    dict(type="pump", col="#f6e7c8", heel=26, gems=3), dict(type="mule", col="#c3122f", heel=18, buckle=True),
    dict(type="jutti", col="#9c2350", gems=2), dict(type="pointed", col="#ffffff", heel=30, gems=4, ankle=True),
    dict(type="strappy", col="#f2c94c", heel=32, gems=2), dict(type="jutti", col="#c3122f", gems=3),
    dict(type="pointed", col="#f6e7c8", heel=34, gems=5, ankle=True, ankle_col="#e8c15a"),
    dict(type="glass", col="#ffffff", heel=36, gems=5, sparkle=True),
]

SAGA_BLUSH = [dict(col=c) for c in ["#f4a6a6", "#f29aa6", "#f7a8b8", "#f08a9a", "#f6a0b4", "#e88aa8", "#f07a8e",
                                    "#f4a0c0", "#d87a6a", "#f090a8", "#f6b0c8", "#f07a9a", "#e86a8a", "#f2a0a0",
                                    "#f28aa0"]]

THEMES = {
    "BridalFashiomMode": {"Dress": BRIDAL_DRESS, "Hair": BRIDAL_HAIR, "EyeBrow": BRIDAL_BROW,
                          "EyeShades": BRIDAL_SHADES, "Lipstick": BRIDAL_LIPS, "EarRings": BRIDAL_EAR,
                          "NeckLace": BRIDAL_NECK, "Bangels": BRIDAL_BANGLES, "Mehndi": BRIDAL_MEHNDI,
                          "Bag": BRIDAL_BAG, "Shoes": BRIDAL_SHOES},
    "DressUpDashMode": {},
    "FashionDivaMode": {},
    "FashionSagaMode": {"Blush": SAGA_BLUSH},
}
