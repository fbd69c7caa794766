#!/usr/bin/env python3
"""Writes the model's pictures, the Model prefab and the four wardrobes.

  tools/make_wardrobe.py [--only MODE]

Output (committed; the build never runs this):
  content/art/model/        body_a, body_b (skin tones), hands_a, hands_b, glow
  content/prefabs/Model.json
  content/art/wardrobe/<Mode>/<Category>_00.svg ... _14.svg

Change a palette or a shape in tools/wardrobe/ and run it again.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from wardrobe import model  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ART = os.path.join(ROOT, "content", "art")


def write(rel, text):
    path = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main(argv):
    try:
        from wardrobe import items
    except ImportError:
        items = None
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--only", metavar="MODE", choices=items.MODES if items else None,
                        help="write that mode's wardrobe only (the model and the prefab always)")
    only = parser.parse_args(argv).only
    for skin in model.SKINS:
        write(f"model/body_{skin}.svg", model.draw_body(skin))
        write(f"model/hands_{skin}.svg", model.draw_hands(skin))
    write("model/glow.svg", model.draw_glow())
    provisional = {}
    if items:
        for mode, cat, i, text in items.generate(only):
            write(f"wardrobe/{mode}/{cat}_{i:02d}.svg", text)
        provisional = items.PROVISIONAL
    os.makedirs(os.path.join(ROOT, "content", "prefabs"), exist_ok=True)
    model.write_prefab(os.path.join(ROOT, "content", "prefabs", "Model.json"), provisional)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
