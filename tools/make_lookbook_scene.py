#!/usr/bin/env python3
"""Writes the lookbook scene, content/scenes/Lookbook.json, and the LookCard prefab.

The grid of kept looks (a card per look, copied from an inactive template by
the LookbookScreen component), the empty state, and the large view of one look
whose card Share draws into a PNG. Edit this file and rerun it rather than the
scene file:

    python3 tools/make_lookbook_scene.py
"""

import os

from artkit import command_line
from make_contest_scenes import image, label, text, write

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
DEFAULT_BG = "wardrobe/BridalFashiomMode/BackGround_00"
SCREEN = "Canvas/Lookbook"


def button(name, sprite, pos, size, caption, operation, fsize=56):
    o = {"name": name, "pos": pos, "size": size,
         "components": [image(sprite),
                        {"type": "Button", "onClick": [{"target": SCREEN, "component": "LookbookScreen",
                                                        "operation": operation}]}]}
    if caption:
        o["children"] = [{"name": "Label", "stretch": True, "pos": [0, 6],
                          "components": [text(caption, fsize, font="Lato-Black", outline=(3, "#7a1e52"))]}]
    return o


def play_button():
    """The empty lookbook's way to a first look: the mode picker."""
    o = button("Play", "ui/button_pink_small", [0, -105], [500, 140], "PLAY A CONTEST", None, fsize=48)
    o["components"] = [image("ui/button_pink_small"),
                       {"type": "Button", "onClick": [{"target": "Canvas/Empty/Play", "component": "SceneLink",
                                                       "operation": "Open"}]},
                       {"type": "SceneLink", "scene": "Selection"}]
    return o


def model(scale, pos):
    return {"prefab": "Model", "name": "Model", "pos": pos, "scale": scale}


def card_template():
    """One thumbnail: the look's background with the model on it, mode, totals, result, date."""
    return {"name": "CardTemplate", "active": False, "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [470, 760],
            "components": [image("ui/panel_card_look"), {"type": "Button", "pressedScale": 0.97}],
            "children": [
                {"name": "Backdrop", "pos": [0, 125], "size": [420, 470],
                 "components": [image(DEFAULT_BG, raycastTarget=False), {"type": "RectMask"}],
                 "children": [model(0.4, [10, -120])]},
                label("Mode", "", [0, -155], [420, 56], 40, color="#7a1e52"),
                label("Totals", "", [0, -206], [420, 50], 38, color="#5c1c51"),
                label("Result", "", [0, -254], [400, 44], 34, color="#b0306e"),
                label("Date", "", [0, -298], [400, 38], 28, font="Quicksand-Medium", color="#6a4a66"),
            ]}


def look_card():
    """The LookCard prefab: one look large, as Share draws it. The lookbook's large view and the
    contest's result panels both use it."""
    return {"name": "LookCard", "stretch": True,
            "components": [image("", color="#1b0e22", raycastTarget=True),
                           {"type": "LookCard", "model": "./Model", "background": "./Background",
                            "mode": "./Plate/Mode", "totals": "./Plate/Totals", "result": "./Plate/Result",
                            "date": "./Plate/Date"}],
            "children": [
                {"name": "Background", "stretch": True, "components": [image(DEFAULT_BG, raycastTarget=False)]},
                model(0.95, [40, -150]),
                label("Title", "Runway Duel", [0, 700], [760, 150], 120, font="DancingScript-Bold",
                      color="#fff1d6", outline=(6, "#8a2a6b")),
                {"name": "Plate", "pos": [0, -610], "size": [900, 300],
                 "components": [image("ui/panel_card_plate", raycastTarget=False)],
                 "children": [
                     label("Mode", "", [0, 85], [800, 70], 54, color="#7a1e52"),
                     label("Totals", "", [0, 10], [800, 64], 50, color="#5c1c51"),
                     label("Result", "", [-180, -70], [380, 56], 44, color="#b0306e"),
                     label("Date", "", [200, -70], [380, 50], 36, font="Quicksand-Medium", color="#6a4a66"),
                 ]},
            ]}


def detail_panel():
    """One look, large. Only "Card" goes into the shared picture; the buttons and the toast stay out."""
    # The buttons sit at the top: the bottom of the screen is where a banner goes.
    share = button("Share", "ui/button_pink_small", [-330, 860], [300, 118], "Share", "Share", fsize=52)
    share["children"][0]["pos"] = [0, 4]
    return {"name": "Detail", "active": False, "stretch": True,
            "components": [{"type": "KeyPanel", "backButton": "./Close", "defaultButton": "./Share"},
                           {"type": "LookShare", "card": "./Card", "toast": "./Toast"}],
            "children": [
                {"prefab": "LookCard", "name": "Card"},
                button("Close", "ui/btn_close", [450, 860], [120, 120], None, "CloseLook"),
                share,
                label("Toast", "", [0, 590], [1040, 60], 34, color="#fff1d6", outline=(3, "#4a1a3a"))
                | {"active": False},
            ]}


def scene():
    screen = {"type": "LookbookScreen", "content": "Canvas/Grid/Content", "cardTemplate": "Canvas/CardTemplate",
              "emptyState": "Canvas/Empty", "detailPanel": "Canvas/Detail", "detailCard": "Canvas/Detail/Card",
              "sharer": "Canvas/Detail", "backScene": "MyMainMenu", "columns": 2, "cardStep": [500, 790]}
    return {"objects": [{
        "name": "Canvas", "stretch": True,
        "components": [{"type": "Canvas"}, {"type": "KeyPanel", "backButton": "Canvas/TopBar/Back"}],
        "children": [
            {"name": "Background", "stretch": True, "components": [image("ui/bg_stage", raycastTarget=False)]},
            {"name": "TopBar", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [1080, 180],
             "components": [image("ui/top_bar")],
             "children": [
                 label("Title", "Lookbook", [0, 0], [600, 110], 84, font="DancingScript-Bold", color="#fff1d6",
                       outline=(4, "#8a2a6b")),
                 button("Back", "ui/btn_back", [-450, 0], [130, 130], None, "Back"),
             ]},
            {"name": "Grid", "comment": "Clear of the top bar and of a banner at the bottom.",
             "pos": [0, -50], "size": [1040, 1480],
             "components": [{"type": "RectMask"},
                            {"type": "ScrollRect", "content": "./Content", "horizontal": False, "vertical": True,
                             "movementType": "elastic"}],
             "children": [{"name": "Content", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [1040, 1480]}]},
            {"name": "Empty", "active": False, "pos": [0, 0], "size": [1000, 467],
             "components": [image("ui/panel_card_note", raycastTarget=False)],
             "children": [
                 label("Heading", "No looks yet", [0, 140], [760, 100], 72, font="DancingScript-Bold",
                       color="#7a1e52"),
                 label("Hint", "Finish a contest and your look is kept here.", [0, 45], [820, 60], 40,
                       color="#5c1c51"),
                 play_button(),
             ]},
            card_template(),
            detail_panel(),
            {"name": "Lookbook", "components": [screen]},
        ]}]}


def main():
    write(os.path.join(CONTENT, "prefabs", "LookCard.json"), look_card())
    write(os.path.join(CONTENT, "scenes", "Lookbook.json"), scene())


if __name__ == "__main__":
    command_line(__doc__)
    main()
