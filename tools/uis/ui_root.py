# Writes assets/UIs/UIRoot.json: the toolkit's UI root (UIHandler, the click sound) with its four
# ready-made pages and the game's settings and pause pages, each a dimmed background "DarkPanel"
# and a card that slides in from below:
#   MessageBox  (UIVaskMessageBox)  title, message, PrimaryButton / SecondaryButton / TertiaryButton
#   RatePopup   (UIVaskRatePopup)   the "do you like" stage and the store-rating stage
#   RateMenu    (UIVaskRateMenu)    RateButton, MainMenuButton, BackButton
#   TextPopup   (UITextPopupMenu)   one text, GotItButton, the rules panel
#   Settings    (Tamprig::UISettingsPage)  SoundButton / MusicButton / VibrationButton, CloseButton
#   Pause       (Tamprig::UIPausePage)     ResumeButton, RestartButton
# 1080x1920 design like the HUD. Every label is a VaskText whose text is the English entry of the
# text table assets/Text/Eng/Menu.txt (a missing key stops the script). Sprites are
# "Textures/<name>", rendered from assets/Art/<name>.svg by the build.
# Run from anywhere: python3 tools/uis/ui_root.py
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")

# Sorting orders handed to the pages start above the in-game HUD (10) and popups (20).
FIRST_SORTING_ORDER = 100
# Cards wait this far below the screen and slide up when their page opens.
SLIDE_FROM = (0, -1500)

INK = "#37474F"       # text on the white cards
INK_SOFT = "#607D8B"
DIM = "#000000A6"
CARD = "#FFFFFF"
GREEN = "#43A047"
BLUE = "#1E88E5"
SKY = "#29B6F6"
AMBER = "#FFB300"
CORAL = "#FF7043"
RED = "#E53935"
GREY = "#B0BEC5"


def read_table(path):
    """The root lines of the tag-format table: tag -> text (backslash-n becomes a line break)."""
    texts = {}
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("//", 1)[0].strip()
            m = re.match(r'^([A-Za-z0-9_]+)\s+"((?:[^"\\]|\\.)*)"$', line)
            if m:
                texts[m.group(1)] = m.group(2).replace("\\n", "\n")
    return texts


TABLE = read_table(os.path.join(ASSETS, "Text", "Eng", "Menu.txt"))


def tr(key):
    if key not in TABLE:
        sys.exit(f"ui_root.py: text table assets/Text/Eng/Menu.txt has no entry '{key}'")
    return TABLE[key]


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    return {"type": "RectTransform", "m_anchorMin": list(amin), "m_anchorMax": list(amax or amin),
            "m_pivot": list(pivot), "m_sizeDelta": list(size), "m_anchoredPosition": list(pos)}


def stretch():
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))


def node(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def label(path, name, key, size, color="#FFFFFF", r=None, style="Bold"):
    """A VaskText over a rich-text element; `path` is the label's own path from the root."""
    return node(name, [r or stretch(),
                       {"type": "RichText", "m_text": tr(key), "m_fontSize": size, "m_color": color,
                        "m_fontStyle": style, "m_alignment": "MiddleCenter", "m_raycastTarget": False},
                       {"type": "VaskText", "m_richText": "@" + path + "/" + name, "m_validate": False}])


def image(name, sprite, color, r, target=False, sliced=False, extra=None, children=None, active=True):
    img = {"type": "Image", "m_sprite": "Textures/" + sprite, "m_color": color, "m_raycastTarget": target}
    if sliced:
        img["m_type"] = "Sliced"
    if sprite.startswith("ui_"):
        img["m_preserveAspect"] = True
    return node(name, [r, img] + (extra or []), children, active)


def button(path, name, key, color, r, label_size=60):
    """A tinted nine-slice button whose touch area reaches a little beyond its rectangle."""
    return image(name, "button", color, r, target=True, sliced=True,
                 extra=[{"type": "Button"},
                        {"type": "RadiusTouchUI", "m_priority": "High", "m_touchRadiusLeft": 24,
                         "m_touchRadiusRight": 24, "m_touchRadiusTop": 24, "m_touchRadiusBottom": 24}],
                 children=[label(path + "/" + name, "Label", key, label_size)])


def icon_button(name, color, r, glyph):
    return image(name, "button_round", color, r, target=True,
                 extra=[{"type": "Button"},
                        {"type": "RadiusTouchUI", "m_priority": "High", "m_touchRadiusLeft": 30,
                         "m_touchRadiusRight": 30, "m_touchRadiusTop": 30, "m_touchRadiusBottom": 30}],
                 children=[image("Icon", glyph, "#FFFFFF", rect(size=(70, 70), pos=(0, 4)))])


def dark_panel(clickable):
    # Catches every touch below the card, which makes the page modal; on some pages it is a
    # button too (a tap beside the card answers or closes).
    extra = [{"type": "Button", "m_pressedColor": "#FFFFFF"}] if clickable else []
    return image("DarkPanel", "panel_dim", DIM, stretch(), target=True, extra=extra)


def sliding_card(name, size, children, active=True, components=None):
    """A white card that slides in from SLIDE_FROM (its "markerOut" child) when the page opens."""
    kids = [node("markerOut", [rect(size=(0, 0), pos=SLIDE_FROM)]),
            image("Card", "panel", CARD, stretch(), target=True, sliced=True)] + children
    return node(name, [rect(size=size), {"type": "UIMovHelper"}] + (components or []), kids, active)


def header(path, key, color, width=800, size=68):
    """A coloured ribbon across the card's top edge with the page's title."""
    return image("Header", "panel", color, rect((0.5, 1), size=(width, 150), pos=(0, 0)), sliced=True,
                 children=[label(path + "/Header", "Title", key, size)])


def stars(y, size=120, gap=130):
    return node("Stars", [rect(size=(5 * gap, size), pos=(0, y))],
                [image(f"Star{i}", "ui_star", "#FFFFFF", rect(size=(size, size), pos=((i - 2) * gap, 0)))
                 for i in range(5)])


def page(name, page_component, children):
    return node(name, [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "RadiusRaycaster"}, page_component],
                children)


# ---- message box --------------------------------------------------------------------------
MB = "MessageBox/Panel"
message_box = page("MessageBox", {
    "type": "UIVaskMessageBox",
    "m_primaryButton": f"@{MB}/PrimaryButton", "m_secondaryButton": f"@{MB}/SecondaryButton",
    "m_tertiaryButton": f"@{MB}/TertiaryButton", "m_titleText": f"@{MB}/Header/Title",
    "m_messageText": f"@{MB}/Message", "m_secondaryText": f"@{MB}/SecondaryButton/Label",
    "m_tertiaryText": f"@{MB}/TertiaryButton/Label",
    "m_primary": "OK", "m_secondary": "CANCEL", "m_terriary": "INVALID",
    "m_sHeader": tr("UI_MB_TITLE"), "m_sMessage": tr("UI_MB_MESSAGE"),
}, [
    dark_panel(clickable=True),
    sliding_card("Panel", (880, 900), [
        header(MB, "UI_MB_TITLE", BLUE),
        label(MB, "Message", "UI_MB_MESSAGE", 56, INK, rect(size=(760, 260), pos=(0, 170)), style="Normal"),
        button(MB, "PrimaryButton", "MB_OK", GREEN, rect(size=(600, 160), pos=(0, -90)), 64),
        # The second and third answers share a row; alone, either moves to its middle.
        button(MB, "SecondaryButton", "MB_CANCEL", SKY, rect(size=(370, 140), pos=(-200, -300)), 56),
        button(MB, "TertiaryButton", "MB_LATER", CORAL, rect(size=(370, 140), pos=(200, -300)), 56),
    ]),
])

# ---- rating prompt: "do you like" first, the store rating later ----------------------------
LIKE = "RatePopup/LikeBar"
RATE = "RatePopup/RateBar"
rate_popup = page("RatePopup", {
    "type": "UIVaskRatePopup",
    "m_gamIcon": f"@{LIKE}/GameIcon", "m_gamIconRate": f"@{RATE}/GameIcon", "m_rateText": f"@{LIKE}/Question",
    "m_doYouLikeBar": f"@{LIKE}", "m_rateBar": f"@{RATE}",
}, [
    dark_panel(clickable=False),
    sliding_card("LikeBar", (880, 720), [
        image("GameIcon", "ui_game_icon", "#FFFFFF", rect((0.5, 1), size=(280, 280), pos=(0, 0))),
        image("Heart", "ui_heart", "#FFFFFF", rect((0.5, 1), size=(110, 110), pos=(110, -90))),
        label(LIKE, "Question", "RATE_QUESTION", 76, INK, rect(size=(800, 170), pos=(0, 80))),
        button(LIKE, "YesButton", "MB_YES", GREEN, rect(size=(360, 160), pos=(-195, -165)), 64),
        button(LIKE, "ExitButton", "MB_NO", RED, rect(size=(360, 160), pos=(195, -165)), 64),
    ]),
    sliding_card("RateBar", (880, 1000), [
        image("GameIcon", "ui_game_icon", "#FFFFFF", rect((0.5, 1), size=(260, 260), pos=(0, 30))),
        label(RATE, "Title", "UI_RATE_TITLE", 80, BLUE, rect(size=(800, 120), pos=(0, 270))),
        stars(140),
        label(RATE, "Message", "UI_RATE_MESSAGE", 50, INK_SOFT, rect(size=(800, 150), pos=(0, -10)), style="Normal"),
        button(RATE, "RateButton", "MB_RATE", GREEN, rect(size=(560, 160), pos=(0, -190)), 64),
        button(RATE, "ExitButton", "MB_LATER", GREY, rect(size=(380, 110), pos=(0, -370)), 48),
    ]),
])

# ---- rate menu ----------------------------------------------------------------------------
RM = "RateMenu/Panel"
rate_menu = page("RateMenu", {"type": "UIVaskRateMenu"}, [
    dark_panel(clickable=True),
    sliding_card("Panel", (880, 960), [
        # Narrower than the card, so the close button on its corner stays clear of the title.
        header(RM, "UI_RATE_MENU_TITLE", AMBER, width=700, size=56),
        icon_button("BackButton", RED, rect((1, 1), size=(120, 120), pos=(-10, -10)), "ui_close"),
        stars(230),
        label(RM, "Message", "UI_RATE_MENU_MESSAGE", 52, INK, rect(size=(800, 200), pos=(0, 30)), style="Normal"),
        button(RM, "RateButton", "MB_RATE", GREEN, rect(size=(560, 160), pos=(0, -190)), 64),
        button(RM, "MainMenuButton", "MB_LATER", GREY, rect(size=(380, 110), pos=(0, -360)), 48),
    ]),
])

# ---- one-button text popup ----------------------------------------------------------------
TP = "TextPopup/Panel"
text_popup = page("TextPopup", {
    "type": "UITextPopupMenu",
    "m_popupText": f"@{TP}/PopupText", "m_buttonText": f"@{TP}/GotItButton/Label", "m_bar": f"@{TP}/Bar",
    "m_crownRule": f"@{TP}/CrownRule",
}, [
    dark_panel(clickable=False),
    sliding_card("Panel", (880, 720), [
        image("Bar", "panel", RED, rect((0.5, 1), pivot=(0.5, 1), size=(820, 210), pos=(0, -30)), sliced=True,
              children=[image("Icon", "ui_no_video", "#FFFFFF", rect(size=(150, 150)))]),
        label(TP, "PopupText", "ADS_NOT_AVAILABLE", 64, INK, rect(size=(800, 180), pos=(0, -20))),
        # Shown only by ShowCrownRule, in place of the popup text.
        node("CrownRule", [rect(size=(800, 220), pos=(0, -10))], [
            image("Crown", "ui_crown", "#FFFFFF", rect(size=(130, 104), pos=(0, 60))),
            label(TP + "/CrownRule", "Rule", "UI_CROWN_RULE", 46, INK, rect(size=(800, 110), pos=(0, -50)), style="Normal"),
        ], active=False),
        button(TP, "GotItButton", "OK", GREEN, rect(size=(520, 160), pos=(0, -230)), 64),
    ]),
])

# ---- settings: the three stored switches (Tamprig::UISettingsPage) -------------------------
ST = "Settings/Panel"
ROW = "#ECEFF1"


def switch_row(name, key, y):
    """A wide light button: the switch's name on the left, its "ON" / "OFF" state on the right."""
    path = f"{ST}/{name}"
    return image(name, "button", ROW, rect(size=(720, 150), pos=(0, y)), target=True, sliced=True,
                 extra=[{"type": "Button"},
                        {"type": "RadiusTouchUI", "m_priority": "High", "m_touchRadiusLeft": 16,
                         "m_touchRadiusRight": 16, "m_touchRadiusTop": 16, "m_touchRadiusBottom": 16}],
                 children=[label(path, "Label", key, 60, INK, rect(size=(420, 120), pos=(-120, 0))),
                           label(path, "State", "UI_ON", 60, GREEN, rect(size=(200, 120), pos=(230, 0)))])


settings = page("Settings", {
    "type": "Tamprig::UISettingsPage",
    "m_soundState": f"@{ST}/SoundButton/State", "m_musicState": f"@{ST}/MusicButton/State",
    "m_vibrationState": f"@{ST}/VibrationButton/State",
}, [
    dark_panel(clickable=True),
    sliding_card("Panel", (880, 900), [
        header(ST, "UI_SETTINGS_TITLE", BLUE, width=700),
        icon_button("CloseButton", RED, rect((1, 1), size=(120, 120), pos=(-10, -10)), "ui_close"),
        switch_row("SoundButton", "UI_SOUND", 170),
        switch_row("MusicButton", "UI_MUSIC", -10),
        switch_row("VibrationButton", "UI_VIBRATION", -190),
    ]),
])

# ---- pause: opened by the back key during a run (Tamprig::UIPausePage) ---------------------
PP = "Pause/Panel"
pause = page("Pause", {"type": "Tamprig::UIPausePage"}, [
    dark_panel(clickable=False),
    sliding_card("Panel", (880, 700), [
        header(PP, "UI_PAUSE_TITLE", AMBER),
        button(PP, "ResumeButton", "UI_RESUME", GREEN, rect(size=(600, 160), pos=(0, 20)), 64),
        button(PP, "RestartButton", "UI_RESTART", SKY, rect(size=(600, 160), pos=(0, -180)), 64),
    ]),
])

# ---- cross-promotion: the full-screen page and the corner video banner ----------------------
CP = "CrossPromotion/Panel"
cross_promotion = page("CrossPromotion", {
    "type": "UIVaskCrossPromotion", "m_appNameText": f"@{CP}/AppName", "m_video": f"@{CP}/Video",
}, [
    dark_panel(clickable=True),
    sliding_card("Panel", (880, 1200), [
        header(CP, "CP_TITLE", CORAL),
        icon_button("ExitButton", RED, rect((1, 1), size=(120, 120), pos=(-10, -10)), "ui_close"),
        # The offered app's video; its image stays empty until the clip is prepared.
        node("Video", [rect(size=(720, 540), pos=(0, 150)), {"type": "Vask::VaskStreamVideo",
                                                            "m_frameImage": f"@{CP}/Video/Picture"}],
             [node("Picture", [stretch(), {"type": "RawImage", "m_raycastTarget": False}])]),
        node("AppName", [rect(size=(800, 110), pos=(0, -190)),
                         {"type": "Text", "m_text": "", "m_fontSize": 72, "m_color": INK, "m_fontStyle": "Bold",
                          "m_alignment": "MiddleCenter", "m_raycastTarget": False}]),
        label(CP, "Hint", "CP_HINT", 44, INK_SOFT, rect(size=(800, 80), pos=(0, -280)), style="Normal"),
        button(CP, "DownloadButton", "CP_DOWNLOAD", GREEN, rect(size=(600, 160), pos=(0, -430)), 64),
    ]),
])

BN = "CrossPromotionBanner"
# Below the level caption and progress strip, clear of the home screen's hints.
corner = {"TLMarker": ((0, 1), (150, -800)), "BLMarker": ((0, 0), (150, 330)),
          "BRMarker": ((1, 0), (-150, 330)), "TRMarker": ((1, 1), (-150, -800))}
# Not modal: the game goes on around it; only its frame takes touches.
cross_promotion_banner = page(BN, {
    "type": "UIVaskCrossPromotionBanner", "m_videoHolder": f"@{BN}/VideoFrame", "m_videoPlayer": f"@{BN}/VideoFrame",
}, [node(name, [rect(anchor, size=(0, 0), pos=pos)]) for name, (anchor, pos) in corner.items()] + [
    image("VideoFrame", "panel", "#FFFFFF", rect(size=(240, 180)), sliced=True,
          extra=[{"type": "Vask::VaskStreamVideo", "m_frameImage": f"@{BN}/VideoFrame/Picture"}],
          children=[
              node("Picture", [rect((0, 0), (1, 1), size=(-16, -16)), {"type": "RawImage", "m_raycastTarget": False}]),
              image("CrossPomotionButton", "panel_dim", "#00000000", stretch(), target=True,
                    extra=[{"type": "Button"}]),
              icon_button("CancelButton", GREY, rect((1, 1), size=(70, 70), pos=(10, 10)), "ui_close"),
          ]),
])

root = {
    "name": "UIRoot",
    "components": [
        {"type": "AudioSource", "m_clip": "Sounds/Click"},
        {"type": "UIHandler", "m_nSortingOrder": FIRST_SORTING_ORDER},
    ],
    # Child order is the pages' index order.
    "children": [message_box, rate_popup, rate_menu, text_popup, settings, pause, cross_promotion,
                 cross_promotion_banner],
}

out = os.path.join(ASSETS, "UIs", "UIRoot.json")
os.makedirs(os.path.dirname(out), exist_ok=True)
with open(out, "w") as f:
    json.dump(root, f, indent=2, ensure_ascii=False)
    f.write("\n")
print("written", os.path.relpath(out, os.path.join(ASSETS, "..")))
