"""Keyframed clips of the player figures and the couch-potato family.

Angles follow the engine: +x pitches an upright part forward and swings a hanging limb back,
so a limb reaching forward has a negative x. Curves name joints below the model root only;
the root's own transform belongs to the runner, which steers by turning it.
"""

from figures import BODY, SPINE, CHEST, HEAD, arm, forearm, hand, leg, shin, foot


class Clip:
    def __init__(self, name, length, loop=False):
        self.name, self.length, self.loop = name, length, loop
        self.curves = {}
        self.events = []

    def keys(self, path, prop, keys):
        self.curves[(path, prop)] = [[round(t, 4), round(v, 3)] for t, v in keys]
        return self

    def cycle(self, path, prop, values):
        """Evenly spaced values over the loop, closed back to the first."""
        n = len(values)
        pts = [(self.length * i / n, v) for i, v in enumerate(values)] + [(self.length, values[0])]
        return self.keys(path, prop, pts)

    def pose(self, path, prop, value):
        return self.keys(path, prop, [(0, value), (self.length, value)])

    def event(self, time, function):
        self.events.append({"time": round(time, 4), "function": function})
        return self

    def json(self):
        out = {"length": self.length, "loop": self.loop,
               "curves": [{"path": p, "property": prop, "keys": k} for (p, prop), k in self.curves.items()]}
        if self.events:
            out["events"] = sorted(self.events, key=lambda e: e["time"])
        return out


def both(clip, fn, prop, left, right=None, mirror_sign=1):
    """Sets one property on the left and right joints; the right mirrors z and y by default."""
    clip.keys(fn("L"), prop, left)
    if right is None:
        right = [(t, v * mirror_sign) for t, v in left]
    clip.keys(fn("R"), prop, right)


def spread(clip, keys):
    """Arms out to the sides by the given angles (left negative z, right positive)."""
    both(clip, arm, "rotation.z", [(t, -v) for t, v in keys], [(t, v) for t, v in keys])


def run_cycle(name, length, legs, shins, arms, elbows, bob, lean=0.0, arm_base=0.0, twist=4.0, head=0.0):
    c = Clip(name, length, True)
    c.cycle(leg("L"), "rotation.x", [-legs, 0, legs, 0])
    c.cycle(leg("R"), "rotation.x", [legs, 0, -legs, 0])
    c.cycle(shin("L"), "rotation.x", [shins * 0.3, shins * 0.15, shins, shins * 0.6])
    c.cycle(shin("R"), "rotation.x", [shins, shins * 0.6, shins * 0.3, shins * 0.15])
    c.cycle(arm("L"), "rotation.x", [arm_base + arms, arm_base, arm_base - arms, arm_base])
    c.cycle(arm("R"), "rotation.x", [arm_base - arms, arm_base, arm_base + arms, arm_base])
    c.pose(forearm("L"), "rotation.x", -elbows)
    c.pose(forearm("R"), "rotation.x", -elbows)
    c.cycle(BODY, "position.y", [0, bob, 0, bob])
    c.cycle(SPINE, "rotation.y", [-twist, 0, twist, 0])
    c.pose(SPINE, "rotation.x", lean)
    if head:
        c.cycle(HEAD, "rotation.x", [head, 0, head, 0])
    return c


def idle(name, length, breathe, sway, arm_swing, head_nod, look=6.0):
    c = Clip(name, length, True)
    c.cycle(BODY, "position.y", [0, -breathe, 0, -breathe * 0.5])
    c.cycle(SPINE, "rotation.x", [0, 2 + head_nod * 0.2, 0, 1])
    c.cycle(BODY, "rotation.z", [0, sway, 0, -sway])
    c.cycle(arm("L"), "rotation.x", [0, -arm_swing, 0, arm_swing * 0.5])
    c.cycle(arm("R"), "rotation.x", [0, arm_swing * 0.5, 0, -arm_swing])
    c.cycle(HEAD, "rotation.x", [0, head_nod, 0, head_nod * 0.4])
    c.cycle(HEAD, "rotation.y", [0, look, 0, -look])
    return c


def player_clips():
    clips = []
    add = clips.append

    add(idle("Idle", 2.0, 0.012, 1.0, 3, 3))
    add(idle("IdleSick", 2.6, 0.02, 2.5, 4, 9, look=3))
    add(idle("IdleTired", 2.4, 0.02, 1.5, 3, 5, look=4))
    power = idle("IdlePower", 1.6, 0.02, 0.5, 2, 2, look=8)
    spread(power, [(0, 18), (0.4, 26), (0.8, 18), (1.2, 26), (1.6, 18)])
    both(power, forearm, "rotation.x", [(0, -20), (0.4, -40), (0.8, -20), (1.2, -40), (1.6, -20)])
    add(power)

    # The four runs: shuffle, tired jog, bouncy run, sprint; a plain jog for the base.
    add(run_cycle("Run", 0.6, 35, 60, 40, 70, 0.06))
    shuffle = run_cycle("RunShuffle", 0.9, 15, 30, 8, 25, 0.015, lean=6, arm_base=-22, twist=2, head=5)
    # A cough doubles the sick figure up for a beat, mid-stride.
    shuffle.keys(CHEST, "rotation.x", [(0, 22), (0.4, 22), (0.47, 34), (0.56, 26), (0.62, 22), (0.9, 22)])
    shuffle.event(0.45, "OnCough")
    add(shuffle)
    add(run_cycle("RunTired", 0.75, 25, 45, 18, 40, 0.03, lean=8, arm_base=-5, twist=3, head=4))
    add(run_cycle("RunBouncy", 0.55, 45, 95, 50, 90, 0.1, lean=4))
    add(run_cycle("RunSprint", 0.45, 60, 110, 70, 95, 0.07, lean=14, twist=6))
    fever = run_cycle("FeverRun", 0.4, 60, 110, 30, 20, 0.08, lean=10, twist=8)
    spread(fever, [(0, 75), (0.2, 85), (0.4, 75)])
    add(fever)

    die = Clip("Die", 1.2)
    die.keys(BODY, "rotation.x", [(0, 0), (0.25, 12), (0.9, -88), (1.2, -88)])
    die.keys(BODY, "position.y", [(0, 0), (0.9, 0.12), (1.2, 0.12)])
    spread(die, [(0, 10), (0.5, 60), (0.9, 80), (1.2, 80)])
    die.keys(HEAD, "rotation.x", [(0, 0), (0.3, 20), (1.2, -10)])
    both(die, leg, "rotation.x", [(0, 0), (0.9, -10), (1.2, -10)], [(0, 0), (0.9, 5), (1.2, 5)])
    add(die)

    win = Clip("WinDance", 1.2, True)
    both(win, arm, "rotation.z", [(0, -150), (0.3, -170), (0.6, -150), (0.9, -170), (1.2, -150)], mirror_sign=-1)
    both(win, forearm, "rotation.z", [(0, -20), (0.3, 10), (0.6, -20), (0.9, 10), (1.2, -20)], mirror_sign=-1)
    win.cycle(BODY, "rotation.z", [-6, 0, 6, 0])
    win.cycle(BODY, "position.y", [0, 0.12, 0, 0.12])
    win.cycle(leg("L"), "rotation.z", [-4, -15, -4, 0])
    win.cycle(leg("R"), "rotation.z", [4, 0, 4, 15])
    win.cycle(HEAD, "rotation.z", [-8, 0, 8, 0])
    add(win)

    prep = Clip("WinPrepare", 1.2, True)
    prep.cycle(BODY, "position.y", [0, -0.02])
    both(prep, arm, "rotation.z", [(0, -30), (1.2, -30)], mirror_sign=-1)
    both(prep, forearm, "rotation.x", [(0, -60), (1.2, -60)])
    prep.cycle(HEAD, "rotation.x", [-6, -3])
    add(prep)

    defense = Clip("Defense", 1.0, True)
    both(defense, arm, "rotation.x", [(0, -80), (1.0, -80)])
    both(defense, arm, "rotation.z", [(0, 25), (1.0, 25)], mirror_sign=-1)
    both(defense, forearm, "rotation.x", [(0, -100), (1.0, -100)])
    defense.cycle(BODY, "position.y", [-0.06, -0.08])
    defense.pose(SPINE, "rotation.x", 15)
    both(defense, leg, "rotation.x", [(0, -20), (1.0, -20)])
    both(defense, shin, "rotation.x", [(0, 30), (1.0, 30)])
    add(defense)

    knocked = Clip("HitBySkill01", 0.8, True)
    knocked.pose(SPINE, "rotation.x", -25)
    knocked.cycle(HEAD, "rotation.x", [-20, -30])
    both(knocked, arm, "rotation.x", [(0, -120), (0.4, -150), (0.8, -120)])
    spread(knocked, [(0, 30), (0.4, 45), (0.8, 30)])
    knocked.cycle(BODY, "rotation.z", [-5, 5])
    add(knocked)

    sad = Clip("Sad", 2.0, True)
    sad.cycle(HEAD, "rotation.x", [28, 34])
    sad.pose(SPINE, "rotation.x", 12)
    both(sad, arm, "rotation.x", [(0, -10), (2.0, -10)])
    sad.cycle(BODY, "position.y", [-0.02, -0.035])
    add(sad)

    wound = Clip("Wound", 1.4, True)
    wound.keys(arm("R"), "rotation.x", [(0, -70), (1.4, -70)])
    wound.keys(arm("R"), "rotation.z", [(0, -35), (1.4, -35)])
    wound.keys(forearm("R"), "rotation.x", [(0, -60), (1.4, -60)])
    wound.cycle(SPINE, "rotation.x", [20, 26])
    wound.cycle(BODY, "position.y", [-0.1, -0.12])
    both(wound, leg, "rotation.x", [(0, -35), (1.4, -35)])
    both(wound, shin, "rotation.x", [(0, 60), (1.4, 60)])
    add(wound)

    flex = Clip("Skill01", 1.2)
    spread(flex, [(0, 10), (0.3, 90), (1.0, 90), (1.2, 10)])
    both(flex, forearm, "rotation.z", [(0, 0), (0.3, -100), (1.0, -100), (1.2, 0)], mirror_sign=-1)
    flex.keys(BODY, "position.y", [(0, 0), (0.3, -0.05), (1.0, -0.05), (1.2, 0)])
    add(flex)

    light = Clip("LightAttack", 0.6)
    light.keys(arm("R"), "rotation.x", [(0, 0), (0.15, -160), (0.28, -50), (0.42, -30), (0.6, 0)])
    light.keys(forearm("R"), "rotation.x", [(0, 0), (0.15, -40), (0.28, 0), (0.6, 0)])
    light.keys(SPINE, "rotation.y", [(0, 0), (0.15, -20), (0.28, 15), (0.6, 0)])
    light.keys(SPINE, "rotation.x", [(0, 0), (0.15, -8), (0.28, 14), (0.6, 0)])
    add(light)

    attack = Clip("Attack", 0.7)
    both(attack, arm, "rotation.x", [(0, 0), (0.2, -175), (0.32, -40), (0.5, -35), (0.7, 0)])
    both(attack, arm, "rotation.z", [(0, 0), (0.2, 15), (0.32, 10), (0.7, 0)], mirror_sign=-1)
    attack.keys(SPINE, "rotation.x", [(0, 0), (0.2, -15), (0.32, 25), (0.7, 0)])
    attack.keys(BODY, "position.y", [(0, 0), (0.2, 0.08), (0.32, -0.06), (0.7, 0)])
    add(attack)

    heavy = Clip("HeavyAttack", 1.0)
    heavy.keys(BODY, "rotation.y", [(0, 0), (0.15, -30), (0.7, 360), (1.0, 360)])
    heavy.keys(BODY, "position.y", [(0, 0), (0.2, 0.05), (0.45, 0.22), (0.7, 0), (1.0, 0)])
    spread(heavy, [(0, 10), (0.2, 85), (0.7, 85), (1.0, 10)])
    both(heavy, leg, "rotation.x", [(0, 0), (0.45, -40), (0.7, 0)], [(0, 0), (0.45, -10), (0.7, 0)])
    add(heavy)

    hurt = Clip("Hurt", 0.5)
    hurt.keys(BODY, "rotation.x", [(0, 0), (0.08, -16), (0.5, 0)])
    hurt.keys(HEAD, "rotation.x", [(0, 0), (0.08, -22), (0.5, 0)])
    spread(hurt, [(0, 0), (0.08, 40), (0.5, 0)])
    add(hurt)

    happy = Clip("Happy", 0.8)
    happy.keys(BODY, "position.y", [(0, 0), (0.12, -0.06), (0.3, 0.28), (0.5, 0), (0.8, 0)])
    happy.keys(arm("R"), "rotation.x", [(0, 0), (0.3, -170), (0.6, -165), (0.8, 0)])
    happy.keys(forearm("R"), "rotation.x", [(0, 0), (0.3, -20), (0.8, 0)])
    happy.keys(arm("L"), "rotation.z", [(0, 0), (0.3, -40), (0.8, 0)])
    both(happy, leg, "rotation.x", [(0, 0), (0.3, -30), (0.5, 0)], [(0, 0), (0.3, 10), (0.5, 0)])
    both(happy, shin, "rotation.x", [(0, 0), (0.3, 70), (0.5, 0)])
    add(happy)

    jump = Clip("Jump", 0.7)
    both(jump, leg, "rotation.x", [(0, 0), (0.2, -75), (0.5, -40), (0.7, 0)])
    both(jump, shin, "rotation.x", [(0, 0), (0.2, 110), (0.5, 50), (0.7, 0)])
    both(jump, arm, "rotation.x", [(0, 0), (0.2, -150), (0.5, -100), (0.7, 0)])
    jump.keys(SPINE, "rotation.x", [(0, 0), (0.2, 15), (0.7, 0)])
    add(jump)

    fall = Clip("Fall", 0.6, True)
    both(fall, arm, "rotation.z", [(0, -130), (0.15, -150), (0.3, -120), (0.45, -150), (0.6, -130)], mirror_sign=-1)
    fall.cycle(leg("L"), "rotation.x", [-20, 5])
    fall.cycle(leg("R"), "rotation.x", [5, -20])
    fall.cycle(HEAD, "rotation.x", [-10, -5])
    add(fall)

    leisure = Clip("Leisure", 1.6)
    both(leisure, arm, "rotation.z", [(0, 0), (0.5, -165), (1.1, -165), (1.6, 0)], mirror_sign=-1)
    leisure.keys(SPINE, "rotation.x", [(0, 0), (0.5, -10), (1.1, -10), (1.6, 0)])
    leisure.keys(HEAD, "rotation.x", [(0, 0), (0.5, -20), (1.1, -20), (1.6, 0)])
    leisure.keys(BODY, "position.y", [(0, 0), (0.5, 0.04), (1.1, 0.04), (1.6, 0)])
    add(leisure)

    # The hammer strike: raised overhead, down at 0.5 s (the blow lands), held, recovered.
    hit = Clip("Hit", 1.5)
    both(hit, arm, "rotation.x", [(0, 0), (0.35, -185), (0.5, -45), (0.9, -45), (1.5, 0)])
    both(hit, arm, "rotation.z", [(0, 0), (0.35, 10), (0.5, 12), (1.5, 0)], mirror_sign=-1)
    hit.keys(SPINE, "rotation.x", [(0, 0), (0.35, -18), (0.5, 32), (0.9, 30), (1.5, 0)])
    hit.keys(BODY, "position.y", [(0, 0), (0.35, 0.06), (0.5, -0.1), (0.9, -0.1), (1.5, 0)])
    both(hit, leg, "rotation.x", [(0, 0), (0.5, -30), (0.9, -30), (1.5, 0)])
    both(hit, shin, "rotation.x", [(0, 0), (0.5, 45), (0.9, 45), (1.5, 0)])
    hit.event(0.5, "OnHit")
    add(hit)

    grab = Clip("Grab", 1.0)
    grab.keys(SPINE, "rotation.x", [(0, 0), (0.3, 45), (0.55, 10), (1.0, 0)])
    grab.keys(arm("R"), "rotation.x", [(0, 0), (0.3, -75), (0.7, -150), (1.0, -20)])
    grab.keys(BODY, "position.y", [(0, 0), (0.3, -0.1), (0.6, 0), (1.0, 0)])
    both(grab, leg, "rotation.x", [(0, 0), (0.3, -30), (0.6, 0)])
    both(grab, shin, "rotation.x", [(0, 0), (0.3, 50), (0.6, 0)])
    grab.event(0.3, "OnGrab")
    grab.event(0.7, "OnRelease")
    add(grab)

    throw = Clip("Throw", 1.0)
    throw.keys(arm("R"), "rotation.x", [(0, 0), (0.3, 60), (0.45, -160), (0.65, -120), (1.0, 0)])
    throw.keys(SPINE, "rotation.y", [(0, 0), (0.3, -25), (0.45, 20), (1.0, 0)])
    throw.keys(SPINE, "rotation.x", [(0, 0), (0.3, -10), (0.45, 15), (1.0, 0)])
    throw.event(0.45, "OnThrow")
    add(throw)

    step = Clip("StepCross", 0.8)
    step.keys(leg("R"), "rotation.x", [(0, 0), (0.2, -95), (0.4, -20), (0.8, 0)])
    step.keys(shin("R"), "rotation.x", [(0, 0), (0.2, 90), (0.4, 10), (0.8, 0)])
    step.keys(leg("L"), "rotation.x", [(0, 0), (0.35, 10), (0.55, -95), (0.8, 0)])
    step.keys(shin("L"), "rotation.x", [(0, 0), (0.55, 90), (0.8, 0)])
    step.keys(BODY, "position.y", [(0, 0), (0.3, 0.18), (0.55, 0.2), (0.8, 0)])
    spread(step, [(0, 0), (0.3, 45), (0.8, 0)])
    add(step)

    trip = Clip("FailTrip", 1.3)
    trip.keys(BODY, "rotation.x", [(0, 0), (0.15, 15), (0.5, 80), (0.9, 80), (1.3, 0)])
    trip.keys(BODY, "position.y", [(0, 0), (0.5, 0.14), (0.9, 0.14), (1.3, 0)])
    both(trip, arm, "rotation.x", [(0, 0), (0.4, -150), (0.9, -160), (1.3, 0)])
    trip.keys(leg("R"), "rotation.x", [(0, 0), (0.3, 40), (0.9, 30), (1.3, 0)])
    add(trip)

    failjump = Clip("FailJump", 1.3)
    failjump.keys(BODY, "position.y", [(0, 0), (0.25, 0.3), (0.55, 0.14), (0.95, 0.14), (1.3, 0)])
    failjump.keys(BODY, "rotation.x", [(0, 0), (0.25, -10), (0.55, 82), (0.95, 82), (1.3, 0)])
    both(failjump, leg, "rotation.x", [(0, 0), (0.25, -60), (0.55, 10), (1.3, 0)])
    spread(failjump, [(0, 0), (0.25, 120), (0.55, 60), (1.3, 0)])
    add(failjump)

    stairs = Clip("GoUpstairs", 0.8)
    stairs.keys(leg("L"), "rotation.x", [(0, 0), (0.2, -80), (0.4, 0), (0.8, 0)])
    stairs.keys(shin("L"), "rotation.x", [(0, 0), (0.2, 85), (0.4, 0), (0.8, 0)])
    stairs.keys(leg("R"), "rotation.x", [(0, 0), (0.4, 0), (0.6, -80), (0.8, 0)])
    stairs.keys(shin("R"), "rotation.x", [(0, 0), (0.4, 0), (0.6, 85), (0.8, 0)])
    stairs.keys(BODY, "position.y", [(0, 0), (0.2, 0.08), (0.4, 0), (0.6, 0.08), (0.8, 0)])
    stairs.keys(arm("L"), "rotation.x", [(0, 0), (0.2, 35), (0.6, -35), (0.8, 0)])
    stairs.keys(arm("R"), "rotation.x", [(0, 0), (0.2, -35), (0.6, 35), (0.8, 0)])
    add(stairs)

    clips += fitness_clips()
    unwell = Clip("Unwell", 1.2, True)
    unwell.pose(HEAD + "/Sweat", "active", 1)
    unwell.keys(HEAD + "/Sweat", "position.y", [(0, 0.08), (1.0, 0.0), (1.2, 0.08)])
    add(unwell)
    return clips


def squat(c, t0, t1, depth=0.25):
    c.keys(BODY, "position.y", [(t0, 0), (t1, -depth)])


def fitness_clips():
    clips = []
    # Weightlifting: squat, take the bar (OnWeightLift), clean and press, then drop it.
    lift = Clip("TestLiftPass", 2.4)
    lift.keys(BODY, "position.y", [(0, 0), (0.45, -0.26), (0.55, -0.26), (0.95, 0), (2.4, 0)])
    both(lift, leg, "rotation.x", [(0, 0), (0.45, -65), (0.55, -65), (0.95, 0), (2.4, 0)])
    both(lift, shin, "rotation.x", [(0, 0), (0.45, 105), (0.55, 105), (0.95, 0), (2.4, 0)])
    lift.keys(SPINE, "rotation.x", [(0, 0), (0.45, 30), (0.55, 30), (0.95, 0), (2.4, 0)])
    both(lift, arm, "rotation.x", [(0, 0), (0.45, -40), (0.55, -40), (0.95, -80), (1.35, -178),
                                   (1.95, -178), (2.1, -60), (2.4, 0)])
    both(lift, arm, "rotation.z", [(0, 0), (0.45, 12), (1.35, -12), (1.95, -12), (2.4, 0)], mirror_sign=-1)
    both(lift, forearm, "rotation.x", [(0, 0), (0.95, -110), (1.35, 0), (2.4, 0)])
    lift.keys(HEAD, "rotation.x", [(0, 0), (1.35, -15), (1.95, -15), (2.4, 0)])
    lift.event(0.5, "OnWeightLift")
    lift.event(2.0, "OnWeightRelease")
    clips.append(lift)

    nolift = Clip("TestLiftFail", 2.0)
    nolift.keys(BODY, "position.y", [(0, 0), (0.45, -0.26), (0.55, -0.26), (1.0, -0.12), (1.35, -0.14),
                                     (1.6, -0.2), (2.0, 0)])
    both(nolift, leg, "rotation.x", [(0, 0), (0.45, -65), (1.0, -35), (1.6, -50), (2.0, 0)])
    both(nolift, shin, "rotation.x", [(0, 0), (0.45, 105), (1.0, 60), (1.6, 80), (2.0, 0)])
    nolift.keys(SPINE, "rotation.x", [(0, 0), (0.45, 30), (1.0, 20), (1.6, 40), (2.0, 0)])
    both(nolift, arm, "rotation.x", [(0, 0), (0.45, -40), (0.8, -55), (0.9, -50), (1.0, -58), (1.1, -52),
                                     (1.35, -55), (1.45, -20), (2.0, 0)])
    nolift.keys(HEAD, "rotation.x", [(0, 0), (1.0, -20), (1.6, 30), (2.0, 0)])
    nolift.event(0.5, "OnWeightLift")
    nolift.event(1.4, "OnWeightRelease")
    clips.append(nolift)

    # Vital capacity: breathe in, then blow into the mouthpiece with puffed cheeks.
    blow = Clip("TestBlowPass", 1.6)
    blow.keys(SPINE, "rotation.x", [(0, 0), (0.3, -10), (0.45, 8), (1.3, 12), (1.6, 0)])
    blow.keys(arm("R"), "rotation.x", [(0, 0), (0.3, -85), (1.3, -85), (1.6, 0)])
    blow.keys(forearm("R"), "rotation.x", [(0, 0), (0.3, -70), (1.3, -70), (1.6, 0)])
    blow.keys(HEAD + "/CheekL", "active", [(0, 0), (0.4, 0), (0.45, 1), (1.3, 1), (1.35, 0)])
    blow.keys(HEAD + "/CheekR", "active", [(0, 0), (0.4, 0), (0.45, 1), (1.3, 1), (1.35, 0)])
    blow.keys(BODY, "position.y", [(0, 0), (0.3, 0.03), (1.3, -0.02), (1.6, 0)])
    clips.append(blow)

    noblow = Clip("TestBlowFail", 1.6)
    noblow.keys(SPINE, "rotation.x", [(0, 0), (0.3, -8), (0.6, 6), (0.8, 35), (1.2, 30), (1.6, 0)])
    noblow.keys(arm("R"), "rotation.x", [(0, 0), (0.3, -85), (0.7, -85), (0.9, -20), (1.6, 0)])
    noblow.keys(forearm("R"), "rotation.x", [(0, 0), (0.3, -70), (0.7, -70), (1.6, 0)])
    noblow.keys(HEAD + "/CheekL", "active", [(0, 0), (0.45, 1), (0.75, 0)])
    noblow.keys(HEAD + "/CheekR", "active", [(0, 0), (0.45, 1), (0.75, 0)])
    noblow.keys(HEAD, "rotation.x", [(0, 0), (0.8, 25), (1.2, 25), (1.6, 0)])
    noblow.keys(arm("L"), "rotation.x", [(0, 0), (0.8, -60), (1.2, -60), (1.6, 0)])
    clips.append(noblow)

    # Treadmill: a steady run on the belt; the fail stumbles and is thrown off the back.
    belt = run_cycle("TestRunPass", 1.2, 40, 85, 45, 85, 0.07, lean=5)
    belt.loop = False
    clips.append(belt)

    tumble = Clip("TestRunFail", 1.6)
    tumble.keys(leg("L"), "rotation.x", [(0, -30), (0.15, 30), (0.3, -20), (0.4, 20), (0.7, -30), (1.6, 0)])
    tumble.keys(leg("R"), "rotation.x", [(0, 30), (0.15, -30), (0.3, 25), (0.4, -40), (0.7, -40), (1.6, 0)])
    tumble.keys(BODY, "rotation.x", [(0, 0), (0.3, 10), (0.4, -15), (0.8, -75), (1.2, -75), (1.6, 0)])
    tumble.keys(BODY, "position.y", [(0, 0), (0.8, 0.14), (1.2, 0.14), (1.6, 0)])
    spread(tumble, [(0, 10), (0.35, 40), (0.6, 130), (1.2, 120), (1.6, 0)])
    tumble.event(0.4, "OnFallDown")
    clips.append(tumble)
    return clips


def family_clips(prefix, heavy=1.0):
    """The couch potatoes: idle wobble, a waddle either way, a belly bump, a hurt hop, a flop."""
    B = "Body/rigidsParent/Belly"
    arm_l, arm_r, leg_l, leg_r = B + "/ArmL", B + "/ArmR", B + "/LegL", B + "/LegR"
    clips = []
    idle_c = Clip(prefix + "Idle", 1.6 * heavy, True)
    idle_c.cycle(BODY, "position.y", [0, -0.03, 0, -0.015])
    idle_c.cycle(B, "rotation.z", [0, 3, 0, -3])
    idle_c.cycle(arm_l, "rotation.z", [-35, -42, -35, -30])
    idle_c.cycle(arm_r, "rotation.z", [35, 30, 35, 42])
    idle_c.cycle(B + "/Head", "rotation.y", [0, 10, 0, -10])
    clips.append(idle_c)

    for name, yaw in (("WalkRight", 70), ("WalkLeft", -70)):
        w = Clip(prefix + name, 0.7 * heavy, True)
        w.pose(BODY, "rotation.y", yaw)
        w.cycle(BODY, "position.y", [0, 0.06, 0, 0.06])
        w.cycle(B, "rotation.z", [-9, 0, 9, 0])
        w.cycle(leg_l, "rotation.x", [-30, 0, 30, 0])
        w.cycle(leg_r, "rotation.x", [30, 0, -30, 0])
        w.cycle(arm_l, "rotation.x", [25, 0, -25, 0])
        w.cycle(arm_r, "rotation.x", [-25, 0, 25, 0])
        clips.append(w)

    atk = Clip(prefix + "Attack", 0.6 * heavy)
    t = lambda x: x * heavy
    atk.keys(B, "rotation.x", [(0, 0), (t(0.2), -18), (t(0.3), 22), (t(0.45), 10), (t(0.6), 0)])
    atk.keys(BODY, "position.z", [(0, 0), (t(0.2), -0.1), (t(0.3), 0.25), (t(0.6), 0)])
    atk.keys(BODY, "position.y", [(0, 0), (t(0.2), 0.1), (t(0.3), 0), (t(0.6), 0)])
    atk.keys(arm_l, "rotation.x", [(0, 0), (t(0.2), -120), (t(0.3), -60), (t(0.6), 0)])
    atk.keys(arm_r, "rotation.x", [(0, 0), (t(0.2), -120), (t(0.3), -60), (t(0.6), 0)])
    clips.append(atk)

    hurt = Clip(prefix + "Hurt", 0.6)
    hurt.keys(B, "scale.y", [(0, 1), (0.06, 0.8), (0.14, 1.12), (0.24, 0.94), (0.34, 1.04), (0.6, 1)])
    hurt.keys(B, "scale.x", [(0, 1), (0.06, 1.15), (0.14, 0.92), (0.24, 1.05), (0.34, 0.98), (0.6, 1)])
    hurt.keys(BODY, "position.y", [(0, 0), (0.14, 0), (0.3, 0.28), (0.45, 0), (0.6, 0)])
    hurt.keys(B, "rotation.z", [(0, 0), (0.2, 12), (0.35, -10), (0.5, 4), (0.6, 0)])
    hurt.keys(B + "/Head", "rotation.x", [(0, 0), (0.1, -20), (0.6, 0)])
    clips.append(hurt)

    die = Clip(prefix + "Die", 0.9)
    die.keys(BODY, "rotation.x", [(0, 0), (0.2, 10), (0.7, -85), (0.9, -85)])
    die.keys(BODY, "position.y", [(0, 0), (0.7, 0.3), (0.9, 0.3)])
    die.keys(arm_l, "rotation.z", [(0, -35), (0.7, -90), (0.9, -90)])
    die.keys(arm_r, "rotation.z", [(0, 35), (0.7, 90), (0.9, 90)])
    clips.append(die)
    return clips
