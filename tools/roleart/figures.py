"""Rigid-part figures: the four player statuses and the couch-potato family.

Every part is one of a few shared unit primitives scaled by its transform, so all figures
batch into the same instanced draws. Pivots (joints) carry no scale; each pivot holds its
mesh parts as children, so a joint's rotation never shears what hangs below it.
"""

import math

# Joint paths below the model root. Clips animate only these (never the root itself).
BODY = "Body"
SPINE = "Body/Hips/Spine"
CHEST = SPINE + "/Chest"
HEAD = CHEST + "/Head"


def arm(side):
    return CHEST + "/Arm" + side


def forearm(side):
    return arm(side) + "/Forearm" + side


def hand(side):
    return forearm(side) + "/Hand" + side


def leg(side):
    return "Body/Hips/Leg" + side


def shin(side):
    return leg(side) + "/Shin" + side


def foot(side):
    return shin(side) + "/Foot" + side


def node(name, position=(0, 0, 0), rotation=None, scale=None, components=None, children=None, **extra):
    n = {"name": name}
    if any(position):
        n["position"] = [round(v, 4) for v in position]
    if rotation and any(rotation):
        n["rotation"] = [round(v, 3) for v in rotation]
    if scale:
        n["scale"] = [round(v, 4) for v in scale]
    n.update(extra)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def material(colour, rim=None):
    m = {"_Color": colour}
    if rim:
        m["_RimColor"] = rim
        m["_RimPower"] = 2.2
    return m


def part(name, shape, size, colour, position=(0, 0, 0), rotation=None, rim=None, shadows=True, active=True):
    """A mesh part: a unit primitive scaled to `size` (full extents)."""
    if shape == "Capsule":  # the unit capsule is 1 wide and 2 tall
        scale = (size[0], size[1] / 2.0, size[2])
    else:
        scale = tuple(size)
    renderer = {"type": "MeshRenderer", "mesh": shape, "material": material(colour, rim)}
    if not shadows:
        renderer["castShadows"] = False
    n = node(name, position, rotation, scale, [renderer])
    if not active:
        n["active"] = False
    return n


# Proportions and colours per status. Widths grow from sick to invincible.
STATUSES = {
    "Sick": dict(
        skin="#C9D3B8", top="#A3ACB1", bottom="#7D8790", shoe="#B7A99A", hair="#6F6A63", accent="#8E979C",
        torso=(0.25, 0.46, 0.17), pelvis=(0.22, 0.16, 0.16), shoulder=0.145, limb=0.075, fist=0.085, thigh=0.085,
        head=0.28, hunch=22.0, head_tilt=-8.0, arm_spread=3.0, stance=0.075, belly=None, chest=None, delts=None,
        circles=True, rim=None, aura=False, band=None,
    ),
    "Subhealthy": dict(
        skin="#F2C9A0", top="#8FA6C9", bottom="#4A5D7E", shoe="#6B4F3A", hair="#5A3E2B", accent="#7E93B5",
        torso=(0.36, 0.46, 0.27), pelvis=(0.34, 0.18, 0.24), shoulder=0.19, limb=0.11, fist=0.105, thigh=0.14,
        head=0.3, hunch=7.0, head_tilt=-2.0, arm_spread=9.0, stance=0.1, belly=(0.5, 0.42, 0.46), chest=None,
        delts=None, circles=False, rim=None, aura=False, band=None,
    ),
    "Healthy": dict(
        skin="#F5C59A", top="#4D9DE0", bottom="#2D3047", shoe="#FFFFFF", hair="#3B2A20", accent="#FF8A5B",
        torso=(0.38, 0.5, 0.22), pelvis=(0.3, 0.17, 0.2), shoulder=0.25, limb=0.12, fist=0.12, thigh=0.155,
        head=0.3, hunch=0.0, head_tilt=0.0, arm_spread=11.0, stance=0.11, belly=None, chest=(0.4, 0.26, 0.24),
        delts=0.15, circles=False, rim=None, aura=False, band="#FF5A5F",
    ),
    "Invincible": dict(
        skin="#E8A878", top="#FFC93C", bottom="#784BA0", shoe="#FF3CAC", hair="#2B1D14", accent="#FF9F1C",
        torso=(0.5, 0.46, 0.28), pelvis=(0.36, 0.18, 0.24), shoulder=0.33, limb=0.17, fist=0.16, thigh=0.195,
        head=0.31, hunch=-4.0, head_tilt=2.0, arm_spread=18.0, stance=0.14, belly=None, chest=(0.56, 0.3, 0.3),
        delts=0.22, circles=False, rim="#FFC93CFF", aura=True, band="#FF3CAC",
    ),
}

# Shared lengths (~1.7 u tall).
SHOE_H = 0.08
SHIN_L = 0.4
THIGH_L = 0.4
HIP_Y = SHOE_H + SHIN_L + THIGH_L + 0.03  # joint of the legs, under the pelvis
UPPER_ARM = 0.28
FOREARM = 0.25
NECK = 0.56  # from the chest pivot to the head's centre
SHOULDER = 0.38  # from the chest pivot to the shoulder joints


def limb(name, length, width, colour, rim):
    """A capsule hanging down from its joint."""
    return part(name, "Capsule", (width, length + width * 0.5, width), colour, (0, -length / 2.0, 0), rim=rim)


def player_arm(side, s):
    sign = -1 if side == "L" else 1
    rim = s["rim"]
    hand_children = [part("Fist", "Sphere", (s["fist"],) * 3, s["skin"], (0, -0.03, 0), rim=rim)]
    if side == "R":
        # The grip sits in the fist and the handle runs on past it, so a hanging arm carries
        # the hammer head down and an arm raised overhead lifts it high.
        hand_children.append(node("HammerPos", (0, -0.04, 0.0), (180, 0, 0)))
    upper_parts = [limb("UpperArm", UPPER_ARM, s["limb"], s["top"] if s["delts"] is None else s["skin"], rim)]
    if s["delts"]:
        upper_parts.append(part("Deltoid", "Sphere", (s["delts"],) * 3, s["top"], (0, -0.02, 0), rim=rim))
    else:
        upper_parts.append(part("Sleeve", "Sphere", (s["limb"] * 1.25,) * 3, s["top"], (0, -0.04, 0), rim=rim))
    forearm_node = node("Forearm" + side, (0, -UPPER_ARM, 0), children=[
        limb("Lower", FOREARM, s["limb"] * 0.9, s["skin"], rim),
        node("Hand" + side, (0, -FOREARM, 0), children=hand_children),
    ])
    spread = sign * s["arm_spread"]
    return node("Arm" + side, (sign * s["shoulder"], SHOULDER, 0), (-s["hunch"], 0, spread),
                children=upper_parts + [forearm_node])


def player_leg(side, s):
    sign = -1 if side == "L" else 1
    rim = s["rim"]
    shoe_children = [part("Shoe", "RoundedBox", (s["thigh"] * 1.05, SHOE_H, 0.24), s["shoe"], (0, -SHOE_H / 2, 0.04),
                          rim=rim)]
    if s["accent"]:
        shoe_children.append(part("Sole", "RoundedBox", (s["thigh"] * 1.1, 0.025, 0.25), s["accent"],
                                  (0, -SHOE_H + 0.012, 0.04), rim=rim, shadows=False))
    shin_node = node("Shin" + side, (0, -THIGH_L, 0), children=[
        limb("Calf", SHIN_L, s["thigh"] * 0.85, s["skin"] if s["band"] else s["bottom"], rim),
        node("Foot" + side, (0, -SHIN_L, 0), children=shoe_children),
    ])
    thigh_colour = s["bottom"]
    return node("Leg" + side, (sign * s["stance"], -0.03, 0), children=[
        limb("Thigh", THIGH_L, s["thigh"], thigh_colour, rim), shin_node])


def player_head(s):
    rim = s["rim"]
    r = s["head"]
    kids = [
        part("Skull", "Sphere", (r, r * 1.05, r), s["skin"], rim=rim),
        part("Hair", "Sphere", (r * 1.04, r * 0.6, r * 1.04), s["hair"], (0, r * 0.26, -0.015), rim=rim),
        part("EyeL", "Sphere", (0.045, 0.055, 0.03), "#2D3047", (-0.055, 0.02, r * 0.46), shadows=False),
        part("EyeR", "Sphere", (0.045, 0.055, 0.03), "#2D3047", (0.055, 0.02, r * 0.46), shadows=False),
        part("Nose", "Sphere", (0.04, 0.04, 0.04), s["skin"], (0, -0.015, r * 0.5), rim=rim, shadows=False),
        part("CheekL", "Sphere", (0.07, 0.06, 0.05), "#FF9C9C", (-0.075, -0.04, r * 0.4), active=False, shadows=False),
        part("CheekR", "Sphere", (0.07, 0.06, 0.05), "#FF9C9C", (0.075, -0.04, r * 0.4), active=False, shadows=False),
        part("Sweat", "Sphere", (0.035, 0.05, 0.035), "#7FC8F8", (0.1, 0.07, r * 0.38), active=False, shadows=False),
        node("VitalCapacityPos", (0, -0.06, r * 0.5)),
    ]
    if s["circles"]:
        kids += [
            part("CircleL", "Sphere", (0.06, 0.03, 0.02), "#6B6A7A", (-0.055, -0.02, r * 0.45), shadows=False),
            part("CircleR", "Sphere", (0.06, 0.03, 0.02), "#6B6A7A", (0.055, -0.02, r * 0.45), shadows=False),
        ]
    if s["band"]:
        kids.append(part("Headband", "Cylinder", (r * 1.04, 0.045, r * 1.04), s["band"], (0, r * 0.3, 0), rim=rim,
                         shadows=False))
    return node("Head", (0, NECK + 0.03, 0.0), (s["head_tilt"], 0, 0), children=kids)


def player_model(status):
    s = STATUSES[status]
    rim = s["rim"]
    tw, th, td = s["torso"]
    chest_parts = [part("Torso", "Capsule", (tw, th + 0.05, td), s["top"], (0, th / 2 - 0.02, 0), rim=rim)]
    if s["belly"]:
        bw, bh, bd = s["belly"]
        chest_parts.append(part("Belly", "Sphere", (bw, bh, bd), s["top"], (0, 0.14, 0.06), rim=rim))
    if s["chest"]:
        cw, ch, cd = s["chest"]
        chest_parts.append(part("Pecs", "Sphere", (cw, ch, cd), s["top"], (0, th - 0.14, 0.02), rim=rim))
    if s["band"]:
        chest_parts.append(part("Stripe", "RoundedBox", (tw * 0.96, 0.05, td * 1.02), s["accent"],
                                (0, th * 0.45, 0.005), rim=rim, shadows=False))
    chest_parts.append(part("Neck", "Capsule", (0.1, 0.2, 0.1), s["skin"], (0, NECK - 0.13, 0), rim=rim))
    chest = node("Chest", (0, 0, 0), (s["hunch"], 0, 0),
                 children=chest_parts + [player_head(s), player_arm("L", s), player_arm("R", s)])
    hips = node("Hips", (0, HIP_Y, 0), children=[
        part("Pelvis", "Sphere", s["pelvis"], s["bottom"], (0, 0.02, 0), rim=rim),
        node("Spine", (0, 0.07, 0), children=[chest]),
        player_leg("L", s), player_leg("R", s),
    ])
    body_children = [hips]
    if s["aura"]:
        body_children.append(aura())
    hand_y = HIP_Y + 0.07 + SHOULDER - UPPER_ARM - FOREARM - 0.03
    children = [node("Body", children=body_children),
                # On the centre line at hand height; the lift step moves it under the hand.
                node("WeightliftPos", (0, round(hand_y, 3), 0.22))]
    return node(status, components=[{"type": "Animator", "controller": "Roles/01/Anim/" + status}],
                children=children)


def aura():
    return node("Aura", (0, 0.9, 0), (-90, 0, 0), components=[{
        "type": "ParticleSystem", "looping": True, "duration": 1, "startLifetime": 0.9, "startLifetimeRandom": 0.2,
        "startSpeed": 0.9, "startSpeedRandom": 0.3, "startSize": 0.13, "startSizeRandom": 0.05,
        "startColor": "#FFD76AC0", "rateOverTime": 18, "shape": "Box", "boxSize": [0.5, 0.3, 0.2],
        "sizeOverLifeEnd": 0.2, "simulationSpace": "World", "maxParticles": 40,
        "material": {"preset": "Particle", "blend": "Additive", "_Color": "#FFC93C"},
    }])


# The couch-potato family: round body, stubby limbs that double as ragdoll bones.
FAMILY = {
    "Enemy": dict(body="#FF5A5F", belly="#F2C9A0", skin="#F0B58C", shoe="#8C5A3C", hair="#5A3E2B",
                  crown=False, controller="Roles/02/Anim/Enemy", scale=1.0),
    "Boss": dict(body="#8C5A3C", belly="#FFD9B0", skin="#E8A878", shoe="#2D3047", hair="#2B1D14",
                 crown=True, controller="Roles/03/Anim/Boss", scale=1.7),
}

BONE_LAYER = "Ignore Raycast"


def bone(name, position, length, radius, parts, connected, rotation=None, swing=(40, 40), twist=20):
    """A limb that is also a ragdoll bone: a kinematic trigger while animated."""
    comps = [
        {"type": "Rigidbody", "mass": 1, "isKinematic": True, "useGravity": True},
        {"type": "CapsuleCollider", "isTrigger": True, "radius": radius, "height": length + 2 * radius,
         "center": [0, -length / 2.0, 0]},
        {"type": "ConeTwistJoint", "connectedBody": {"ref": connected}, "axis": [0, -1, 0],
         "swing1Limit": swing[0], "swing2Limit": swing[1], "twistLimit": twist},
    ]
    return node(name, position, rotation, components=comps, children=parts, layer=BONE_LAYER)


def family_model(kind):
    f = FAMILY[kind]
    belly_path = "Body/rigidsParent/Belly"
    eyes = [
        part("EyeL", "Sphere", (0.06, 0.07, 0.04), "#2D3047", (-0.07, 0.04, 0.15), shadows=False),
        part("EyeR", "Sphere", (0.06, 0.07, 0.04), "#2D3047", (0.07, 0.04, 0.15), shadows=False),
        part("Brow", "RoundedBox", (0.2, 0.03, 0.03), f["hair"], (0, 0.1, 0.15), (0, 0, 0), shadows=False),
        part("Mouth", "RoundedBox", (0.1, 0.025, 0.02), "#8C3A3C", (0, -0.07, 0.16), shadows=False),
    ]
    head_parts = [part("Skull", "Sphere", (0.34, 0.32, 0.32), f["skin"])] + eyes
    if f["crown"]:
        head_parts.append(crown())
    head = node("Head", (0, 0.42, 0.0), children=head_parts)
    belly_parts = [
        body_mesh(f),
        part("Tummy", "Sphere", (0.52, 0.5, 0.3), f["belly"], (0, -0.06, 0.25)),
        head,
        bone("ArmL", (-0.36, 0.12, 0), 0.22, 0.07, [limb("Stub", 0.22, 0.14, f["body"], None),
             part("Paw", "Sphere", (0.13, 0.13, 0.13), f["skin"], (0, -0.24, 0))], belly_path, (0, 0, -35)),
        bone("ArmR", (0.36, 0.12, 0), 0.22, 0.07, [limb("Stub", 0.22, 0.14, f["body"], None),
             part("Paw", "Sphere", (0.13, 0.13, 0.13), f["skin"], (0, -0.24, 0))], belly_path, (0, 0, 35)),
        bone("LegL", (-0.17, -0.28, 0), 0.2, 0.08, [limb("Stub", 0.2, 0.17, f["body"], None),
             part("Shoe", "RoundedBox", (0.18, 0.09, 0.26), f["shoe"], (0, -0.22, 0.04))], belly_path),
        bone("LegR", (0.17, -0.28, 0), 0.2, 0.08, [limb("Stub", 0.2, 0.17, f["body"], None),
             part("Shoe", "RoundedBox", (0.18, 0.09, 0.26), f["shoe"], (0, -0.22, 0.04))], belly_path),
    ]
    belly = node("Belly", (0, 0.62, 0), components=[
        {"type": "Rigidbody", "mass": 3, "isKinematic": True, "useGravity": True},
        {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.36, "height": 0.74},
    ], children=belly_parts, layer=BONE_LAYER)
    rigids = node("rigidsParent", children=[belly])
    return node(kind, components=[{"type": "Animator", "controller": f["controller"]},
                                  {"type": "RagdollCtrl", "rigidsParent": {"ref": "Body/rigidsParent"}}],
                children=[node("Body", scale=(f["scale"],) * 3 if f["scale"] != 1 else None, children=[rigids])])


def body_mesh(f):
    """The round body: blend shape 0 fattens it up to a weight of 200, shape 1 beyond."""
    n = part("BodyMesh", "Sphere", (0.78, 0.74, 0.7), f["body"])
    renderer = n["components"][0]
    renderer["type"] = "SkinnedMeshRenderer"
    renderer["blendShapes"] = [{"name": "Chubby", "scale": [1.22, 1.06, 1.14], "offset": [0, -0.02, 0]},
                               {"name": "Round", "scale": [1.16, 1.05, 1.12], "offset": [0, -0.02, 0.01]}]
    return n


def crown():
    gold, shade = "#FFC93C", "#FF9F1C"
    spikes = []
    for i in range(5):
        a = 2 * math.pi * i / 5
        spikes.append(part("Spike%d" % i, "Cone", (0.07, 0.12, 0.07), gold,
                           (0.12 * math.sin(a), 0.09, 0.12 * math.cos(a)), rim="#FFF3C4FF"))
    band = part("Band", "Cylinder", (0.28, 0.07, 0.28), shade, (0, 0.0, 0), rim="#FFF3C4FF")
    jewel = part("Jewel", "Sphere", (0.05, 0.05, 0.03), "#FF3CAC", (0, 0.0, 0.14), shadows=False)
    return node("Crown", (0, 0.17, -0.01), (-8, 0, 0), children=[band, jewel] + spikes)
