# Writes assets/Scenes/IngameScene.json: the level controller, the scenery, the driving machine,
# the effects, the HUD with its screens, the judgement popups and the tutorial overlay (1080x1920
# design). Sprites are "Textures/<name>", rendered from assets/Art/<name>.svg by the build.
# Run from anywhere: python3 tools/scenes/ingame_scene.py
import json

def rect(amin=(0.5,0.5), amax=None, pivot=(0.5,0.5), size=(100,100), pos=(0,0)):
    return {"type": "RectTransform", "m_anchorMin": list(amin), "m_anchorMax": list(amax or amin),
            "m_pivot": list(pivot), "m_sizeDelta": list(size), "m_anchoredPosition": list(pos)}

def stretch():
    return rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0))

def text(name, content, size, color="#FFFFFF", r=None, rich=True, style="Bold", target=False):
    return {"name": name, "components": [r or rect(size=(1000, size*1.6)),
            {"type": "RichText" if rich else "Text", "m_text": content, "m_fontSize": size, "m_color": color,
             "m_fontStyle": style, "m_alignment": "MiddleCenter", "m_raycastTarget": target}]}

def image(name, color, r, target=True, extra=None, children=None, sprite="panel_dim", sliced=False):
    img = {"type": "Image", "m_sprite": "Textures/" + sprite, "m_color": color, "m_raycastTarget": target}
    if sliced: img["m_type"] = "Sliced"
    comps = [r, img] + (extra or [])
    o = {"name": name, "components": comps}
    if children: o["children"] = children
    return o

def button(name, label, color, r, label_size=56):
    return image(name, color, r, extra=[{"type": "Button"}], sprite="button", sliced=True,
                 children=[text("Label", label, label_size, r=stretch())])

def icon(name, sprite, size=96, color="#FFFFFF"):
    return image(name, color, rect(size=(size, size), pos=(0, 6)), target=False, sprite=sprite)

def icon_button(name, color, r, glyph, children=None):
    return image(name, color, r, extra=[{"type": "Button"}], sprite="button_round",
                 children=[icon("Icon", glyph)] + (children or []))

def with_component(obj, component):
    obj["components"].append(component)
    return obj

def landscape(element, anchor, pos, scale=1):
    """The element with a second place for landscape screens."""
    element["components"].append({"type": "OrientationLayout", "m_landscapeAnchor": list(anchor),
                                  "m_landscapePosition": list(pos), "m_landscapeScale": scale})
    return element

def screen(name, title, hint, dim="#00000066", card="#FFFFFF30", children=None):
    kids = [image("Dim", dim, stretch()),
            image("Card", card, rect(size=(1010, 440), pos=(0, 170)), target=False, sprite="panel", sliced=True),
            text("Title", title, 120, r=rect(size=(1000, 200), pos=(0, 260))),]
    if hint: kids.append(text("Hint", hint, 56, "#FFFFFFCC", r=rect(size=(1000, 100), pos=(0, 60)), style="Normal"))
    kids += children or []
    return {"name": name, "active": False, "components": [stretch()], "children": kids}

share_button = icon_button("ShareButton", "#29B6F6", rect(size=(170, 170), pos=(0, -560)), "icon_share")
share_button["components"][2]["m_pressDelay"] = 0.4

CAPTION_SCALE = 3.2
icons = []
for i in range(12):
    x = -385 + i * 70
    icons.append({"name": f"Icon{i}", "active": False,
                  "components": [rect(size=(60, 120), pos=(x, -75)),
                                 {"type": "Image", "m_sprite": "Textures/icon_pile", "m_color": "#000000",
                                  "m_raycastTarget": False},
                                 {"type": "Tamprig::UIPileIcon", "m_pileIcon": f"@HUD/LevelProgress/Icon{i}"}]})

hud = {
  "name": "HUD",
  "components": [
    {"type": "Canvas", "m_sortingOrder": 10},
    {"type": "GraphicRaycaster"},
    {"type": "Tamprig::UIHandler",
     "m_raycaster": "@HUD", "m_loseUI": "@HUD/Lose", "m_winUI": "@HUD/Win", "m_homeUI": "@HUD/Home",
     "m_reviveUI": "@HUD/Revive", "m_vibrateOff": "@HUD/VibrateButton/Off",
     "m_levelProgressMeter": "@HUD/LevelProgress", "m_currLvlText": "@HUD/LevelCaption",
     "m_playButton": "@HUD/Home/RestartButton", "m_vibrateButton": "@HUD/VibrateButton",
     "m_reviveButton": "@HUD/Revive/ReviveButton", "m_reviveNoThanksButton": "@HUD/Revive/NoThanksButton"}
  ],
  "children": [
    # The caption's texts size "Level" and "TUTORIAL" in its own units: it is drawn at
    # CAPTION_SCALE so they read at a glance, with the number in proportion.
    dict(text("LevelCaption", "", round(110 / CAPTION_SCALE),
              r=rect((0.5,1), size=(round(700 / CAPTION_SCALE), round(260 / CAPTION_SCALE)), pos=(0, -200))),
         transform={"scale": [CAPTION_SCALE, CAPTION_SCALE, 1]}),
    # The level number shows once, in the caption; the strip keeps its icons centred.
    {"name": "LevelProgress",
     "components": [rect((0.5,1), size=(900, 140), pos=(0, -400)),
                    {"type": "HorizontalLayoutGroup", "m_spacing": 10},
                    # In landscape the strip would cover the machine: smaller, top left.
                    {"type": "OrientationLayout", "m_landscapeAnchor": [0, 1], "m_landscapePosition": [330, -300],
                     "m_landscapeScale": 0.6},
                    {"type": "Tamprig::UILevelProgress2",
                     "m_pileIcons": [f"@HUD/LevelProgress/Icon{i}" for i in range(12)]}],
     "children": icons},
    icon_button("VibrateButton", "#FFB300", rect((1,1), size=(150, 150), pos=(-120, -120)), "icon_vibrate",
                children=[icon("Off", "icon_off")]),
    {"name": "Home", "components": [stretch()], "children": [
        # In landscape the hints go down over the ground, clear of the machine.
        landscape(text("HoldHint", "Tap and hold to drive", 72, r=rect((0.5,0), size=(1000, 120), pos=(0, 520))), (0.5, 0), (0, 240)),
        landscape(text("ReleaseHint", "Let go at the gold arrows", 52, "#FFFFFFCC", r=rect((0.5,0), size=(1000, 90), pos=(0, 420)),
                       style="Normal"), (0.5, 0), (0, 150)),
        icon_button("RestartButton", "#29B6F6", rect((0,1), size=(150, 150), pos=(120, -120)), "icon_restart"),
        # Opens the settings page of the toolkit's page stack.
        with_component(icon_button("SettingsButton", "#29B6F6", rect((1,1), size=(150, 150), pos=(-300, -120)), "icon_settings"),
                       {"type": "Tamprig::SettingsButton"}),
    ]},
    screen("Win", "Level complete", "Tap to continue", "#00000059", "#43A047", children=[
        text("PerfectCount", "", 60, "#FFF59D", r=rect(size=(1000, 90), pos=(0, 150))),
        # Shares a picture of the finished level with the game's link; well below where the
        # player taps to continue, and as slow to take a press as the screen itself.
        with_component(share_button, {"type": "ShareButton"}),
    ]),
    screen("Lose", "Try again", "Tap to retry", "#00000059", "#E53935"),
    screen("Revive", "Revive?", "Watch a video to keep going", "#000000AA", "#1E88E5", children=[
        button("ReviveButton", "Watch video", "#43A047", rect(size=(560, 170), pos=(0, -120)), 64),
        button("NoThanksButton", "No thanks", "#FFFFFF60", rect(size=(400, 110), pos=(0, -330)), 48),
    ]),
  ]
}

# The judgement words are word art (assets/Art/word_*.svg, a viewBox 240 tall, widths as drawn), shown
# at WORD_SCALE: a popup grows to almost twice its size as it fades, and must stay on screen. The
# SVGs render at WORD_SCALE too (132 px tall), the size of their rect in canvas units: at 540x960
# that is twice what the opaque word covers and all the fading one reaches.
WORD_SCALE = 0.55
def popup(name, word, width):
    return {"name": name, "active": False,
            "components": [rect(size=(900, 240), pos=(0, 380)), {"type": "CanvasGroup"},
                           {"type": "Tamprig::TextPopup", "m_canvasGroup": f"@Popups/{name}"}],
            "children": [{"name": "Word", "components": [
                rect(size=(round(width * WORD_SCALE), round(240 * WORD_SCALE))),
                {"type": "Image", "m_sprite": "Textures/word_" + word, "m_raycastTarget": False, "m_preserveAspect": True}]}]}

popups = {
  "name": "Popups",
  "components": [{"type": "Canvas", "m_sortingOrder": 20},
                 {"type": "Tamprig::TextPopupHandler", "m_failPopup": "@Popups/FailPopup", "m_goodPopup": "@Popups/GoodPopup",
                  "m_greatPopup": "@Popups/GreatPopup", "m_perfectPopup": "@Popups/PerfectPopup"}],
  "children": [popup("FailPopup", "failed", 860), popup("GoodPopup", "good", 680),
               popup("GreatPopup", "great", 720), popup("PerfectPopup", "perfect", 960),
               # The streak, beside the Perfect word (popups show at the centre) and clear of the edge.
               {"name": "Streak", "active": False,
                "components": [rect(size=(200, 120), pos=(380, 0)), {"type": "CanvasGroup"}],
                "children": [text("Label", "", 96, "#FFE082", r=stretch())]}]
}

# Above the HUD's screens and under the popups: the win confetti over the win screen's dim.
celebration = {"name": "Celebration", "components": [{"type": "Canvas", "m_sortingOrder": 15}],
               "children": [{"name": "Confetti", "components": [stretch(), {"type": "Tamprig::UIConfetti"}]}]}

feedback = {"name": "JudgementFeedback", "components": [
    {"type": "Tamprig::JudgementFeedback", "m_greatBurst": "@GreatBurst", "m_perfectBurst": "@PerfectBurst",
     "m_streak": "@Popups/Streak", "m_streakText": "@Popups/Streak/Label",
     "m_perfectCountText": "@HUD/Win/PerfectCount"}]}

tutorial = {
  "name": "Tutorial",
  "transform": {"scale": [0.01, 0.01, 0.01]},
  "components": [{"type": "Canvas", "m_renderMode": "WorldSpace", "m_sortingOrder": 5},
                 {"type": "Tamprig::TUTHandler", "m_mask": "@Tutorial/Mask", "m_holder": "@Tutorial/Holder",
                  "m_failRect": "@Tutorial/Holder/FailRect", "m_successRect": "@Tutorial/Holder/SuccessRect",
                  "m_holdToDrillHolder": "@Tutorial/Mask/HoldHint", "m_releaseToStopHolder": "@Tutorial/Mask/ReleaseHint"}],
  "children": [
    {"name": "Mask", "components": [rect(size=(10, 10))], "children": [
        # Pills above the machine's top, so the words read over sky and machine alike.
        image("HoldHint", "#1E88E5E0", rect(size=(620, 150), pos=(0, 520)), target=False, sprite="panel", sliced=True,
              children=[text("Label", "Hold to drive,\nlet go at the gold arrows", 40, r=stretch())]),
        image("ReleaseHint", "#43A047E0", rect(size=(340, 112), pos=(0, 500)), target=False, sprite="panel", sliced=True,
              children=[text("Label", "Release!", 70, r=stretch())]),
    ]},
    {"name": "Holder", "components": [rect(size=(10, 10))], "children": [
        image("FailRect", "#FF5252B0", rect(pivot=(0.5, 0), size=(16, 60), pos=(-60, 0)), target=False),
        image("SuccessRect", "#69F0AEB0", rect(pivot=(0.5, 0), size=(16, 60), pos=(60, 0)), target=False),
    ]},
  ]
}

# The machine straddles the pile: the body's origin is the seat on the pile's head, the frame
# stands above it and the wheels hang either side of the pile. The hammer (Top) vibrates while
# driving; its push animation moves it by 0.5 local units, so it hangs under a mount scaled to
# 0.3 (a 0.15 stroke) and its sprite is imported at 30 pixels a unit to keep 100 pixels a world
# unit. The mount is 0.1 up: the hammer hangs just clear of the pile's head at rest and the
# bottom of the stroke hits it.
HAMMER_SCALE = 0.3

def machine_sprite(name, sprite, order, pos=(0, 0)):
    return {"name": name, "transform": {"position": [pos[0], pos[1], 0]},
            "components": [{"type": "SpriteRenderer", "m_sprite": "Textures/" + sprite,
                            "m_sortingLayerName": "Machine", "m_sortingOrder": order}]}

machine = {
  "name": "Tamprig",
  "transform": {"position": [-4, 2.0, 0]},
  "components": [{"type": "Tamprig::TamprigHandler", "m_holder": "@Tamprig/Holder", "m_rgBody": "@Tamprig/Holder/Body",
                  "m_topAnim": "@Tamprig/Holder/Body/HammerMount/Top", "m_finishDrillEffect": "@FinishDrill"}],
  "children": [{"name": "Holder", "children": [{
      "name": "Body",
      "components": [{"type": "RigidBody2D", "m_bodyType": "Kinematic", "m_mass": 2, "m_gravityScale": 1.5},
                     {"type": "SpriteRenderer", "m_sprite": "Textures/machine_body", "m_sortingLayerName": "Machine"}],
      "children": [
          {"name": "HammerMount",
           "transform": {"position": [0, 0.1, 0], "scale": [HAMMER_SCALE, HAMMER_SCALE, 1]},
           "children": [{"name": "Top", "components": [
               {"type": "Tamprig::TamprigPushAnimation", "enabled": False},
               # Behind the frame, so the rod slides up into the housing.
               {"type": "SpriteRenderer", "m_sprite": "Textures/machine_hammer", "m_sortingLayerName": "Machine",
                "m_sortingOrder": -1}]}]},
          machine_sprite("WheelLeft", "machine_wheel", 1, (-0.55, -0.32)),
          machine_sprite("WheelRight", "machine_wheel", 1, (0.55, -0.32)),
      ]
  }]}]
}

# Scenery behind the levels. The camera is a perspective one, so the farther layers (larger z)
# drift slower; each strip is wide enough for every level's travel (piles reach x ~40, the
# machine drives 10 further, views roll up to ~30 degrees). Hill bases sit below where the
# ground's edge hides them.
def backdrop(name, sprite, order, pos, scale, size, mode="Tiled"):
    return {"name": name, "transform": {"position": list(pos), "scale": [scale, scale, 1]},
            "components": [{"type": "SpriteRenderer", "m_sprite": "Textures/" + sprite, "m_sortingLayerName": "Background",
                            "m_sortingOrder": order, "m_drawMode": mode, "m_size": list(size)}]}

SCENERY_X = 20
scenery = {
  "name": "Scenery",
  "children": [
    backdrop("Sky", "sky", 0, (SCENERY_X, 12, 30), 1, (220, 50), mode="Sliced"),
    backdrop("Clouds", "clouds", 1, (SCENERY_X, 6.5, 20), 2.5, (72, 2.56)),
    backdrop("HillsFar", "hills_far", 2, (SCENERY_X, -4, 14), 2.5, (72, 2.56)),
    backdrop("HillsNear", "hills_near", 3, (SCENERY_X, -2.5, 6), 1.5, (110, 2.56)),
    # The surface line is the sprite's pivot: y 0 is the top of the ground.
    {"name": "Ground", "transform": {"position": [SCENERY_X, 0, 0]},
     "components": [{"type": "SpriteRenderer", "m_sprite": "Textures/ground", "m_sortingLayerName": "Ground",
                     "m_drawMode": "Tiled", "m_size": [160, 6.2]}]},
  ]
}

scene = {"name": "IngameScene", "objects": [
  # The radius raycast handler answers for the toolkit's pages; the loader brings in their UI root.
  {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "RadiusRaycastHandler"}]},
  {"name": "UIRootLoader", "components": [{"type": "UIRootLoader"}]},
  # The toolkit's persistent data, kept across reloads of this scene (counts each start once).
  {"name": "UserStorageLoader", "components": [{"type": "Vask::UserStorageLoader"}]},
  # The catalogue of the maker's other apps, fetched once a run when a folder is set.
  {"name": "CrossPromotionLoader", "components": [{"type": "Vask::CrossPromotionLoader"},
      {"type": "Vask::CrossPromotionHomeBanner", "m_home": "@HUD/Home"}]},
  {"name": "LevelManager", "components": [{"type": "Tamprig::LevelManager", "m_tamprig": "@Tamprig", "m_uiHandler": "@HUD",
      "m_winEffect": "@WinEffect", "m_textPopupHandler": "@Popups", "m_tutHandler": "@Tutorial",
      "m_finishDrillEffect": "@FinishDrill"}]},
  # The back key by the moment of the run; the quit question's answer comes to its child.
  {"name": "BackKey", "components": [{"type": "Tamprig::BackKeyHandler", "m_levelManager": "@LevelManager",
      "m_quitPrompt": "@BackKey/QuitPrompt"}],
   "children": [{"name": "QuitPrompt", "components": [{"type": "Tamprig::QuitPrompt"}]}]},
  scenery,
  machine,
  {"prefab": "Prefabs/Effects/Burst", "name": "FinishDrill"},
  {"prefab": "Prefabs/Effects/Confetti", "name": "WinEffect"},
  {"prefab": "Prefabs/Effects/GreatBurst", "name": "GreatBurst"},
  {"prefab": "Prefabs/Effects/PerfectBurst", "name": "PerfectBurst"},
  hud, celebration, popups, tutorial, feedback,
  {"name": "GameManager", "components": [{"type": "DPGameManager"}]},
  # One finger and 60 fps when entered directly; clears the screen the start-up fader left black.
  {"name": "GameSetUp", "components": [{"type": "Tamprig::GameSetUp"}, {"type": "FadeInOnStart"}]},
]}
import os
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Scenes", "IngameScene.json")
with open(out, "w") as f:
    json.dump(scene, f, indent=2)
    f.write("\n")
print("written")
