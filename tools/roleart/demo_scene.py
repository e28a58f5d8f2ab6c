"""The character show scene: four statuses side by side, the enemy and the boss behind."""

from figures import node, part

# The camera looks back along -z, so +x is the left of the screen: sick on the left.
LANES = [("Sick", 1.95, "Mouthpiece", "VitalCapacityPos"), ("Subhealthy", 0.65, None, None),
         ("Healthy", -0.65, "Barbell", "WeightliftPos"), ("Invincible", -1.95, "Hammer", "HammerPos")]


def hammer():
    return node("Hammer", children=[
        part("Handle", "Cylinder", (0.05, 0.46, 0.05), "#8C5A3C", (0, 0.23, 0)),
        part("Head", "RoundedBox", (0.14, 0.14, 0.26), "#FF8A5B", (0, 0.5, 0)),
        part("Band", "RoundedBox", (0.15, 0.15, 0.06), "#FFFFFF", (0, 0.5, 0)),
    ])


def barbell():
    plates = []
    for i, x in enumerate((-0.4, -0.34, 0.34, 0.4)):
        plates.append(part("Plate%d" % i, "Cylinder", (0.26 if abs(x) > 0.37 else 0.2, 0.05,
                           0.26 if abs(x) > 0.37 else 0.2), "#FF5A5F" if abs(x) > 0.37 else "#2D3047",
                           (x, 0, 0), (0, 0, 90)))
    return node("Barbell", children=[part("Bar", "Cylinder", (0.035, 0.96, 0.035), "#C9CED6", (0, 0, 0), (0, 0, 90))]
                + plates)


def mouthpiece():
    return node("Mouthpiece", children=[
        part("Tube", "Cylinder", (0.04, 0.16, 0.04), "#4D9DE0", (0, 0, 0.08), (90, 0, 0)),
        part("Lip", "Cylinder", (0.06, 0.02, 0.06), "#FFFFFF", (0, 0, 0.01), (90, 0, 0)),
    ])


def scene():
    environment = node("Environment", components=[{"type": "RenderEnvironment", "settings": {
        "fog": True, "fogMode": "Linear", "fogColor": "#EAF7FF", "fogStartDistance": 25, "fogEndDistance": 70,
        "ambientLight": "#A8C4DC", "skyGradient": True, "skyTop": "#BFE6FF", "skyHorizon": "#EAF7FF"}}])
    # Steep light from the front right keeps the figures' shadows short and behind them.
    sun = node("Sun", rotation=(55, 200, 0), components=[
        {"type": "Light", "color": "#FFF6E6", "intensity": 1.0, "shadows": True}])
    ground = node("Ground", (0, 0, -4), components=[{
        "type": "MeshRenderer", "mesh": {"primitive": "Plane", "size": [40, 40]},
        "material": {"_Color": "#8FD694"}, "castShadows": False}])
    # The pale stage runs back far enough to be all that shows behind the figures' chests.
    stage = node("Stage", (0, 0.01, -2.0), components=[{
        "type": "MeshRenderer", "mesh": "Box", "material": {"_Color": "#F7F3EA"}, "castShadows": False}],
        scale=(8.0, 0.02, 6.4))
    edge = node("StageEdge", (0, 0.012, 1.24), components=[{
        "type": "MeshRenderer", "mesh": "Box", "material": {"_Color": "#FF8A5B"}, "castShadows": False}],
        scale=(8.0, 0.02, 0.1))
    # High enough that the enemy and the boss, far behind, show above the line-up.
    camera = node("Main Camera", (0, 6.0, 12.5), (18, 180, 0), components=[{
        "type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 100, "backgroundColor": "#BFE6FF"}])

    lineup = [{"template": "Roles/01/01", "name": name, "position": [x, 0, 0]} for name, x, _, _ in LANES]
    family = [{"template": "Roles/02/02", "name": "Enemy", "position": [1.3, 0, -6.5], "rotation": [0, -15, 0]},
              {"template": "Roles/03/03", "name": "Boss", "position": [-1.1, 0, -7.5], "rotation": [0, 12, 0]}]
    props = node("Props", children=[
        {"template": "Demo/Characters/" + p, "name": p} for _, _, p, _ in LANES if p])

    lanes = []
    for i, (name, _, prop, anchor) in enumerate(LANES):
        lane = {"role": {"ref": "Lineup/" + name}, "skinIndex": i}
        if prop:
            lane.update({"prop": {"ref": "Props/" + prop}, "propAnchor": anchor})
        lanes.append(lane)
    lanes += [{"role": {"ref": "Family/Enemy"}, "skinIndex": 0, "family": True},
              {"role": {"ref": "Family/Boss"}, "skinIndex": 0, "family": True}]
    return node("Demo Characters", components=[{"type": "CharactersDemo", "lanes": lanes, "showTime": 2}],
                children=[environment, sun, ground, stage, edge, camera,
                          node("Lineup", children=lineup), node("Family", children=family), props])


def props():
    return {"Hammer": hammer(), "Barbell": barbell(), "Mouthpiece": mouthpiece()}
