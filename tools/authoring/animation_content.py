#!/usr/bin/env python3
"""Animation content of the 3D plays: the footballer's, the goalkeeper's and the crowd figures'
clip sets and controllers, plus the list of event handlers the clips call.

Run from the repository root:   python3 tools/authoring/animation_content.py
It rewrites data/Animation/Clips/{Footballer,Portero,Aficionado}.json,
data/Animation/Controllers/{Footballer,Portero,Aficionado}.json and data/Animation/Handlers.json.
Standard library only and deterministic: the same script always writes the same bytes. Every
clip is built from small helpers (gait cycles, kicks, jumps, dives) whose parameters sit at the
top of each builder; tune them there, never in the JSON. Before writing, the script checks the
data against the file formats and its own timing and reach promises, and refuses to write when
one fails.

Units: world units (4.5 a metre), seconds, degrees. A figure faces +z, x is his right.

Footballer controller (base layer only)
  Parameters: floats Speed, AngularSpeed, Direction, Hight; bools IdleTurn, LookAtMotion;
  int AnimState.
  "Speed" is what the AI passes (4 by default, 7 when chasing), read as metres per second: each
  locomotion clip sits at the threshold equal to its own root speed divided by 4.5, so blended
  root motion moves the figure at about 4.5 x Speed units a second.
    Locomotion.WalkRun     1D on Speed: Idle 0, Walk 1.6 (7.2 u/s), Run 5 (22.5 u/s),
                           Sprint 7 (31.5 u/s). Ultra-run (animator speed 1.45) needs no clip.
    Locomotion.Idle        Idle.
    Locomotion.TurnOnSpot  1D on Direction, -180..180: turns in place by Direction degrees.
    Locomotion.PlantNTurnRight / PlantNTurnLeft
                           1D on Direction (the driver freezes Direction while turning): plants
                           and turns by Direction degrees, 20..180 either way.
  Transitions: Idle -> TurnOnSpot when IdleTurn is false, Speed < 0.1 and AngularSpeed beyond
  +-56 (turning to face while standing); Idle -> WalkRun when Speed > 0.1; WalkRun ->
  PlantNTurnRight / Left when AngularSpeed > 56 / < -56 (more than 19.6 degrees off course);
  WalkRun -> Idle when Speed < 0.1; the turns go back at their end. Small course errors are
  left to the plant-and-turn, so a footballer walks polylines, never arcs.
    LookAtMotion           directional blend on Direction (heading from his facing, > 0 to his
                           right) and Speed: Walk/Run/Sprint ahead, SideStepRight/Left and
                           BackPedal (each also at the run's pace, "...Run") at 90, -90 and 180,
                           Idle at Speed 0. No clip turns him: the driver keeps him facing what
                           he watches, and headings between two clips blend by angle. Entered
                           from any Locomotion.* state while the bool LookAtMotion is set (ahead
                           of their own transitions), back to Idle (Speed < 0.1) or WalkRun when
                           it is cleared. The head look-at is IK.
  One-shots: "Anim" + name for AnimState 1..32, from Any when AnimState equals the value
  (0.1 s cross-fade), back to Locomotion.Idle over the last 0.15 s of the clip. Their
  callEventAnimDelegate times (seconds from the start of the state):
    ShootIdle, ShootRunning 0.2; DisparoJugadorPrincipal, PaseJugadorPrincipal 0.35;
    RemateCabeza 0.5 (hips 1.8 up, neck snapping forward); RemateChilena 0.675;
    ControlParadoBajo, ControlParadoPecho 0.25 (the end of the code's 0.25 s slide);
    Giro180 0.15 (the heel drags the ball back, then the root turns 180 to the right).
  Celebrations whose name starts with "Correr", VolteretaLateral and Vuelta move by root motion;
  the rest stay in place. The "Hight" float is declared for the code; the code itself picks the
  low or chest control state, so no blend reads it.

Goalkeeper controller
  Parameters: floats Speed, Altura, DirectionX, DirectionZ; bool SalidaPortero; triggers Idle,
  CogerCentro, CogerDerecha, CogerIzquierda, DespejeDerecha, DespejeIzquierda,
  DespejeCentroDer, DespejeCentroIzq, CogerSalida, GolEncajado.
  "Speed" 1 is 25 u/s, as the keeper's own side-step formula assumes.
    Stance.Ready    the ready crouch; from Any on "Idle" (also when already there).
    Stance.Shuffle  2D on DirectionX/DirectionZ, played at Speed: shuffles right, left,
                    forward, back, each 25 u/s at Speed 1. The vector the keeper writes is not
                    normalised, so every direction sits on rings of 1 to 32 units and the
                    blend picks by direction at any length (the neighbouring directions still
                    take a share: straight sideways moves at 0.7 to 1 of the clip speed, checked
                    below). Ready <-> Shuffle on Speed 0.01.
    Stance.RushOut  1D on Speed (Ready 0, run 1 = 25 u/s) while SalidaPortero is set.
    Save.<trigger>  from Any on the trigger; back to Ready over the last 0.25 s.
    GolEncajado     the conceded-goal reaction, from Any on its trigger.
  Hands at the ball (seconds from the start of the dive, lateral reach in units):
    CogerDerecha / CogerIzquierda        0.35, 4.0 (side catch)
    DespejeDerecha / DespejeIzquierda    0.3,  7.0 (side parry, a full dive)
    DespejeCentroDer / DespejeCentroIzq  0.425, 0.5 (centre parry, a jump, hands high)
    CogerCentro                          0.2,  0 (centre catch, low)
    CogerSalida                          0.3,  2.5 ahead (the grab at the end of a rush-out)
  Side dives carry the figure sideways by root motion so that the hands meet the reach the
  keeper assumes. Saves call EnableIK as the hands start to reach and DisableIK 0.15 s after
  contact, and OnParadaFinalizada just before their fade back to Ready (not CogerSalida: the
  grab ends no save).

Crowd figure controller (Aficionado)
  Bool Nada. Layer 0: Walk (in place: the figures stay where the stadium put them).
  Layer 1 (arms and head): CalentamientoManos, EsperaNormal00, EsperaNormal01,
  MovimientoCabeza, Nada (default). Layer 2 (arms and head): EsperaNormal02, Nada (default).
  Every clip loops, so any start point works; "Nada" animates nothing, and the bool sends
  layers 1 and 2 there.
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "data", "Animation")

UNITS_PER_METRE = 4.5

# ----------------------------------------------------------------------------- skeleton and FK

BONES = {  # name: (parent, rest local position)
    "Hips": (None, (0.0, 4.3, 0.0)),
    "Spine": ("Hips", (0.0, 0.5, 0.0)),
    "Chest": ("Spine", (0.0, 1.1, 0.0)),
    "Neck": ("Chest", (0.0, 1.2, 0.0)),
    "Head": ("Neck", (0.0, 0.45, 0.0)),
    "LeftUpperArm": ("Chest", (-0.85, 1.0, 0.0)),
    "LeftLowerArm": ("LeftUpperArm", (0.0, -1.3, 0.0)),
    "LeftHand": ("LeftLowerArm", (0.0, -1.2, 0.0)),
    "RightUpperArm": ("Chest", (0.85, 1.0, 0.0)),
    "RightLowerArm": ("RightUpperArm", (0.0, -1.3, 0.0)),
    "RightHand": ("RightLowerArm", (0.0, -1.2, 0.0)),
    "LeftUpperLeg": ("Hips", (-0.45, -0.2, 0.0)),
    "LeftLowerLeg": ("LeftUpperLeg", (0.0, -2.0, 0.0)),
    "LeftFoot": ("LeftLowerLeg", (0.0, -1.9, 0.0)),
    "RightUpperLeg": ("Hips", (0.45, -0.2, 0.0)),
    "RightLowerLeg": ("RightUpperLeg", (0.0, -2.0, 0.0)),
    "RightFoot": ("RightLowerLeg", (0.0, -1.9, 0.0)),
}
HIPS_POS = "Hips.position"
ORDER = list(BONES)  # parents come before children


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def mat_vec(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def euler(x, y, z):
    """Rotation matrix for Euler degrees applied z, then x, then y (left-handed, y up)."""
    cx, sx = math.cos(math.radians(x)), math.sin(math.radians(x))
    cy, sy = math.cos(math.radians(y)), math.sin(math.radians(y))
    cz, sz = math.cos(math.radians(z)), math.sin(math.radians(z))
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return mat_mul(ry, mat_mul(rx, rz))


def rotation_between(e1, e2):
    """Angle in degrees of the rotation taking Euler pose e1 to e2."""
    a, b = euler(*e1), euler(*e2)
    trace = sum(a[k][i] * b[k][i] for i in range(3) for k in range(3))  # trace of a^T b
    return math.degrees(math.acos(max(-1.0, min(1.0, (trace - 1) / 2))))


def sample(track, t):
    """Linear sample of [[t, v...], ...], held outside the keys."""
    if t <= track[0][0]:
        return list(track[0][1:])
    for a, b in zip(track, track[1:]):
        if t <= b[0]:
            f = (t - a[0]) / (b[0] - a[0])
            return [va + (vb - va) * f for va, vb in zip(a[1:], b[1:])]
    return list(track[-1][1:])


def world_joints(clip, t):
    """Joint positions at time t in the figure's frame at the clip's start (root motion in)."""
    pose = clip["pose"]
    motion = clip.get("rootMotion", {})
    root = sample(motion["position"], t) if "position" in motion else [0.0, 0.0, 0.0]
    yaw = sample(motion["yaw"], t)[0] if "yaw" in motion else 0.0
    root_rot = euler(0, yaw, 0)
    out, rots = {}, {}
    for name in ORDER:
        parent, local = BONES[name]
        rot = euler(*sample(pose[name], t)) if name in pose else euler(0, 0, 0)
        if parent is None:
            off = sample(pose[HIPS_POS], t) if HIPS_POS in pose else [0.0, 0.0, 0.0]
            local = tuple(l + o for l, o in zip(local, off))
            pos = tuple(r + d for r, d in zip(root, mat_vec(root_rot, local)))
            rots[name] = mat_mul(root_rot, rot)
        else:
            pos = tuple(p + d for p, d in zip(out[parent], mat_vec(rots[parent], local)))
            rots[name] = mat_mul(rots[parent], rot)
        out[name] = pos
    # Points beyond the last joints: hand tips, toes and the head's centre.
    for side in ("Left", "Right"):
        out[side + "HandTip"] = tuple(p + d for p, d in zip(out[side + "Hand"], mat_vec(rots[side + "Hand"], (0, -0.5, 0))))
        out[side + "Toe"] = tuple(p + d for p, d in zip(out[side + "Foot"], mat_vec(rots[side + "Foot"], (0, -0.2, 0.9))))
    out["HeadCentre"] = tuple(p + d for p, d in zip(out["Head"], mat_vec(rots["Head"], (0, 0.45, 0))))
    return out


# ----------------------------------------------------------------------------- clip building


def r4(v):
    v = round(float(v), 4)
    return 0.0 if v == 0 else v


class Clip:
    """Keyed poses: each key names some bones; a 'full' key fills every bone the clip uses
    with its rest value, so clips start and end on a known pose."""

    def __init__(self, name, length, loop=False):
        self.name, self.length, self.loop = name, length, loop
        self.keys = []  # (t, pose dict, full)
        self.position = []  # [t, x, y, z]
        self.yaw = []  # [t, deg]
        self.events = []

    def key(self, t, pose, full=False):
        self.keys.append((t, dict(pose), full))
        return self

    def move(self, t, x=0.0, y=0.0, z=0.0):
        self.position.append([t, x, y, z])
        return self

    def turn(self, t, deg):
        self.yaw.append([t, deg])
        return self

    def event(self, t, handler):
        self.events.append({"time": r4(t), "handler": handler})
        return self

    def build(self):
        used = sorted({b for _, p, _ in self.keys for b in p})
        tracks = {b: {} for b in used}
        for t, pose, full in self.keys:
            for b in used:
                if b in pose:
                    tracks[b][r4(t)] = pose[b]
                elif full:
                    tracks[b][r4(t)] = (0.0, 0.0, 0.0)
        clip = {"length": r4(self.length)}
        if self.loop:
            clip["loop"] = True
        motion = {}
        for track in (self.position, self.yaw):  # the root holds still after its last key
            if track and max(k[0] for k in track) < self.length:
                track.append([self.length] + list(max(track)[1:]))
        if self.position:
            motion["position"] = [[r4(v) for v in k] for k in sorted(self.position)]
        if self.yaw:
            motion["yaw"] = [[r4(v) for v in k] for k in sorted(self.yaw)]
        if motion:
            motion.setdefault("position", [[0.0, 0.0, 0.0, 0.0], [r4(self.length), 0.0, 0.0, 0.0]])
            motion.setdefault("yaw", [[0.0, 0.0], [r4(self.length), 0.0]])
            clip["rootMotion"] = motion
        if self.events:
            clip["events"] = sorted(self.events, key=lambda e: e["time"])
        clip["pose"] = {b: [[t] + [r4(v) for v in tracks[b][t]] for t in sorted(tracks[b])] for b in used}
        for b, keys in clip["pose"].items():
            if b != HIPS_POS:
                clip["pose"][b] = split_wide_steps(keys)
        return clip


def split_wide_steps(keys, limit=120.0):
    """Adds midway keys where a bone would turn so far between two keys that blending the
    rotations could take the other way round."""
    out = [keys[0]]
    for b in keys[1:]:
        a = out[-1]
        if rotation_between(a[1:], b[1:]) > limit:
            mid = [r4((x + y) / 2) for x, y in zip(a, b)]
            out.extend(split_wide_steps([a, mid, b], limit)[1:-1])
        out.append(b)
    return out


def mirror_pose(pose):
    out = {}
    for b, (x, y, z) in pose.items():
        if b == HIPS_POS:
            out[b] = (-x, y, z)
            continue
        other = b.replace("Left", "#").replace("Right", "Left").replace("#", "Right")
        out[other] = (x, -y, -z)
    return out


def mirror_clip(src, name):
    c = Clip(name, src.length, src.loop)
    c.keys = [(t, mirror_pose(p), f) for t, p, f in src.keys]
    c.position = [[t, -x, y, z] for t, x, y, z in src.position]
    c.yaw = [[t, -d] for t, d in src.yaw]
    c.events = list(src.events)
    return c


def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


# ----------------------------------------------------------------------------- pose fragments

THIGH, SHIN = 2.0, 1.9


def crouch(drop, side=None):
    """Knees bent so that the feet stay flat under the hips while the hips drop `drop` units."""
    target = THIGH + SHIN - drop
    lo, hi = 0.0, 80.0
    for _ in range(60):
        a = (lo + hi) / 2
        s = min(1.0, THIGH * math.sin(math.radians(a)) / SHIN)
        h = THIGH * math.cos(math.radians(a)) + SHIN * math.cos(math.asin(s))
        lo, hi = (a, hi) if h > target else (lo, a)
    c = math.degrees(math.asin(min(1.0, THIGH * math.sin(math.radians(a)) / SHIN)))
    out = {HIPS_POS: (0.0, -drop, 0.0)}
    for s in (side,) if side else ("Left", "Right"):
        out[s + "UpperLeg"] = (-a, 0.0, 0.0)
        out[s + "LowerLeg"] = (a + c, 0.0, 0.0)
        out[s + "Foot"] = (-c, 0.0, 0.0)
    return out


def arms(lx=0.0, lz=-6.0, le=-10.0, rx=0.0, rz=6.0, re=-10.0, ly=0.0, ry=0.0):
    """Shoulder swing x (negative forward), abduction z (outwards is -z left, +z right), elbow."""
    return {
        "LeftUpperArm": (lx, ly, lz), "LeftLowerArm": (le, 0.0, 0.0),
        "RightUpperArm": (rx, ry, rz), "RightLowerArm": (re, 0.0, 0.0),
    }


def arms_up(spread=15.0, elbow=-10.0):
    return arms(-170, -spread, elbow, -170, spread, elbow)


def torso(spine=0.0, chest=0.0, twist=0.0, side=0.0, neck=0.0, head=0.0, head_yaw=0.0):
    return {
        "Spine": (spine, twist * 0.5, side * 0.5), "Chest": (chest, twist * 0.5, side * 0.5),
        "Neck": (neck, head_yaw * 0.5, 0.0), "Head": (head, head_yaw * 0.5, 0.0),
    }


STAND = merge(arms(), torso())
READY = merge(crouch(0.5), arms(-25, -12, -55, -25, 12, -55), torso(spine=12, chest=5, neck=-8))

# ----------------------------------------------------------------------------- gait cycles


def gait(name, length, travel, thigh, knee_lift, knee_base, arm, elbow, lean, bounce, crouch_by,
         side_step=None, samples=8, reverse=False):
    """A looping walk or run: legs swing opposite each other, arms opposite the legs, knees
    fold most in mid-swing, the hips bob and twist against the chest. `travel` is the root's
    advance per cycle; `side_step` ("right"/"left"/"back") turns it into a shuffle. `reverse`
    swings the legs the other way through the same knee lifts, so a step back is a real step."""
    c = Clip(name, length, loop=True)
    for i in range(samples + 1):
        t = length * i / samples
        ph = 2 * math.pi * i / samples
        s, co = math.sin(ph), math.cos(ph)
        if reverse:
            s = -s
        kl = knee_base + knee_lift * (0.5 + 0.5 * co) ** 2
        kr = knee_base + knee_lift * (0.5 - 0.5 * co) ** 2
        hips_y = -crouch_by + (bounce * abs(s) if thigh > 30 else -bounce * abs(s))
        pose = {
            HIPS_POS: (0.0, hips_y, 0.0),
            "Hips": (0.0, 8.0 * s * (thigh / 40.0), 0.0),
            "Spine": (lean * 0.6, 0.0, 0.0),
            "Chest": (lean * 0.4, -10.0 * s * (thigh / 40.0), 0.0),
            "Neck": (-lean * 0.5, 0.0, 0.0),
            "LeftUpperLeg": (-thigh * s - crouch_by * 8, 0.0, 0.0),
            "RightUpperLeg": (thigh * s - crouch_by * 8, 0.0, 0.0),
            "LeftLowerLeg": (kl + crouch_by * 12, 0.0, 0.0),
            "RightLowerLeg": (kr + crouch_by * 12, 0.0, 0.0),
            "LeftFoot": (-6.0 * s, 0.0, 0.0),
            "RightFoot": (6.0 * s, 0.0, 0.0),
            "LeftUpperArm": (arm * s, 0.0, -8.0),
            "RightUpperArm": (-arm * s, 0.0, 8.0),
            "LeftLowerArm": (elbow - 0.2 * arm * max(0.0, -s), 0.0, 0.0),
            "RightLowerArm": (elbow - 0.2 * arm * max(0.0, s), 0.0, 0.0),
        }
        if side_step in ("right", "left"):
            # Side-on shuffle: legs open and close sideways instead of swinging forward.
            sign = 1.0 if side_step == "right" else -1.0
            pose["LeftUpperLeg"] = (-crouch_by * 8, 0.0, -thigh * 0.5 * (1 + co) * 0.5)
            pose["RightUpperLeg"] = (-crouch_by * 8, 0.0, thigh * 0.5 * (1 + co) * 0.5)
            pose["LeftUpperArm"] = (-25.0, 0.0, -12.0 - 4 * s * sign)
            pose["RightUpperArm"] = (-25.0, 0.0, 12.0 - 4 * s * sign)
            pose["LeftLowerArm"] = pose["RightLowerArm"] = (-55.0, 0.0, 0.0)
            pose["Hips"] = (0.0, 0.0, 0.0)
            pose["Chest"] = (lean * 0.4, 0.0, 0.0)
        c.key(t, pose)
    if side_step == "right":
        c.move(0.0).move(length, travel, 0, 0)
    elif side_step == "left":
        c.move(0.0).move(length, -travel, 0, 0)
    elif side_step == "back":
        c.move(0.0).move(length, 0, 0, -travel)
    elif travel:
        c.move(0.0).move(length, 0, 0, travel)
    return c


def side_step(name, length, travel, side, steps, knee, crouch_by, arm, lean):
    """A looping shuffle sideways while facing ahead, `steps` a cycle: the leading leg lifts and
    reaches out while the trailing one pushes, then the trailing leg lifts and closes in. Each leg
    opens half a step, and the hips drop as far as the open legs shorten."""
    c = Clip(name, length, loop=True)
    lead, trail = ("Right", "Left") if side > 0 else ("Left", "Right")
    out = {"Right": 1.0, "Left": -1.0}  # abduction sign, outwards per side
    reach = travel / steps / 2
    widest = math.degrees(math.asin(reach / (THIGH + SHIN)))
    per_step = 8
    for i in range(steps * per_step + 1):
        u = (i % per_step) / per_step
        wave = math.sin(2 * math.pi * u)
        opening = widest * (1 - math.cos(2 * math.pi * u)) / 2
        lift = {lead: knee * max(0.0, wave), trail: knee * max(0.0, -wave)}
        drop = (THIGH + SHIN) * (1 - math.cos(math.radians(opening)))
        pose = {HIPS_POS: (0.0, -crouch_by - drop, 0.0), "Hips": (0.0, 0.0, 0.0)}
        for leg in (lead, trail):
            pose[leg + "UpperLeg"] = (-crouch_by * 8 - 0.5 * lift[leg], 0.0, out[leg] * opening)
            pose[leg + "LowerLeg"] = (crouch_by * 12 + lift[leg], 0.0, 0.0)
            pose[leg + "Foot"] = (-0.4 * lift[leg], 0.0, 0.0)
        swing = arm * wave * side
        pose.update(arms(-20.0, -12.0 - swing, -50.0, -20.0, 12.0 - swing, -50.0))
        pose.update(torso(spine=lean, chest=lean * 0.4, neck=-lean * 0.5))
        c.key(length * i / (steps * per_step), pose)
    c.move(0.0).move(length, side * travel, 0, 0)
    return c


def breathing(name, length, base, sway=1.5, head_yaw=0.0, extra=None, samples=4):
    """An idle loop: a pose that breathes and shifts its weight (and may look about)."""
    c = Clip(name, length, loop=True)
    for i in range(samples + 1):
        ph = 2 * math.pi * i / samples
        p = dict(base)
        p["Spine"] = (base.get("Spine", (0, 0, 0))[0] + 1.5 * math.sin(ph), 0.0, sway * math.sin(ph))
        p["Chest"] = (base.get("Chest", (0, 0, 0))[0] + 1.0 * math.sin(2 * ph), 0.0, -sway * 0.5 * math.sin(ph))
        p["Head"] = (base.get("Head", (0, 0, 0))[0], head_yaw * math.sin(ph), 0.0)
        if extra:
            p.update(extra(ph))
        c.key(length * i / samples, p)
    return c


# ----------------------------------------------------------------------------- strikes


BALL_CENTRE = 0.6  # height the kicking toe meets the ball at


def thigh_for_toe_height(pose, height):
    """Forward swing of the right thigh that brings its toe up to `height`, the rest of
    `pose` fixed (the leg nearly straight, so the toe rises as the thigh comes forward)."""
    _, y, z = pose["RightUpperLeg"]
    lo, hi = 0.0, 90.0
    for _ in range(40):
        swing = (lo + hi) / 2
        probe = Clip("probe", 1.0).key(0.0, merge(pose, {"RightUpperLeg": (-swing, y, z)}))
        lo, hi = (swing, hi) if world_joints(probe.build(), 0.0)["RightToe"][1] < height else (lo, swing)
    return (-swing, y, z)


def kick(name, length, contact, windup=0.12, power=1.0, inside=False, travel=0.0):
    """Right-footed strike: the kicking leg draws back (knee folded), the left leg plants beside
    the ball, the leg whips through contact straight and follows through high; the left arm
    goes out for balance. `inside` turns the foot out for a side-foot pass."""
    c = Clip(name, length)
    out = 35.0 if inside else 0.0
    w = contact - windup
    c.key(0.0, merge(STAND, crouch(0.2)), full=True)
    c.key(w * 0.5, merge(crouch(0.35, "Left"), {"RightUpperLeg": (10 * power, 0, 0), "RightLowerLeg": (40 * power, 0, 0)}))
    c.key(w, merge(
        crouch(0.45, "Left"),
        {"RightUpperLeg": (40 * power, out * 0.5, 5), "RightLowerLeg": (100 * power, 0, 0), "RightFoot": (25, 0, 0)},
        arms(-30, -55, -30, 30, 20, -20), torso(spine=-4, twist=-15 * power, side=-4, neck=10)))
    strike = merge(
        crouch(0.4, "Left"),
        {"RightUpperLeg": (-30, out, 0), "RightLowerLeg": (12, 0, 0), "RightFoot": (30 if not inside else 0, 0, 0)},
        arms(-20, -60, -25, -15, 25, -30), torso(spine=8, twist=10 * power, side=-3, neck=15, head=8))
    strike["RightUpperLeg"] = thigh_for_toe_height(strike, BALL_CENTRE)
    c.key(contact, strike)
    c.key(contact + 0.22, merge(
        crouch(0.25, "Left"),
        {"RightUpperLeg": (-80 * power, out * 0.6, 0), "RightLowerLeg": (15, 0, 0), "RightFoot": (25, 0, 0)},
        arms(10, -50, -25, -35, 30, -35), torso(spine=-6, twist=20 * power, neck=5), {HIPS_POS: (0.0, 0.1, 0.0)}))
    c.key(contact + 0.55, merge(crouch(0.3), {"RightUpperLeg": (-20, 0, 0), "RightLowerLeg": (35, 0, 0)}, arms(0, -20, -20, -10, 15, -20), torso(spine=4)))
    c.key(length, STAND, full=True)
    c.event(contact, "callEventAnimDelegate")
    if travel:
        c.move(0.0).move(contact, 0, 0, travel * 0.8).move(length, 0, 0, travel)
    c.strike = ("RightToe", contact, w)
    return c


def jump(name, length, takeoff, apex, land, height, apex_pose, crouch_drop=0.9, land_drop=0.7, extra_keys=()):
    """Crouch, spring, airborne pose at the apex, absorbing landing, stand."""
    c = Clip(name, length)
    c.key(0.0, STAND, full=True)
    c.key(takeoff * 0.7, merge(crouch(crouch_drop), arms(25, -15, -40, 25, 15, -40), torso(spine=18, neck=-10)))
    c.key(takeoff, merge({HIPS_POS: (0.0, height * 0.35, 0.0)}, {b: (5.0, 0.0, 0.0) for b in ("LeftUpperLeg", "RightUpperLeg")},
                         {"LeftLowerLeg": (10.0, 0, 0), "RightLowerLeg": (10.0, 0, 0), "LeftFoot": (35.0, 0, 0), "RightFoot": (35.0, 0, 0)},
                         arms(-120, -20, -20, -120, 20, -20), torso(spine=0)))
    c.key(apex, merge({HIPS_POS: (0.0, height, 0.0)}, apex_pose))
    c.key(land, merge(crouch(land_drop), arms(-30, -25, -30, -30, 25, -30), torso(spine=15)))
    for k in extra_keys:
        c.key(*k)
    c.key(land + (length - land) * 0.5, merge(crouch(0.2), STAND))
    c.key(length, STAND, full=True)
    return c


# ----------------------------------------------------------------------------- footballer

WALK_SPEED, RUN_SPEED, SPRINT_SPEED = 7.2, 22.5, 31.5  # units per second of root motion
SHOT_CONTACT, USER_CONTACT, HEADER_CONTACT, BICYCLE_CONTACT, CONTROL_CONTACT = 0.2, 0.35, 0.5, 0.675, 0.25
ONE_SHOT_FADE_IN, ONE_SHOT_FADE_OUT = 0.1, 0.15
ANGULAR_TURN = 56.0
# LookAtMotion: (heading from his facing in degrees, root speed in u/s, clip); 0 u/s stands.
LOOK_AT_MOTIONS = [
    (0, 0, "Idle"), (0, WALK_SPEED, "Walk"), (0, RUN_SPEED, "Run"), (0, SPRINT_SPEED, "Sprint"),
    (90, WALK_SPEED, "SideStepRight"), (90, RUN_SPEED, "SideStepRightRun"),
    (-90, WALK_SPEED, "SideStepLeft"), (-90, RUN_SPEED, "SideStepLeftRun"),
    (180, WALK_SPEED, "BackPedal"), (180, RUN_SPEED, "BackPedalRun"),
]
LOOK_AT_FADE = 0.15

ANIM_STATES = [
    "ShootIdle", "ShootRunning", "ControlParadoBajo", "ControlParadoPecho", "Giro180", "RemateCabeza",
    "RemateChilena", "BarreraParado1", "BarreraParado2", "BarreraSalto1", "BarreraSalto2",
    "Animar", "CorrerAnimar", "CorrerManoArriba", "Saltos", "CorrerCuneo", "Baile", "CorrerAvion",
    "CorrerManoVuelta", "CorrerPlancha", "CorrerRodillas", "VolteretaLateral", "DobleManos",
    "DoblePatada", "Mano", "Manos", "Patada", "Vuelta", "DisparoJugadorPrincipal",
    "PaseJugadorPrincipal", "IdleSaltitos", "IdlePedirBalon",
]
CONTACT_TIMES = {
    "ShootIdle": SHOT_CONTACT, "ShootRunning": SHOT_CONTACT, "DisparoJugadorPrincipal": USER_CONTACT,
    "PaseJugadorPrincipal": USER_CONTACT, "RemateCabeza": HEADER_CONTACT, "RemateChilena": BICYCLE_CONTACT,
    "ControlParadoBajo": CONTROL_CONTACT, "ControlParadoPecho": CONTROL_CONTACT, "Giro180": 0.15,
}


def plant_turn(deg, travel=7.0, length=None):
    """Running plant and turn to the right by `deg`: brake on the outside foot, swing round,
    push off along the new heading."""
    length = length or 0.35 + 0.3 * deg / 180.0
    c = Clip("PlantNTurnRight%d" % deg, length)
    lean = 10.0
    c.key(0.0, merge(arms(25, -10, -70, -25, 10, -70), torso(spine=lean), crouch(0.3)), full=True)
    c.key(length * 0.35, merge(crouch(0.9), {"LeftUpperLeg": (-45, 0, -10), "LeftLowerLeg": (50, 0, 0)}, arms(-30, -35, -60, 30, 35, -60),
                               torso(spine=-5, side=-0.08 * deg, neck=5, head_yaw=0.25 * deg)))
    c.key(length * 0.7, merge(crouch(0.6), arms(30, -20, -70, -30, 20, -70), torso(spine=lean + 5, twist=0.1 * deg)))
    c.key(length, merge(arms(25, -10, -70, -25, 10, -70), torso(spine=lean), crouch(0.3)), full=True)
    rad = math.radians(deg)
    c.move(0.0).move(length * 0.35, 0, 0, travel * 0.45)
    c.move(length, travel * 0.55 * math.sin(rad), 0, travel * 0.45 + travel * 0.55 * math.cos(rad))
    c.turn(0.0, 0).turn(length * 0.35, deg * 0.2).turn(length, deg)
    return c


def turn_on_spot(deg):
    length = 0.4 + 0.5 * deg / 180.0
    c = Clip("TurnOnSpotRight%d" % deg, length)
    c.key(0.0, STAND, full=True)
    c.key(length * 0.3, merge(crouch(0.3), {"RightUpperLeg": (-20, 0.2 * deg, 0), "RightLowerLeg": (35, 0, 0)},
                              torso(twist=0.2 * deg, head_yaw=0.3 * deg), arms(-10, -10, -25, 10, 10, -25)))
    c.key(length * 0.65, merge(crouch(0.25), {"LeftUpperLeg": (-20, 0, 0), "LeftLowerLeg": (35, 0, 0)}, torso(twist=0.05 * deg, head_yaw=0.1 * deg)))
    c.key(length, STAND, full=True)
    c.turn(0.0, 0).turn(length * 0.2, deg * 0.1).turn(length * 0.8, deg * 0.95).turn(length, deg)
    return c


def footballer_clips():
    clips = []
    idle = breathing("Idle", 2.4, merge(STAND, {HIPS_POS: (0.0, -0.05, 0.0)}))
    clips.append(idle)
    clips.append(breathing("IdleLook", 3.2, STAND, sway=1.0, head_yaw=35.0))

    # Walk 0.88 m steps at 109 a minute; run 1.8 m at 167; sprint 2.24 m at 188.
    clips.append(gait("Walk", 1.1, WALK_SPEED * 1.1, thigh=22, knee_lift=40, knee_base=5, arm=18, elbow=-15, lean=3, bounce=0.08, crouch_by=0.05))
    clips.append(gait("Run", 0.72, RUN_SPEED * 0.72, thigh=40, knee_lift=75, knee_base=20, arm=45, elbow=-80, lean=12, bounce=0.25, crouch_by=0.25))
    clips.append(gait("Sprint", 0.64, SPRINT_SPEED * 0.64, thigh=50, knee_lift=90, knee_base=22, arm=55, elbow=-85, lean=18, bounce=0.3, crouch_by=0.3))

    # Moving while facing the ball: side-steps and back-pedals at the walk's and the run's pace,
    # each cycle as long as the forward gait of that pace so that blended headings keep step.
    for pace, length, steps, knee, crouch_by, arm, lean in (("", 1.1, 2, 30, 0.15, 6, 4), ("Run", 0.72, 3, 45, 0.3, 10, 8)):
        speed = WALK_SPEED if not pace else RUN_SPEED
        for side, name in ((1, "Right"), (-1, "Left")):
            clips.append(side_step("SideStep" + name + pace, length, speed * length, side, steps, knee, crouch_by, arm, lean))
    clips.append(gait("BackPedal", 1.1, WALK_SPEED * 1.1, thigh=20, knee_lift=35, knee_base=8, arm=12, elbow=-25, lean=5, bounce=0.06, crouch_by=0.1,
                      side_step="back", reverse=True))
    clips.append(gait("BackPedalRun", 0.72, RUN_SPEED * 0.72, thigh=34, knee_lift=60, knee_base=20, arm=30, elbow=-70, lean=8, bounce=0.2, crouch_by=0.3,
                      side_step="back", reverse=True))

    for deg in (20, 90, 180):
        for src in (turn_on_spot(deg), plant_turn(deg)):
            clips.append(src)
            clips.append(mirror_clip(src, src.name.replace("Right", "Left")))

    # Shots and passes.
    clips.append(kick("ShootIdle", 1.2, SHOT_CONTACT, windup=0.12))
    clips.append(kick("ShootRunning", 1.1, SHOT_CONTACT, windup=0.12, travel=6.0))
    clips.append(kick("DisparoJugadorPrincipal", 1.3, USER_CONTACT, windup=0.22, power=1.1))
    clips.append(kick("PaseJugadorPrincipal", 1.1, USER_CONTACT, windup=0.2, power=0.7, inside=True))

    # Controls: the right foot cushions a low ball out in front-right; the chest takes a high one.
    c = Clip("ControlParadoBajo", 1.0)
    c.key(0.0, STAND, full=True)
    c.key(0.12, merge(crouch(0.3, "Left"), {"RightUpperLeg": (-20, 0, 10), "RightLowerLeg": (25, 0, 0)}, arms(-10, -30, -30, 10, 30, -30), torso(spine=10, neck=20)))
    c.key(CONTROL_CONTACT, merge(crouch(0.4, "Left"), {"RightUpperLeg": (-45, 10, 10), "RightLowerLeg": (22, 0, 0), "RightFoot": (-15, 0, 0)},
                                 arms(-15, -35, -30, 15, 35, -30), torso(spine=15, neck=25, head=10)))
    c.key(0.45, merge(crouch(0.3, "Left"), {"RightUpperLeg": (-15, 10, 6), "RightLowerLeg": (30, 0, 0)}, arms(0, -20, -20, 0, 20, -20), torso(spine=8, neck=15)))
    c.key(1.0, STAND, full=True)
    c.event(CONTROL_CONTACT, "callEventAnimDelegate")
    c.check_point = ("RightFoot", CONTROL_CONTACT, (1.25, 0.75, 1.75), 1.3)
    clips.append(c)

    c = Clip("ControlParadoPecho", 1.1)
    c.key(0.0, STAND, full=True)
    c.key(0.12, merge(crouch(0.3), arms(-20, -40, -50, -20, 40, -50), torso(spine=-5, chest=-5, neck=15, head=10)))
    c.key(CONTROL_CONTACT, merge(crouch(0.25), arms(-10, -60, -40, -10, 60, -40), torso(spine=-8, chest=-6, neck=25, head=15)))
    c.key(0.5, merge(crouch(0.4), arms(0, -35, -30, 0, 35, -30), torso(spine=5, neck=20)))
    c.key(1.1, STAND, full=True)
    c.event(CONTROL_CONTACT, "callEventAnimDelegate")
    c.check_point = ("Chest", CONTROL_CONTACT, (0.0, 6.0, 1.0), 1.5)
    clips.append(c)

    # Half turn: the heel drags the ball back at the event, then the body turns 180 right.
    c = Clip("Giro180", 0.9)
    c.key(0.0, STAND, full=True)
    c.key(0.15, merge(crouch(0.4, "Left"), {"RightUpperLeg": (25, 0, 0), "RightLowerLeg": (60, 0, 0), "RightFoot": (20, 0, 0)}, torso(spine=10, neck=20), arms(-15, -25, -30, 10, 25, -30)))
    c.key(0.45, merge(crouch(0.5), torso(twist=30, head_yaw=40), arms(-20, -30, -40, 20, 30, -40)))
    c.key(0.7, merge(crouch(0.3), torso(twist=10), arms(20, -10, -50, -20, 10, -50)))
    c.key(0.9, STAND, full=True)
    c.event(0.15, "callEventAnimDelegate")
    c.turn(0.0, 0).turn(0.2, 10).turn(0.65, 170).turn(0.9, 180)
    c.move(0.0).move(0.9, 0.5, 0, -0.8)
    clips.append(c)

    # Header: crouch, spring, neck cocked back then snapping forward at contact.
    apex = merge(arms(-60, -60, -50, -60, 60, -50), torso(spine=20, chest=8, neck=25, head=15),
                 {"LeftUpperLeg": (-10, 0, 0), "RightUpperLeg": (15, 0, 0), "LeftLowerLeg": (60, 0, 0), "RightLowerLeg": (70, 0, 0)})
    cocked = merge({HIPS_POS: (0.0, 1.55, 0.0)}, arms(-80, -50, -40, -80, 50, -40), torso(spine=-12, chest=-8, neck=-25, head=-12),
                   {"LeftLowerLeg": (50, 0, 0), "RightLowerLeg": (70, 0, 0)})
    c = jump("RemateCabeza", 1.3, takeoff=0.3, apex=HEADER_CONTACT, land=0.78, height=1.8, apex_pose=apex, extra_keys=[(0.41, cocked)])
    c.event(HEADER_CONTACT, "callEventAnimDelegate")
    c.header = True
    clips.append(c)

    # Bicycle kick: falls back with the body, the left leg swings up first, then the right
    # scissors over the head at contact; lands on the back and gets up.
    c = Clip("RemateChilena", 1.9)
    c.key(0.0, STAND, full=True)
    c.key(0.2, merge(crouch(0.8), arms(30, -20, -40, 30, 20, -40), torso(spine=10, neck=-10)))
    c.key(0.38, merge({HIPS_POS: (0.0, 0.9, 0.0), "Hips": (-40, 0, 0)}, {"LeftUpperLeg": (-80, 0, 0), "LeftLowerLeg": (40, 0, 0), "RightUpperLeg": (0, 0, 0), "RightLowerLeg": (30, 0, 0)},
                      arms(-60, -70, -20, -60, 70, -20), torso(spine=-10, neck=20)))
    c.key(BICYCLE_CONTACT, merge({HIPS_POS: (0.0, 1.9, 0.0), "Hips": (-115, 0, 0)}, {"LeftUpperLeg": (-10, 0, 0), "LeftLowerLeg": (60, 0, 0), "RightUpperLeg": (-75, 0, 0), "RightLowerLeg": (5, 0, 0), "RightFoot": (30, 0, 0)},
                                 arms(-30, -80, -10, -30, 80, -10), torso(spine=5, neck=35, head=15)))
    c.key(0.95, merge({HIPS_POS: (0.0, -3.4, 0.0), "Hips": (-95, 0, 0)}, {"LeftUpperLeg": (-40, 0, 0), "LeftLowerLeg": (40, 0, 0), "RightUpperLeg": (-50, 0, 0), "RightLowerLeg": (40, 0, 0)},
                      arms(-20, -70, -10, -20, 70, -10), torso(neck=30)))
    c.key(1.3, merge({HIPS_POS: (0.0, -3.3, 0.0), "Hips": (-50, 0, 0)}, {"LeftUpperLeg": (-60, 0, 0), "LeftLowerLeg": (110, 0, 0), "RightUpperLeg": (-70, 0, 0), "RightLowerLeg": (120, 0, 0)},
                     arms(30, -20, -20, 30, 20, -20), torso(spine=30, neck=10)))
    c.key(1.6, merge(crouch(1.8), {"Hips": (0, 0, 0)}, arms(-30, -20, -40, -30, 20, -40), torso(spine=30)))
    c.key(1.9, merge(STAND, {"Hips": (0, 0, 0)}), full=True)
    c.event(BICYCLE_CONTACT, "callEventAnimDelegate")
    c.bicycle = True
    clips.append(c)

    # The wall: hands guarding, small weight shifts; the jump with or without a half turn of the head away.
    guard1 = merge(arms(-25, 12, -55, -25, -12, -55, ly=-20, ry=20), torso(spine=4, neck=5))
    guard2 = merge(arms(-10, 20, -95, -10, -20, -95), torso(spine=2, neck=8))
    for name, guard in (("BarreraParado1", guard1), ("BarreraParado2", guard2)):
        c = Clip(name, 4.0)
        c.key(0.0, STAND, full=True)
        for i, t in enumerate((0.4, 1.3, 2.2, 3.1, 3.6)):
            c.key(t, merge(guard, crouch(0.2 + 0.1 * (i % 2)), {"Spine": (4, 0, 2.0 * (-1) ** i)}))
        c.key(4.0, STAND, full=True)
        clips.append(c)
    c = jump("BarreraSalto1", 1.2, takeoff=0.28, apex=0.48, land=0.72, height=2.0,
             apex_pose=merge(guard1, {"LeftLowerLeg": (20, 0, 0), "RightLowerLeg": (20, 0, 0), "LeftFoot": (30, 0, 0), "RightFoot": (30, 0, 0)}))
    c.wall_jump = True
    clips.append(c)
    c = jump("BarreraSalto2", 1.35, takeoff=0.35, apex=0.56, land=0.82, height=2.1,
             apex_pose=merge(guard2, torso(twist=-25, neck=20, head=15, head_yaw=-30), {"LeftLowerLeg": (45, 0, 0), "RightLowerLeg": (30, 0, 0)}))
    c.wall_jump = True
    clips.append(c)

    clips.extend(celebrations())

    # Idle one-shots of the waiting footballers.
    c = Clip("IdleSaltitos", 2.0)
    c.key(0.0, STAND, full=True)
    for i in range(4):
        t = 0.2 + 0.4 * i
        c.key(t, merge(crouch(0.35), arms(-10, -15, -40, -10, 15, -40), torso(spine=6)))
        c.key(t + 0.2, merge({HIPS_POS: (0.0, 0.45, 0.0)}, {"LeftFoot": (25, 0, 0), "RightFoot": (25, 0, 0), "LeftUpperLeg": (0, 0, 0), "RightUpperLeg": (0, 0, 0), "LeftLowerLeg": (8, 0, 0), "RightLowerLeg": (8, 0, 0)},
                         arms(-5, -20, -45, -5, 20, -45), torso(spine=3)))
    c.key(2.0, STAND, full=True)
    clips.append(c)

    c = Clip("IdlePedirBalon", 2.2)
    c.key(0.0, STAND, full=True)
    for i, t in enumerate((0.35, 0.65, 0.95, 1.25)):
        wave = 15 if i % 2 else -15
        c.key(t, merge(arms(-20, -20, -30, -160, 25 + wave, -20), torso(spine=-3, neck=-5, side=-3)))
    c.key(1.6, merge(arms(-30, -25, -60, -45, 15, -70), torso(spine=10, neck=25)))  # points at his feet
    c.key(2.2, STAND, full=True)
    clips.append(c)

    # Extra: a stumble after a bump (the reaction itself walks away by locomotion).
    c = Clip("ColisionTropiezo", 0.8)
    c.key(0.0, STAND, full=True)
    c.key(0.2, merge(crouch(0.6), {"LeftUpperLeg": (25, 0, 0)}, arms(-50, -50, -30, 20, 40, -20), torso(spine=-12, side=8, neck=-15)))
    c.key(0.45, merge(crouch(0.5), arms(-20, -30, -30, -20, 30, -30), torso(spine=12)))
    c.key(0.8, STAND, full=True)
    c.move(0.0).move(0.3, 0.4, 0, -1.2).move(0.8, 0.5, 0, -1.6)
    clips.append(c)
    return clips


def run_pose(i, arms_pose=None, lean=12.0):
    """Two alternating run poses (i even / odd) for celebrations that jog."""
    s = 1 if i % 2 == 0 else -1
    p = {
        "LeftUpperLeg": (-40 * s - 2, 0, 0), "RightUpperLeg": (40 * s - 2, 0, 0),
        "LeftLowerLeg": (20 + (60 if s > 0 else 0), 0, 0), "RightLowerLeg": (20 + (60 if s < 0 else 0), 0, 0),
        HIPS_POS: (0.0, -0.2, 0.0),
    }
    p.update(arms_pose(s) if arms_pose else arms(40 * s, -8, -80, -40 * s, 8, -80))
    p.update(torso(spine=lean))
    return p


def jog(c, t0, t1, step, arms_pose=None, lean=12.0):
    t, i = t0, 0
    while t < t1 - 1e-6:
        c.key(t, run_pose(i, arms_pose, lean))
        t += step
        i += 1
    return t1


def celebrations():
    out = []
    JOG = 12.0  # units per second the running celebrations cover

    c = Clip("Animar", 2.0)  # fist pumps
    c.key(0.0, STAND, full=True)
    for i, t in enumerate((0.3, 0.6, 0.9, 1.2, 1.5)):
        up = i % 2 == 0
        c.key(t, merge(crouch(0.3 if up else 0.15), arms(-40, -20, -120, -150 if up else -60, 20, -30 if up else -110), torso(spine=-6 if up else 6, neck=-12)))
    c.key(2.0, STAND, full=True)
    out.append(c)

    c = Clip("CorrerAnimar", 2.0)
    c.key(0.0, STAND, full=True)
    c.key(0.12, arms(-80, -15, -40, -80, 15, -40))
    jog(c, 0.25, 1.75, 0.2, lambda s: arms(-150, -25, -30 + 20 * s, -150, 25, -30 - 20 * s), lean=4)
    c.key(2.0, STAND, full=True)
    c.move(0.0).move(0.2, 0, 0, 1.0).move(1.8, 0, 0, 1.0 + JOG * 1.6).move(2.0, 0, 0, 2.0 + JOG * 1.6)
    out.append(c)

    c = Clip("CorrerManoArriba", 2.0)
    c.key(0.0, STAND, full=True)
    c.key(0.12, {"RightUpperArm": (-90, 0, 10)})
    jog(c, 0.25, 1.75, 0.2, lambda s: arms(40 * s, -8, -80, -175, 10, -5), lean=6)
    c.key(2.0, STAND, full=True)
    c.move(0.0).move(0.2, 0, 0, 1.0).move(1.8, 0, 0, 1.0 + JOG * 1.6).move(2.0, 0, 0, 2.0 + JOG * 1.6)
    out.append(c)

    c = Clip("Saltos", 2.1)  # three jumps with both arms up
    c.key(0.0, STAND, full=True)
    for i in range(3):
        t = 0.1 + 0.65 * i
        c.key(t + 0.15, merge(crouch(0.8), arms(-30, -20, -60, -30, 20, -60), torso(spine=15)))
        c.key(t + 0.4, merge({HIPS_POS: (0.0, 1.3, 0.0)}, {"LeftLowerLeg": (40, 0, 0), "RightLowerLeg": (40, 0, 0), "LeftUpperLeg": (0, 0, 0), "RightUpperLeg": (0, 0, 0), "LeftFoot": (20, 0, 0), "RightFoot": (20, 0, 0)},
                             arms_up(25), torso(spine=-8, neck=-20)))
    c.key(2.1, STAND, full=True)
    out.append(c)

    cradle = lambda s: arms(-60, -10, -90, -60, 10, -90, ly=30 * s, ry=30 * s)  # noqa: E731
    c = Clip("CorrerCuneo", 2.4)  # jogs, then rocks the baby
    c.key(0.0, STAND, full=True)
    jog(c, 0.15, 1.0, 0.2)
    for i, t in enumerate((1.1, 1.4, 1.7, 2.0)):
        c.key(t, merge(cradle(1 if i % 2 else -1), torso(spine=4, twist=12 * (1 if i % 2 else -1), neck=20)))
    c.key(2.4, STAND, full=True)
    c.move(0.0).move(1.0, 0, 0, JOG * 0.9).move(1.2, 0, 0, JOG * 0.9 + 0.8)
    out.append(c)

    c = Clip("Baile", 3.0)  # hip sway dance
    c.key(0.0, STAND, full=True)
    for i in range(8):
        s = 1 if i % 2 == 0 else -1
        c.key(0.25 + 0.33 * i, merge(crouch(0.35), {"Hips": (0, 15 * s, 6 * s)}, arms(-70, -40, -70 + 30 * s, -70, 40, -70 - 30 * s),
                                      torso(side=-8 * s, twist=-10 * s, head_yaw=10 * s)))
    c.key(3.0, STAND, full=True)
    out.append(c)

    c = Clip("CorrerAvion", 2.8)  # arms out like wings, banking round a curve
    c.key(0.0, STAND, full=True)
    wings = lambda bank: (lambda s: arms(0, -88 + bank, -5, 0, 88 + bank, -5))  # noqa: E731
    jog(c, 0.15, 2.55, 0.2, wings(-15), lean=8)
    c.key(1.2, merge(run_pose(1, wings(-15), lean=8), {"Hips": (0, 0, -15)}))
    c.key(2.55, STAND)
    c.key(2.8, STAND, full=True)
    c.move(0.0).move(1.0, 3.0, 0, JOG * 0.9).move(2.0, JOG * 1.0, 0, JOG * 1.6).move(2.8, JOG * 1.5, 0, JOG * 1.8)
    c.turn(0.0, 0).turn(0.6, 0).turn(2.2, 90).turn(2.8, 95)
    out.append(c)

    c = Clip("CorrerManoVuelta", 2.6)  # jogs waving one hand, then turns round to the crowd
    c.key(0.0, STAND, full=True)
    c.key(0.12, {"RightUpperArm": (-90, 0, 10)})
    jog(c, 0.25, 1.55, 0.2, lambda s: arms(40 * s, -8, -80, -160, 20 + 25 * s, -20), lean=6)
    c.key(1.9, merge(crouch(0.3), torso(twist=20, head_yaw=20), arms(-20, -20, -30, -170, 30, -10)))
    c.key(2.3, merge(arms(-10, -10, -20, -165, 10, -10), torso(spine=-4)))
    c.key(2.6, STAND, full=True)
    c.move(0.0).move(1.6, 0, 0, JOG * 1.4).move(2.2, 0.5, 0, JOG * 1.4 + 1.5).move(2.6, 0.5, 0, JOG * 1.4 + 1.5)
    c.turn(0.0, 0).turn(1.6, 0).turn(2.3, 180).turn(2.6, 180)
    out.append(c)

    c = Clip("CorrerPlancha", 3.0)  # runs and slides on the belly
    c.key(0.0, STAND, full=True)
    jog(c, 0.15, 1.0, 0.2, lean=14)
    c.key(1.2, merge({HIPS_POS: (0.0, -2.8, 0.0), "Hips": (80, 0, 0)}, {"LeftUpperLeg": (-5, 0, 0), "RightUpperLeg": (-5, 0, 0), "LeftLowerLeg": (20, 0, 0), "RightLowerLeg": (20, 0, 0)},
                     arms(-170, -30, 0, -170, 30, 0), torso(spine=-15, neck=-40)))
    c.key(1.9, merge({HIPS_POS: (0.0, -3.4, 0.0), "Hips": (85, 0, 0)}, arms(-175, -35, 0, -175, 35, 0), torso(spine=-20, neck=-45)))
    c.key(2.4, merge(crouch(1.6), {"Hips": (20, 0, 0)}, arms(-30, -20, -40, -30, 20, -40), torso(spine=10)))
    c.key(3.0, merge(STAND, {"Hips": (0, 0, 0)}), full=True)
    c.move(0.0).move(1.0, 0, 0, JOG * 0.9).move(1.9, 0, 0, JOG * 0.9 + 9.0).move(3.0, 0, 0, JOG * 0.9 + 9.5)
    out.append(c)

    c = Clip("CorrerRodillas", 3.0)  # runs and slides on the knees, leaning back, arms up
    c.key(0.0, STAND, full=True)
    jog(c, 0.15, 1.0, 0.2, lean=12)
    knees = {HIPS_POS: (0.0, -2.0, 0.0), "LeftUpperLeg": (-10, 0, 0), "RightUpperLeg": (-10, 0, 0), "LeftLowerLeg": (100, 0, 0), "RightLowerLeg": (100, 0, 0), "LeftFoot": (40, 0, 0), "RightFoot": (40, 0, 0)}
    c.key(1.25, merge(knees, arms(-100, -60, -30, -100, 60, -30), torso(spine=-15, neck=-20)))
    c.key(1.9, merge(knees, arms_up(35), torso(spine=-30, chest=-10, neck=-35)))
    c.key(2.4, merge(crouch(1.5), arms(-20, -20, -30, -20, 20, -30), torso(spine=15)))
    c.key(3.0, STAND, full=True)
    c.move(0.0).move(1.0, 0, 0, JOG * 0.9).move(1.9, 0, 0, JOG * 0.9 + 7.0).move(3.0, 0, 0, JOG * 0.9 + 7.0)
    out.append(c)

    c = Clip("VolteretaLateral", 2.0)  # a cartwheel to the right, keyed every quarter turn
    c.key(0.0, STAND, full=True)
    c.key(0.4, merge(crouch(0.5), arms_up(20), torso(spine=5)))
    wheel = [(0.6, -45, 0.2), (0.8, -90, 0.6), (1.0, -180, 0.9), (1.2, -270, 0.6), (1.4, -360, 0.1)]
    for t, roll, lift in wheel:
        spread = {"LeftUpperLeg": (0, 0, -35), "RightUpperLeg": (0, 0, 35)}
        c.key(t, merge({HIPS_POS: (0.0, lift, 0.0), "Hips": (0, 0, roll)}, spread, arms_up(30, 0), torso()))
    c.key(1.6, merge(crouch(0.6), {"Hips": (0, 0, -360)}, arms_up(40, -10)))
    c.key(2.0, merge(STAND, {"Hips": (0, 0, -360)}), full=True)
    c.move(0.0).move(0.5, 0.3, 0, 0).move(1.4, 7.5, 0, 0).move(2.0, 8.0, 0, 0)
    c.full_turn_bone = "Hips"
    out.append(c)

    # Disappointment gestures of the side that conceded.
    c = Clip("DobleManos", 2.0)  # both hands on the head
    c.key(0.0, STAND, full=True)
    c.key(0.4, merge(arms(-150, -55, -110, -150, 55, -110), torso(spine=-8, neck=-20)))
    c.key(1.4, merge(arms(-150, -60, -115, -150, 60, -115), torso(spine=10, neck=25, head=10)))
    c.key(2.0, STAND, full=True)
    out.append(c)

    c = Clip("DoblePatada", 2.0)  # kicks the turf twice
    c.key(0.0, STAND, full=True)
    for t in (0.3, 0.95):
        c.key(t, merge(crouch(0.3, "Left"), {"RightUpperLeg": (30, 0, 0), "RightLowerLeg": (80, 0, 0)}, arms(-10, -25, -60, 15, 25, -60), torso(spine=10)))
        c.key(t + 0.25, merge(crouch(0.4, "Left"), {"RightUpperLeg": (-35, 0, 0), "RightLowerLeg": (30, 0, 0), "RightFoot": (30, 0, 0)}, arms(-30, -30, -60, 20, 30, -60), torso(spine=15, neck=20)))
    c.key(1.5, merge(arms(0, -10, -20, 0, 10, -20), torso(spine=20, neck=30)))
    c.key(2.0, STAND, full=True)
    out.append(c)

    c = Clip("Mano", 1.8)  # a dismissive wave of one hand
    c.key(0.0, STAND, full=True)
    c.key(0.35, merge(arms(rx=-70, rz=30, re=-60), torso(twist=10, neck=-5)))
    c.key(0.7, merge(arms(rx=-60, rz=60, re=-20), torso(twist=-10, head_yaw=-20)))
    c.key(1.1, merge(arms(rx=-20, rz=20, re=-30), torso(spine=8, neck=15, head_yaw=-10)))
    c.key(1.8, STAND, full=True)
    out.append(c)

    c = Clip("Manos", 2.0)  # arms spread: "what was that?"
    c.key(0.0, STAND, full=True)
    c.key(0.45, merge(arms(-40, -55, -50, -40, 55, -50, ly=-40, ry=40), torso(spine=-6, neck=-10, head_yaw=-10)))
    c.key(1.2, merge(arms(-35, -60, -45, -35, 60, -45, ly=-45, ry=45), torso(spine=-4, neck=-5, head_yaw=15)))
    c.key(2.0, STAND, full=True)
    out.append(c)

    c = kick("Patada", 1.6, 0.45, windup=0.2, power=1.0)  # kicks the air in anger
    c.events = []
    del c.strike
    out.append(c)

    c = Clip("Vuelta", 2.0)  # turns his back, head down, hands on hips
    c.key(0.0, STAND, full=True)
    c.key(0.5, merge(arms(10, -35, -100, 10, 35, -100), torso(twist=25, neck=20)))
    c.key(1.4, merge(arms(10, -40, -105, 10, 40, -105), torso(spine=10, neck=35, head=10)))
    c.key(2.0, STAND, full=True)
    c.turn(0.0, 0).turn(0.2, 0).turn(1.1, 180).turn(2.0, 180)
    c.move(0.0).move(1.1, 0, 0, 0.8).move(2.0, 0, 0, -2.5)
    out.append(c)
    return out


# ----------------------------------------------------------------------------- goalkeeper

KEEPER_UNIT_SPEED = 25.0  # root units per second at "Speed" 1
SAVES = {  # trigger: (contact, lateral reach, side, kind)
    "CogerDerecha": (0.35, 4.0, 1, "side catch"),
    "CogerIzquierda": (0.35, 4.0, -1, "side catch"),
    "DespejeDerecha": (0.3, 7.0, 1, "side parry"),
    "DespejeIzquierda": (0.3, 7.0, -1, "side parry"),
    "DespejeCentroDer": (0.425, 0.5, 1, "centre parry"),
    "DespejeCentroIzq": (0.425, 0.5, -1, "centre parry"),
    "CogerCentro": (0.2, 0.0, 1, "centre catch"),
}
RUSH_GRAB_CONTACT, RUSH_GRAB_REACH = 0.3, 2.5
SAVE_FADE_OUT = 0.25


def hands_mid(c, t):
    j = world_joints(c.build(), t)
    return [(a + b) / 2 for a, b in zip(j["LeftHandTip"], j["RightHandTip"])]


def side_dive(name, contact, reach, full):
    """Dive to the right. `full`: a flying parry (body rolled almost flat, arms overhead);
    otherwise a half dive for a catch (hips low, body leaning, hands together). The root's
    sideways travel at contact is worked out from the pose so the hands end at `reach`."""
    roll = -72.0 if full else -25.0
    length = 2.1 if full else 1.8
    c = Clip(name, length)
    c.key(0.0, READY, full=True)
    load = merge(crouch(0.9), {"RightUpperLeg": (-30, 0, 25), "RightLowerLeg": (60, 0, 0)}, arms(-40, -30, -40, -40, 30, -40), torso(spine=10, side=-8, neck=-8))
    c.key(contact * 0.4, load)
    air = {
        HIPS_POS: (0.0, -0.3 if full else -1.0, 0.0), "Hips": (0, 0, roll),
        "LeftUpperLeg": (-10, 0, 15), "LeftLowerLeg": (30, 0, 0), "RightUpperLeg": (-5, 0, -5), "RightLowerLeg": (20, 0, 0),
    }
    if full:
        air.update(arms(-5, -175, -5, -10, 172, -5))
        air.update(torso(side=-10, neck=-5, head=0, head_yaw=0))
    else:
        air.update(arms(-20, 100, -70, -20, 100, -70))
        air.update(torso(side=-20, spine=8, neck=-5))
    c.key(contact, air)
    ground = merge({HIPS_POS: (0.0, -3.4, 0.0), "Hips": (0, 0, -88)}, {"LeftUpperLeg": (-30, 0, 5), "LeftLowerLeg": (50, 0, 0), "RightUpperLeg": (-20, 0, 0), "RightLowerLeg": (40, 0, 0)},
                   arms(-80, -40, -100, -80, 40, -100), torso(spine=15, neck=10))  # ball gathered to the chest
    c.key(contact + 0.3, ground)
    c.key(contact + 0.9, ground)
    c.key(length - 0.5, merge(crouch(1.6), {"Hips": (0, 0, -20)}, arms(-30, -20, -40, -30, 20, -40), torso(spine=20)))
    c.key(length, merge(READY, {"Hips": (0, 0, 0)}), full=True)
    # Root travel: the hands' own lateral offset at contact, made up to the reach.
    c.position = []
    hand_x = hands_mid(c, contact)[0]
    travel = reach - hand_x
    c.move(0.0).move(contact * 0.4, travel * 0.1, 0, 0).move(contact, travel, 0, 0.3).move(contact + 0.3, travel + 1.2, 0, 0.4).move(length, travel + 1.2, 0, 0.4)
    return c


def keeper_clips():
    clips = [breathing("PorteroPreparado", 1.6, READY, sway=1.0, head_yaw=6.0,
                       extra=lambda ph: {HIPS_POS: (0.0, -0.5 - 0.06 * math.sin(2 * ph), 0.0)})]
    shuffle_len = 0.5
    for direction in ("right", "left"):
        clips.append(gait("PorteroLateral" + ("Derecha" if direction == "right" else "Izquierda"), shuffle_len, KEEPER_UNIT_SPEED * shuffle_len,
                          thigh=30, knee_lift=20, knee_base=20, arm=0, elbow=-55, lean=12, bounce=0.1, crouch_by=0.45, side_step=direction))
    clips.append(gait("PorteroAdelante", shuffle_len, KEEPER_UNIT_SPEED * shuffle_len, thigh=30, knee_lift=40, knee_base=20, arm=15, elbow=-60, lean=12, bounce=0.1, crouch_by=0.4))
    clips.append(gait("PorteroAtras", shuffle_len, KEEPER_UNIT_SPEED * shuffle_len, thigh=25, knee_lift=30, knee_base=20, arm=12, elbow=-60, lean=8, bounce=0.1, crouch_by=0.4, side_step="back"))
    clips.append(gait("PorteroCarrera", 0.7, KEEPER_UNIT_SPEED * 0.7, thigh=42, knee_lift=80, knee_base=20, arm=45, elbow=-80, lean=14, bounce=0.25, crouch_by=0.25))

    for trigger, (contact, reach, side, kind) in SAVES.items():
        if kind.startswith("side"):
            c = side_dive(trigger, contact, reach, full=(kind == "side parry"))
            if side < 0:
                c = mirror_clip(side_dive(trigger, contact, reach, full=(kind == "side parry")), trigger)
        elif kind == "centre parry":
            apex = merge(arms(-170, -20, -5, -172, 8, -5), torso(side=-6, spine=-5, neck=-20),
                         {"LeftLowerLeg": (35, 0, 0), "RightLowerLeg": (20, 0, 0), "LeftUpperLeg": (-10, 0, 0), "RightUpperLeg": (0, 0, 10)})
            c = jump(trigger, 1.5, takeoff=0.25, apex=contact, land=0.8, height=1.9, apex_pose=apex, crouch_drop=1.0)
            c.keys[0] = (0.0, READY, True)
            c.keys[-1] = (1.5, READY, True)
            c.keys[-2] = (1.15, merge(crouch(0.6), arms(-30, -20, -40, -30, 20, -40), torso(spine=10)), False)
            hand_x = hands_mid(c, contact)[0]
            c.move(0.0).move(contact, reach - hand_x, 0, 0).move(1.5, reach - hand_x, 0, 0)
            if side < 0:
                c = mirror_clip(c, trigger)
        else:  # centre catch: scoops a low ball in front and gathers it to the chest
            c = Clip(trigger, 1.4)
            c.key(0.0, READY, full=True)
            c.key(contact, merge(crouch(1.4), arms(-55, 6, -10, -55, -6, -10), torso(spine=45, chest=15, neck=-35)))
            c.key(0.5, merge(crouch(1.0), arms(-55, -30, -115, -55, 30, -115), torso(spine=25, neck=-10)))
            c.key(0.95, merge(crouch(0.4), arms(-45, -30, -120, -45, 30, -120), torso(spine=10)))
            c.key(1.4, READY, full=True)
            c.move(0.0).move(contact, 0, 0, 0.6).move(1.4, 0, 0, 0.8)
        c.contact, c.reach, c.side, c.kind = contact, reach, side, kind
        c.events = []
        c.event(min(0.05, contact * 0.25), "EnableIK").event(contact + 0.15, "DisableIK")
        c.event(c.length - SAVE_FADE_OUT - 0.02, "OnParadaFinalizada")
        clips.append(c)

    # The grab at the end of a rush-out: drops onto the ball at his feet.
    c = Clip("CogerSalida", 1.6)
    c.key(0.0, READY, full=True)
    c.key(RUSH_GRAB_CONTACT, merge({HIPS_POS: (0.0, -2.0, 0.0), "Hips": (55, 0, 0)}, {"LeftUpperLeg": (-25, 0, 0), "RightUpperLeg": (10, 0, 0), "LeftLowerLeg": (80, 0, 0), "RightLowerLeg": (60, 0, 0)},
                                   arms(-50, 5, -10, -50, -5, -10), torso(spine=0, neck=-40)))
    c.key(0.6, merge({HIPS_POS: (0.0, -3.0, 0.0), "Hips": (75, 0, 0)}, arms(-90, -35, -110, -90, 35, -110), torso(neck=-40)))
    c.key(1.1, merge(crouch(1.5), {"Hips": (20, 0, 0)}, arms(-60, -30, -120, -60, 30, -120), torso(spine=10)))
    c.key(1.6, merge(READY, {"Hips": (0, 0, 0)}), full=True)
    c.position = []
    grab_z = hands_mid(c, RUSH_GRAB_CONTACT)[2]
    c.move(0.0).move(RUSH_GRAB_CONTACT, 0, 0, RUSH_GRAB_REACH - grab_z).move(0.6, 0, 0, RUSH_GRAB_REACH - grab_z + 0.5).move(1.6, 0, 0, RUSH_GRAB_REACH - grab_z + 0.5)
    c.event(0.05, "EnableIK").event(RUSH_GRAB_CONTACT + 0.15, "DisableIK")
    c.rush_grab = True
    clips.append(c)

    c = Clip("GolEncajado", 2.6)  # slaps the turf from his knees, then gets up
    c.key(0.0, READY, full=True)
    kneel = {HIPS_POS: (0.0, -2.1, 0.0), "LeftUpperLeg": (-5, 0, 0), "RightUpperLeg": (-5, 0, 0), "LeftLowerLeg": (95, 0, 0), "RightLowerLeg": (95, 0, 0), "LeftFoot": (40, 0, 0), "RightFoot": (40, 0, 0)}
    c.key(0.5, merge(kneel, arms(-150, -30, -40, -150, 30, -40), torso(spine=-10, neck=-25)))
    c.key(0.85, merge(kneel, arms(-70, -15, -10, -70, 15, -10), torso(spine=40, neck=20)))
    c.key(1.6, merge(kneel, arms(-60, -50, -110, -60, 50, -110), torso(spine=20, neck=30)))
    c.key(2.1, merge(crouch(1.2), arms(-10, -15, -30, -10, 15, -30), torso(spine=15)))
    c.key(2.6, READY, full=True)
    clips.append(c)
    return clips


# ----------------------------------------------------------------------------- crowd figures


def crowd_clips():
    clips = []
    c = Clip("Walk", 1.2, loop=True)  # steps on the spot, swinging the arms a little
    for i in range(5):
        s = [0, 1, 0, -1, 0][i]
        c.key(1.2 * i / 4, {
            "LeftUpperLeg": (-18 * max(s, 0), 0, 0), "RightUpperLeg": (-18 * max(-s, 0), 0, 0),
            "LeftLowerLeg": (30 * max(s, 0), 0, 0), "RightLowerLeg": (30 * max(-s, 0), 0, 0),
            "LeftFoot": (-12 * max(s, 0), 0, 0), "RightFoot": (-12 * max(-s, 0), 0, 0),
            "LeftUpperArm": (10 * s, 0, -5), "RightUpperArm": (-10 * s, 0, 5),
            HIPS_POS: (0.0, -0.05 * abs(s), 0.0), "Hips": (0, 4 * s, 2 * s), "Spine": (2, 0, -2 * s),
        })
    clips.append(c)

    def upper(name, length, poses):
        c = Clip(name, length, loop=True)
        for i, p in enumerate(poses + poses[:1]):
            c.key(length * i / len(poses), p)
        return c

    clap_open = merge(arms(-45, -25, -70, -45, 25, -70, ly=-20, ry=20), {"LeftHand": (0, 20, 0), "RightHand": (0, -20, 0)})
    clap_shut = merge(arms(-50, -5, -75, -50, 5, -75, ly=20, ry=-20), {"LeftHand": (0, 30, 0), "RightHand": (0, -30, 0)})
    clips.append(upper("CalentamientoManos", 0.8, [clap_open, clap_shut]))
    crossed = arms(-30, 15, -105, -30, -15, -105, ly=-15, ry=15)
    clips.append(upper("EsperaNormal00", 3.0, [merge(crossed, torso(head_yaw=-15)), merge(crossed, torso(neck=5, head_yaw=20))]))
    on_hips = arms(15, -40, -95, 15, 40, -95)
    clips.append(upper("EsperaNormal01", 3.6, [merge(on_hips, torso(head_yaw=10)), merge(on_hips, torso(neck=-5, head_yaw=-10)), merge(on_hips, torso(neck=8))]))
    behind = arms(25, 10, -40, 25, -10, -40)
    clips.append(upper("EsperaNormal02", 4.0, [merge(behind, torso(head_yaw=-25)), merge(behind, torso(head_yaw=25, neck=-5))]))
    clips.append(upper("MovimientoCabeza", 2.4, [torso(neck=10, head=5), torso(neck=-8, head=-4, head_yaw=15), torso(neck=10, head=5, head_yaw=-15)]))
    for c in clips[1:]:  # the overlays animate only arms and head
        for _, p, _ in c.keys:
            for b in ("Spine", "Chest"):
                p.pop(b, None)
    clips.append(Clip("Nada", 1.0, loop=True))
    return clips


# ----------------------------------------------------------------------------- controllers


def param(kind, default=None):
    p = {"type": kind}
    if default is not None:
        p["default"] = default
    return p


def exit_time(length, fade):
    return r4((length - fade) / length)


def footballer_controller(lengths):
    states = {
        "Locomotion.Idle": {"motion": "Idle"},
        "Locomotion.WalkRun": {"blend1d": {"parameter": "Speed", "motions": [
            [0, "Idle"], [r4(WALK_SPEED / UNITS_PER_METRE), "Walk"], [r4(RUN_SPEED / UNITS_PER_METRE), "Run"], [r4(SPRINT_SPEED / UNITS_PER_METRE), "Sprint"]]}},
        "Locomotion.TurnOnSpot": {"blend1d": {"parameter": "Direction", "motions": [
            [-180, "TurnOnSpotLeft180"], [-90, "TurnOnSpotLeft90"], [-20, "TurnOnSpotLeft20"],
            [20, "TurnOnSpotRight20"], [90, "TurnOnSpotRight90"], [180, "TurnOnSpotRight180"]]}},
        "Locomotion.PlantNTurnRight": {"blend1d": {"parameter": "Direction", "motions": [
            [20, "PlantNTurnRight20"], [90, "PlantNTurnRight90"], [180, "PlantNTurnRight180"]]}},
        "Locomotion.PlantNTurnLeft": {"blend1d": {"parameter": "Direction", "motions": [
            [-180, "PlantNTurnLeft180"], [-90, "PlantNTurnLeft90"], [-20, "PlantNTurnLeft20"]]}},
        "LookAtMotion": {"blendDirectional": {"direction": "Direction", "speed": "Speed", "motions": [
            [heading, r4(speed / UNITS_PER_METRE) if speed else 0, clip] for heading, speed, clip in LOOK_AT_MOTIONS]}},
    }
    transitions = []
    for value, name in enumerate(ANIM_STATES, start=1):
        states["Anim" + name] = {"motion": name}
        transitions.append({"from": "Any", "to": "Anim" + name, "conditions": [["AnimState", "Equals", value]], "duration": ONE_SHOT_FADE_IN})
    for name in ANIM_STATES:
        transitions.append({"from": "Anim" + name, "to": "Locomotion.Idle", "exitTime": exit_time(lengths[name], ONE_SHOT_FADE_OUT), "duration": ONE_SHOT_FADE_OUT})
    # Watching the ball, from anywhere in the locomotion (before its own transitions, which would
    # turn him away from it); back to the plain locomotion once he no longer watches.
    transitions += [
        {"from": "Locomotion.*", "to": "LookAtMotion", "conditions": [["LookAtMotion"]], "duration": LOOK_AT_FADE},
        {"from": "LookAtMotion", "to": "Locomotion.Idle", "conditions": [["LookAtMotion", "IfNot"], ["Speed", "Less", 0.1]], "duration": 0.2},
        {"from": "LookAtMotion", "to": "Locomotion.WalkRun", "conditions": [["LookAtMotion", "IfNot"]], "duration": LOOK_AT_FADE},
    ]
    for sign, cmp in ((1, "Greater"), (-1, "Less")):
        transitions.append({"from": "Locomotion.Idle", "to": "Locomotion.TurnOnSpot", "conditions": [
            ["IdleTurn", "IfNot"], ["Speed", "Less", 0.1], ["AngularSpeed", cmp, sign * ANGULAR_TURN]], "duration": 0.1})
    transitions += [
        {"from": "Locomotion.Idle", "to": "Locomotion.WalkRun", "conditions": [["Speed", "Greater", 0.1]], "duration": 0.15},
        {"from": "Locomotion.WalkRun", "to": "Locomotion.PlantNTurnRight", "conditions": [["AngularSpeed", "Greater", ANGULAR_TURN]], "duration": 0.1},
        {"from": "Locomotion.WalkRun", "to": "Locomotion.PlantNTurnLeft", "conditions": [["AngularSpeed", "Less", -ANGULAR_TURN]], "duration": 0.1},
        {"from": "Locomotion.WalkRun", "to": "Locomotion.Idle", "conditions": [["Speed", "Less", 0.1]], "duration": 0.2},
        {"from": "Locomotion.TurnOnSpot", "to": "Locomotion.Idle", "exitTime": 0.9, "duration": 0.1},
        {"from": "Locomotion.PlantNTurnRight", "to": "Locomotion.WalkRun", "exitTime": 0.85, "duration": 0.15},
        {"from": "Locomotion.PlantNTurnLeft", "to": "Locomotion.WalkRun", "exitTime": 0.85, "duration": 0.15},
    ]
    return {
        "clips": "Footballer",
        "parameters": {
            "Speed": param("float", 0), "AngularSpeed": param("float", 0), "Direction": param("float", 0), "Hight": param("float", 0),
            "IdleTurn": param("bool"), "LookAtMotion": param("bool"), "AnimState": param("int", 0),
        },
        "layers": [{"name": "Base", "weight": 1, "default": "Locomotion.Idle", "states": states, "transitions": transitions}],
    }


SHUFFLE_RINGS = (1, 2, 3, 4, 6, 8, 11, 16, 22, 32)
KEEPER_TRIGGERS = ["Idle", "CogerCentro", "CogerDerecha", "CogerIzquierda", "DespejeDerecha", "DespejeIzquierda",
                   "DespejeCentroDer", "DespejeCentroIzq", "CogerSalida", "GolEncajado"]


def keeper_controller(lengths):
    rings = []
    for radius in SHUFFLE_RINGS:
        rings += [[radius, 0, "PorteroLateralDerecha"], [-radius, 0, "PorteroLateralIzquierda"],
                  [0, radius, "PorteroAdelante"], [0, -radius, "PorteroAtras"]]
    states = {
        "Stance.Ready": {"motion": "PorteroPreparado"},
        "Stance.Shuffle": {"blend2d": {"x": "DirectionX", "y": "DirectionZ", "motions": rings}, "speedParameter": "Speed"},
        "Stance.RushOut": {"blend1d": {"parameter": "Speed", "motions": [[0, "PorteroPreparado"], [1, "PorteroCarrera"]]}},
        "GolEncajado": {"motion": "GolEncajado"},
    }
    transitions = []
    for trigger in KEEPER_TRIGGERS[1:]:
        target = "GolEncajado" if trigger == "GolEncajado" else "Save." + trigger
        states[target] = {"motion": trigger}
        transitions.append({"from": "Any", "to": target, "conditions": [[trigger]], "duration": 0.05 if target.startswith("Save.") else 0.2})
    # "Idle" comes at every reset, often while already standing: take it there too, or a
    # leftover trigger would cut the next dive short.
    transitions.append({"from": "Any", "to": "Stance.Ready", "conditions": [["Idle"]], "duration": 0.1, "toSelf": True})
    transitions += [
        {"from": "Stance.Ready", "to": "Stance.RushOut", "conditions": [["SalidaPortero"]], "duration": 0.15},
        {"from": "Stance.Shuffle", "to": "Stance.RushOut", "conditions": [["SalidaPortero"]], "duration": 0.15},
        {"from": "Stance.RushOut", "to": "Stance.Ready", "conditions": [["SalidaPortero", "IfNot"]], "duration": 0.2},
        {"from": "Stance.Ready", "to": "Stance.Shuffle", "conditions": [["Speed", "Greater", 0.01]], "duration": 0.15},
        {"from": "Stance.Shuffle", "to": "Stance.Ready", "conditions": [["Speed", "Less", 0.01]], "duration": 0.2},
    ]
    for trigger in KEEPER_TRIGGERS[1:]:
        source = "GolEncajado" if trigger == "GolEncajado" else "Save." + trigger
        transitions.append({"from": source, "to": "Stance.Ready", "exitTime": exit_time(lengths[trigger], SAVE_FADE_OUT), "duration": SAVE_FADE_OUT})
    params = {"Speed": param("float", 0), "Altura": param("float", 0), "DirectionX": param("float", 0), "DirectionZ": param("float", 0),
              "SalidaPortero": param("bool")}
    params.update({t: param("trigger") for t in KEEPER_TRIGGERS})
    return {"clips": "Portero", "parameters": params,
            "layers": [{"name": "Base", "weight": 1, "default": "Stance.Ready", "states": states, "transitions": transitions}]}


def crowd_controller():
    mute = lambda: {"from": "Any", "to": "Nada", "conditions": [["Nada"]], "duration": 0.2}  # noqa: E731
    return {
        "clips": "Aficionado",
        "parameters": {"Nada": param("bool")},
        "layers": [
            {"name": "Base", "weight": 1, "default": "Walk", "states": {"Walk": {"motion": "Walk"}}, "transitions": []},
            {"name": "Extras", "weight": 1, "default": "Nada",
             "states": {n: {"motion": n} for n in ("CalentamientoManos", "EsperaNormal00", "EsperaNormal01", "MovimientoCabeza", "Nada")},
             "transitions": [mute()]},
            {"name": "Extras2", "weight": 1, "default": "Nada",
             "states": {n: {"motion": n} for n in ("EsperaNormal02", "Nada")}, "transitions": [mute()]},
        ],
    }


# ----------------------------------------------------------------------------- checks


def fail(msg):
    raise AssertionError(msg)


def check_clip_set(set_name, clips, handlers):
    for name, c in clips.items():
        where = "%s/%s" % (set_name, name)
        L = c["length"]
        assert L > 0, where
        for bone, keys in c["pose"].items():
            assert bone in BONES or bone == HIPS_POS, "%s: unknown bone %s" % (where, bone)
            check_keys(keys, L, 4, "%s %s" % (where, bone))
            if bone != HIPS_POS:
                for a, b in zip(keys, keys[1:]):
                    # Keys are blended as rotations along the short way: keep each step well
                    # under a half turn so it goes the way the Euler keys mean.
                    assert rotation_between(a[1:], b[1:]) <= 160.0, "%s %s: keys %s..%s turn too far to interpolate" % (where, bone, a[0], b[0])
        motion = c.get("rootMotion")
        if motion:
            for track, width in (("position", 4), ("yaw", 2)):
                keys = motion[track]
                check_keys(keys, L, width, "%s root %s" % (where, track))
                assert all(v == 0 for v in keys[0]), "%s: root %s must start at zero" % (where, track)
                assert keys[-1][0] == L, "%s: root %s must end at the length" % (where, track)
        for e in c.get("events", []):
            assert 0 <= e["time"] <= L, "%s: event at %s" % (where, e["time"])
            assert e["handler"] in handlers, "%s: handler %s not listed" % (where, e["handler"])


def check_keys(keys, length, width, where):
    assert keys, where
    prev = -1.0
    for k in keys:
        assert len(k) == width, "%s: key %s" % (where, k)
        assert all(math.isfinite(v) for v in k), where
        assert 0 <= k[0] <= length and k[0] > prev, "%s: key times must increase within 0..%s (%s)" % (where, length, k[0])
        prev = k[0]


def check_controller(name, ctrl, clip_sets):
    clips = clip_sets[ctrl["clips"]]
    params = ctrl["parameters"]
    for layer in ctrl["layers"]:
        where = "%s/%s" % (name, layer["name"])
        states = layer["states"]
        assert layer["default"] in states, where
        assert 0 <= layer["weight"] <= 1, where
        for sname, st in states.items():
            kinds = [k for k in ("motion", "blend1d", "blend2d", "blendDirectional") if k in st]
            assert len(kinds) == 1, "%s %s: one motion kind" % (where, sname)
            if "motion" in st:
                assert st["motion"] in clips, "%s %s: no clip %s" % (where, sname, st["motion"])
            if "blend1d" in st:
                b = st["blend1d"]
                assert params.get(b["parameter"], {}).get("type") == "float", "%s %s" % (where, sname)
                thresholds = [m[0] for m in b["motions"]]
                assert thresholds == sorted(set(thresholds)), "%s %s: thresholds must increase" % (where, sname)
                for m in b["motions"]:
                    assert m[1] in clips, "%s %s: no clip %s" % (where, sname, m[1])
            if "blend2d" in st:
                b = st["blend2d"]
                for axis in ("x", "y"):
                    assert params.get(b[axis], {}).get("type") == "float", "%s %s" % (where, sname)
                for m in b["motions"]:
                    assert m[2] in clips, "%s %s: no clip %s" % (where, sname, m[2])
            if "blendDirectional" in st:
                b = st["blendDirectional"]
                for axis in ("direction", "speed"):
                    assert params.get(b[axis], {}).get("type") == "float", "%s %s" % (where, sname)
                seen = set()
                for heading, speed, clip in b["motions"]:
                    assert -180 <= heading <= 180 and speed >= 0, "%s %s: %s" % (where, sname, clip)
                    key = (0 if speed == 0 else heading % 360, speed)
                    assert key not in seen, "%s %s: %s repeats a heading and speed" % (where, sname, clip)
                    seen.add(key)
                    assert clip in clips, "%s %s: no clip %s" % (where, sname, clip)
            if "speedParameter" in st and st["speedParameter"] is not None:
                assert params[st["speedParameter"]]["type"] == "float", "%s %s" % (where, sname)
        for tr in layer["transitions"]:
            frm = tr["from"]
            if frm.endswith(".*"):
                assert any(s.startswith(frm[:-1]) for s in states), "%s: %s" % (where, frm)
            elif frm != "Any":
                assert frm in states, "%s: from %s" % (where, frm)
            assert tr["to"] in states, "%s: to %s" % (where, tr["to"])
            assert tr["duration"] >= 0, where
            conds = tr.get("conditions", [])
            assert conds or "exitTime" in tr, "%s: %s -> %s needs a condition or an exit time" % (where, frm, tr["to"])
            for cond in conds:
                kind = params.get(cond[0], {}).get("type")
                assert kind, "%s: unknown parameter %s" % (where, cond[0])
                if len(cond) == 1:
                    assert kind in ("bool", "trigger"), "%s: %s" % (where, cond)
                elif cond[1] == "IfNot":
                    assert kind == "bool", "%s: %s" % (where, cond)
                elif cond[1] in ("Greater", "Less"):
                    assert kind in ("float", "int") and len(cond) == 3, "%s: %s" % (where, cond)
                elif cond[1] in ("Equals", "NotEqual"):
                    assert kind == "int" and len(cond) == 3, "%s: %s" % (where, cond)
                else:
                    fail("%s: mode %s" % (where, cond[1]))


def event_times(clip, handler):
    return [e["time"] for e in clip.get("events", []) if e["handler"] == handler]


def close(a, b, tol=1e-3):
    return abs(a - b) <= tol


def check_footballer(builders, clips, ctrl):
    states = ctrl["layers"][0]["states"]
    trans = ctrl["layers"][0]["transitions"]
    for value, name in enumerate(ANIM_STATES, start=1):
        assert "Anim" + name in states, name
        ins = [t for t in trans if t["to"] == "Anim" + name]
        assert len(ins) == 1 and ins[0]["from"] == "Any" and ins[0]["conditions"] == [["AnimState", "Equals", value]], name
        assert ins[0]["duration"] >= 0.05, "%s: a one-shot's fade must last at least a frame" % name
    for name, t in CONTACT_TIMES.items():
        got = event_times(clips[name], "callEventAnimDelegate")
        assert len(got) == 1 and close(got[0], t), "%s: impact event at %s, wanted %s" % (name, got, t)
        assert t < clips[name]["length"] * exit_time(clips[name]["length"], ONE_SHOT_FADE_OUT), "%s: impact after the fade-out starts" % name
    # Locomotion speeds match their thresholds (Speed in metres per second).
    for th, clip_name in states["Locomotion.WalkRun"]["blend1d"]["motions"][1:]:
        c = clips[clip_name]
        speed = c["rootMotion"]["position"][-1][3] / c["length"]
        assert close(speed / UNITS_PER_METRE, th, 0.01), "%s: %s u/s against threshold %s" % (clip_name, speed, th)
    assert 6 <= WALK_SPEED <= 9 and 20 <= RUN_SPEED <= 27
    # Watching the ball: each motion goes its heading at its speed without turning him, and at
    # one speed every heading loops in the same time, so a blend of two headings keeps step.
    look = states["LookAtMotion"]["blendDirectional"]
    assert look["direction"] == "Direction" and look["speed"] == "Speed"
    cycle = {}
    for heading, speed, clip_name in look["motions"]:
        c = clips[clip_name]
        if speed == 0:
            assert "rootMotion" not in c, "%s: the standing motion must not move" % clip_name
            continue
        end = c["rootMotion"]["position"][-1]
        assert all(k[1] == 0 for k in c["rootMotion"]["yaw"]), "%s: turns while he watches the ball" % clip_name
        assert close(math.degrees(math.atan2(end[1], end[3])) % 360, heading % 360, 0.5), "%s: moves off its heading %s" % (clip_name, heading)
        assert close(math.hypot(end[1], end[3]) / c["length"] / UNITS_PER_METRE, speed, 0.01), "%s: not at speed %s" % (clip_name, speed)
        assert close(cycle.setdefault(speed, c["length"]), c["length"]), "%s: out of step with its pace" % clip_name
        assert abs(end[2]) < 1e-6, clip_name
    tos = {(t["from"], t["to"]): t for t in trans}
    assert tos[("Locomotion.*", "LookAtMotion")]["conditions"] == [["LookAtMotion"]]
    assert trans.index(tos[("Locomotion.*", "LookAtMotion")]) < min(
        trans.index(t) for t in trans if t["from"].startswith("Locomotion.") and t["to"] != "LookAtMotion"), "the look must win over the locomotion's own transitions"
    for back in ("Locomotion.Idle", "Locomotion.WalkRun"):
        assert ["LookAtMotion", "IfNot"] in tos[("LookAtMotion", back)]["conditions"], back
    # Turns turn by their threshold, so a blend on Direction turns by Direction.
    for sname in ("Locomotion.TurnOnSpot", "Locomotion.PlantNTurnRight", "Locomotion.PlantNTurnLeft"):
        for th, clip_name in states[sname]["blend1d"]["motions"]:
            assert close(clips[clip_name]["rootMotion"]["yaw"][-1][1], th), clip_name
    assert close(clips["Giro180"]["rootMotion"]["yaw"][-1][1], 180)
    for b in builders:
        c = clips[b.name]
        if hasattr(b, "strike"):
            toe, contact, wind = b.strike
            at, back = world_joints(c, contact)[toe], world_joints(c, wind)[toe]
            root_z = sample(c["rootMotion"]["position"], contact)[2] if "rootMotion" in c else 0.0
            assert at[2] - root_z > 0.8 and 0.2 < at[1] < 1.5, "%s: kicking foot at contact %s" % (b.name, at)
            assert back[2] < at[2] - 1.5, "%s: no swing through contact (%s -> %s)" % (b.name, back, at)
        if hasattr(b, "check_point"):
            joint, t, target, tol = b.check_point
            p = world_joints(c, t)[joint]
            assert math.dist(p, target) <= tol, "%s: %s at %s, wanted near %s" % (b.name, joint, p, target)
        if getattr(b, "header", False):
            hy = sample(c["pose"][HIPS_POS], HEADER_CONTACT)[1]
            assert 1.5 <= hy <= 2.0, "header: hips %s up at contact" % hy
            before = sample(c["pose"]["Neck"], HEADER_CONTACT - 0.09)[0]
            assert sample(c["pose"]["Neck"], HEADER_CONTACT)[0] - before > 20, "header: the neck must snap forward into contact"
        if getattr(b, "bicycle", False):
            j = world_joints(c, BICYCLE_CONTACT)
            assert j["RightToe"][1] > j["HeadCentre"][1] + 1.0, "bicycle kick: the foot must be over the head at contact (%s, %s)" % (j["RightToe"], j["HeadCentre"])
        if getattr(b, "wall_jump", False):
            assert max(k[2] for k in c["pose"][HIPS_POS]) >= 1.5, b.name


def check_keeper(builders, clips, ctrl):
    states = ctrl["layers"][0]["states"]
    for b in builders:
        c = clips[b.name]
        if hasattr(b, "kind"):
            j = world_joints(c, b.contact)
            mid = [(p + q) / 2 for p, q in zip(j["LeftHandTip"], j["RightHandTip"])]
            lateral = mid[0] * b.side
            if b.kind.startswith("side"):
                assert close(lateral, b.reach, 0.3), "%s: hands %s across, wanted %s" % (b.name, lateral, b.reach)
                for hand in ("LeftHandTip", "RightHandTip"):
                    assert abs(j[hand][0] * b.side - b.reach) < 1.6, "%s: %s far from the ball" % (b.name, hand)
                travel = sample(c["rootMotion"]["position"], b.contact)[0] * b.side
                assert travel > (1.0 if b.kind == "side parry" else 0.5), "%s: a side dive must carry the body sideways (%s)" % (b.name, travel)
                assert 2.0 < mid[1] < 8.0, "%s: hands at height %s" % (b.name, mid[1])
                hips_roll = sample(c["pose"]["Hips"], b.contact)[2] * b.side
                assert hips_roll < -20, "%s: hips must roll into the dive" % b.name
            elif b.kind == "centre parry":
                assert close(lateral, b.reach, 0.3) and mid[1] > 11.0, "%s: hands at %s" % (b.name, mid)
            else:
                assert abs(mid[0]) < 0.5 and mid[1] < 3.5 and mid[2] > 1.0, "%s: hands at %s" % (b.name, mid)
            assert close(event_times(c, "DisableIK")[0], b.contact + 0.15), b.name
            assert event_times(c, "EnableIK")[0] < b.contact, b.name
            end = event_times(c, "OnParadaFinalizada")
            assert len(end) == 1 and end[0] < c["length"] * exit_time(c["length"], SAVE_FADE_OUT), b.name
        if getattr(b, "rush_grab", False):
            j = world_joints(c, RUSH_GRAB_CONTACT)
            mid = [(p + q) / 2 for p, q in zip(j["LeftHandTip"], j["RightHandTip"])]
            assert close(mid[2], RUSH_GRAB_REACH, 0.3) and mid[1] < 2.0, "CogerSalida: hands at %s" % mid
    for trigger in KEEPER_TRIGGERS[1:]:
        assert ("Save." + trigger in states) or trigger == "GolEncajado", trigger
    # Side-steps and the rush-out run at 25 u/s at Speed 1.
    for m in states["Stance.Shuffle"]["blend2d"]["motions"]:
        c = clips[m[2]]
        p = c["rootMotion"]["position"][-1]
        assert close(math.hypot(p[1], p[3]) / c["length"], KEEPER_UNIT_SPEED, 0.01), m[2]
        assert p[1] * m[0] >= 0 and p[3] * m[1] >= 0, "%s moves against its place in the blend" % m[2]
    # Inverse squared distance, as the blend weighs its motions: a sideways vector of any
    # length from 1 to 32 units must move the keeper mostly sideways.
    for length in (1.0, 1.5, 2.5, 3.5, 5.0, 7.0, 9.5, 13.5, 19.0, 27.0, 32.0):
        weights = [(1.0 / max(1e-10, (m[0] - length) ** 2 + m[1] ** 2), m) for m in states["Stance.Shuffle"]["blend2d"]["motions"]]
        total = sum(w for w, _ in weights)
        sideways = sum(w * (1 if m[0] > 0 else -1 if m[0] < 0 else 0) for w, m in weights) / total
        assert sideways >= 0.68, "shuffle at %s units across moves only %.2f sideways" % (length, sideways)
    run = clips["PorteroCarrera"]
    assert close(run["rootMotion"]["position"][-1][3] / run["length"], KEEPER_UNIT_SPEED, 0.01)


def check_crowd(clips, ctrl):
    arms_head = {"LeftUpperArm", "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "Neck", "Head"}
    seen = set()
    for i, layer in enumerate(ctrl["layers"]):
        for sname, st in layer["states"].items():
            seen.add(sname)
            c = clips[st["motion"]]
            assert c.get("loop"), "%s must loop: it starts anywhere in the clip" % sname
            if i > 0:
                assert set(c["pose"]) <= arms_head, "%s overrides more than arms and head" % sname
    assert seen == {"Walk", "CalentamientoManos", "EsperaNormal00", "EsperaNormal01", "EsperaNormal02", "MovimientoCabeza", "Nada"}
    assert "rootMotion" not in clips["Walk"]


# ----------------------------------------------------------------------------- output


def dumps(value, indent=0):
    """JSON with one key or one small object per line, so diffs stay readable."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        if all(not isinstance(v, (dict, list)) for v in value.values()) and len(value) <= 6:
            return json.dumps(value, separators=(", ", ": "))
        items = [pad + "  " + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        flat = json.dumps(value, separators=(", ", ": "))
        if len(flat) <= 100 or all(not isinstance(v, (dict, list)) for v in value):
            return flat
        if all(isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v) for v in value) and len(flat) <= 2000:
            return flat
        items = [pad + "  " + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(dumps(data) + "\n")


def main():
    handlers = ["DisableIK", "EnableIK", "OnParadaFinalizada", "callEventAnimDelegate"]
    sets = {"Footballer": footballer_clips(), "Portero": keeper_clips(), "Aficionado": crowd_clips()}
    built = {}
    for set_name, builders in sets.items():
        names = [b.name for b in builders]
        assert len(names) == len(set(names)), "%s: clip names repeat" % set_name
        built[set_name] = {b.name: b.build() for b in builders}
        check_clip_set(set_name, built[set_name], handlers)
    lengths = {n: c["length"] for n, c in built["Footballer"].items()}
    ctrls = {
        "Footballer": footballer_controller(lengths),
        "Portero": keeper_controller({n: c["length"] for n, c in built["Portero"].items()}),
        "Aficionado": crowd_controller(),
    }
    for name, ctrl in ctrls.items():
        check_controller(name, ctrl, built)
    check_footballer(sets["Footballer"], built["Footballer"], ctrls["Footballer"])
    check_keeper(sets["Portero"], built["Portero"], ctrls["Portero"])
    check_crowd(built["Aficionado"], ctrls["Aficionado"])
    used = {e["handler"] for s in built.values() for c in s.values() for e in c.get("events", [])}
    assert used == set(handlers), used
    # The clip sets authored by hand call handlers of their own; the list must keep them.
    for file_name in sorted(os.listdir(os.path.join(OUT, "Clips"))):
        if file_name.endswith(".json") and file_name[:-5] not in built:
            with open(os.path.join(OUT, "Clips", file_name), encoding="utf-8") as f:
                other = json.load(f)["clips"]
            used |= {e["handler"] for c in other.values() for e in c.get("events", [])}
    handlers += sorted(used - set(handlers), key=str.lower)

    for set_name, clips in built.items():
        write(os.path.join(OUT, "Clips", set_name + ".json"), {"clips": dict(sorted(clips.items()))})
    for name, ctrl in ctrls.items():
        write(os.path.join(OUT, "Controllers", name + ".json"), ctrl)
    write(os.path.join(OUT, "Handlers.json"), {"handlers": handlers})
    if "-v" in sys.argv:
        for set_name, clips in built.items():
            keys = sum(len(k) for c in clips.values() for k in c["pose"].values())
            print("%s: %d clips, %d pose keys" % (set_name, len(clips), keys))


if __name__ == "__main__":
    main()
