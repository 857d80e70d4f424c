# Writes assets/Scenes/IngameScene.json: the level controller, the driving machine, the effects,
# the HUD with its screens, the judgement popups and the tutorial overlay (1080x1920 design).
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

def image(name, color, r, target=True, extra=None, children=None):
    comps = [r, {"type": "Image", "m_color": color, "m_raycastTarget": target}] + (extra or [])
    o = {"name": name, "components": comps}
    if children: o["children"] = children
    return o

def button(name, label, color, r, label_size=56):
    return image(name, color, r, extra=[{"type": "Button"}],
                 children=[text("Label", label, label_size, r=stretch())])

def screen(name, title, hint, dim="#00000066", children=None):
    kids = [image("Dim", dim, stretch()),
            text("Title", title, 120, r=rect(size=(1000, 200), pos=(0, 260))),]
    if hint: kids.append(text("Hint", hint, 56, "#FFFFFFCC", r=rect(size=(1000, 100), pos=(0, 60)), style="Normal"))
    kids += children or []
    return {"name": name, "active": False, "components": [stretch()], "children": kids}

icons = []
for i in range(12):
    x = -385 + i * 70
    icons.append({"name": f"Icon{i}", "active": False,
                  "components": [rect(size=(56, 56), pos=(x, -40)),
                                 {"type": "Image", "m_color": "#000000", "m_raycastTarget": False},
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
    text("LevelCaption", "", 110, r=rect((0.5,1), size=(700, 260), pos=(0, -200))),
    {"name": "LevelProgress",
     "components": [rect((0.5,1), size=(900, 140), pos=(0, -400)),
                    {"type": "Tamprig::UILevelProgress2", "m_currLvlText": "@HUD/LevelProgress/Caption",
                     "m_pileIcons": [f"@HUD/LevelProgress/Icon{i}" for i in range(12)]}],
     "children": [text("Caption", "", 44, "#FFFFFFDD", r=rect(size=(600, 60), pos=(0, 40)), rich=False, style="Normal")] + icons},
    image("VibrateButton", "#FFFFFF40", rect((1,1), size=(150, 150), pos=(-120, -120)), extra=[{"type": "Button"}],
          children=[text("Label", "VIB", 44, r=stretch()),
                    image("Off", "#E53935D0", rect(size=(130, 18)), target=False)]),
    {"name": "Home", "components": [stretch()], "children": [
        text("HoldHint", "Tap and hold to drive", 72, r=rect((0.5,0), size=(1000, 120), pos=(0, 520))),
        text("ReleaseHint", "Let go at the right depth", 52, "#FFFFFFCC", r=rect((0.5,0), size=(1000, 90), pos=(0, 420)), style="Normal"),
        button("RestartButton", "Restart", "#FFFFFF40", rect((0,1), size=(220, 110), pos=(150, -120)), 44),
    ]},
    screen("Win", "Level complete", "Tap to continue", "#1B5E2088"),
    screen("Lose", "Try again", "Tap to retry", "#B71C1C88"),
    screen("Revive", "Revive?", "Watch a video to keep going", "#000000AA", children=[
        button("ReviveButton", "Watch video", "#43A047", rect(size=(560, 170), pos=(0, -120)), 64),
        button("NoThanksButton", "No thanks", "#FFFFFF30", rect(size=(400, 110), pos=(0, -330)), 48),
    ]),
  ]
}

def popup(name, word, color):
    return {"name": name, "active": False,
            "components": [rect(size=(900, 240), pos=(0, 380)), {"type": "CanvasGroup"},
                           {"type": "Tamprig::TextPopup", "m_canvasGroup": f"@Popups/{name}"}],
            "children": [text("Word", word, 150, color, r=stretch())]}

popups = {
  "name": "Popups",
  "components": [{"type": "Canvas", "m_sortingOrder": 20},
                 {"type": "Tamprig::TextPopupHandler", "m_failPopup": "@Popups/FailPopup", "m_goodPopup": "@Popups/GoodPopup",
                  "m_greatPopup": "@Popups/GreatPopup", "m_perfectPopup": "@Popups/PerfectPopup"}],
  "children": [popup("FailPopup", "FAILED", "#FF5252"), popup("GoodPopup", "GOOD!", "#FFFFFF"),
               popup("GreatPopup", "GREAT!", "#FFD740"), popup("PerfectPopup", "PERFECT!", "#69F0AE")]
}

tutorial = {
  "name": "Tutorial",
  "transform": {"scale": [0.01, 0.01, 0.01]},
  "components": [{"type": "Canvas", "m_renderMode": "WorldSpace", "m_sortingOrder": 5},
                 {"type": "Tamprig::TUTHandler", "m_mask": "@Tutorial/Mask", "m_holder": "@Tutorial/Holder",
                  "m_failRect": "@Tutorial/Holder/FailRect", "m_successRect": "@Tutorial/Holder/SuccessRect",
                  "m_holdToDrillHolder": "@Tutorial/Mask/HoldHint", "m_releaseToStopHolder": "@Tutorial/Mask/ReleaseHint"}],
  "children": [
    {"name": "Mask", "components": [rect(size=(10, 10))], "children": [
        text("HoldHint", "Hold to drive", 60, r=rect(size=(600, 100), pos=(0, 330))),
        text("ReleaseHint", "Release!", 70, "#69F0AE", r=rect(size=(600, 110), pos=(0, 330))),
    ]},
    {"name": "Holder", "components": [rect(size=(10, 10))], "children": [
        image("FailRect", "#FF5252B0", rect(pivot=(0.5, 0), size=(16, 60), pos=(-60, 0)), target=False),
        image("SuccessRect", "#69F0AEB0", rect(pivot=(0.5, 0), size=(16, 60), pos=(60, 0)), target=False),
    ]},
  ]
}

machine = {
  "name": "Tamprig",
  "transform": {"position": [-4, 2.0, 0]},
  "components": [{"type": "Tamprig::TamprigHandler", "m_holder": "@Tamprig/Holder", "m_rgBody": "@Tamprig/Holder/Body",
                  "m_topAnim": "@Tamprig/Holder/Body/Top", "m_finishDrillEffect": "@FinishDrill"}],
  "children": [{"name": "Holder", "children": [{
      "name": "Body",
      "components": [{"type": "RigidBody2D", "m_bodyType": "Kinematic", "m_mass": 2, "m_gravityScale": 1.5},
                     {"type": "SpriteRenderer", "m_sortingLayerName": "Machine"}],
      "children": [{"name": "Top", "components": [{"type": "Tamprig::TamprigAnimation"},
                                                  {"type": "SpriteRenderer", "m_sortingLayerName": "Machine", "m_sortingOrder": 1}]}]
  }]}]
}

scene = {"name": "IngameScene", "objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "LevelManager", "components": [{"type": "Tamprig::LevelManager", "m_tamprig": "@Tamprig", "m_uiHandler": "@HUD",
      "m_winEffect": "@WinEffect", "m_textPopupHandler": "@Popups", "m_tutHandler": "@Tutorial",
      "m_finishDrillEffect": "@FinishDrill"}]},
  machine,
  {"prefab": "Prefabs/Effects/Burst", "name": "FinishDrill"},
  {"prefab": "Prefabs/Effects/Confetti", "name": "WinEffect"},
  hud, popups, tutorial,
  {"name": "GameManager", "components": [{"type": "DPGameManager"}]},
]}
import os
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Scenes", "IngameScene.json")
with open(out, "w") as f:
    json.dump(scene, f, indent=2)
    f.write("\n")
print("written")
