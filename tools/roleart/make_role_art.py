#!/usr/bin/env python3
"""Writes the role art: the four player figures, the enemy and the crowned boss, every clip
and controller, the role views, the light-attack effect and the skin table.

Deterministic (standard library only): run it from anywhere, then commit what it wrote.
    python3 tools/roleart/make_role_art.py [assets-dir]
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from clips import family_clips, player_clips  # noqa: E402
import demo_scene  # noqa: E402
from figures import STATUSES, family_model, player_model  # noqa: E402

PLAYER_ANIM = "Roles/01/Anim/"
TRIGGERS = ["LightAttack", "Attack", "Hurt", "Happy", "Jump", "Leisure", "Hit", "Grab", "Throw", "StepCross",
            "FailAction", "GoUpstairs", "Testing"]

# "State" values and the looping or holding state each one shows.
PLAYER_STATES = [(1, "Idle"), (2, "Run"), (9, "FeverRun"), (6, "Win"), (16, "Win"), (8, "WinPrepare"),
                 (18, "Defense"), (19, "HitBySkill01"), (27, "Sad"), (28, "Wound")]
DIE_VALUES = (5, 14)
STATE_CLIPS = {"Win": "WinDance"}

# One-shots started by a trigger from any state: (state, conditions beyond the trigger).
# Floats are matched by ranges around the values the game sets, never by equality.
TESTS = [("TestLiftPass", None, 0.05), ("TestBlowPass", 0.05, 0.15), ("TestRunPass", 0.15, 0.35),
         ("TestLiftFail", 0.35, 0.55), ("TestBlowFail", 0.55, 0.65), ("TestRunFail", 0.65, None)]
ONE_SHOTS = [("Hit", "Hit", []), ("Grab", "Grab", []), ("LightAttack", "LightAttack", []),
             ("Attack", "Attack", []), ("Hurt", "Hurt", []), ("Happy", "Happy", []), ("Jump", "Jump", []),
             ("Leisure", "Leisure", []), ("StepCross", "StepCross", []),
             ("FailTrip", "FailAction", [["FailActionType", "less", 0.25]]),
             ("FailJump", "FailAction", [["FailActionType", "greater", 0.25]]),
             ("GoUpstairs", "GoUpstairs", [])]
PLAYED_BY_NAME = ["HeavyAttack", "Skill01"]


def ranged(param, lo, hi):
    out = []
    if lo is not None:
        out.append([param, "greater", lo])
    if hi is not None:
        out.append([param, "less", hi])
    return out


def alive():
    return [["State", "notEqual", v] for v in DIE_VALUES]


def dispatch(states, source, exit_time=None, extra=None):
    """Transitions from `source` to the state each "State" value shows, then idle as the fallback."""
    out = []
    for value, target in states:
        if target == source:
            continue
        t = {"from": source, "to": target, "conditions": (extra or []) + [["State", "equals", value]],
             "duration": 0.15}
        if exit_time is not None:
            t["exitTime"] = exit_time
        out.append(t)
    if exit_time is not None:
        out.append({"from": source, "to": states[0][1], "conditions": extra or [], "exitTime": exit_time,
                    "duration": 0.15})
    return out


def state(name, clip_dir, clip=None, speed_param=None):
    s = {"name": name, "clip": clip_dir + (clip or STATE_CLIPS.get(name, name))}
    if speed_param:
        s["speedParameter"] = speed_param
    return s


def unique(seq):
    seen, out = set(), []
    for x in seq:
        if x not in seen:
            seen.add(x)
            out.append(x)
    return out


def player_controller():
    params = [{"name": "State", "type": "int", "default": 1}, {"name": "RunSpeed", "type": "float", "default": 1},
              {"name": "Health", "type": "float", "default": 0},
              {"name": "FailActionType", "type": "float", "default": 0},
              {"name": "TestingType", "type": "float", "default": 0},
              {"name": "Sick", "type": "bool", "default": False}, {"name": "Fall", "type": "bool", "default": False}]
    params += [{"name": t, "type": "trigger"} for t in TRIGGERS]

    holding = unique(name for _, name in PLAYER_STATES)
    states = [state(n, PLAYER_ANIM, speed_param="RunSpeed" if n in ("Run", "FeverRun") else None) for n in holding]
    states.append(state("Die", PLAYER_ANIM))
    states.append(state("Fall", PLAYER_ANIM))
    one_shots = [name for name, _, _ in ONE_SHOTS] + [t[0] for t in TESTS] + ["Throw"] + PLAYED_BY_NAME
    states += [state(n, PLAYER_ANIM) for n in one_shots]

    any_state = [{"to": "Die", "conditions": [["State", "equals", v]], "duration": 0.1} for v in DIE_VALUES]
    any_state += [{"to": name, "conditions": [["Testing", "if"]] + ranged("TestingType", lo, hi) + alive(),
                   "duration": 0.1} for name, lo, hi in TESTS]
    any_state += [{"to": name, "conditions": [[trigger, "if"]] + extra + alive(), "duration": 0.08}
                  for name, trigger, extra in ONE_SHOTS]
    any_state.append({"to": "Fall", "conditions": [["Fall", "if"]] + alive(), "duration": 0.1})

    transitions = []
    for name in holding + ["Die"]:
        transitions += dispatch(PLAYER_STATES, name)
    # The throw follows the win preparation only: a testing station sets it too, and its own
    # clip must not be cut short.
    transitions.insert(0, {"from": "WinPrepare", "to": "Throw", "conditions": [["Throw", "if"]], "duration": 0.1})
    transitions += dispatch(PLAYER_STATES, "Fall", extra=[["Fall", "ifNot"]])
    for name in one_shots:
        transitions += dispatch(PLAYER_STATES, name, exit_time=1)

    mood = {"name": "Mood", "default": "Well",
            "states": [{"name": "Well"}, {"name": "Unwell", "clip": PLAYER_ANIM + "Unwell"}],
            "transitions": [
                {"from": "Well", "to": "Unwell", "conditions": [["Sick", "if"], ["Health", "less", 0.05]],
                 "duration": 0.2},
                {"from": "Unwell", "to": "Well", "conditions": [["Sick", "ifNot"]], "duration": 0.2},
                {"from": "Unwell", "to": "Well", "conditions": [["Health", "greater", 0.05]], "duration": 0.2}]}
    base = {"name": "Base", "default": "Idle", "states": states, "transitions": transitions, "anyState": any_state}
    return {"parameters": params, "layers": [base, mood]}


# Each status swaps its idle and run for its own.
PLAYER_OVERRIDES = {
    "Sick": {"Idle": "IdleSick", "Run": "RunShuffle"},
    "Subhealthy": {"Idle": "IdleTired", "Run": "RunTired"},
    "Healthy": {"Run": "RunBouncy"},
    "Invincible": {"Idle": "IdlePower", "Run": "RunSprint"},
}

FAMILY_STATES = [(1, "Idle"), (20, "WalkRight"), (21, "WalkLeft")]


def family_controller(clip_dir):
    params = [{"name": "State", "type": "int", "default": 1}, {"name": "Attack", "type": "trigger"},
              {"name": "Hurt", "type": "trigger"}]
    holding = [n for _, n in FAMILY_STATES]
    states = [state(n, clip_dir) for n in holding + ["Die", "Attack", "Hurt"]]
    any_state = [{"to": "Die", "conditions": [["State", "equals", v]], "duration": 0.1} for v in DIE_VALUES]
    any_state += [{"to": t, "conditions": [[t, "if"]] + alive(), "duration": 0.06} for t in ("Attack", "Hurt")]
    transitions = []
    for name in holding + ["Die"]:
        transitions += dispatch(FAMILY_STATES, name)
    for name in ("Attack", "Hurt"):
        transitions += dispatch(FAMILY_STATES, name, exit_time=1)
    return {"parameters": params,
            "layers": [{"name": "Base", "default": "Idle", "states": states, "transitions": transitions,
                        "anyState": any_state}]}


def role_view(role_id, model_path, model_name, extra_ctrl=None, skin=None):
    ctrl = {"type": "ZRoleCtrl", "m_RoleId": role_id}
    ctrl.update(extra_ctrl or {})
    skin_comp = {"type": "ZRoleSkin"}
    skin_comp.update(skin or {})
    return {"name": "%02d" % role_id, "components": [ctrl, {"type": "ZRoleAnim"}, skin_comp],
            "children": [{"template": model_path, "name": model_name}]}


def player_role_view():
    fx = {"name": "LightAttackFX", "trrigerTime": 0.45, "position": [0, 1.0, 0.55], "rotation": [0, 0, 0],
          "scale": [1, 1, 1]}
    sound = {"resPath": "Scene/Battle/SceneSound/sound_attack", "trrigerTime": 0.45}
    return role_view(1, "Roles/01/Models/Healthy", "Healthy", {
        "actionsFxParam": {"lightAttack": fx},
        "actionsAudioParam": {"lightAttack": sound},
    }, {"m_ToSetMatRenderers": ["Torso", "Pelvis"]})


def light_attack_fx():
    burst = {"type": "ParticleSystem", "duration": 0.5, "looping": False, "startLifetime": 0.35,
             "startLifetimeRandom": 0.1, "startSpeed": 3.5, "startSpeedRandom": 1.0, "startSize": 0.16,
             "startSizeRandom": 0.06, "startColor": "#FFF3C4", "startColorAlt": "#FFC93C", "randomColor": True,
             "shape": "Sphere", "shapeRadius": 0.1, "bursts": [{"time": 0, "count": 18}], "drag": 2.0,
             "sizeOverLifeEnd": 0.3, "maxParticles": 40,
             "material": {"preset": "Particle", "blend": "Additive", "_Color": "#FFFFFF"}}
    ring = {"type": "ParticleSystem", "duration": 0.3, "looping": False, "startLifetime": 0.25, "startSpeed": 0,
            "startSize": 0.9, "sizeOverLifeEnd": 1.8, "startColor": "#FFFFFFB0", "shape": "Point",
            "bursts": [{"time": 0, "count": 1}], "maxParticles": 2,
            "material": {"preset": "Particle", "blend": "Additive", "_Color": "#FFD76A"}}
    return {"name": "LightAttackFX", "components": [burst, {"type": "DelayDestroy", "lifeTime": 1.0}],
            "children": [{"name": "Flash", "components": [ring]}]}


def skin_table():
    data = []
    for i, status in enumerate(STATUSES):
        data.append({"roleId": 1, "skinIndex": i, "skinModelPath": "Roles/01/Models/" + status, "materialPath": "",
                     "texPath": "", "animControllerPath": PLAYER_ANIM + status})
    data.append({"roleId": 1, "skinIndex": 4, "skinModelPath": "Roles/01/Models/Healthy",
                 "materialPath": "Roles/01/Materials/KitB", "texPath": "Roles/01/Textures/KitB",
                 "animControllerPath": PLAYER_ANIM + "Healthy"})
    data.append({"roleId": 2, "skinIndex": 0, "skinModelPath": "Roles/02/Models/Enemy", "materialPath": "",
                 "texPath": "", "animControllerPath": "Roles/02/Anim/Enemy"})
    data.append({"roleId": 3, "skinIndex": 0, "skinModelPath": "Roles/03/Models/Boss", "materialPath": "",
                 "texPath": "", "animControllerPath": "Roles/03/Anim/Boss"})
    return {"dataList": data}


def kit_texture_png():
    """A 16 x 16 sporty stripe: white with a coral band, written as an uncompressed PNG."""
    import struct
    import zlib
    rows = []
    for y in range(16):
        colour = (0xFF, 0x8A, 0x5B) if 6 <= y <= 9 else (0xFF, 0xFF, 0xFF)
        rows.append(b"\x00" + bytes(colour) * 16)
    raw = b"".join(rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", 16, 16, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


class Writer:
    def __init__(self, root):
        self.root = root
        self.written = []

    def json(self, rel, value):
        self.bytes(rel, (json.dumps(value, indent=1, ensure_ascii=False) + "\n").encode("utf-8"))

    def bytes(self, rel, data):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        self.written.append(rel)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    w = Writer(root)
    for status in STATUSES:
        w.json("Roles/01/Models/%s.prefab" % status, player_model(status))
    for clip in player_clips():
        w.json(PLAYER_ANIM + clip.name + ".anim", clip.json())
    w.json(PLAYER_ANIM + "Player.controller", player_controller())
    for status, clips in PLAYER_OVERRIDES.items():
        w.json(PLAYER_ANIM + status + ".controller",
               {"base": PLAYER_ANIM + "Player", "clips": {k: PLAYER_ANIM + v for k, v in clips.items()}})
    w.json("Roles/01/01.prefab", player_role_view())
    w.json("Roles/01/Materials/KitB.mat", {"preset": "Lit", "_Color": "#3DDC84"})
    w.bytes("Roles/01/Textures/KitB.png", kit_texture_png())

    for clip in family_clips(""):
        w.json("Roles/02/Anim/" + clip.name + ".anim", clip.json())
    w.json("Roles/02/Anim/Enemy.controller", family_controller("Roles/02/Anim/"))
    w.json("Roles/02/Models/Enemy.prefab", family_model("Enemy"))
    w.json("Roles/02/02.prefab", role_view(2, "Roles/02/Models/Enemy", "Enemy"))

    boss_clips = family_clips("Boss", heavy=1.3)
    for clip in boss_clips:
        w.json("Roles/03/Anim/" + clip.name + ".anim", clip.json())
    w.json("Roles/03/Anim/Boss.controller", {"base": "Roles/02/Anim/Enemy", "clips": {
        c.name[len("Boss"):]: "Roles/03/Anim/" + c.name for c in boss_clips}})
    w.json("Roles/03/Models/Boss.prefab", family_model("Boss"))
    w.json("Roles/03/03.prefab", role_view(3, "Roles/03/Models/Boss", "Boss"))

    w.json("Scene/Battle/Effects/LightAttackFX.prefab", light_attack_fx())
    w.json("Demo/Characters.prefab", demo_scene.scene())
    for name, prop in demo_scene.props().items():
        w.json("Demo/Characters/%s.prefab" % name, prop)
    w.bytes("Data/SkinProvidersData.bytes", (json.dumps(skin_table(), indent=1) + "\n").encode("utf-8"))
    print("wrote %d files under %s" % (len(w.written), os.path.normpath(root)))


if __name__ == "__main__":
    main()
