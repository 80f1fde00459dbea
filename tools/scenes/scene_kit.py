"""Small builders for scene-file entities (the JSON read by platform/scene/SceneLoader).

Scenes with many similar entities (45 level buttons, the shared parts of every level) are
written through these helpers by make_scenes.py, so a change to, say, the win panel is made
once. Every helper returns plain dicts in the scene-file format.
"""

SOUNDS = [
    "ButtonClick", "button_sound1", "CoinPickup1", "Boop1", "PowerUpCollect", "Die", "Win",
    "FairyDust", "LightSound1", "GainStar1", "Music",
]


def entity(name, components=None, children=None, *, id=None, tag=None, active=None,
           position=None, rotation=None, scale=None):
    e = {"name": name}
    if id is not None:
        e["id"] = id
    if tag is not None:
        e["tag"] = tag
    if active is not None:
        e["active"] = active
    if position is not None:
        e["position"] = [round(v, 4) for v in position]
    if rotation:
        e["rotation"] = round(rotation, 3)
    if scale is not None:
        e["scale"] = scale
    if components:
        e["components"] = components
    if children:
        e["children"] = children
    return e


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update(fields)
    return c


def call(target, component, operation, arg=None):
    c = {"target": target, "component": component, "operation": operation}
    if arg is not None:
        c["arg"] = arg
    return c


def sprite(path):
    return "sprites/" + path


# ---- world parts ----------------------------------------------------------------------------

def camera(size=5.0, min_width=None):
    # min_width keeps a landscape level whole on a portrait screen (the view grows taller).
    settings = {"OrthographicSize": size}
    if min_width is not None:
        settings["MinVisibleWidth"] = min_width
    return entity("Main Camera", [comp("Camera", **settings)], position=[0, 0])


def background(picture, size=(16, 9)):
    # Over the whole view at every screen shape (the size gives only its proportions).
    return entity("Background", [comp("SpriteRenderer", Sprite=sprite(picture), Size=list(size),
                                      SortingOrder=-100, CoverView=True)])


def sound_manager():
    return entity("SoundManager", [
        comp("AudioSource"),
        comp("SoundManager", OneShots=["sounds/%s.wav" % s for s in SOUNDS],
             SFXSource="SoundManager"),
    ])


# ---- UI parts -------------------------------------------------------------------------------

def rect(position=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    r = comp("UiRect", Position=list(position), Size=list(size))
    if tuple(anchor) != (0.5, 0.5) or anchor_max is not None:
        r["AnchorMin"] = list(anchor)
        r["AnchorMax"] = list(anchor_max if anchor_max is not None else anchor)
    if tuple(pivot) != (0.5, 0.5):
        r["Pivot"] = list(pivot)
    return r


def full_rect():
    return comp("UiRect", AnchorMin=[0, 0], AnchorMax=[1, 1], Size=[0, 0])


def canvas(name, children, sorting=0):
    # Scaled by the screen's shorter side, so a reference pixel is as large on a wide phone as
    # on a portrait one; panels that would not fit shrink themselves (UiFitInside), and corner
    # controls sit in a safe area (safe_area below).
    return entity(name, [comp("UiCanvas", ReferenceResolution=[1280, 720], MatchShorterSide=True,
                              SortingOrder=sorting)], children)


def safe_area(children, name="SafeArea"):
    return entity(name, [comp("UiSafeArea")], children)


def row(name, children, spacing=(20, 20), id=None):
    """A row of a flow, as wide as the flow, wrapping its own items into more rows when they
    do not fit (see flow)."""
    return entity(name, [comp("UiRect", AnchorMin=[0, 0.5], AnchorMax=[1, 0.5], Size=[0, 0]),
                         comp("UiFlow", Spacing=list(spacing))], children, id=id)


def column(name, children, spacing=(20, 20), side=20, id=None):
    """Its items one below the other down the middle of the screen, as wide as it (less
    `side` at each edge) and as tall as they are; rows among them wrap their own items into
    more rows on a narrow screen instead of shrinking, so controls keep their size."""
    return entity(name, [comp("UiRect", AnchorMin=[0, 0.5], AnchorMax=[1, 0.5],
                              Size=[-2 * side, 0]),
                         comp("UiFlow", Spacing=list(spacing), Column=True)], children, id=id)


def scroll_list(name, items, top=140, bottom=16, side=20, spacing=(18, 18), padding=10):
    """Items in centred rows below a panel's header (`top` reference pixels), scrolled by a
    drag or the wheel when they need more room than the screen gives."""
    return entity(name, [comp("UiRect", AnchorMin=[0, 0], AnchorMax=[1, 1],
                              Size=[-2 * side, -(top + bottom)],
                              Position=[0, (bottom - top) / 2]),
                         comp("UiScrollView")], [
        entity(name + "Items", [comp("UiRect", AnchorMin=[0, 1], AnchorMax=[1, 1], Pivot=[0.5, 1],
                                     Size=[0, 0]),
                                comp("UiFlow", Spacing=list(spacing), Padding=padding)], items),
    ], id=name)


def stays_off_the_action(element, spots, margin=12, sizes=None):
    """Lets a level's HUD element move off the level's action: `spots` are (anchor, position)
    pairs in the order to try, the anchor being also the element's pivot, with `sizes` one
    for each where the element changes shape; the first is where it starts."""
    anchor, position = spots[0]
    for c in element["components"]:
        if c["type"] == "UiRect":
            c["AnchorMin"] = c["AnchorMax"] = c["Pivot"] = list(anchor)
            c["Position"] = [round(v, 2) for v in position]
            if sizes:
                c["Size"] = list(sizes[0])
    fields = {"SpotAnchors": [list(a) for a, _ in spots],
              "SpotPositions": [[round(v, 2) for v in p] for _, p in spots], "Margin": margin}
    if sizes:
        fields["SpotSizes"] = [list(size) for size in sizes]
    element["components"].append(comp("StayOffTheAction", **fields))
    return element


def centred_spot(anchor, centre, size):
    """The (anchor, position) spot, pivot at the anchor, of an element whose centre lies at
    `centre` from the anchor."""
    return (anchor, (centre[0] + (anchor[0] - 0.5) * size[0],
                     centre[1] + (anchor[1] - 0.5) * size[1]))


def fit(name, size, children, margin=16, position=(0, 0)):
    """A box of `size` reference pixels that shrinks to fit a narrower screen."""
    return entity(name, [comp("UiRect", Position=list(position), Size=list(size)),
                         comp("UiFitInside", Margin=margin)], children)


def image(name, picture, position=(0, 0), size=(100, 100), *, color=None, raycast=False,
          fill=None, fill_amount=None, anchor=(0.5, 0.5), pivot=(0.5, 0.5), id=None, active=None,
          children=None, extra=None):
    img = comp("UiImage")
    if picture:
        img["Sprite"] = sprite(picture)
    if color is not None:
        img["Color"] = color
    if raycast:
        img["RaycastTarget"] = True
    if fill is not None:
        img["Fill"] = fill
    if fill_amount is not None:
        img["FillAmount"] = fill_amount
    comps = [rect(position, size, anchor, pivot=pivot), img] + (extra or [])
    return entity(name, comps, children, id=id, active=active)


def text(name, label, position=(0, 0), size=(400, 60), font=32, *, color=None, bold=False,
         align=None, anchor=(0.5, 0.5), id=None, raycast=False):
    t = comp("UiText", Text=label, FontSize=font)
    if raycast:
        t["RaycastTarget"] = True
    if bold:
        t["Bold"] = True
    if color is not None:
        t["Color"] = color
    if align is not None:
        t["Align"] = align
    return entity(name, [rect(position, size, anchor), t], id=id)


def blocker(name="Dim", alpha=0.7):
    # A full-screen shade that also keeps presses from reaching what lies below.
    return entity(name, [full_rect(), comp("UiImage", Color=[0, 0, 0, alpha],
                                           RaycastTarget=True)])


def button(name, picture, position, size, on_click, *, id=None, children=None, interactable=True,
           anchor=(0.5, 0.5), click_sound="ButtonClick", extra=None, active=None):
    """A button with an image; each click also plays `click_sound` through the sound player."""
    bid = id or name
    calls = list(on_click)
    comps = [rect(position, size, anchor), comp("UiImage", Sprite=sprite(picture))]
    btn = comp("UiButton", OnClick=calls)
    if not interactable:
        btn["Interactable"] = False
    comps.append(btn)
    if click_sound:
        comps.append(comp("PlayGlobalSound", SoundName=click_sound))
        calls.append(call(bid, "PlayGlobalSound", "PlaySound"))
    comps += extra or []
    return entity(name, comps, children, id=bid, active=active)


def icon_button(name, icon, position, on_click, *, size=100, anchor=(0.5, 0.5), id=None,
                click_sound="ButtonClick", active=None):
    inner = int(size * 0.62)
    return button(name, "ui_button_round.png", position, (size, size), on_click, id=id,
                  anchor=anchor, click_sound=click_sound, active=active,
                  children=[image("Icon", icon, size=(inner, inner))])


def label_button(name, label, position, on_click, *, size=(300, 100), icon=None, font=40, id=None,
                 anchor=(0.5, 0.5)):
    kids = []
    if icon:
        kids.append(image("Icon", icon, position=(-size[0] / 2 + 60, 0), size=(60, 60)))
        kids.append(text("Label", label, position=(25, 0), size=(size[0] - 90, size[1]), font=font,
                         bold=True))
    else:
        kids.append(text("Label", label, size=size, font=font, bold=True))
    return button(name, "ui_button.png", position, size, on_click, id=id, children=kids,
                  anchor=anchor)
