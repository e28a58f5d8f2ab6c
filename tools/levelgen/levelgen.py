#!/usr/bin/env python3
"""Writes the runner levels: one scene template and one map file per level.

The level files are plain data and stay hand-editable; this script is only a quicker way to
lay out long tracks. Each level below is a short list of rows along the track; a row offers
one or more lanes (options), and the health budget of a level is the sum over its rows of the
best option (good play), of the worst (bad play) and of what the middle of the lane meets (no
input: the player runs straight on). Run from the repository root:

    tools/levelgen/levelgen.py            # writes every level and prints the budgets
    tools/levelgen/levelgen.py --budget   # prints the budgets only
"""
import json
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
SCENES = "Scene/Battle/场景"
MAPS = "Data/Shared/Map/Battle"

START_HEALTH = 0.5
LANE = 2.0  # runwayRange: the player's x stays within +-LANE
TILE = 10.0  # Scene/Battle/Art/Track is 10 m long
PIECES = "逻辑物件/Pieces"  # where the pieces sit, for references between them


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, layer=None, template=None, overrides=None):
    o = {}
    if template:
        o["template"] = template
    o["name"] = name
    if layer:
        o["layer"] = layer
    if pos is not None:
        o["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if overrides:
        o["overrides"] = overrides
    if children:
        o["children"] = children
    return o


def box(size, center, trigger=True):
    return {"type": "BoxCollider", "isTrigger": trigger, "center": center, "size": size}


def mesh(kind, color, **extra):
    m = {"type": "MeshRenderer", "mesh": kind, "material": {"_Color": color}}
    m.update(extra)
    return m


# ---- pieces -------------------------------------------------------------------------------

# The health value of each pickup in the ladder (smaller than the templates' own, so a level
# is a run of many small choices).
ITEMS = {"Apple": 0.04, "Broccoli": 0.05, "Water": 0.03, "Dumbbell": 0.06,
         "Burger": -0.08, "Donut": -0.05, "Soda": -0.05, "Fries": -0.06}
HEAL_VALUE = 0.1


def item(kind, x, z, n):
    """A pickup of Scene/Battle/Widget/ with the level's health value."""
    return obj(f"{kind}{n}", [x, 0, z], template="Scene/Battle/Widget/" + kind,
               overrides=[{"path": "", "type": "ItemEntity", "fields": {"value": ITEMS[kind]}}])


def heal(x, z, n):
    return obj(f"Heal{n}", [x, 0, z], template="Scene/Battle/Widget/HealItem",
               overrides=[{"path": "", "type": "HealItemEntity", "fields": {"value": HEAL_VALUE}}])


def fever_item(x, z, n):
    return obj(f"Fever{n}", [x, 0, z], template="Scene/Battle/Widget/FeverItem")


def doors(z, left, right, n):
    """Two doors that name each other, one choice: left and right are (class, value), class
    HealthyDoor (+), HealthySelectDoor (- or +) or SelectDoor (a plain door, no change)."""
    names = (f"Door{n}L", f"Door{n}R")
    out = []
    for i, (cls, value) in enumerate((left, right)):
        fields = {"pairDoor": {"ref": PIECES + "/" + names[1 - i]}}
        pos = [-1.5 if i == 0 else 1.5, 0, z]
        if cls == "SelectDoor":
            out.append(obj(names[i], pos, template="Scene/Battle/Art/DoorPlus", layer="Widget", comps=[
                box([2.6, 3.4, 0.4], [0, 1.7, 0]), dict({"type": "SelectDoor"}, **fields)]))
            continue
        fields["addValue" if cls == "HealthyDoor" else "minusValue"] = value
        art = "Scene/Battle/Widget/DoorPlus" if cls == "HealthyDoor" else "Scene/Battle/Widget/DoorMinus"
        out.append(obj(names[i], pos, template=art, overrides=[{"path": "", "type": cls, "fields": fields}]))
    return out


def wall(x, z, n):
    return obj(f"Wall{n}", [x, 0, z], template="Scene/Battle/Widget/Wall")


def jump_pad(x, z, n):
    return obj(f"JumpPad{n}", [x, 0, z], template="Scene/Battle/Widget/JumpPad")


def spring(x, z, n):
    return obj(f"Spring{n}", [x, 0, z], template="Scene/Battle/Widget/SpringPlate")


def trip(x, z, n):
    return obj(f"Trip{n}", [x, 0, z], template="Scene/Battle/Widget/TripBar")


def puddle(x, z, n):
    return obj(f"Puddle{n}", [x, 0, z], template="Scene/Battle/Widget/Puddle")


def pit(z, n):
    return obj(f"Pit{n}", [0, 0, z], template="Scene/Battle/Widget/Pit")


def fence(x, z, n, length=2):
    return obj(f"Fence{n}", [x, 0, z], rot=[0, 90, 0], template="Scene/Battle/Widget/Fence")


def enemy(kind, x, z, n):
    """Enemy (weight 100), EnemyWalker (walks across the lane) or EnemyHeavy."""
    return obj(f"{kind}{n}", [x, 0, z], template="Scene/Battle/Enemy/" + kind)


def boss(z):
    return obj("Boss", [0, 0, z], template="Scene/Battle/Enemy/Boss")


def block(x, z, n, moving=False):
    """A crate stack; a moving one swings 1.1 m each way around where it stands."""
    kind = "BlockMoving" if moving else "Block"
    return obj(f"{kind}{n}", [x, 0, z], template="Scene/Battle/Enemy/" + kind)


def mover(name, x, z, points, inner, speed=1.5):
    """Something that slides between points (local x offsets) across the lane."""
    return obj(name, [x, 0, z], comps=[{"type": "MovePathObj", "pointsParent": {"ref": PIECES + f"/{name}/Points"},
                                         "moveSpeed": speed}],
               children=[inner, obj("Points", children=[obj(f"P{i}", [px, 0, 0]) for i, px in enumerate(points)])])


def smoke_ball(x, z, n, color):
    """A medicine ball bouncing beside the lane: a puff of smoke each time it lands."""
    name = f"Bouncer{n}"
    return obj(name, [x, 0, z], comps=[
        box([0.8, 0.8, 0.8], [0, 0.4, 0]),
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "SmokeTrigger", "fxpref": {"ref": PIECES + f"/{name}/Smoke"}},
        {"type": "MovePathObj", "pointsParent": {"ref": PIECES + f"/{name}/Points"}, "moveSpeed": 2.2},
    ], children=[obj("Ball", [0, 0.45, 0], scale=[0.9, 0.9, 0.9], comps=[mesh("Sphere", color)]),
                 obj("Smoke", template="Scene/Battle/Effects/Smoke"),
                 obj("Points", children=[obj("Up", [0, 1.8, 0]), obj("Down", [0, -0.1, 0])])])


# ---- finishes ----------------------------------------------------------------------------
# Each returns its pieces and where the player's path ends.

STAIRWAYS = {None: "StairwayPlain", "treadmill": "StairwayTreadmill", "bottle": "StairwayBottle",
             "barbell": "StairwayBarbell", "mixed": "Stairway"}
STEPS = 10


def step_required(i):
    """The stairway template's required health of step i: 0.1 i - 0.05, and more than full
    health at x10, so every run ends on the stairs."""
    return 1.05 if i == STEPS else round(0.1 * i - 0.05, 2)


def stairway(z, station, required=None):
    """The finish line, then one stairway (ten steps of 2 m rising 0.4 m, x1 ... x10, the
    stations of its kind on steps 2..10), the testing area beside its top; `required`
    overrides some steps' required health."""
    over = [{"path": f"Step{i}", "type": "WinStepTrigger", "fields": {"healthValueRequired": r}}
            for i, r in sorted((required or {}).items())]
    out = [obj("FinishLine", [0, 0, z - 4], template="Scene/Battle/Widget/FinishLine"),
           obj("Stairway", [0, 0, z], template="Scene/Battle/Finish/" + STAIRWAYS[station], overrides=over or None),
           obj("TestingArea", [4, 0, z + 18], template="Scene/Battle/Finish/TestingArea")]
    return out, z + 25


def hammer_finish(z):
    """The finish line, then the high striker: its hammer stand in the lane 2.5 m before the
    tower; the path ends just past the stand."""
    out = [obj("FinishLine", [0, 0, z - 8], template="Scene/Battle/Widget/FinishLine"),
           obj("HammerTower", [0, 0, z], template="Scene/Battle/Finish/HammerTower"),
           obj("TestingArea", [4, 0, z + 2], template="Scene/Battle/Finish/TestingArea")]
    return out, z - 2.0


def boss_finish(z):
    """The finish line, then the boss across the lane; nothing behind it needs reaching."""
    out = [obj("FinishLine", [0, 0, z - 8], template="Scene/Battle/Widget/FinishLine"), boss(z),
           obj("TestingArea", [4, 0, z + 4], template="Scene/Battle/Finish/TestingArea")]
    return out, z + 10


# ---- looks -------------------------------------------------------------------------------

THEMES = {
    # name: sky top, sky horizon / fog, fog density, ambient, sun, grass, grass shade, far ground,
    #       tree trunk, tree crowns, tree shape
    "park": ("#BFE6FF", "#EAF7FF", 0.012, "#A8C4DC", "#FFF6E6", "#8FD694", "#6CC17A", "#7CCB86",
             "#8C5A3C", ["#3DDC84", "#6CC17A", "#A3E635"], "round"),
    "seaside": ("#7FD6E8", "#DDF6F5", 0.010, "#B8D8DA", "#FFF1D6", "#9ADBA0", "#7CCB86", "#F3E2B3",
                "#B07A4F", ["#2EC4B6", "#3DDC84", "#7BE0AD"], "palm"),
    "autumn": ("#F9D9AE", "#FCEBD5", 0.014, "#D9C2A8", "#FFE3B8", "#B5D98A", "#98C46E", "#C9B37E",
               "#7A4A2E", ["#FF9F1C", "#E76F51", "#FFD23F"], "round"),
    "sunset": ("#FFB199", "#FFE0D3", 0.012, "#D9C0C4", "#FFD0AE", "#86C98E", "#6AAE78", "#7FB38A",
               "#6B4430", ["#2A9D8F", "#3D7A5C", "#5FB37A"], "cone"),
    "winter": ("#CFE3F5", "#EEF5FB", 0.015, "#C4D3E6", "#FFFFFF", "#DCEFE0", "#C6E2CE", "#F4F8FC",
               "#7A5A48", ["#2E8B57", "#3E9E6A", "#F4F8FC"], "cone"),
    "evening": ("#7A6FD0", "#C9C3F0", 0.012, "#9C98C8", "#FFD9A8", "#7CC48A", "#62A974", "#6E9E7E",
                "#5B4636", ["#4D9DE0", "#784BA0", "#3DDC84"], "tower"),
}


def environment(theme):
    sky, fog, density, ambient = THEMES[theme][:4]
    return {"type": "RenderEnvironment", "settings": {
        "fog": True, "fogMode": "Exponential", "fogColor": fog, "fogDensity": density,
        "ambientLight": ambient, "skyGradient": True, "skyTop": sky, "skyHorizon": fog}}


def track_tiles(length, theme):
    grass, shade = THEMES[theme][5:7]
    tiles = []
    for i in range(int(length // TILE) + 4):
        over = []
        if grass != "#8FD694":
            over = [{"path": p, "type": "MeshRenderer", "fields": {"material": {"_Color": c}}}
                    for p, c in (("GrassL", grass), ("GrassR", grass), ("Shade0", shade), ("Shade1", shade),
                                 ("Shade2", shade))]
        tiles.append(obj(f"Track{i}", [0, 0, (i - 2) * TILE], template="Scene/Battle/Art/Track",
                         overrides=over or None))
    return obj("TrackArt", children=tiles)


def tree(name, x, z, theme, rng):
    trunk, crowns, shape = THEMES[theme][8], THEMES[theme][9], THEMES[theme][10]
    crown = rng.choice(crowns)
    s = rng.uniform(0.8, 1.4)
    if shape == "palm":
        parts = [obj("Trunk", [0, 1.6 * s, 0], scale=[0.25, 3.2 * s, 0.25], comps=[mesh("Cylinder", trunk)]),
                 obj("Crown", [0, 3.3 * s, 0], scale=[2.4 * s, 0.35 * s, 2.4 * s], comps=[mesh("Sphere", crown)])]
    elif shape == "cone":
        parts = [obj("Trunk", [0, 0.4 * s, 0], scale=[0.3, 0.8 * s, 0.3], comps=[mesh("Cylinder", trunk)]),
                 obj("Crown", [0, 0.8 * s, 0], scale=[1.6 * s, 2.6 * s, 1.6 * s], comps=[mesh("Cone", crown)])]
    elif shape == "tower":
        h = rng.uniform(3, 9)
        parts = [obj("Block", [0, h / 2, 0], scale=[2.2, h, 2.2], comps=[mesh("RoundedBox", crown)]),
                 obj("Roof", [0, h + 0.1, 0], scale=[2.3, 0.2, 2.3], comps=[mesh("RoundedBox", "#FFFFFF")])]
    else:
        parts = [obj("Trunk", [0, 0.6 * s, 0], scale=[0.28, 1.2 * s, 0.28], comps=[mesh("Cylinder", trunk)]),
                 obj("Crown", [0, 1.7 * s, 0], scale=[1.7 * s, 1.6 * s, 1.7 * s], comps=[mesh("Sphere", crown)])]
    return obj(name, [x, 0, z], rot=[0, rng.randint(0, 359), 0], children=parts)


def scenery(length, theme, seed):
    rng = random.Random(seed)
    far = THEMES[theme][7]
    kids = [obj("FarGround", [0, -0.06, length / 2], scale=[160, 0.02, length + 200],
                comps=[mesh("Cube", far)])]
    n = 0
    z = -10.0
    while z < length + 20:
        for side in (-1, 1):
            if rng.random() < 0.75:
                kids.append(tree(f"Tree{n}", side * rng.uniform(6, 16), z + rng.uniform(-3, 3), theme, rng))
                n += 1
        z += rng.uniform(6, 10)
    return obj("Scenery", children=kids)


def camera_rig():
    return obj("CameraRig", comps=[{"type": "WMBCamera", "camPos3": {"ref": "CameraRig/Finish"}}], children=[
        obj("Camera", [0, 5.5, -6.5], rot=[20, 0, 0], comps=[{"type": "Camera", "fieldOfView": 60,
                                                               "nearClipPlane": 0.3, "farClipPlane": 160}]),
        obj("Finish", [6, 4.5, 1], rot=[35, -100, 0])])


# ---- a level -----------------------------------------------------------------------------

class Level:
    """A level laid out row by row from z = 0 along +z. Each row records what good play
    (the best option) and bad play (the worst) do to the health value."""

    def __init__(self, number, title, theme, teaches, start=24):
        self.number, self.title, self.theme, self.teaches = number, title, theme, teaches
        self.z = start
        self.pieces = []
        self.rows = []  # (z, what, good delta, bad delta, bad play dies here, no-input delta, it dies)
        self.n = 0
        self.finish = None
        self.end = 0
        self.kinds = set()

    def _id(self):
        self.n += 1
        return self.n

    def gap(self, m):
        self.z += m
        return self

    def row(self, what, good, bad, dies=False, advance=28, idle=0, idle_dies=False):
        self.rows.append((self.z, what, good, bad, dies, idle, idle_dies))
        self.z += advance
        return self

    def column(self, kind, x, count, spacing=1.6):
        for k in range(count):
            self.pieces.append(item(kind, x, self.z + k * spacing, self._id()))
        self.kinds.add(kind)
        return ITEMS[kind] * count

    def choice(self, left, right, count=4, advance=26):
        """Two item columns, left and right halves of the lane."""
        a = self.column(left, -1.2, count)
        b = self.column(right, 1.2, count)
        return self.row(f"{count} {left} or {count} {right}", max(a, b), min(a, b), advance=advance)

    @staticmethod
    def middle(x, half_width):
        """Whether a player running down the middle (radius 0.35) meets something this wide at x."""
        return abs(x) < half_width + 0.35

    def line(self, kind, x, count=5, advance=22):
        v = self.column(kind, x, count)
        return self.row(f"{count} {kind} at x {x}", max(v, 0), min(v, 0), advance=advance,
                        idle=v if self.middle(x, 0.4) else 0)

    def doors(self, left, right, advance=28):
        self.pieces += doors(self.z, left, right, self._id())
        for cls, _ in (left, right):
            self.kinds.add(cls)
        vals = [v if c != "SelectDoor" else 0 for c, v in (left, right)]
        # Both doors reach the middle; the left one is met first.
        return self.row(f"doors {left[0]} {left[1]:+} or {right[0]} {right[1]:+}", max(vals), min(vals),
                        advance=advance, idle=vals[0])

    def wall(self, x, advance=26):
        self.pieces.append(wall(x, self.z, self._id()))
        self.kinds.add("Wall")
        return self.row(f"wall at x {x}", 0, 0, dies=True, advance=advance, idle_dies=self.middle(x, 1.5))

    def jump_wall(self, advance=30):
        """Jump pads across the lane, then walls across it: jump, or be healthy and step over."""
        for x in (-1.2, 1.2):
            self.pieces.append(jump_pad(x, self.z, self._id()))
        for x in (-1.5, 1.5):
            self.pieces.append(wall(x, self.z + 5, self._id()))
        self.kinds |= {"JumpPad", "Wall"}
        return self.row("jump pads, then walls across", 0, 0, advance=advance)

    def spring_wall(self, x, advance=30):
        """A spring plate in one half; a wall right after it across that half."""
        self.pieces.append(spring(x, self.z, self._id()))
        self.pieces.append(wall(-1.5 if x < 0 else 1.5, self.z + 4, self._id()))
        self.kinds |= {"SpringPlate", "Wall"}
        return self.row(f"spring plate at x {x}, wall behind", 0, 0, dies=True, advance=advance,
                        idle_dies=not self.middle(x, 0.8))

    def jump_pit(self, advance=30):
        """Jump pads across the lane, the pit right behind them: one pad's flight (above the
        pit's rim for some 0.7 s) clears it from the slowest healthy speed up."""
        for x in (-1.2, 1.2):
            self.pieces.append(jump_pad(x, self.z, self._id()))
        self.pieces.append(pit(self.z + 2.5, self._id()))
        self.kinds |= {"JumpPad", "Pit"}
        return self.row("jump pads, then a pit across", 0, 0, advance=advance)

    def trips(self, xs, advance=24):
        for k, x in enumerate(xs):
            self.pieces.append(trip(x, self.z + k * 5, self._id()))
        self.kinds.add("TripBar")
        return self.row(f"trip bars at x {xs}", 0, 0, advance=advance)

    def puddles(self, xs, advance=20):
        for k, x in enumerate(xs):
            self.pieces.append(puddle(x, self.z + k * 3, self._id()))
        self.kinds.add("Puddle")
        return self.row("puddles", 0, 0, advance=advance)

    def narrow(self, gap_x, kind="Broccoli", pairs=3, advance=26):
        """Walls on both sides leave a 1.6 m pass at gap_x, with good items in it and fences
        along the lane's edges; a healthy player may also step over the walls."""
        for k in range(pairs):
            z = self.z + 6 * k
            for side in (-1, 1):
                self.pieces.append(wall(gap_x + side * 2.3, z, self._id()))
        for side in (-1, 1):
            for k in range(pairs * 3):
                self.pieces.append(obj(f"Fence{self._id()}", [side * 2.9, 0, self.z - 1 + 2 * k], rot=[0, 90, 0],
                                       template="Scene/Battle/Widget/Fence"))
        v = self.column(kind, gap_x, pairs * 2, spacing=3)
        self.kinds |= {"Wall", "Fence"}
        return self.row(f"narrow pass at x {gap_x} ({pairs * 2} {kind})", v, 0, dies=True,
                        advance=advance + 6 * pairs, idle=v if self.middle(gap_x, 0.4) else 0,
                        idle_dies=abs(gap_x) + 0.35 > 0.8)

    def enemies(self, kinds_xs, advance=26):
        for k, (kind, x) in enumerate(kinds_xs):
            self.pieces.append(enemy(kind, x, self.z + k * 5, self._id()))
            self.kinds.add(kind)
        met = sum(1 for _, x in kinds_xs if self.middle(x, 0.4))
        return self.row("enemies " + ", ".join(k for k, _ in kinds_xs), 0, -0.25, advance=advance, idle=-0.25 * met)

    def blocks(self, xs, moving=False, advance=24):
        for k, x in enumerate(xs):
            self.pieces.append(block(x, self.z + k * 3, self._id(), moving))
        self.kinds.add("BlockMoving" if moving else "Block")
        met = sum(1 for x in xs if moving or self.middle(x, 0.6))
        return self.row(("moving " if moving else "") + f"blocks at x {xs}", 0, -0.25, advance=advance,
                        idle=-0.25 * met)

    def heal(self, x, advance=20):
        self.pieces.append(heal(x, self.z, self._id()))
        self.kinds.add("HealItem")
        return self.row(f"heal at x {x}", HEAL_VALUE, 0, advance=advance, idle=HEAL_VALUE if self.middle(x, 0.4) else 0)

    def fever(self, x, advance=16):
        self.pieces.append(fever_item(x, self.z, self._id()))
        self.kinds.add("FeverItem")
        return self.row(f"fever item at x {x}", 0, 0, advance=advance)

    def sliding(self, kind, advance=24):
        """A bad item sliding across the lane (a moving object)."""
        n = self._id()
        self.pieces.append(mover(f"Slider{n}", 0, self.z, [-1.8, 1.8], item(kind, 0, 0, n), speed=1.6))
        self.kinds |= {"MovePathObj", kind}
        return self.row(f"sliding {kind}", 0, ITEMS[kind], advance=advance, idle=ITEMS[kind])

    def bouncer(self, x):
        self.pieces.append(smoke_ball(x, self.z, self._id(), "#FF8A5B"))
        self.kinds.add("Smoke")
        return self

    def finish_with(self, kind, station=None, required=None):
        self.finish = (kind, station)
        z = self.z + 10
        if kind == "stairway":
            pieces, self.end = stairway(z, station, required)
            self.kinds |= {"Stairway", "FinishStep", "TestingArea"}
            self.kinds |= {"treadmill", "bottle", "barbell"} if station == "mixed" else {station} if station else set()
        elif kind == "hammer":
            pieces, self.end = hammer_finish(z)
            self.kinds |= {"HammerTower", "TestingArea"}
        else:
            pieces, self.end = boss_finish(z)
            self.kinds |= {"Boss", "TestingArea"}
        self.finish_z = z
        self.pieces += pieces
        return self

    # -- budget

    def budget(self):
        """Health at the finish of good play, of bad play and of no input, and where the latter
        two die ((z, what) or None)."""
        good = START_HEALTH
        for row in self.rows:
            # Levels 1-5 refuse any change that would reach full health.
            if not (self.number <= 5 and good + row[2] >= 1):
                good = min(good + row[2], 1.0)
        bad, bad_dies = self.route(3, 4)
        idle, idle_dies = self.route(5, 6)
        return good, bad, bad_dies, idle, idle_dies

    def route(self, delta, dies):
        """Walks the rows with the given delta and dies-here columns: a wall met while not
        healthy (below 0.7), or health below 0, is death."""
        health, died = START_HEALTH, None
        for row in self.rows:
            health = min(health + row[delta], 1.0)
            if died is None and (health < 0 or (row[dies] and health < 0.7)):
                died = (row[0], row[1])
            health = max(health, 0)
        return health, died

    # -- output

    def scene(self):
        length = self.end
        sky, fog, density, ambient, sun = THEMES[self.theme][:5]
        root = obj(f"Level{self.number:02d}", comps=[
            {"type": "MBattle3DScene", "m_MapId": self.number, "level": self.number, "m_GameTime": 0,
             "runwayRange": LANE, "m_BattleCamera": {"ref": "CameraRig"},
             "leftDown": {"ref": "Markers/leftDown"}, "rightTop": {"ref": "Markers/rightTop"},
             "fogColor": fog, "fogDensity": density, "ambientColor": ambient},
            environment(self.theme)])
        track = obj("Track", comps=[{"type": "PathMover", "waypoints": [[0, 0, 0], [0, 0, length]],
                                     "pathType": "Linear", "speedBased": True, "speed": 6, "autoPlay": False,
                                     "orientToPath": True}],
                    children=[obj("Player", template="Scene/Battle/Player/Player")])
        root["children"] = [
            camera_rig(),
            obj("Sun", rot=[50, -30, 0], comps=[{"type": "Light", "color": sun, "intensity": 1.0, "shadows": True}]),
            obj("Ground", [0, 0, length / 2], layer="Ground", comps=[{"type": "PlaneCollider"}]),
            track_tiles(length, self.theme),
            scenery(length, self.theme, self.number),
            obj("逻辑物件", children=[track, obj("Pieces", children=self.pieces)]),
            obj("Markers", children=[obj("leftDown", [-(LANE + 0.5), 0, 0]),
                                     obj("rightTop", [LANE + 0.5, 0, length])]),
        ]
        return root

    def map_data(self):
        return {"mapId": self.number, "targetScore": 0, "limitTime": 0, "minX": -(LANE + 0.5), "maxX": LANE + 0.5,
                "minZ": 0, "maxZ": self.end, "noBugAreaMinX": 0, "noBugAreaMaxX": 0, "noBugAreaMinZ": 0,
                "noBugAreaMaxZ": 0, "bugsColonyPosArr": None}


# ---- the ladder --------------------------------------------------------------------------
# Good items left and right in turn, so steering is needed; one new idea per level, shown
# safely first, then practised.

def levels():
    out = []

    L = Level(1, "Eat well", "park", "steering; good and bad items")
    L.line("Apple", 1.2).line("Apple", -1.2).line("Broccoli", 1.2)
    L.choice("Apple", "Burger").choice("Donut", "Broccoli").choice("Water", "Fries")
    L.choice("Soda", "Apple").choice("Broccoli", "Donut").choice("Burger", "Water").line("Donut", 0)
    out.append(L.finish_with("stairway"))

    L = Level(2, "Doors", "seaside", "door pairs: + and -, and a plain door")
    L.line("Apple", -1.2).doors(("HealthyDoor", 0.1), ("HealthySelectDoor", -0.1))
    L.choice("Burger", "Broccoli").doors(("HealthySelectDoor", -0.15), ("HealthyDoor", 0.15))
    L.choice("Water", "Soda").doors(("SelectDoor", 0), ("HealthySelectDoor", -0.2))
    L.choice("Fries", "Apple").doors(("HealthySelectDoor", -0.15), ("HealthyDoor", 0.1))
    L.choice("Dumbbell", "Donut")
    out.append(L.finish_with("stairway", "treadmill"))

    L = Level(3, "Hop over", "autumn", "walls to steer round; jump pads over walls; puddles")
    L.line("Apple", -1.2).wall(1.5).choice("Broccoli", "Burger").wall(-1.5).puddles([0, -1.2, 1.2])
    L.jump_wall().choice("Donut", "Water").doors(("HealthyDoor", 0.15), ("HealthySelectDoor", -0.15))
    L.wall(1.5).line("Dumbbell", 1.2).jump_wall().choice("Apple", "Fries")
    out.append(L.finish_with("stairway", "bottle"))

    L = Level(4, "Spring and trip", "sunset", "spring plates, trip bars, the heal item")
    L.line("Apple", 0).spring_wall(-1.2).choice("Broccoli", "Soda").trips([-1.2, 1.2, 0])
    L.heal(1.2).doors(("HealthySelectDoor", -0.15), ("HealthyDoor", 0.1)).spring_wall(1.2)
    L.choice("Burger", "Dumbbell").trips([0, -1.2]).choice("Water", "Donut").wall(-1.5)
    out.append(L.finish_with("stairway", "barbell"))

    L = Level(5, "The couch king", "winter", "the boss: get strong, then tap to swing")
    L.line("Broccoli", -1.2).doors(("HealthyDoor", 0.15), ("HealthySelectDoor", -0.15))
    L.choice("Burger", "Apple").jump_wall().choice("Dumbbell", "Fries").heal(0)
    L.doors(("HealthySelectDoor", -0.2), ("HealthyDoor", 0.1)).line("Water", 1.2)
    out.append(L.finish_with("boss"))

    L = Level(6, "Hammer time", "evening", "enemies and blocks to steer round; the hammer finish")
    L.line("Apple", 0).enemies([("Enemy", 1.2)]).choice("Broccoli", "Donut").blocks([-1.2])
    L.doors(("HealthyDoor", 0.15), ("HealthySelectDoor", -0.15)).enemies([("Enemy", -1.2), ("Enemy", 1.2)])
    L.line("Dumbbell", 0).blocks([1.2, -1.2]).choice("Fries", "Apple").wall(1.5).line("Broccoli", -1.2)
    out.append(L.finish_with("hammer"))

    L = Level(7, "Fever", "park", "full health beats enemies; the fever item sweeps a crowd")
    L.line("Broccoli", -1.2).doors(("HealthySelectDoor", -0.2), ("HealthyDoor", 0.2)).line("Dumbbell", 1.2)
    L.choice("Apple", "Burger").enemies([("Enemy", 0)]).fever(0, advance=10)
    L.enemies([("Enemy", -1.2), ("Enemy", 1.2), ("Enemy", 0)], advance=14).blocks([0, -1.2, 1.2])
    L.choice("Soda", "Water").line("Apple", -1.2)
    out.append(L.finish_with("stairway", "treadmill"))

    L = Level(8, "Narrow passes", "seaside", "threading a gap between walls; walking enemies")
    L.line("Apple", -1.2).narrow(0.8).enemies([("EnemyWalker", 0)]).choice("Broccoli", "Fries")
    L.narrow(-1.0, "Water").doors(("HealthyDoor", 0.15), ("HealthySelectDoor", -0.15)).narrow(1.0, "Apple")
    L.enemies([("EnemyWalker", -1.0), ("EnemyWalker", 1.0)]).line("Dumbbell", 0)
    out.append(L.finish_with("stairway", "bottle"))

    L = Level(9, "Heavy hitters", "autumn", "heavy enemies, moving blocks, sliding junk food")
    L.line("Broccoli", -1.2).bouncer(-4.5).sliding("Burger").choice("Dumbbell", "Soda")
    L.enemies([("EnemyHeavy", 1.2)]).blocks([0], moving=True).doors(("HealthyDoor", 0.2), ("HealthySelectDoor", -0.2))
    L.bouncer(4.5).sliding("Donut").line("Apple", 1.2).enemies([("EnemyHeavy", -1.2), ("Enemy", 1.2)])
    L.blocks([1.2], moving=True).choice("Water", "Fries").line("Broccoli", 0)
    out.append(L.finish_with("hammer"))

    L = Level(10, "Snow giant", "winter", "the boss again, after fever and blocks")
    L.line("Dumbbell", 0).doors(("HealthySelectDoor", -0.2), ("HealthyDoor", 0.2)).choice("Burger", "Broccoli")
    L.blocks([-1.2, 1.2]).fever(0, advance=10).blocks([0, -1.2, 1.2], advance=14).enemies([("Enemy", 0)])
    L.choice("Apple", "Fries").jump_wall().line("Water", 1.2)
    out.append(L.finish_with("boss"))

    L = Level(11, "Leap of faith", "sunset", "a pit to jump; springs and trips mixed")
    L.line("Apple", 1.2).jump_pit().choice("Broccoli", "Donut").spring_wall(1.2).trips([-1.2, 1.2])
    L.doors(("HealthySelectDoor", -0.2), ("HealthyDoor", 0.2)).enemies([("EnemyWalker", 0)])
    L.jump_pit().choice("Soda", "Dumbbell").puddles([1.2, -1.2]).line("Water", -1.2)
    out.append(L.finish_with("stairway", "barbell"))

    L = Level(12, "Night shift", "evening", "fever through a block wall, then narrow passes")
    L.line("Broccoli", 1.2).doors(("HealthySelectDoor", -0.2), ("HealthyDoor", 0.2)).line("Dumbbell", -1.2)
    L.fever(0, advance=10).blocks([-1.2, 1.2, 0], advance=14).enemies([("Enemy", 0), ("EnemyHeavy", 1.2)])
    L.narrow(0.8, "Apple").sliding("Fries").choice("Water", "Burger").narrow(-0.8, "Broccoli")
    out.append(L.finish_with("hammer"))

    L = Level(13, "The course", "park", "everything so far; a finish with all three stations")
    L.line("Apple", 1.2).wall(-1.5).choice("Broccoli", "Burger").jump_wall().spring_wall(-1.2)
    L.doors(("HealthyDoor", 0.15), ("HealthySelectDoor", -0.15)).trips([0, 1.2]).enemies([("EnemyWalker", 0)])
    L.heal(-1.2).blocks([1.2]).narrow(0).choice("Soda", "Water")
    out.append(L.finish_with("stairway", "mixed", required={9: 0.95}))

    L = Level(14, "Long run", "seaside", "a long mixed run at full speed")
    L.line("Broccoli", 0).doors(("HealthyDoor", 0.2), ("HealthySelectDoor", -0.2)).line("Dumbbell", 1.2)
    L.enemies([("Enemy", -1.2), ("Enemy", 1.2)]).jump_pit().sliding("Burger").bouncer(-4.5)
    L.blocks([-1.2, 1.2], moving=True).fever(0, advance=10).enemies([("Enemy", 0), ("EnemyWalker", 0)], advance=14)
    L.choice("Fries", "Apple").narrow(-0.8).puddles([0, 1.2]).line("Water", 0)
    out.append(L.finish_with("stairway", "treadmill"))

    L = Level(15, "Couch king's castle", "autumn", "the final boss after the hardest road")
    L.line("Dumbbell", 0).doors(("HealthySelectDoor", -0.2), ("HealthyDoor", 0.2)).enemies([("EnemyHeavy", 1.2)])
    L.choice("Broccoli", "Burger").jump_wall().blocks([-1.2, 0], moving=True).heal(1.2)
    L.narrow(0).doors(("HealthyDoor", 0.2), ("HealthySelectDoor", -0.2)).line("Apple", -1.2)
    out.append(L.finish_with("boss"))
    return out


def write_json(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def finish_text(L):
    kind, station = L.finish
    if kind != "stairway":
        return kind
    if not station:
        return "stairway"
    return "stairway, " + ("treadmill/bottle/barbell" if station == "mixed" else station)


def ending(health, dies):
    return f"dies at z {dies[0]:.0f} ({dies[1]})" if dies else f"ends at {health:.2f}"


def budget_table(ladder):
    """The health budget of every level, as the Markdown table of docs/levels.md."""
    lines = ["| Level | Finish | Good route (start 0.5) | Good ends | Bad route | Bad play | No input |",
             "|---|---|---|---|---|---|---|"]
    for L in ladder:
        good, bad, bad_dies, idle, idle_dies = L.budget()
        gains = " ".join(f"{row[2]:+.2f}" for row in L.rows if row[2])
        losses = " ".join(f"{row[3]:+.2f}" for row in L.rows if row[3])
        lines.append(f"| {L.number} | {finish_text(L)} | {gains} | {good:.2f} | {losses} | {ending(bad, bad_dies)} "
                     f"| {ending(idle, idle_dies)} |")
    return "\n".join(lines)


def main(argv):
    ladder = levels()
    if "--table" in argv:
        print(budget_table(ladder))
        return
    for L in ladder:
        good, bad, bad_dies, idle, idle_dies = L.budget()
        print(f"level {L.number:2d} {L.title:22s} {L.finish[0]:8s} length {L.end:5.0f} m  good {good:.2f}  "
              f"bad: {ending(bad, bad_dies)}  no input: {ending(idle, idle_dies)}")
        if "--budget" in argv:
            continue
        write_json(f"{SCENES}/{L.number:02d}.prefab", L.scene())
        write_json(f"{MAPS}/地图_{L.number}.bytes", L.map_data())
    kinds = set().union(*(L.kinds for L in ladder))
    print("kinds:", " ".join(sorted(kinds)))


if __name__ == "__main__":
    main(sys.argv[1:])
