"""What earns and spends coins, as scene parts: the coin pickups and the level's coin counter,
the win panel's coin line with its doubling offer, the rewarded-video screen and the no-video
notice (in every scene with an AdManager), the ad services, and the two shops of the menu."""

from scene_kit import (blocker, button, call, canvas, comp, entity, icon_button, image,
                       label_button, rect, safe_area, scroll_list, sprite,
                       stays_off_the_action, text)

COIN_RADIUS = 0.3
ADS = "Ads"  # the entity carrying the AdManager and the ad services' start-up
VIDEO_PANEL = "VideoPanel"
NO_ADS = "NoAdsScreen"
NOT_ENOUGH = "NotEnoughCoinsPanel"
COIN_REWARD = 50  # coins for a video from the not-enough-coins offer

SKIN_PRICES = [0, 100, 150, 200, 250, 300, 400, 500, 600, 800, 1000, 1500]
SKIN_NAMES = ["Classic", "Orchid", "Tiger", "Jungle", "Star", "Ocean", "Galaxy", "Beach", "Eye",
              "Moon", "Heart", "Rainbow"]
# (shop name written in the keys, title, pickup picture)
POWER_UPS = [
    ("SpeedTimer", "Speed", "powerup_speed.png"),
    ("SlowMotionTimer", "Slow motion", "powerup_slowmotion.png"),
    ("MagnetTimer", "Coin magnet", "powerup_magnet.png"),
    ("InvincibilityTimer", "Invincibility", "powerup_invincibility.png"),
]
# Seven levels: six purchases, 5 s with none bought up to 20 s with all.
UPGRADE_PRICES = [50, 100, 150, 250, 400, 600, 800]
CIRCLE_GREY = [0.3, 0.34, 0.5, 0.9]
CIRCLE_BOUGHT = [1.0, 0.74, 0.2, 1.0]


# ---- levels ---------------------------------------------------------------------------------

def coin(name, x, y):
    return entity(name, [
        comp("CircleCollider2D", IsTrigger=True, Radius=COIN_RADIUS),
        comp("SpriteRenderer", Sprite=sprite("coin.png"), Size=[0.7, 0.7], SortingOrder=5),
    ], tag="Coin", position=[x, y])


def coins(points, pickups=()):
    """The level's coins, less any that would lie over a pickup and hide it (`pickups`: the
    pickup entities)."""
    taken = [p["position"] for p in pickups]
    clear = [(x, y) for x, y in points
             if all(abs(x - px) >= PICKUP_CLEARANCE or abs(y - py) >= PICKUP_CLEARANCE
                    for px, py in taken)]
    return [coin("Coin%d" % (i + 1), x, y) for i, (x, y) in enumerate(clear)]


# Centre distance at which a coin's picture (0.7 wide) and a pickup's (0.9) no longer touch.
PICKUP_CLEARANCE = 0.8


def character_parts():
    """Components the character carries for coins and skins: the pickup and the trail."""
    return [
        # The burst is what makes a pickup heard as well as seen: without it no sound plays.
        comp("CollectCoins", CoinUIAnimator="CoinCounter",
             ParticleToInstantiate="templates/CoinBurst.json"),
        comp("TrailRenderer", Time=0.45, StartWidth=0.5, EndWidth=0.0,
             StartColor=[1, 0, 1, 1], EndColor=[1, 1, 1, 0], SortingOrder=9,
             MinVertexDistance=0.05, Material={"blend": "additive"}),
    ]


def skin_dresser():
    fields = {"LightCharacter": "Character", "DefaultSkin": sprite("skin00.png")}
    for n in range(1, 12):
        fields["SkinToAquire%d" % n] = sprite("skin%02d.png" % n)
    return entity("Skins", [comp("CharacterSkinTrailManager", **fields)])


# Where the coin counter may go, in this order: beside the ink bar (the top row keeps the
# room below it for a hint), under it, the bottom corners, under the buttons.
COIN_COUNTER_SPOTS = [((0, 1), (390, -18)), ((0, 1), (40, -100)), ((0, 0), (40, 30)),
                      ((1, 0), (-40, 60)), ((0, 0), (40, 110)), ((1, 1), (-40, -130))]


def coin_counter():
    """The level's coin balance, top left beside the ink bar unless the level's action is
    there; it pulses at a pickup."""
    pulse = {"name": "ShowCoinUI", "trigger": "ShowCoinUI", "duration": 0.5,
             "tracks": [{"path": "", "property": "scaleX", "keys": [[0, 1], [0.15, 1.35], [0.5, 1]]},
                        {"path": "", "property": "scaleY", "keys": [[0, 1], [0.15, 1.35], [0.5, 1]]}]}
    counter = entity("CoinCounter", [
        rect((40, -100), (190, 56), anchor=(0, 1), pivot=(0, 1)),
        comp("Animator", Clips=[pulse]),
        coin_balance_display("CoinTotalText"),
    ], [
        image("Icon", "icon_coin.png", position=(-67, 0), size=(52, 52)),
        text("Total", "0", position=(28, 0), size=(130, 52), font=34, bold=True, align=0,
             id="CoinTotalText"),
    ], id="CoinCounter")
    return stays_off_the_action(counter, COIN_COUNTER_SPOTS)


def coin_balance_display(owner):
    return comp("UpdateUITotalCoins", TextNrCoins=owner)


# The win panel's coin line, below the stars and above the panel's buttons.
WIN_COIN_LINE_Y = -85


def win_panel_coins():
    """The win panel's coin line: coins of the level, and the offer to double them by a video."""
    return [
        entity("CoinLine", [rect((-120, WIN_COIN_LINE_Y), (220, 50)),
                            comp("EndLevelCoinsManager", AdManager=ADS, CoinsNrText="WinCoinsText",
                                 DoubleCoinsContainer="DoubleCoinsContainer")], [
            image("Icon", "icon_coin.png", position=(-80, 0), size=(46, 46)),
            text("Count", "0", position=(20, 0), size=(140, 50), font=34, bold=True, align=0,
                 id="WinCoinsText"),
        ], id="WinCoinLine"),
        entity("DoubleCoinsContainer", [rect((120, WIN_COIN_LINE_Y), (230, 90))], [
            button("DoubleCoinsButton", "ui_button.png", (0, 0), (230, 90),
                   [call("WinCoinLine", "EndLevelCoinsManager", "WatchAdDoubleCoins")],
                   click_sound=None, children=[
                       image("Icon", "icon_video.png", position=(-80, 0), size=(46, 46)),
                       text("Label", "Double", position=(24, 0), size=(150, 50), font=28,
                            bold=True),
                   ]),
        ], id="DoubleCoinsContainer"),
    ]


# ---- ads ------------------------------------------------------------------------------------

def ad_services():
    return entity(ADS, [comp("AdServiceInit"), comp("MediationInitManager"),
                        comp("MediationPauseNotifier"), comp("AdManager", NoAdsScreen=NO_ADS)],
                  id=ADS)


def video_screen():
    """Our local ad service's video, drawn over everything while it plays."""
    return [
        entity("VideoScreen", [comp("RewardedVideoScreen", Panel=VIDEO_PANEL,
                                    CountdownText="VideoCountdown", ProgressBar="VideoProgress",
                                    Picture="VideoPicture", CloseLabel="VideoCloseLabel")]),
        canvas("VideoCanvas", [
            entity(VIDEO_PANEL, [comp("UiRect", AnchorMin=[0, 0], AnchorMax=[1, 1], Size=[0, 0])], [
                blocker(alpha=0.96),
                image("Picture", "ui_panel.png", position=(0, 40), size=(860, 460),
                      id="VideoPicture", children=[
                          image("Logo", "logo.png", position=(0, 60), size=(560, 140)),
                          text("Tagline", "A sponsor's message", position=(0, -70),
                               size=(600, 60), font=36, bold=True),
                      ]),
                text("Countdown", "Reward in 6 s", position=(0, -230), size=(600, 50), font=32,
                     bold=True, id="VideoCountdown"),
                image("ProgressFrame", "ui_loading_frame.png", position=(0, -290),
                      size=(512, 64), children=[
                          image("Progress", "ui_loading_fill.png", size=(512, 64), fill=1,
                                fill_amount=0, id="VideoProgress")]),
                button("VideoCloseButton", "ui_button.png", (-200, -60), (320, 90),
                       [call("VideoScreen", "RewardedVideoScreen", "Close")], anchor=(1, 1),
                       click_sound=None, children=[
                           text("Label", "Close (no reward)", size=(300, 70), font=26, bold=True,
                                id="VideoCloseLabel")]),
            ], id=VIDEO_PANEL, active=False),
        ], sorting=1000),
    ]


def modal(name, title, message, extra_children, size=(640, 380)):
    return entity(name, [comp("UiRect", AnchorMin=[0, 0], AnchorMax=[1, 1], Size=[0, 0]),
                         comp("ModalPanel")], [
        blocker(alpha=0.7),
        image("Window", "ui_panel.png", size=size, color=[0.75, 0.85, 1, 0.97]),
        text("Title", title, position=(0, size[1] / 2 - 70), size=(size[0] - 60, 64), font=42,
             bold=True),
        text("Message", message, position=(0, size[1] / 2 - 140), size=(size[0] - 60, 50),
             font=26),
    ] + extra_children, id=name, active=False)


def no_ads_screen():
    return modal(NO_ADS, "No video right now", "Please try again in a little while.", [
        label_button("OkButton", "OK", (0, -110), [call(NO_ADS, "ModalPanel", "Close")],
                     size=(220, 90), id="NoAdsOk"),
    ])


def ad_canvas_parts():
    """The ad services, the coin adder, the video screen and the no-video notice; for any
    scene that earns coins."""
    return [ad_services(), entity("CoinAdder", [comp("AddCoinsManager")])] + video_screen() + [
        canvas("AdNoticeCanvas", [no_ads_screen()], sorting=900)]


# ---- the menu's shops -----------------------------------------------------------------------

def balance(owner_id, left=False):
    """The coin balance shown at the top right of a shop, or the top left (the main menu)."""
    place = rect((60, -38), (220, 64), anchor=(0, 1), pivot=(0, 1)) if left else \
        rect((-60, -38), (220, 64), anchor=(1, 1), pivot=(1, 1))
    return entity(owner_id + "Balance", [place,
                                         coin_balance_display(owner_id + "BalanceText")], [
        image("Icon", "icon_coin.png", position=(-80, 0), size=(54, 54)),
        text("Total", "0", position=(24, 0), size=(150, 60), font=36, bold=True, align=0,
             id=owner_id + "BalanceText"),
    ])


def not_enough_coins_panel():
    panel = modal(NOT_ENOUGH, "Not enough coins", "Watch a video to earn %d coins." % COIN_REWARD, [
        entity("AdReward", [comp("AdRewardManager", AdManager=ADS, ModalWatchAdPanel=NOT_ENOUGH)],
               id="AdReward"),
        button("WatchVideoButton", "ui_button.png", (-120, -100), (260, 90),
               [call("AdReward", "AdRewardManager", "WatchAdGetCoins", COIN_REWARD)],
               id="WatchVideoButton", children=[
                   image("Icon", "icon_video.png", position=(-85, 0), size=(56, 56)),
                   text("Label", "+%d" % COIN_REWARD, position=(25, 0), size=(160, 70), font=34,
                        bold=True)]),
        label_button("NoThanks", "Later", (140, -100), [call(NOT_ENOUGH, "ModalPanel", "Close")],
                     size=(220, 90), id="NotEnoughLater"),
    ])
    # The shop that opens it says how many coins are missing in the message line.
    message = next(c for c in panel["children"] if c["name"] == "Message")
    message["id"] = "NotEnoughMessage"
    panel["components"].append(comp("NotEnoughCoinsNotice", Message="NotEnoughMessage"))
    return panel


def glow_button(n):
    b = button("Glow", "ui_circle.png", (0, 80), (150, 150),
               [call("SkinShop", "SetSkinsManager", "SetCharacterSkin", n)], interactable=False,
               id="SkinGlow%d" % n, click_sound=None)
    b["components"][1]["Color"] = [0.62, 0.38, 1.0, 0.35]
    return b


# A skin card, reference pixels: the picture on top, its name and price, then Buy, large
# enough for a finger on the smallest phone.
SKIN_CARD = (190, 330)


def skin_card(n):
    card = "SkinCard%d" % n
    kids = [
        glow_button(n),
        button("Circle", "skin%02d.png" % n, (0, 80), (130, 130),
               [call("SkinShop", "SetSkinsManager", "SetCharacterSkin", n)], interactable=False,
               id="SkinCircle%d" % n, click_sound=None),
        image("CheckMark", "icon_check.png", position=(60, 135), size=(56, 56),
              id="SkinCheck%d" % n, active=False),
        text("Name", SKIN_NAMES[n], position=(0, -22), size=(176, 36), font=24, bold=True),
        entity("Price", [rect((0, -60), (150, 36))], [
            image("Icon", "icon_coin.png", position=(-45, 0), size=(32, 32)),
            text("Amount", str(SKIN_PRICES[n]), position=(15, 0), size=(100, 36), font=24,
                 bold=True),
        ], id="SkinPrice%d" % n),
        button("BuyButton", "ui_button.png", (0, -116), (160, 90),
               [call("SkinBuy%d" % n, "UnlockSkinsManager", "BuySkin")], id="SkinBuy%d" % n,
               click_sound=None, children=[text("Label", "Buy", size=(150, 80), font=30, bold=True)],
               extra=[comp("UnlockSkinsManager", NotEnoughCoinsPanel=NOT_ENOUGH,
                           FadedBlueContainerButton=card)]),
    ]
    # The card's picture is dimmed until the skin is owned (the button's disabled tint).
    return button(card, "ui_panel.png", (0, 0), SKIN_CARD,
                  [call("SkinShop", "SetSkinsManager", "SetCharacterSkin", n)], interactable=False,
                  id=card, click_sound=None, children=kids,
                  extra=[comp("Skin", SkinPrice=SKIN_PRICES[n], SkinNumber=n)])


def shop_header(panel):
    """A shop's back button and coin balance in the top corners of the screen."""
    return safe_area([
        icon_button("BackButton", "icon_back.png", (80, -70),
                    [call("Menu", "PanelSwitcher", "Back")], size=96, anchor=(0, 1),
                    id=panel + "Back"),
        balance(panel[:-len("Panel")]),
    ], name="Header")


def list_title(label, font=52, height=70):
    """A list's title: a row of its own at the top, scrolling with the items."""
    return entity("Title", [comp("UiRect", AnchorMin=[0, 0.5], AnchorMax=[1, 0.5],
                                 Size=[0, height])], [
        text("Label", label, size=(640, height), font=font, bold=True)])


def skin_shop_panel():
    cards = [list_title("Skins")] + [skin_card(n) for n in range(12)]
    return entity("SkinShopPanel", [comp("UiRect", AnchorMin=[0, 0], AnchorMax=[1, 1],
                                         Size=[0, 0])], [
        shop_header("SkinShopPanel"),
        safe_area([scroll_list("SkinList", cards, top=130, spacing=(14, 18))]),
    ], id="SkinShopPanel", active=False)


def skin_shop_managers():
    n = range(12)
    return entity("SkinShop", [
        comp("SkinsBoughtManager",
             PriceContainerToDeactivate=["SkinPrice%d" % i for i in n],
             CircleSkinButtons=["SkinCircle%d" % i for i in n],
             CircleStarsGlowButtons=["SkinGlow%d" % i for i in n],
             FadedBlueContainerButtons=["SkinCard%d" % i for i in n],
             BuyButtons=["SkinBuy%d" % i for i in n]),
        comp("SetSkinsManager", CheckMarkImages=["SkinCheck%d" % i for i in n]),
    ], id="SkinShop")


# An upgrade card, reference pixels: the power-up and its price on top, the levels bought
# and Buy below; two fit side by side on a 16:9 screen.
UPGRADE_CARD = (600, 190)


def upgrade_card(power_up):
    name, title, picture = power_up
    row = "Upgrade" + name
    circles = [image("Circle%d" % (i + 1), "ui_circle.png", position=(-232 + 48 * i, -42),
                     size=(40, 40), color=CIRCLE_GREY, id="%sCircle%d" % (row, i))
               for i in range(len(UPGRADE_PRICES))]
    return entity(row, [rect((0, 0), UPGRADE_CARD),
                        comp("UiImage", Sprite=sprite("ui_panel.png"), Color=[0.7, 0.8, 1, 0.9]),
                        comp("PowerUpUpgrade", PowerUpName=name,
                             ObjectsToDisableOnMaxUpgrade=[row + "Price", row + "Buy"],
                             ObjectsToEnableOnMaxUpgrade=[row + "Max"],
                             PowerUpBuyButton=row + "Buy", NotEnoughCoinsPanel=NOT_ENOUGH,
                             PowerUpPrice=row + "PriceText", BoughtCircleColor=CIRCLE_BOUGHT,
                             CircleImages=["%sCircle%d" % (row, i)
                                           for i in range(len(UPGRADE_PRICES))],
                             PowerUpPrices=UPGRADE_PRICES)], [
        image("Icon", picture, position=(-225, 42), size=(72, 72)),
        text("Name", title, position=(-45, 42), size=(260, 50), font=32, bold=True, align=0),
    ] + circles + [
        entity("Price", [rect((200, 45), (140, 50))], [
            image("Icon", "icon_coin.png", position=(-45, 0), size=(40, 40)),
            text("Amount", str(UPGRADE_PRICES[0]), position=(18, 0), size=(100, 50), font=30,
                 bold=True, id=row + "PriceText"),
        ], id=row + "Price"),
        button("BuyButton", "ui_button.png", (200, -42), (170, 90),
               [call(row, "PowerUpUpgrade", "BuyPowerUp")], id=row + "Buy",
               children=[text("Label", "Buy", size=(150, 80), font=30, bold=True)]),
        entity("Max", [rect((200, -42), (180, 70))], [
            text("Label", "MAX", size=(170, 64), font=40, bold=True, color=[1, 0.74, 0.2, 1])],
               id=row + "Max", active=False),
    ], id=row)


def upgrade_shop_panel():
    hint = entity("Hint", [comp("UiRect", AnchorMin=[0, 0.5], AnchorMax=[1, 0.5], Size=[0, 40])], [
        text("Label", "Each level makes the power-up last longer, up to 20 s.", size=(640, 40),
             font=24, color=[0.8, 0.95, 1, 0.9])])
    cards = [list_title("Power-up upgrades", font=46), hint] + [upgrade_card(p) for p in POWER_UPS]
    return entity("UpgradeShopPanel", [comp("UiRect", AnchorMin=[0, 0], AnchorMax=[1, 1],
                                            Size=[0, 0])], [
        shop_header("UpgradeShopPanel"),
        safe_area([scroll_list("UpgradeList", cards, top=130, spacing=(16, 16))]),
    ], id="UpgradeShopPanel", active=False)


def main_menu_shop_buttons(show):
    """The two shop buttons of the main menu, in a row below Play; `show(panel)` is the
    menu's panel-switch call."""
    return [
        label_button("SkinShopButton", "Skins", (0, 0), [show("SkinShopPanel")],
                     size=(240, 100), icon="icon_shop.png", font=36),
        label_button("UpgradeShopButton", "Upgrades", (0, 0),
                     [show("UpgradeShopPanel")], size=(280, 100), icon="icon_upgrade.png",
                     font=30),
    ]


SHOP_PANELS = ["SkinShopPanel", "UpgradeShopPanel"]
BACK_BLOCKERS = [VIDEO_PANEL, NO_ADS, NOT_ENOUGH]
