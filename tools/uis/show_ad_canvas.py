# Writes assets/UIs/ShowAdCanvas.json: the page that counts down before an interstitial
# ("Showing Ads!", 3, 2, 1, then a thank-you line) over a dimmed background. The countdown
# texts sit under "Holder", which the forced variant hides. 1080x1920 design; sprites are
# "Textures/<name>", rendered from assets/Art/<name>.svg by the build.
# Run from anywhere: python3 tools/uis/show_ad_canvas.py
import json
import os

ROOT = "ShowAdCanvas"

def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    return {"type": "RectTransform", "m_anchorMin": list(amin), "m_anchorMax": list(amax or amin),
            "m_pivot": list(pivot), "m_sizeDelta": list(size), "m_anchoredPosition": list(pos)}

def stretch():
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))

def text(name, content, size, r, color="#FFFFFF", style="Bold"):
    return {"name": name, "components": [r, {"type": "Text", "m_text": content, "m_fontSize": size, "m_color": color,
            "m_fontStyle": style, "m_alignment": "MiddleCenter", "m_raycastTarget": False}]}

def image(name, color, r, sprite, sliced=False, target=False, children=None):
    img = {"type": "Image", "m_sprite": "Textures/" + sprite, "m_color": color, "m_raycastTarget": target}
    if sliced:
        img["m_type"] = "Sliced"
    o = {"name": name, "components": [r, img]}
    if children:
        o["children"] = children
    return o

card = image("Card", "#1E88E5F2", rect(size=(900, 720), pos=(0, 40)), "panel", sliced=True, children=[
    image("Badge", "#FFFFFF", rect(size=(160, 160), pos=(0, 250)), "ui_ad_play"),
    text("Headline", "Showing Ads!", 104, rect(size=(860, 160), pos=(0, 80))),
    # Wide enough for the thank-you lines, which wrap onto two lines.
    text("Count", "3", 88, rect(size=(820, 240), pos=(0, -160)), color="#FFEB3B"),
])

page = {
    "name": ROOT,
    "components": [
        # Above the HUD (10) and the judgement popups (20); the page stack raises it further.
        {"type": "Canvas", "m_sortingOrder": 30},
        {"type": "CanvasGroup"},
        {"type": "RadiusRaycaster"},
        # References are paths from the template's root.
        {"type": "VaskShowAdPopUp", "m_holder": "@Holder", "m_showAdsText": "@Holder/Card/Headline",
         "m_countText": "@Holder/Card/Count"},
    ],
    "children": [
        # Catches touches while the page is up; the forced variant makes it nearly clear.
        image("DarkPanel", "#000000B8", stretch(), "panel_dim", target=True),
        {"name": "Holder", "components": [stretch()], "children": [card]},
    ],
}

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "UIs", "ShowAdCanvas.json")
os.makedirs(os.path.dirname(out), exist_ok=True)
with open(out, "w") as f:
    json.dump(page, f, indent=2)
    f.write("\n")
print("written")
