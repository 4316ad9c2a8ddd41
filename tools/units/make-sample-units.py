#!/usr/bin/env python3
# Makes the sample game's unit types: small skeletons whose states carry the action labels, with
# known durations, low-poly box meshes of their own colour, and the unit type definitions that use
# them (game/Resources/Entities/units/). Run it from the project folder; it rewrites the files.
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDER = os.path.join(ROOT, 'game', 'Resources', 'Entities', 'units')
HEADER = '<?xml version="1.0" encoding="utf-8"?>\n'


def write(name, text):
    os.makedirs(FOLDER, exist_ok=True)
    with open(os.path.join(FOLDER, name), 'w', encoding='utf-8', newline='\n') as f:
        f.write(HEADER + text)


def state(duration, name='', variant='', nextname='', weight=None):
    """One skeleton state of one bone at rest; a named state carries its action label."""
    label = ''
    if name:
        label = '<name>%s</name>' % name
        if variant:
            label += '<variant>%s</variant>' % variant
        if nextname:
            label += '<nextname>%s</nextname>' % nextname
        if weight is not None:
            label += '<probabilityweight>%g</probabilityweight>' % weight
    return ('\t<skeletonstate>%s<duration>%g</duration>'
            '<positions type="stringlist">0,0,0</positions>'
            '<quaternions type="stringlist">0,0,0,1</quaternions></skeletonstate>\n') % (label, duration)


def skeleton(name, states, comment):
    body = '\t<numbones>1</numbones>\n\t<restoffsets type="stringlist">1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1</restoffsets>\n'
    return ('<!-- %s -->\n<entity>\n\t<class>skeleton</class>\n\t<type>%s</type>\n%s%s</entity>\n'
            % (comment, name, body, ''.join(states)))


# The foot soldier's states: every action the infantry plays, two weighted Idle variants, one
# transition (IdleCrouch leading into Idle) and a Dead pose as the last state. The surrender pose
# names state 19 by its index, so new states go after it.
FOOT_STATES = [
    state(1.0, 'Idle', 'stand', weight=3), state(1.0),
    state(1.0, 'Idle', 'look', weight=1), state(0.5),
    state(1.0, 'IdleCombat'), state(1.0, 'IdleCrouch', nextname='Idle'),
    state(0.5, 'Walk'), state(0.5), state(0.3, 'Run'), state(0.3),
    state(0.4, 'Shuffle'), state(0.4, 'ShuffleCombat'), state(0.5, 'WalkDefend'),
    state(0.3, 'AttackMelee'), state(0.3), state(0.3, 'DefendMelee'), state(0.6, 'AttackRange'), state(0.2),
    state(0.4, 'Routed'), state(1.0, 'SurrenderIdle'), state(0.5, 'CargoPickUp'), state(0.5, 'CargoDropped'),
    state(0.3, 'Dying'), state(0.3),
    # Marching in the combat stance, once a fight has begun.
    state(0.5, 'WalkCombat'), state(0.3, 'RunCombat'),
    state(1.0, 'Dead'),
    # The fall under a killing blow: from the combat stance into the Dead pose, in step with the blow.
    state(0.3, 'IdleCombat', nextname='Dead'),
    # Crouching under missiles: the crouch itself, which a unit plays once missiles are warned of or
    # once it has defended against them (the transition above only leads out of it).
    state(1.0, 'IdleCrouch'),
    # A general on foot mounting his horse again.
    state(0.5, 'Mounted'),
]
# Every skeleton has the combat stance's idle and gaits, the flight and the surrender pose: a brigade that
# takes up its combat stance asks each of its units for them, one that breaks for its flight, and
# one that surrenders for its surrender pose, whatever the unit rides or works.
COMBAT_STANCE_STATES = [state(1.0, 'IdleCombat'), state(0.5, 'WalkCombat'), state(0.3, 'RunCombat'),
                        state(0.4, 'ShuffleCombat'), state(0.4, 'Routed'), state(1.0, 'SurrenderIdle')]
# A rider gets down from his horse (a general who goes on foot).
HORSE_STATES = [state(1.0, 'Idle'), state(1.0), state(0.5, 'Walk'), state(0.3, 'Run'), state(0.4, 'Shuffle'),
                state(0.3, 'AttackMelee'), state(0.3, 'Dying'), state(1.0, 'Dead'),
                state(0.5, 'Dismounted')] + COMBAT_STANCE_STATES
MACHINE_STATES = [state(1.0, 'Idle'), state(0.5, 'Walk'), state(0.4, 'Shuffle'), state(0.8, 'AttackRange'),
                  state(0.2), state(1.0, 'Dead')] + COMBAT_STANCE_STATES
# Where each skeleton keeps its surrender pose, the state a surrendered unit dies in.
SURRENDER_STATE = {'footbones': 19, 'horsebones': len(HORSE_STATES) - 1, 'machinebones': len(MACHINE_STATES) - 1}

# The meshes: a box of the unit's size in metres, in its colour (0xAARRGGBB). A unit is drawn at
# 0.075 of its mesh for each unit of its height range, so a mesh is modelled in units of 0.075 m.
MESH_UNITS_PER_METRE = 1 / 0.075
MESHES = [('footmesh', 0.3, 1.7, 0.3, 0xFF8C3C28), ('horsemesh', 0.6, 2.2, 1.6, 0xFF5A3C1E),
          ('shipmesh', 1.5, 2.0, 6.0, 0xFF6E5032), ('cartmesh', 1.0, 1.0, 1.8, 0xFF785A3C),
          ('machinemesh', 1.2, 1.8, 1.8, 0xFF646464), ('sheepmesh', 0.3, 0.6, 0.6, 0xFFE6E6E6)]
# Missiles are drawn at 0.075 of their mesh too, their length along the mesh's y axis; the missile
# draw takes only meshes with normals and texture coordinates.
MISSILE_MESHES = [('javelinmesh', 0.03, 1.2, 0.03, 0xFFB4A078), ('stonemesh', 0.225, 0.225, 0.225, 0xFF8C8C8C)]


# A brigade's miniature on the strategy map is drawn at its size in map units, large enough to be
# seen from the map's height.
MINIATURE_MESH = ('brigademiniature', 6.0, 4.0, 4.0, 0xFFE0E0E0)


def box_mesh(name, width, height, depth, colour, units_per_metre=MESH_UNITS_PER_METRE, surface=False):
    width, height, depth = (size * units_per_metre for size in (width, height, depth))
    x, z = width / 2, depth / 2
    corners = [(-x, 0, -z), (x, 0, -z), (-x, height, -z), (x, height, -z),
               (-x, 0, z), (x, 0, z), (-x, height, z), (x, height, z)]
    # Each corner's normal points out from the box's middle; each corner takes one corner of the texture.
    normals = ', '.join('%g,%g,%g' % tuple(0.5774 if c > 0 else -0.5774 for c in corner) for corner in corners)
    uvs = ', '.join('%g,%g' % (1 if cx > 0 else 0, 1 if cy > 0 else 0) for cx, cy, cz in corners)
    maps = ('\t<vertexmap name="normal" usage="normal" dimensions="3" type="float" numvals="24">%s</vertexmap>\n'
            '\t<vertexmap name="texcoord" usage="texcoord" dimensions="2" type="float" numvals="16">%s</vertexmap>\n'
            % (normals, uvs)) if surface else ''
    faces = [0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 4, 2, 2, 4, 6, 1, 3, 5, 5, 3, 7, 2, 6, 3, 3, 6, 7,
             0, 1, 4, 4, 1, 5]
    positions = ', '.join('%g,%g,%g' % corner for corner in corners)
    return ('<entity>\n\t<class>objectmesh</class>\n\t<type>%s</type>\n\t<numfaces>12</numfaces>\n'
            '\t<indices type="short" numvals="36">%s</indices>\n\t<numvertices>8</numvertices>\n'
            '\t<numshadowpolys>0</numshadowpolys>\n\t<layer type="stringlist">0, 12, 36, 0, 0, 0</layer>\n'
            '\t<vertexmap name="position" usage="position" dimensions="3" type="float" numvals="24">%s</vertexmap>\n'
            '\t<vertexmap name="color" usage="color" dimensions="1" type="uint" numvals="8">%s</vertexmap>\n'
            '%s</entity>\n') % (name, ', '.join(map(str, faces)), positions, ', '.join([str(colour)] * 8), maps)


# Every mode is skinned with the one sample soldier picture: a unit drawn without a skin stops the game.
SKIN = '\t\t<skintex>resources\\images\\units\\soldier.png</skintex>\n'


# Every mode can surrender, so each gets the pose a surrendered unit falls into when he dies (its
# skeleton's SurrenderIdle state).
def surrender_dead(skeleton_name):
    return ('\t\t<action actiontype="Dead" variant="surrender"><firststate>%d</firststate><numstates>1</numstates></action>\n'
            % SURRENDER_STATE[skeleton_name])


def mode(mode_id, skeleton_name, mesh, body=''):
    return ('\t<mode>\n\t\t<id>%s</id>\n\t\t<skeleton type="stringlist">skeleton, %s</skeleton>\n'
            '\t\t<lod type="stringlist">0, objectmesh, %s</lod>\n%s%s%s\t</mode>\n') % (
                mode_id, skeleton_name, mesh, SKIN, body, surrender_dead(skeleton_name))


def unit(name, comment, modes, keys=''):
    return ('<!-- %s -->\n<entity>\n\t<class>unit</class>\n\t<type>%s</type>\n%s%s</entity>\n'
            % (comment, name, ''.join(modes), keys))


# The foot mode's refinements: sounds, dust, the blow its partner answers in step and an action
# that plays the states of another. The partner of a blow is set 0.25 ahead, inside the foot
# mode's melee reach of 0.3, so that the pair goes on fighting where the blow leaves them instead
# of stepping apart and closing again.
FOOT_ACTIONS = '''\t\t<soundlayerflags type="stringlist">infantryheavy, shield</soundlayerflags>
\t\t<missileimpactsoundtrigger sound="actionarmour"><soundgroup name="unitclash"/></missileimpactsoundtrigger>
\t\t<blockshape><radius>0.3</radius></blockshape>
\t\t<blockshape stance="combat"><radius>0.35</radius><offset type="stringlist">0, 0.05</offset></blockshape>
\t\t<action actiontype="Walk"><defaultspeed>1.2</defaultspeed>
\t\t\t<soundtrigger sound="actionfootsteps"><frame>3</frame><soundgroup name="unitsteps"/></soundtrigger>
\t\t\t<particletrigger particletype="Dust"><actionstate>1</actionstate><probability>0.5</probability></particletrigger>
\t\t</action>
\t\t<action actiontype="Run"><defaultspeed>3</defaultspeed></action>
\t\t<action actiontype="AttackMelee">
\t\t\t<soundtrigger sound="actionweapons"><time>100</time><soundgroup name="unitclash"/></soundtrigger>
\t\t\t<syncaction actiontype="DefendMelee"><pos type="stringlist">0, 0.25</pos><dir type="stringlist">0, -1</dir><frame>6</frame></syncaction>
\t\t\t<syncaction actiontype="IdleCombat" nextactiontype="Dead"><pos type="stringlist">0, 0.25</pos><dir type="stringlist">0, -1</dir><frame>6</frame></syncaction>
\t\t</action>
\t\t<action actiontype="Taunt"><sameas type="stringlist">IdleCombat, , , </sameas></action>
'''
# The javelin thrower's light shield and his pace, a little quicker than the line's.
SKIRMISHER_ACTIONS = '''\t\t<shieldtype>peltast</shieldtype>
\t\t<blockshape><radius>0.3</radius></blockshape>
\t\t<action actiontype="Walk"><defaultspeed>1.3</defaultspeed>
\t\t\t<soundtrigger sound="actionfootsteps"><frame>3</frame><soundgroup name="unitsteps"/></soundtrigger>
\t\t</action>
\t\t<action actiontype="Run"><defaultspeed>3.2</defaultspeed></action>
'''
# Soldiers on foot pitch camp.
CAMP_ACTION = '\t\t<action actiontype="Camp"/>\n'
ROUTING_ACTIONS = '''\t\t<action actiontype="Routed"><looping>true</looping>
\t\t\t<soundtrigger sound="actionvox"><soundgroup name="unitshout"/></soundtrigger>
\t\t</action>
'''


def main():
    write('skeletons.xnt', '<!-- The skeletons of the sample units: one bone, states labelled with their actions. -->\n' +
          skeleton('footbones', FOOT_STATES, 'A foot soldier: every infantry action.') +
          skeleton('horsebones', HORSE_STATES, 'A rider and horse.') +
          skeleton('machinebones', MACHINE_STATES, 'Ships, carts and engines.'))
    write('meshes.xnt', '<!-- Low-poly boxes for the sample units and the brigade miniature. -->\n' +
          ''.join(box_mesh(*mesh) for mesh in MESHES) +
          ''.join(box_mesh(*mesh, surface=True) for mesh in MISSILE_MESHES) +
          box_mesh(*MINIATURE_MESH, units_per_metre=1))
    foot = [mode('foot', 'footbones', 'footmesh', FOOT_ACTIONS + CAMP_ACTION), mode('routing', 'footbones', 'footmesh', ROUTING_ACTIONS),
            mode('footpack', 'footbones', 'footmesh'), mode('slave', 'footbones', 'footmesh')]
    units = [
        unit('sampleinfantry', 'Foot infantry.', foot),
        unit('samplegeneral', 'A general who also rides.',
             [mode('foot', 'footbones', 'footmesh', CAMP_ACTION),
              mode('horseback', 'horsebones', 'horsemesh', '\t\t<movestyle>cavalry</movestyle>\n')],
             '\t<general>true</general>\n\t<defaultmode>horseback</defaultmode>\n'),
        unit('samplepikeman', 'A pikeman of the phalanx; he runs in a rout as the infantry does.',
             [mode('foot', 'footbones', 'footmesh', '\t\t<movestyle>phalangite</movestyle>\n'
                   '\t\t<blockshape><radius>0.3</radius></blockshape>\n'
                   '\t\t<blockshape stance="combat"><radius>0.3</radius><length>1.5</length></blockshape>\n' +
                   CAMP_ACTION),
              mode('routing', 'footbones', 'footmesh', ROUTING_ACTIONS)]),
        unit('samplerider', 'A rider.', [mode('horseback', 'horsebones', 'horsemesh', '\t\t<movestyle>cavalry</movestyle>\n')],
             '\t<defaultmode>horseback</defaultmode>\n'),
        unit('sampleskirmisher', 'A javelin thrower.',
             [mode('foot', 'footbones', 'footmesh', SKIRMISHER_ACTIONS + CAMP_ACTION),
              mode('routing', 'footbones', 'footmesh', ROUTING_ACTIONS)],
             '\t<missileent type="stringlist">missile, samplejavelin</missileent>\n\t<missilelaunchframe>1</missilelaunchframe>\n'),
        unit('slaveunit', 'A captive: one man of a slave brigade.',
             [mode('foot', 'footbones', 'footmesh', CAMP_ACTION),
              mode('slave', 'footbones', 'footmesh', '\t\t<action actiontype="SurrenderIdle"/>\n')]),
        unit('sampleship', 'A ship.', [mode('foot', 'machinebones', 'shipmesh',
                                            '\t\t<movestyle>ship</movestyle>\n\t\t<shieldtype>sail</shieldtype>\n')]),
        unit('sampleox', 'The ox that draws the cart.', [mode('foot', 'horsebones', 'horsemesh')]),
        unit('samplecart', 'A cart behind its ox.', [mode('foot', 'machinebones', 'cartmesh', '\t\t<movestyle>vehicle</movestyle>\n')],
             '\t<linkedunit>\n\t\t<unitent type="stringlist">unit, sampleox</unitent>\n'
             '\t\t<parentoffset type="stringlist">0, 1</parentoffset>\n\t\t<childoffset type="stringlist">0, 1.2</childoffset>\n'
             '\t\t<linktype>hinge</linktype>\n\t</linkedunit>\n'),
        unit('samplesiegetower', 'A tower that burns where it is hit.',
             [mode('foot', 'machinebones', 'machinemesh', '\t\t<movestyle>vehicle</movestyle>\n')],
             '\t<destroymethod>burn</destroymethod>\n\t<firepos type="stringlist">0, 1, 0</firepos>\n'
             '\t<firepos type="stringlist">0.4, 1.5, 0.2</firepos>\n\t<firepos type="stringlist">-0.4, 0.8, -0.2</firepos>\n'),
        unit('samplecatapult', 'A catapult that throws stones.',
             [mode('foot', 'machinebones', 'machinemesh', '\t\t<movestyle>vehicle</movestyle>\n')],
             '\t<missileent type="stringlist">missile, samplestone</missileent>\n'),
        unit('samplesheep', 'A sheep of a flock.', [mode('foot', 'horsebones', 'sheepmesh')]),
        unit('samplemigrant', 'A migrant.', [mode('foot', 'footbones', 'footmesh'), mode('footpack', 'footbones', 'footmesh')]),
        unit('sampleworker', 'A worker.', [mode('foot', 'footbones', 'footmesh'), mode('footpack', 'footbones', 'footmesh')]),
    ]
    missiles = ''.join('<!-- %s -->\n<entity>\n\t<class>missile</class>\n\t<type>%s</type>\n'
                       '\t<mesh type="stringlist">objectmesh, %s</mesh>\n</entity>\n' % missile
                       for missile in [('The skirmisher\'s javelin.', 'samplejavelin', 'javelinmesh'),
                                       ('The catapult\'s stone.', 'samplestone', 'stonemesh')])
    write('units.xnt', '<!-- The sample unit types and the missiles they throw. -->\n' + ''.join(units) + missiles)


if __name__ == '__main__':
    main()
