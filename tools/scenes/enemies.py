"""The chapters' enemies, deadly on touch: the balloon of Japan's sky, the pharaohs of Egypt,
Japan's dragons and the black smoke of the Industrial chapter (the first chapter's spikes,
towers and UFOs are in levels.py). Every level generator takes them from here."""

from scene_kit import comp, entity, sprite


def balloon(name, x, y):
    return entity(name, [
        comp("SpriteRenderer", Sprite=sprite("enemy_balloon.png"), Size=[1.3, 1.3], SortingOrder=2),
        comp("CircleCollider2D", IsTrigger=True, Radius=0.42, Offset=[0, 0.15]),
    ], tag="Enemy", position=[x, y])


def pharaoh(name, x, ground):
    """A pharaoh's head, 2 units tall, standing on `ground`."""
    return entity(name, [
        comp("SpriteRenderer", Sprite=sprite("enemy_pharaoh.png"), Size=[2.0, 2.0], SortingOrder=2),
        comp("BoxCollider2D", IsTrigger=True, Size=[1.5, 1.6], Offset=[0, -0.1]),
    ], tag="Enemy", position=[x, ground + 1.0])


def dragon(name, x, ground, facing=1):
    """A dragon rising 2.4 units from `ground`, breathing fire towards `facing`."""
    return entity(name, [
        comp("SpriteRenderer", Sprite=sprite("enemy_dragon.png"), Size=[2.4 * facing, 2.4],
             SortingOrder=2),
        comp("BoxCollider2D", IsTrigger=True, Size=[1.6, 2.0], Offset=[0.1 * facing, -0.1]),
    ], tag="Enemy", position=[x, ground + 1.2])


def smoke(name, x, y):
    """A cloud of black smoke floating in the air."""
    return entity(name, [
        comp("SpriteRenderer", Sprite=sprite("enemy_smoke.png"), Size=[2.2, 2.2], SortingOrder=2),
        comp("BoxCollider2D", IsTrigger=True, Size=[1.7, 1.2], Offset=[0, -0.05]),
    ], tag="Enemy", position=[x, y])
